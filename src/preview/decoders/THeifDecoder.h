#pragma once

#include "preview/TDecodedPicture.h"

// HEIF and AVIF pictures through libheif: the primary image, turned and mirrored
// as its container says, from the embedded thumbnail when that is large enough
// for Wanted. Thread-safe; every call has its own context.
class THeifDecoder
{
public:
    // Whether libheif has a decoder for HEVC (HEIF) or AV1 (AVIF) pictures.
    static bool CanDecode(bool Av1);
    static TDecodedPicture Decode(const QString &Path, QSize Wanted);
    // The largest embedded thumbnail at the size the full picture will show, when
    // none is large enough for Wanted: seen at once while the full picture decodes.
    // A null picture when there is no thumbnail or one serves Wanted.
    static TDecodedPicture QuickLook(const QString &Path, QSize Wanted);
};
