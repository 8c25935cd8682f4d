#pragma once

#include "fileops/THistoryFile.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QLocale>

// The running record of file operations and notable events: one time-stamped line
// per entry, with a category, a success mark and, for a failure, the error text the
// user can call up. The newest line is the last. Lives on the main thread; other
// threads add entries through AddToHistoryLog.
class THistoryLog final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum TRole { ErrorTextRole = Qt::UserRole + 1 };

    // Lines kept before an addition; with it the log holds one more.
    static constexpr int MaxLines = 500;

    explicit THistoryLog(QObject *Parent = nullptr);

    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;

    QStringList Lines() const;
    QString ErrorText(int Line) const;

    // Adds one entry now, time-stamped by the program's clock. The error text is
    // kept only for a failure.
    void Add(const QString &Text, const QString &Category, bool Success, const QString &ErrorText);
    struct TEntry
    {
        QString Text;
        QString Category;
        bool Success = true;
        QString ErrorText;
    };
    // Adds the entries in order as one insertion, as many Add calls would leave it;
    // a batch of thousands of file operations then redraws the box once.
    void AddEntries(const QList<TEntry> &Entries);
    // Puts lines of earlier sessions (without error texts) before the present ones,
    // keeping the last MaxLines.
    void PrependLines(const QStringList &Older);

    // Start-up: when the log is kept, shows the history file beside the settings file.
    QString LoadFile(const QString &SettingsFileName);
    // Close: when the log is kept, rotates the backup and writes the file; otherwise
    // deletes both. A second instance leaves them alone.
    QString SaveFileAtClose(const QString &SettingsFileName);

    // "yy/MM/dd-HH:mm:ss" with the locale's date and time separators, the category
    // padded to 8 and the result to 7 characters, joined by colons.
    static QString ComposeLine(const QDateTime &Stamp, const QString &Category, bool Success,
                               const QString &Text, const QLocale &Locale = QLocale::system());
    // A line never carries a line break or another control character: file names
    // may, so they are written as escapes (\n, \t, \x1B ...).
    static QString EscapeControls(const QString &Text);
    // The time stamp part of a line.
    static QString StampText(const QDateTime &Stamp, const QLocale &Locale);

    // Whether an entry is recorded: always-log entries, others while the user keeps the log.
    static bool IsRecorded(bool AlwaysLog);

    // The program's one log.
    static THistoryLog &Instance();

private:
    static QString JoinLine(const QString &Stamp, const QString &Category, bool Success, const QString &Text);

    struct TLine
    {
        QString Text;
        QString ErrorText;
    };


    QList<TLine> fLines;
    THistoryFile fFile;
};

// Records one entry in the program's log. Callable from any thread: the line is added
// on the main thread once it returns to its event loop, in the order of the calls.
// Entries that other threads send in quick succession are gathered for a few
// milliseconds and added together. Unless AlwaysLog, nothing is recorded while
// "Maintain a log of file operations" is off.
void AddToHistoryLog(const QString &Text, const QString &Category, bool Success, bool AlwaysLog,
                     const QString &ErrorText = QString());

// Adds the entries still on their way at once; for the main thread, as a command ends.
void FlushHistoryLog();
