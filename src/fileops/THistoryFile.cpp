/*
 * Reads and writes the history log file, whose name comes from the settings file's name. Read
 * decodes by the byte-order mark, or as UTF-8 when there is none, and splits the text into lines.
 * Undecodable bytes or control characters make it keep a copy of the file aside. The encoding, the
 * mark and the unreadable flag that Read leaves behind steer the next Write, which copies the
 * current file to the backup and then saves the lines atomically with CR LF endings.
 */
#include "fileops/THistoryFile.h"

#include "common/TFileName.h"
#include "platform/TKeptAside.h"
#include "platform/TStoredFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {
QString ReplaceExtension(const QString &FileName, const QString &Extension)
{
    // Chops as many characters as TFileName::DottedExtension returns; e.g. if that gives ".ini"
    // for "App.ini", the result is "App.HISTLOG".
    return FileName.chopped(TFileName::DottedExtension(FileName).size()) + Extension;
}

QString FileError(const QString &What, const QString &FileName, const QString &Reason)
{
    return QStringLiteral("%1 %2: %3").arg(What, FileName, Reason);
}

QStringList SplitLines(const QString &Text)
{
    // "\r\n" comes first in the alternation so that CR LF counts as one break rather than two with
    // an empty line between them.
    static const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList Lines = Text.split(LineBreak);
    // split always returns at least one element, so last() is safe: "a\r\nb\r\n" gives
    // ["a","b",""] and becomes ["a","b"], and "" gives [""] and becomes [].
    if (Lines.last().isEmpty())
        Lines.removeLast(); // the break after the last line, or an empty file
    return Lines;
}
// What the log escapes when it shows a line; the line breaks are gone by now.
bool HasControlCharacters(const QString &Text)
{
    // CR and LF are let through because Read passes the whole text, with its line breaks still in
    // it.
    return std::any_of(Text.cbegin(), Text.cend(), [](QChar Char) {
        return Char.category() == QChar::Other_Control && Char != QLatin1Char('\r') && Char != QLatin1Char('\n');
    });
}
} // namespace

THistoryFile::THistoryFile(const QString &SettingsFileName)
    : fSettingsFileName(SettingsFileName)
{
}

QString THistoryFile::HistoryFileName(const QString &SettingsFileName)
{
    return ReplaceExtension(SettingsFileName, QStringLiteral(".HISTLOG"));
}

QString THistoryFile::BackupFileName(const QString &SettingsFileName)
{
    return ReplaceExtension(SettingsFileName, QStringLiteral(".HISTBKP"));
}

QString THistoryFile::Read(QStringList &Lines)
{
    // Resets the outputs and flags first, so a failed read leaves no lines and nothing from an
    // earlier read.
    Lines.clear();
    fUnreadable = false;
    fRepaired = false;
    fKeptName.clear();
    const TStoredFile::TContents Contents = TStoredFile::Read(FileName());
    if (!Contents.Result.Ok()) {
        // Marks the file so that a later Write refuses to replace it.
        fUnreadable = true;
        return Contents.Result.ErrorString();
    }
    const QByteArray &Bytes = Contents.Bytes;
    // A value comes back only when the data starts with a byte-order mark; without one the file is
    // taken as UTF-8.
    const std::optional<QStringConverter::Encoding> Marked = QStringConverter::encodingForData(Bytes);
    fByteOrderMark = Marked.has_value();
    fEncoding = Marked.value_or(QStringConverter::Utf8);
    QStringDecoder Decoder(fEncoding); // drops the byte-order mark
    const QString Text = Decoder.decode(Bytes);
    Lines = SplitLines(Text);
    // A decoder error means bytes that did not decode, which the decoder gives as replacement
    // characters.
    fRepaired = Decoder.hasError() || HasControlCharacters(Text);
    if (fRepaired) {
        // The undecoded bytes are kept, not the decoded text, so the file as it was survives under
        // fKeptName.
        const TResult Kept = TKeptAside::Keep(FileName(), Bytes, fKeptName);
        // Without a copy the damaged file must not be written over.
        if (!Kept.Ok()) {
            fUnreadable = true;
            return Kept.ErrorString();
        }
    }
    return QString();
}

QString THistoryFile::Write(const QStringList &Lines)
{
    const QString Name = FileName();
    // Set by the last Read, including a failure to keep a copy of a damaged file aside.
    if (fUnreadable)
        return FileError(QStringLiteral("Kept"), Name, QStringLiteral("the file could not be read"));
    // Read again: this run may never have read it, and a pipe or device put at
    // its name must neither block the close nor be replaced.
    const TStoredFile::TContents Current = TStoredFile::Read(Name);
    if (!Current.Result.Ok())
        return FileError(QStringLiteral("Kept"), Name, Current.Result.ErrorString());
    const QString Backup = BackupName();
    // The old backup goes first, because NewOnly refuses to open a file that already exists.
    QFile::remove(Backup);
    // With no current file the backup stays removed, so it never holds a log older than the one
    // just replaced.
    if (Current.Exists) {
        QFile Copy(Backup); // a failed backup must not cost this run's log
        if (Copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            Copy.write(Current.Bytes);
    }

    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failure
    // leaves the old log whole.
    QSaveFile File(Name);
    if (!File.open(QIODevice::WriteOnly))
        return FileError(QStringLiteral("Can't write"), Name, File.errorString());
    // Uses the encoding and mark of the last Read; a file never read is written as UTF-8 without a
    // mark.
    QStringEncoder Encoder(fEncoding, fByteOrderMark ? QStringConverter::Flag::WriteBom
                                                     : QStringConverter::Flag::Default);
    QString Text;
    for (const QString &Line : Lines)
        Text += Line + QStringLiteral("\r\n");
    const QByteArray Bytes = Encoder.encode(Text);
    if (File.write(Bytes) != Bytes.size() || !File.commit())
        return FileError(QStringLiteral("Can't write"), Name, File.errorString());
    return QString();
}

QString THistoryFile::Remove()
{
    QString Error;
    // Both names are tried even when the first fails; only the first error is returned.
    for (const QString &Name : {FileName(), BackupName()}) {
        QFile File(Name);
        if (File.exists() && !File.remove() && Error.isEmpty())
            Error = FileError(QStringLiteral("Can't delete"), Name, File.errorString());
    }
    return Error;
}
