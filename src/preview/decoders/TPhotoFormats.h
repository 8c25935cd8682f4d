#pragma once

#include "preview/TDecodedPicture.h"

#include <QString>

// The photo formats of today that Qt's own readers do not read.
enum class TPhotoFormat { None, Heif, Avif, JpegXl, CameraRaw };

// The one place that knows which photo formats a file is in, which of them this
// build reads (each library is optional when building), and which decoder reads it.
class TPhotoFormats
{
public:
    // By the file's first bytes; camera RAW, a family of TIFF-like formats, by
    // its extension. Reads at most a few dozen bytes.
    static TPhotoFormat OfFile(const QString &Path);
    // Extension as the catalog spells it (upper case, no dot).
    static TPhotoFormat OfExtension(const QString &Extension);
    static bool IsCameraRawExtension(const QString &Extension);

    static bool IsAvailable(TPhotoFormat Format);
    // "HEIF", "AVIF", "JPEG XL", "camera RAW".
    static QString Name(TPhotoFormat Format);
    // Why a file of Format cannot be shown when this build lacks its library.
    static QString Unsupported(TPhotoFormat Format);

    // Upright, in sRGB, no larger than Wanted (an empty Wanted decodes full size).
    static TDecodedPicture Decode(TPhotoFormat Format, const QString &Path, QSize Wanted);
    // A first look from an embedded thumbnail, for formats whose full decode is slow
    // and whose thumbnail is too small for Wanted; a null picture otherwise.
    static TDecodedPicture QuickLook(TPhotoFormat Format, const QString &Path, QSize Wanted);
};
