#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QImage>

// Photos in today's formats, written by the tests through the libraries' own
// encoders, and a DNG written by hand. Each writer exists when its library does.
class TTestPhotos
{
public:
    // Three parts told apart by colour, so that every turn and mirroring shows:
    // red at the top left, blue at the top right, green along the bottom.
    static QImage ThreeParts(int Width, int Height);
    // Which part of ThreeParts a pixel is: 'r', 'b', 'g', or '?' for none.
    static char PartOf(QRgb Pixel);
    // Upright as a camera turned by ExifOrientation stores it.
    static QImage StoredFor(const QImage &Upright, int ExifOrientation);
    // A single colour given in sRGB, in the pixels of Space (which the picture then carries).
    static QImage InSpace(QColor Srgb, const QColorSpace &Space, int Width = 32, int Height = 24);

    // A HEIF (HEVC) or AVIF (AV1) file of Stored shown as ExifOrientation says,
    // with Stored's colour space as an ICC profile, and a thumbnail made of
    // Thumbnail when it is not null.
    static QByteArray Heif(const QImage &Stored, bool Av1, int ExifOrientation = 1, const QImage &Thumbnail = {});
    // A JPEG XL file of Stored, lossy, with its colour space as an ICC profile.
    static QByteArray Jxl(const QImage &Stored, int ExifOrientation = 1);
    // A DNG of RawSize (a plain grey raw mosaic) with Preview embedded as a JPEG
    // (none when null), turned by ExifOrientation.
    static QByteArray Dng(QSize RawSize, const QImage &Preview, int ExifOrientation = 1);
};
