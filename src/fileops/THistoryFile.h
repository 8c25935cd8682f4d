#pragma once

#include <QStringConverter>
#include <QStringList>

// The history log on disk: one line per entry, each ended by CR LF, beside the
// settings file, with a backup that holds the log of the run before. Written
// atomically. A file that starts with a byte-order mark keeps its encoding;
// otherwise the file is UTF-8 without one.
class THistoryFile
{
public:
    explicit THistoryFile(const QString &SettingsFileName = QString());

    // The settings file's name with its extension replaced.
    static QString HistoryFileName(const QString &SettingsFileName);
    static QString BackupFileName(const QString &SettingsFileName);

    QString SettingsFileName() const { return fSettingsFileName; }
    QString FileName() const { return HistoryFileName(fSettingsFileName); }
    QString BackupName() const { return BackupFileName(fSettingsFileName); }

    // Reads the lines of the history file (a regular file of at most 64 MiB; a
    // pipe or device is refused at once); a missing file gives none. Returns an
    // error text, "" on success.
    QString Read(QStringList &Lines);
    // The last Read found bytes that are not text (not UTF-8, or control
    // characters), which the log shows and saves replaced. The file as it was is
    // then kept aside under a numbered name of its own (TKeptAside): KeptName().
    bool Repaired() const { return fRepaired; }
    QString KeptName() const { return fKeptName; }
    // Replaces the backup by the current file, then writes Lines as the new file.
    // Refuses to replace a file that exists but could not be read.
    QString Write(const QStringList &Lines);
    // Deletes the file and its backup.
    QString Remove();

private:
    QString fSettingsFileName;
    QStringConverter::Encoding fEncoding = QStringConverter::Utf8;
    bool fByteOrderMark = false;
    bool fUnreadable = false;
    bool fRepaired = false;
    QString fKeptName;
};
