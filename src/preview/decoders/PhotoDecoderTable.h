#pragma once

#include "preview/TDecodedPicture.h"
#include "preview/decoders/TPhotoFormats.h"

#include <QSize>
#include <QString>

// The photo decoders are a module of their own, loaded when the first photo of
// their formats is shown: their libraries and the codecs behind them would
// otherwise be loaded and relocated at every start. This table is all the
// program sees of the module.
struct TPhotoDecoderTable
{
    // The program's version the module was built with; a module of another build is refused.
    const char *Version;
    // Whether Format is read by this module (HEIF and AVIF also need libheif's codecs).
    bool (*CanDecode)(TPhotoFormat Format);
    TDecodedPicture (*Decode)(TPhotoFormat Format, const QString &Path, QSize Wanted);
    // A null picture when the format has no quick look or none is needed.
    TDecodedPicture (*QuickLook)(TPhotoFormat Format, const QString &Path, QSize Wanted);
};

// The module's one entry point.
extern "C" Q_DECL_EXPORT const TPhotoDecoderTable *TidymoorPhotoDecoders();
