/*
 * Reads up to a limit of bytes from the start of a file and turns them into preview text. Load
 * gets the bytes and the whole file's size through ReadHead and decodes them with Decode. When the
 * file is longer than the limit, Load adds a line from TruncationLine. An open or read error comes
 * back as Error, with Text left empty.
 */
#include "preview/TTextLoader.h"

#include "preview/FileSize.h"
#include "preview/Windows1252.h"

#include <QFile>
#include <QStringDecoder>

QString TTextLoader::Decode(const QByteArray &Bytes, TPreviewEncoding Encoding)
{
    // Windows-1252 has its own table; the three Unicode encodings fall through to the one
    // QStringDecoder below.
    switch (Encoding) {
    case TPreviewEncoding::Ansi:
        return DecodeWindows1252(Bytes);
    case TPreviewEncoding::Utf8:
    case TPreviewEncoding::Utf16LE:
    case TPreviewEncoding::Utf16BE:
        break;
    }
    const QStringConverter::Encoding Converter = Encoding == TPreviewEncoding::Utf8 ? QStringConverter::Utf8
        : Encoding == TPreviewEncoding::Utf16LE                                    ? QStringConverter::Utf16LE
                                                                                    : QStringConverter::Utf16BE;
    // Stateful, so that a character cut off by the limit is left out rather than
    // shown as a replacement character.
    QStringDecoder Decoder(Converter);
    return Decoder.decode(Bytes);
}

QString TTextLoader::TruncationLine(qint64 Limit, qint64 FileSize)
{
    // A whole number of mebibytes is named as such, e.g. 8 * 1024 * 1024 gives "8 MiB"; any other
    // limit goes through FormatByteCount.
    const QString Shown = Limit % (1024 * 1024) == 0 ? QStringLiteral("%1 MiB").arg(Limit / (1024 * 1024))
                                                     : FormatByteCount(Limit);
    return QStringLiteral("... showing the first %1 of %2").arg(Shown, FormatByteCount(FileSize));
}

TTextLoader::THead TTextLoader::ReadHead(const QString &Path, qint64 Limit)
{
    THead Head;
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        Head.Error = File.errorString();
        return Head;
    }
    // The size is taken before reading, so Load can tell a cut text from a whole one even though
    // only Limit bytes come back.
    Head.Size = File.size();
    Head.Bytes = File.read(Limit);
    if (File.error() != QFileDevice::NoError) {
        Head.Error = File.errorString();
        // A failed read leaves no partial bytes behind, so the caller sees an error and not a
        // short file.
        Head.Bytes.clear();
    }
    return Head;
}

TTextLoader::TResult TTextLoader::Load(const QString &Path, TPreviewEncoding Encoding, qint64 Limit)
{
    TResult Result;
    const THead Head = ReadHead(Path, Limit);
    if (!Head.Error.isEmpty()) {
        Result.Error = Head.Error;
        return Result;
    }
    Result.Text = Decode(Head.Bytes, Encoding);
    // Compared with the whole file's size: a 10 MiB file read with the 8 MiB limit is cut, and one
    // of exactly 8 MiB is not.
    Result.Truncated = Head.Size > Limit;
    if (Result.Truncated)
        Result.Text += QLatin1Char('\n') + TruncationLine(Limit, Head.Size);
    return Result;
}
