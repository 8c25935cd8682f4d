#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

// Turns an office document into a PDF for the preview with LibreOffice
// (soffice --headless --convert-to pdf), without blocking: the conversion runs
// as its own process and reports through Finished. Results are kept in a cache
// folder keyed by the document's path, size and modification time, so a
// document seen before shows at once. LibreOffice runs with a profile of its
// own, so a LibreOffice the user has open does not take the job over. A
// conversion that runs past the time limit is stopped; starting another one or
// Abandon() drops the running one, whose result then never arrives.
class TOfficeConverter : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeLimitMs = 60000;

    explicit TOfficeConverter(QObject *Parent = nullptr);
    ~TOfficeConverter() override;

    // The soffice program on the PATH; empty when LibreOffice is not installed.
    static QString Program();
    // Where the PDF of Path, as the file is now, is kept.
    static QString CacheFile(const QString &Path);

    void Convert(const QString &Path);
    void Abandon();
    bool IsRunning() const { return fProcess != nullptr; }
    void SetTimeLimit(int Ms) { fTimer.setInterval(Ms); }

signals:
    // Pdf is empty and Error says why when the conversion failed.
    void Finished(const QString &Path, const QString &Pdf, const QString &Error);

private:
    void ProcessEnded();
    void TimedOut();
    void Report(const QString &Pdf, const QString &Error);
    QString WorkFolder() const;

    QProcess *fProcess = nullptr;
    QTimer fTimer;
    QString fPath;
    QString fTarget;
};
