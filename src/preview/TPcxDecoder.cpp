/*
 * Turns a PCX file held in memory into an RGB32 QImage. ReadHeader checks the 128-byte header and
 * fills THeader, refusing layouts outside the supported bit and plane pairs, lines too short for
 * the width and pictures over MaxPixels; Size uses only that step. Decode then picks the colours:
 * the VGA palette at the file's end, fixed black and white, the 16 header entries, or none for
 * three-plane colour. It pulls one scanline at a time from TScanlineReader, which keeps its read
 * position and any unfinished run between lines, and looks each pixel up through PaletteIndex or
 * reads it from the three planes.
 */
#include "preview/TPcxDecoder.h"

#include <QList>
#include <QRgb>

namespace {

constexpr unsigned char Maker = 0x0A;
constexpr unsigned char PaletteMarker = 0x0C;
constexpr int VgaPaletteSize = 769; // the marker and 256 RGB triples at the file's end

// Versions 0 and 2 to 5 are accepted and 1 is not, so both HasSignature and ReadHeader refuse a
// header that carries it.
bool KnownVersion(unsigned char Version)
{
    return Version == 0 || Version == 2 || Version == 3 || Version == 4 || Version == 5;
}

// The header fields Decode needs; Width and Height are derived from the inclusive corner
// coordinates rather than stored.
struct THeader
{
    int Version = 0;
    int Encoding = 0;
    int BitsPerPixel = 0;
    int Width = 0;
    int Height = 0;
    int Planes = 0;
    int BytesPerLine = 0;

    // Bytes of one decoded line across every plane; 8 bits in 3 planes with 640 bytes per line
    // gives 1920.
    int ScanlineBytes() const { return Planes * BytesPerLine; }
};

// A little-endian 16-bit value at Offset; callers read it only inside the header, whose full size
// ReadHeader checks first.
int Word(QByteArrayView Data, int Offset)
{
    return static_cast<unsigned char>(Data[Offset]) | (static_cast<unsigned char>(Data[Offset + 1]) << 8);
}

// The header's layout, or an error text when it describes no picture we show.
QString ReadHeader(QByteArrayView Data, THeader &Header)
{
    // Planes and BytesPerLine sit at offsets 65 and 66, so the whole header must be present before
    // any field is read.
    if (Data.size() < TPcxDecoder::HeaderSize || static_cast<unsigned char>(Data[0]) != Maker)
        return QStringLiteral("not a PCX file");
    Header.Version = static_cast<unsigned char>(Data[1]);
    Header.Encoding = static_cast<unsigned char>(Data[2]);
    Header.BitsPerPixel = static_cast<unsigned char>(Data[3]);
    const int XMin = Word(Data, 4), YMin = Word(Data, 6), XMax = Word(Data, 8), YMax = Word(Data, 10);
    Header.Planes = static_cast<unsigned char>(Data[65]);
    Header.BytesPerLine = Word(Data, 66);
    if (!KnownVersion(static_cast<unsigned char>(Header.Version)) || Header.Encoding > 1)
        return QStringLiteral("unknown PCX version or encoding");
    // Without this check, XMax below XMin would give a width of zero or less.
    if (XMax < XMin || YMax < YMin)
        return QStringLiteral("the PCX header gives no picture size");
    // The corners are inclusive: XMin 0 and XMax 639 give a width of 640, and equal corners give a
    // width of 1.
    Header.Width = XMax - XMin + 1;
    Header.Height = YMax - YMin + 1;
    const int Bits = Header.BitsPerPixel, Planes = Header.Planes;
    const bool Supported = (Bits == 1 && (Planes == 1 || Planes == 4)) || (Bits == 4 && Planes == 1)
        || (Bits == 8 && (Planes == 1 || Planes == 3));
    if (!Supported)
        return QStringLiteral("PCX pictures with %1 bits in %2 planes are not supported").arg(Bits).arg(Planes);
    // Each plane line must hold Width pixels, so a 640-wide 1-bit picture needs at least 80 bytes
    // per line.
    if (qint64(Header.BytesPerLine) * 8 < qint64(Header.Width) * Bits)
        return QStringLiteral("the PCX lines are shorter than the picture is wide");
    // Computed in 64 bits because 65536 by 65536 pixels overflows an int.
    if (qint64(Header.Width) * Header.Height > TPcxDecoder::MaxPixels)
        return QStringLiteral("the PCX picture is too large");
    return QString();
}

// Unpacks the run-length encoded scanlines one at a time; a run may go on into
// the next line.
class TScanlineReader
{
public:
    // fLine is sized once to a whole scanline and reused by each Next, so the pointer from Line is
    // valid only until the following call.
    TScanlineReader(QByteArrayView Data, const THeader &Header)
        : fData(Data)
        , fEncoded(Header.Encoding == 1)
        , fLine(Header.ScanlineBytes(), '\0')
    {
    }

    // False when the data ends before the line is full.
    bool Next()
    {
        char *Out = fLine.data();
        const int Size = int(fLine.size());
        int Filled = 0;
        while (Filled < Size) {
            // A run left over from an earlier byte or line is written first, only as far as this
            // line has room; the rest waits for the next line.
            if (fRunLeft > 0) {
                const int Count = std::min(fRunLeft, Size - Filled);
                std::fill_n(Out + Filled, Count, fRunByte);
                Filled += Count;
                fRunLeft -= Count;
                continue;
            }
            if (fPos >= fData.size())
                return false;
            const auto Byte = static_cast<unsigned char>(fData[fPos++]);
            // Unencoded data, and encoded bytes below 0xC0, are literal pixels. In encoded data a
            // byte with both top bits set holds a count in its low 6 bits and is followed by the
            // byte to repeat, so 0xC5 0x07 gives five 0x07 bytes. A count of 0 uses up both bytes
            // and writes nothing.
            if (!fEncoded || Byte < 0xC0) {
                Out[Filled++] = char(Byte);
                continue;
            }
            // A count byte at the very end has no byte to repeat, so the line is reported short.
            if (fPos >= fData.size())
                return false;
            fRunLeft = Byte & 0x3F;
            fRunByte = fData[fPos++];
        }
        return true;
    }

    const uchar *Line() const { return reinterpret_cast<const uchar *>(fLine.constData()); }

private:
    QByteArrayView fData;
    qsizetype fPos = TPcxDecoder::HeaderSize;
    bool fEncoded;
    QByteArray fLine;
    int fRunLeft = 0;
    char fRunByte = 0;
};

// The 16 colours stored in the header from offset 16, three bytes each, used by the 16-colour
// layouts.
QList<QRgb> HeaderPalette(QByteArrayView Data)
{
    QList<QRgb> Palette;
    for (int i = 0; i < 16; ++i) {
        const auto Channel = [&](int c) { return static_cast<unsigned char>(Data[16 + 3 * i + c]); };
        Palette.append(qRgb(Channel(0), Channel(1), Channel(2)));
    }
    return Palette;
}

// The 256-colour palette is read from the last 769 bytes. It is used only if the file is long
// enough to hold it after the header and it begins with PaletteMarker; otherwise Decode refuses
// the picture.
bool VgaPalette(QByteArrayView Data, QList<QRgb> &Palette)
{
    if (Data.size() < TPcxDecoder::HeaderSize + VgaPaletteSize
        || static_cast<unsigned char>(Data[Data.size() - VgaPaletteSize]) != PaletteMarker)
        return false;
    const qsizetype Start = Data.size() - VgaPaletteSize + 1;
    for (int i = 0; i < 256; ++i) {
        const auto Channel = [&](int c) { return static_cast<unsigned char>(Data[Start + 3 * i + c]); };
        Palette.append(qRgb(Channel(0), Channel(1), Channel(2)));
    }
    return true;
}

// The colour index of pixel X on a line of the given layout.
int PaletteIndex(const uchar *Line, const THeader &Header, int X)
{
    if (Header.BitsPerPixel == 8)
        return Line[X];
    // Two pixels share each byte, the first in the high nibble: pixel 3 is the low nibble of byte
    // 1.
    if (Header.BitsPerPixel == 4)
        return (Line[X / 2] >> (X % 2 == 0 ? 4 : 0)) & 0x0F;
    // Plane p supplies bit p of the index, reading the most significant bit of each byte first;
    // pixel 9 reads bit 6 of byte 1 in every plane.
    int Index = 0; // 1 bit in every plane
    for (int Plane = 0; Plane < Header.Planes; ++Plane) {
        const uchar Byte = Line[Plane * Header.BytesPerLine + X / 8];
        Index |= ((Byte >> (7 - X % 8)) & 1) << Plane;
    }
    return Index;
}

} // namespace

// This checks only the first three bytes and requires encoding 1, whereas ReadHeader also accepts
// unencoded files.
bool TPcxDecoder::HasSignature(QByteArrayView Head)
{
    return Head.size() >= 3 && static_cast<unsigned char>(Head[0]) == Maker
        && KnownVersion(static_cast<unsigned char>(Head[1])) && Head[2] == 1;
}

QSize TPcxDecoder::Size(QByteArrayView Data)
{
    THeader Header;
    // No pixel data is read; a refused header gives an invalid QSize.
    return ReadHeader(Data, Header).isEmpty() ? QSize(Header.Width, Header.Height) : QSize();
}

TPcxDecoder::TResult TPcxDecoder::Decode(QByteArrayView Data)
{
    THeader Header;
    const QString Error = ReadHeader(Data, Header);
    if (!Error.isEmpty())
        return {QImage(), Error};

    QList<QRgb> Palette;
    // Three planes of 8 bits hold red, green and blue lines one after another and need no palette.
    const bool TrueColour = Header.BitsPerPixel == 8 && Header.Planes == 3;
    if (Header.BitsPerPixel == 8 && Header.Planes == 1) {
        if (!VgaPalette(Data, Palette))
            return {QImage(), QStringLiteral("the PCX palette is missing")};
    } else if (Header.BitsPerPixel == 1 && Header.Planes == 1) {
        // One plane of one bit is always black and white, whatever the header palette holds.
        Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (!TrueColour) {
        Palette = HeaderPalette(Data);
    }

    // QImage yields a null image when it cannot allocate, and that is caught here before any line
    // is written.
    QImage Image(Header.Width, Header.Height, QImage::Format_RGB32);
    if (Image.isNull())
        return {QImage(), QStringLiteral("not enough memory for the PCX picture")};
    TScanlineReader Reader(Data, Header);
    for (int Y = 0; Y < Header.Height; ++Y) {
        if (!Reader.Next())
            return {QImage(), QStringLiteral("the PCX file ends early")};
        const uchar *Line = Reader.Line();
        auto *Out = reinterpret_cast<QRgb *>(Image.scanLine(Y));
        for (int X = 0; X < Header.Width; ++X) {
            // For an index past the palette's end, Palette.value returns 0, which is black,
            // instead of reading beyond the list.
            Out[X] = TrueColour ? qRgb(Line[X], Line[Header.BytesPerLine + X], Line[2 * Header.BytesPerLine + X])
                                : Palette.value(PaletteIndex(Line, Header, X));
        }
    }
    return {Image, QString()};
}
