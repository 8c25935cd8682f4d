/*
 * Builds PCX byte streams from a QImage so the decoder tests have files with known content in each
 * layout: 1 bit, 1 bit in 4 planes, 4 bits, 8 bits with an appended palette, and 8 bits in 3
 * colour planes. Encode converts the picture, fills the 128-byte header, packs each row into
 * BytesPerLine bytes per plane, and then stores it either raw or run-length coded by AppendRle.
 * FewColours makes the sample picture.
 */
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// Writes small PCX files for the decoder's tests: Image (at most 16 colours for
// the 4-bit layouts, black and white for 1 bit) in the given layout.
namespace PcxSamples {

// Stores Value as two bytes, low byte first; for example 22 gives bytes 22 and 0.
inline void PutWord(QByteArray &Data, int Offset, int Value)
{
    Data[Offset] = char(Value & 0xFF);
    Data[Offset + 1] = char((Value >> 8) & 0xFF);
}

// Each run takes a count byte 0xC0|Run followed by the value, so Run is capped at 63, the most the
// low six bits hold. A lone byte of 0xC0 or above is still written with a count of 1, because on
// its own it would read as a count byte. Line holds all planes back to back, so a run may cross
// from one plane into the next.
inline void AppendRle(QByteArray &Out, const QByteArray &Line)
{
    for (int i = 0; i < Line.size();) {
        int Run = 1;
        while (i + Run < Line.size() && Run < 63 && Line[i + Run] == Line[i])
            ++Run;
        if (Run > 1 || static_cast<unsigned char>(Line[i]) >= 0xC0)
            Out.append(char(0xC0 | Run));
        Out.append(Line[i]);
        i += Run;
    }
}

inline QByteArray Encode(const QImage &Source, int Bits, int Planes, bool Rle = true)
{
    // Eight bits in three planes stores red, green and blue rows directly; every other layout goes
    // through a palette index.
    const bool TrueColour = Bits == 8 && Planes == 3;
    const QImage Image = TrueColour ? Source.convertToFormat(QImage::Format_RGB32)
                                    : Source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    // Rounds the row up to a whole even number of bytes: at width 23 this gives 4 bytes for 1 bit,
    // 12 for 4 bits and 24 for 8 bits.
    const int BytesPerLine = ((Image.width() * Bits + 15) / 16) * 2;
    QByteArray Data(128, '\0');
    Data[0] = 0x0A;
    Data[1] = 5;
    Data[2] = Rle ? 1 : 0;
    Data[3] = char(Bits);
    // The header stores the last column and row, not the width and height.
    PutWord(Data, 8, Image.width() - 1);
    PutWord(Data, 10, Image.height() - 1);
    Data[65] = char(Planes);
    PutWord(Data, 66, BytesPerLine);
    const QList<QRgb> Colours = Image.colorTable();
    // The header holds only 16 palette entries, 3 bytes each from offset 16, which is enough for
    // the 4-bit layouts.
    for (int i = 0; i < 16 && i < Colours.size(); ++i) {
        Data[16 + 3 * i] = char(qRed(Colours[i]));
        Data[17 + 3 * i] = char(qGreen(Colours[i]));
        Data[18 + 3 * i] = char(qBlue(Colours[i]));
    }
    for (int Y = 0; Y < Image.height(); ++Y) {
        // One buffer covers every plane of the row, zero-filled so the padding bytes and unset
        // bits stay 0.
        QByteArray Line(BytesPerLine * Planes, '\0');
        for (int X = 0; X < Image.width(); ++X) {
            if (TrueColour) {
                const QRgb Pixel = Image.pixel(X, Y);
                Line[X] = char(qRed(Pixel));
                Line[BytesPerLine + X] = char(qGreen(Pixel));
                Line[2 * BytesPerLine + X] = char(qBlue(Pixel));
                continue;
            }
            int Index = Image.pixelIndex(X, Y);
            if (Bits == 1 && Planes == 1)
                Index = qGray(Colours[Index]) > 127 ? 1 : 0;
            if (Bits == 8) {
                Line[X] = char(Index);
            } else if (Bits == 4) {
                // Two pixels per byte, the even column in the high nibble: columns 0 and 1 with
                // indices 2 and 3 give 0x23.
                Line[X / 2] = char(Line[X / 2] | (Index << (X % 2 == 0 ? 4 : 0)));
            } else {
                for (int Plane = 0; Plane < Planes; ++Plane) {
                    // Bit Plane of the index goes into that plane, most significant bit first:
                    // column 9 sets 0x40 in byte 1.
                    if (Index & (1 << Plane))
                        Line[Plane * BytesPerLine + X / 8] = char(Line[Plane * BytesPerLine + X / 8] | (0x80 >> (X % 8)));
                }
            }
        }
        if (Rle)
            AppendRle(Data, Line);
        else
            Data.append(Line);
    }
    // Only 8 bits in one plane needs more than 16 colours, so a marker byte and a 768-byte table
    // of 256 entries follow the pixel data.
    if (Bits == 8 && Planes == 1) {
        Data.append(char(0x0C));
        QByteArray Palette(768, '\0');
        for (int i = 0; i < Colours.size() && i < 256; ++i) {
            Palette[3 * i] = char(qRed(Colours[i]));
            Palette[3 * i + 1] = char(qGreen(Colours[i]));
            Palette[3 * i + 2] = char(qBlue(Colours[i]));
        }
        Data.append(Palette);
    }
    return Data;
}

// A small picture of a few flat colours, which every layout above can hold.
inline QImage FewColours(int Width, int Height, bool BlackAndWhite = false)
{
    // Stripes three columns wide shift one step per row: at X 7, Y 1, (2+1)%4 picks the green
    // entry, or entry 1 of 2 in black and white.
    QImage Image(Width, Height, QImage::Format_RGB32);
    const QRgb Colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 30, 30), qRgb(20, 160, 60)};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Image.setPixel(X, Y, Colours[(X / 3 + Y) % (BlackAndWhite ? 2 : 4)]);
    return Image;
}

} // namespace PcxSamples
