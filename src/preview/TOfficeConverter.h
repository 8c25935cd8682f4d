#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QProcess;
class TOfficeWorkspace;

// Turns an office document into a PDF for the preview with LibreOffice
// (soffice --headless --convert-to pdf), without blocking: the conversion runs
// as its own process and reports through Finished. Results are kept in a cache
// folder keyed by the document's path, size and modification time, so a
// document seen before shows at once; the folder is kept below its size limit.
// LibreOffice runs in a workspace of this converter's own (output folder and a
// profile with macros and link updates off), so neither a LibreOffice the user
// has open nor another copy of this program takes the job over. A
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
    void FailLater(const QString &Path, const QString &Error);

    std::unique_ptr<TOfficeWorkspace> fWorkspace;
    QProcess *fProcess = nullptr;
    QTimer fTimer;
    QString fPath;
    QString fTarget;
};
