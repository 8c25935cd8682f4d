#pragma once

#include "preview/TDecodedPicture.h"

#include <QColorSpace>
#include <QImage>
#include <QSize>

// What every picture decoder does with its pixels once they are out of the file.

// Beyond any camera or phone of today (a 150-megapixel back included); a header
// claiming more is refused before anything is allocated for it.
constexpr qint64 MaxPhotoPixels = 200LL * 1000 * 1000;

bool IsWithinPhotoLimits(qint64 Width, qint64 Height);

TDecodedPicture DecodeFailed(const QString &Decoder, const QString &Message);

// Image scaled down to fit into Wanted; a smaller picture, or an empty Wanted, keeps it as it is.
QImage FitInto(const QImage &Image, QSize Wanted);

// Image turned upright by an EXIF orientation (1 to 8; anything else keeps it).
QImage Oriented(const QImage &Image, int ExifOrientation);
// The EXIF orientation that undoes Oriented(…, ExifOrientation).
int InverseOrientation(int ExifOrientation);

// Image, whose pixels are in Space, converted to sRGB, the space the screen is
// painted in. An unknown or invalid Space leaves the pixels as they are.
QImage ToSrgb(QImage Image, const QColorSpace &Space);
