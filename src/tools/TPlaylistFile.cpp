#include "tools/TPlaylistFile.h"

#include "platform/TSafeFileOps.h"
#include "platform/TStoredFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>

namespace {

struct TBom
{
    QByteArray Bytes;
    TPlaylistFile::TEncoding Encoding;
    QStringConverter::Encoding Converter;
};

const TBom Boms[] = {
    {QByteArray("\xEF\xBB\xBF"), TPlaylistFile::TEncoding::Utf8Bom, QStringConverter::Utf8},
    {QByteArray("\xFF\xFE"), TPlaylistFile::TEncoding::Utf16LE, QStringConverter::Utf16LE},
    {QByteArray("\xFE\xFF"), TPlaylistFile::TEncoding::Utf16BE, QStringConverter::Utf16BE},
};

// Older playlists without a mark were written in the Windows "ANSI" code page.
const char *const LegacyCodePage = "windows-1252";

QString WriteReplacing(const QString &Path, const QByteArray &Bytes)
{
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        return File.errorString();
    File.write(Bytes);
    if (!File.commit())
        return File.errorString();
    return QString();
}

QString AppearedMeanwhile()
{
    return QStringLiteral("A file of that name appeared meanwhile; it was left as it is.");
}

QString WriteExclusive(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return TSafeFileOps::Exists(Path) ? AppearedMeanwhile() : File.errorString();
    File.write(Bytes);
    File.close();
    if (File.error() == QFileDevice::NoError)
        return QString();
    const QString Error = File.errorString();
    File.remove(); // only what this call made
    return Error;
}

// Written in full under a hidden name beside Path, then renamed to it without
// replacing, so that a file appearing at Path meanwhile is never overwritten.
QString WriteNew(const QString &Path, const QByteArray &Bytes)
{
    // A short name of its own: the playlist's name may already be as long as a name can be.
    const QString Temporary = QFileInfo(Path).absolutePath() + QStringLiteral("/.tidymoor-playlist-")
        + QString::number(QRandomGenerator::global()->generate64(), 36);
    if (const QString Error = WriteReplacing(Temporary, Bytes); !Error.isEmpty())
        return Error;
    const TFileOpResult Placed = TSafeFileOps::RenameNoReplace(Temporary, Path);
    if (Placed.Ok())
        return QString();
    QFile::remove(Temporary);
    if (Placed.Error() == EEXIST)
        return AppearedMeanwhile();
    // Mounts that refuse the no-replace rename and hard links (sshfs, gvfs):
    // an exclusive create keeps the same promise, without the atomic write.
    return WriteExclusive(Path, Bytes);
}

bool DecodeUtf8(const QByteArray &Bytes, QString &Text)
{
    QStringDecoder Utf8(QStringConverter::Utf8);
    Text = Utf8.decode(Bytes);
    return !Utf8.hasError();
}

QString DecodeLegacy(const QByteArray &Bytes)
{
    QStringDecoder Legacy(LegacyCodePage);
    if (!Legacy.isValid())
        Legacy = QStringDecoder(QStringConverter::Latin1);
    return Legacy.decode(Bytes);
}

bool IsAscii(const QByteArray &Bytes)
{
    return std::all_of(Bytes.cbegin(), Bytes.cend(), [](char Byte) { return uchar(Byte) < 0x80; });
}

} // namespace

QString TPlaylistFile::Read(const QString &Path)
{
    // A pipe or a device at the name must not hold up the window.
    const TStoredFile::TContents Contents = TStoredFile::Read(Path);
    if (!Contents.Result.Ok())
        return Contents.Result.ErrorString();
    if (!Contents.Exists)
        return QStringLiteral("%1 does not exist").arg(Path);
    const QString Text = Decode(Contents.Bytes, Encoding);
    LineBreak = Text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    Lines = Text.split(LineBreak);
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return QString();
}

void TPlaylistFile::Append(const QStringList &NewLines)
{
    const bool NonAscii = std::any_of(NewLines.cbegin(), NewLines.cend(), [](const QString &Line) {
        return std::any_of(Line.cbegin(), Line.cend(), [](QChar Char) { return Char.unicode() >= 0x80; });
    });
    if (Encoding == TEncoding::Windows1252 && NonAscii)
        Encoding = TEncoding::Utf8Bom;
    Lines += NewLines;
}

QString TPlaylistFile::Write(const QString &Path, TWriteMode Mode) const
{
    QString Text;
    for (const QString &Line : Lines)
        Text += Line + LineBreak;
    const QByteArray Bytes = Encode(Text);
    return Mode == TWriteMode::New ? WriteNew(Path, Bytes) : WriteReplacing(Path, Bytes);
}

QString TPlaylistFile::Decode(const QByteArray &Bytes, TEncoding &Encoding)
{
    for (const TBom &Bom : Boms) {
        if (Bytes.startsWith(Bom.Bytes)) {
            Encoding = Bom.Encoding;
            QStringDecoder Decoder(Bom.Converter);
            return Decoder.decode(QByteArrayView(Bytes).sliced(Bom.Bytes.size()));
        }
    }
    QString Text;
    if (DecodeUtf8(Bytes, Text)) {
        Encoding = TEncoding::Utf8;
        return Text;
    }
    // Line by line: a playlist that other programs appended to in UTF-8 keeps
    // those entries as they are. Such a mix is written back as UTF-8 with a
    // mark, which holds both kinds of entries.
    Encoding = TEncoding::Windows1252;
    Text.clear();
    for (const QByteArray &Line : Bytes.split('\n')) {
        QString Decoded;
        if (DecodeUtf8(Line, Decoded) && !Line.isEmpty() && !IsAscii(Line))
            Encoding = TEncoding::Utf8Bom;
        else
            Decoded = DecodeLegacy(Line);
        Text += Decoded + QLatin1Char('\n');
    }
    Text.chop(1);
    return Text;
}

QByteArray TPlaylistFile::Encode(const QString &Text) const
{
    for (const TBom &Bom : Boms) {
        if (Bom.Encoding == Encoding) {
            QStringEncoder Encoder(Bom.Converter);
            return Bom.Bytes + QByteArray(Encoder.encode(Text));
        }
    }
    if (Encoding == TEncoding::Utf8)
        return Text.toUtf8();
    QStringEncoder Legacy(LegacyCodePage);
    if (!Legacy.isValid())
        Legacy = QStringEncoder(QStringConverter::Latin1);
    const QByteArray Bytes = Legacy.encode(Text);
    // A name the code page cannot hold would be written as '?': the whole file
    // becomes UTF-8 with a mark, which holds the old entries and the new alike.
    if (Legacy.hasError())
        return Boms[0].Bytes + Text.toUtf8();
    return Bytes;
}
