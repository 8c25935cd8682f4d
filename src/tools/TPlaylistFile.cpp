#include "tools/TPlaylistFile.h"

#include "platform/TSafeFileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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
    return Placed.Error() == EEXIST ? QStringLiteral("A file of that name appeared meanwhile; it was left as it is.")
                                    : Placed.ErrorString();
}

} // namespace

QString TPlaylistFile::Read(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return File.errorString();
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        return File.errorString();
    const QString Text = Decode(Bytes, Encoding);
    LineBreak = Text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    Lines = Text.split(LineBreak);
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return QString();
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
    QStringDecoder Utf8(QStringConverter::Utf8);
    const QString Text = Utf8.decode(Bytes);
    if (!Utf8.hasError()) {
        Encoding = TEncoding::Utf8;
        return Text;
    }
    Encoding = TEncoding::Windows1252;
    QStringDecoder Legacy(LegacyCodePage);
    if (!Legacy.isValid())
        Legacy = QStringDecoder(QStringConverter::Latin1);
    return Legacy.decode(Bytes);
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
