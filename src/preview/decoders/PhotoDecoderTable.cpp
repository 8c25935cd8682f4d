/*
 * Builds the one table the photo decoder module exports. Each function in it dispatches by format
 * to the decoders compiled into this build, and answers with nothing for any other format.
 */
#include "preview/decoders/PhotoDecoderTable.h"

#ifdef TIDYMOOR_HAVE_LIBHEIF
#include "preview/decoders/THeifDecoder.h"
#endif
#ifdef TIDYMOOR_HAVE_LIBJXL
#include "preview/decoders/TJxlDecoder.h"
#endif
#ifdef TIDYMOOR_HAVE_LIBRAW
#include "preview/decoders/TRawDecoder.h"
#endif

namespace {

using TDecoder = TDecodedPicture (*)(const QString &Path, QSize Wanted);

// The decoder this build has for Format, or none: each library is optional when building.
TDecoder DecoderOf(TPhotoFormat Format)
{
    switch (Format) {
#ifdef TIDYMOOR_HAVE_LIBHEIF
    case TPhotoFormat::Heif:
    case TPhotoFormat::Avif: return &THeifDecoder::Decode;
#endif
#ifdef TIDYMOOR_HAVE_LIBJXL
    case TPhotoFormat::JpegXl: return &TJxlDecoder::Decode;
#endif
#ifdef TIDYMOOR_HAVE_LIBRAW
    case TPhotoFormat::CameraRaw: return &TRawDecoder::Decode;
#endif
    // Formats whose library was left out of the build land here as well.
    default: return nullptr;
    }
}

bool CanDecode(TPhotoFormat Format)
{
    if (!DecoderOf(Format))
        return false;
#ifdef TIDYMOOR_HAVE_LIBHEIF
    // libheif's codecs are plugins of their own, which a system may lack.
    if (Format == TPhotoFormat::Heif || Format == TPhotoFormat::Avif)
        return THeifDecoder::CanDecode(Format == TPhotoFormat::Avif);
#endif
    return true;
}

TDecodedPicture Decode(TPhotoFormat Format, const QString &Path, QSize Wanted)
{
    const TDecoder Decoder = DecoderOf(Format);
    // A format without a decoder gives a default picture rather than a call through null.
    return Decoder ? Decoder(Path, Wanted) : TDecodedPicture();
}

TDecodedPicture QuickLook(TPhotoFormat Format, const QString &Path, QSize Wanted)
{
#ifdef TIDYMOOR_HAVE_LIBHEIF
    if (Format == TPhotoFormat::Heif || Format == TPhotoFormat::Avif)
        return THeifDecoder::QuickLook(Path, Wanted);
#endif
    // Marked unused for builds without libheif, where nothing above reads them.
    Q_UNUSED(Format)
    Q_UNUSED(Path)
    Q_UNUSED(Wanted)
    return {};
}

// Static, so the pointer handed out stays valid while the module is loaded; the version string is
// fixed when the module is compiled.
const TPhotoDecoderTable Table{TIDYMOOR_VERSION, &CanDecode, &Decode, &QuickLook};

} // namespace

const TPhotoDecoderTable *TidymoorPhotoDecoders()
{
    return &Table;
}
