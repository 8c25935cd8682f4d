/*
 * Decodes HEIF and AVIF pictures with libheif, which is initialised once before any context is
 * made. Open reads the file and takes its primary image, refusing pictures past the size limits.
 * Decode then picks the smallest embedded thumbnail that still fills the wanted size, or falls
 * back to the primary image. FromHandle turns that image into 8-bit RGB or RGBA, shrinks it and
 * converts its colour profile to sRGB. QuickLook decodes the largest thumbnail when none is big
 * enough and enlarges it to the size the full picture will show at.
 */
#include "preview/decoders/THeifDecoder.h"

#include "preview/decoders/PhotoPixels.h"

#include <QColorSpace>
#include <QFile>

#include <libheif/heif.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

const QString Decoder = QStringLiteral("libheif");
// Each side of a picture; the pixel count is bounded separately.
constexpr int MaxSide = 65535;

// call_once runs heif_init exactly once, even when CanDecode and Open race to be first from
// different threads.
void Initialise()
{
    static std::once_flag Once;
    std::call_once(Once, [] { heif_init(nullptr); });
}

// Deleters for unique_ptr, so that every return path hands libheif's objects back.
struct TContextFree { void operator()(heif_context *C) const { heif_context_free(C); } };
struct THandleRelease { void operator()(heif_image_handle *H) const { heif_image_handle_release(H); } };
struct TImageRelease { void operator()(heif_image *I) const { heif_image_release(I); } };
struct TOptionsFree { void operator()(heif_decoding_options *O) const { heif_decoding_options_free(O); } };
using TContext = std::unique_ptr<heif_context, TContextFree>;
using THandle = std::unique_ptr<heif_image_handle, THandleRelease>;
using TImage = std::unique_ptr<heif_image, TImageRelease>;

QString Message(const heif_error &Error)
{
    return QString::fromUtf8(Error.message ? Error.message : "unknown error");
}

QSize SizeOf(const heif_image_handle *Handle)
{
    return {heif_image_handle_get_width(Handle), heif_image_handle_get_height(Handle)};
}

std::vector<THandle> ThumbnailsOf(heif_image_handle *Primary)
{
    // A negative count is read as none. A thumbnail whose handle cannot be had is skipped, and
    // each one that is got is owned by its THandle.
    const int Count = heif_image_handle_get_number_of_thumbnails(Primary);
    std::vector<heif_item_id> Ids(size_t(qMax(Count, 0)));
    heif_image_handle_get_list_of_thumbnail_IDs(Primary, Ids.data(), Count);
    std::vector<THandle> Thumbnails;
    for (const heif_item_id Id : Ids) {
        heif_image_handle *Thumb = nullptr;
        if (heif_image_handle_get_thumbnail(Primary, Id, &Thumb).code == heif_error_Ok)
            Thumbnails.emplace_back(Thumb);
    }
    return Thumbnails;
}

// What of the full picture shows in Wanted.
QSize ShownSize(heif_image_handle *Primary, QSize Wanted)
{
    const QSize Full = SizeOf(Primary);
    // E.g. a 4000 x 3000 picture in 800 x 800 shows at 800 x 600; a 400 x 300 one stays 400 x 300,
    // since boundedTo never goes past the full size.
    return Full.scaled(Wanted, Qt::KeepAspectRatio).boundedTo(Full);
}

bool Fills(const heif_image_handle *Thumbnail, QSize Needed)
{
    const QSize Size = SizeOf(Thumbnail);
    return Size.width() >= Needed.width() && Size.height() >= Needed.height();
}

// The smallest thumbnail that still fills what is wanted of the full picture.
THandle ThumbnailFor(heif_image_handle *Primary, QSize Wanted)
{
    // An empty wanted size means the full picture, so no thumbnail is sought.
    if (Wanted.isEmpty())
        return nullptr;
    const QSize Needed = ShownSize(Primary, Wanted);
    THandle Best;
    for (THandle &Candidate : ThumbnailsOf(Primary)) {
        // With thumbnails of 320 x 240 and 1024 x 768, a need of 800 x 600 picks the larger one
        // and a need of 200 x 150 picks the smaller; when none fills the need, the result is null.
        if (Fills(Candidate.get(), Needed) && (!Best || SizeOf(Candidate.get()).width() < SizeOf(Best.get()).width()))
            Best = std::move(Candidate);
    }
    return Best;
}

THandle LargestThumbnail(heif_image_handle *Primary)
{
    THandle Best;
    for (THandle &Candidate : ThumbnailsOf(Primary)) {
        if (!Best || SizeOf(Candidate.get()).width() > SizeOf(Best.get()).width())
            Best = std::move(Candidate);
    }
    return Best;
}

QColorSpace SpaceOfNclx(const heif_color_profile_nclx &Nclx)
{
    // Unspecified primaries are taken for sRGB's, as the screen shows them anyway.
    const bool Srgb = Nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5
        || Nclx.color_primaries == heif_color_primaries_unspecified || Nclx.color_primary_white_y <= 0.0f;
    // sRGB primaries with any curve but the linear one are treated as plain sRGB; a linear curve
    // goes on to build a space of its own.
    if (Srgb && Nclx.transfer_characteristics != heif_transfer_characteristic_linear)
        return QColorSpace(QColorSpace::SRgb);
    QColorSpace::TransferFunction Transfer = QColorSpace::TransferFunction::SRgb;
    float Gamma = 0.0f;
    switch (Nclx.transfer_characteristics) {
    case heif_transfer_characteristic_linear: Transfer = QColorSpace::TransferFunction::Linear; break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M: Transfer = QColorSpace::TransferFunction::Gamma; Gamma = 2.2f; break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G: Transfer = QColorSpace::TransferFunction::Gamma; Gamma = 2.8f; break;
    case heif_transfer_characteristic_ITU_R_BT_2100_0_PQ:
    case heif_transfer_characteristic_ITU_R_BT_2100_0_HLG: return QColorSpace(); // HDR: shown as it comes
    default: break; // sRGB and the video curves close to it
    }
    // Builds a space from the profile's primaries and the chosen curve; Gamma stays 0 for every
    // curve but the two gamma ones.
    return QColorSpace(QPointF(Nclx.color_primary_white_x, Nclx.color_primary_white_y),
                       QPointF(Nclx.color_primary_red_x, Nclx.color_primary_red_y),
                       QPointF(Nclx.color_primary_green_x, Nclx.color_primary_green_y),
                       QPointF(Nclx.color_primary_blue_x, Nclx.color_primary_blue_y), Transfer, Gamma);
}

QColorSpace SpaceOf(const heif_image_handle *Handle)
{
    // An invalid space from any branch tells ToSrgb to leave the pixels as decoded, as happens for
    // an unknown profile type or a failed read.
    switch (heif_image_handle_get_color_profile_type(Handle)) {
    case heif_color_profile_type_prof:
    case heif_color_profile_type_rICC: {
        // The raw ICC bytes are read into a buffer of the size libheif reports.
        QByteArray Icc(qsizetype(heif_image_handle_get_raw_color_profile_size(Handle)), '\0');
        if (heif_image_handle_get_raw_color_profile(Handle, Icc.data()).code != heif_error_Ok)
            return QColorSpace();
        return QColorSpace::fromIccProfile(Icc);
    }
    case heif_color_profile_type_nclx: {
        heif_color_profile_nclx *Nclx = nullptr;
        if (heif_image_handle_get_nclx_color_profile(Handle, &Nclx).code != heif_error_Ok || !Nclx)
            return QColorSpace();
        const QColorSpace Space = SpaceOfNclx(*Nclx);
        heif_nclx_color_profile_free(Nclx);
        return Space;
    }
    default: return QColorSpace();
    }
}

QImage Pixels(heif_image_handle *Handle, QString &Error)
{
    const bool Alpha = heif_image_handle_has_alpha_channel(Handle);
    // HDR input is brought down to 8 bits per channel, so it matches the 8-bit QImage formats used
    // below.
    std::unique_ptr<heif_decoding_options, TOptionsFree> Options(heif_decoding_options_alloc());
    Options->convert_hdr_to_8bit = 1;
    heif_image *Decoded = nullptr;
    const heif_error Result = heif_decode_image(Handle, &Decoded, heif_colorspace_RGB,
                                                Alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                                Options.get());
    // Owned at once, so the image is released on every return below, failed decodes included.
    TImage Image(Decoded);
    if (Result.code != heif_error_Ok) {
        Error = Message(Result);
        return QImage();
    }
    const int Width = heif_image_get_width(Decoded, heif_channel_interleaved);
    const int Height = heif_image_get_height(Decoded, heif_channel_interleaved);
    int Stride = 0;
    const uint8_t *Plane = heif_image_get_plane_readonly(Decoded, heif_channel_interleaved, &Stride);
    // The decoded size is checked against the photo limits before Out is allocated for it.
    if (!Plane || !IsWithinPhotoLimits(Width, Height)) {
        Error = QStringLiteral("the picture has no pixels");
        return QImage();
    }
    QImage Out(Width, Height, Alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (Out.isNull()) {
        Error = QStringLiteral("not enough memory for the picture");
        return QImage();
    }
    // Copied row by row because libheif's stride and the QImage's line length may differ; e.g.
    // 1000 RGB pixels give 3000 bytes a row.
    const qsizetype Row = qsizetype(Width) * (Alpha ? 4 : 3);
    for (int Y = 0; Y < Height; ++Y)
        memcpy(Out.scanLine(Y), Plane + qsizetype(Y) * Stride, size_t(Row));
    return Out;
}

// Context is declared before Primary, so the handle is released before the context it belongs to.
struct TOpened
{
    TContext Context;
    THandle Primary;
    QString Error;
};

TOpened Open(const QString &Path)
{
    Initialise();
    TOpened Opened{TContext(heif_context_alloc()), nullptr, QString()};
    // The side limit is set before reading, so libheif refuses oversized pictures on its own.
    heif_context_set_maximum_image_size_limit(Opened.Context.get(), MaxSide);
    const QByteArray Name = QFile::encodeName(Path);
    heif_error Result = heif_context_read_from_file(Opened.Context.get(), Name.constData(), nullptr);
    if (Result.code != heif_error_Ok) {
        Opened.Error = Message(Result);
        return Opened;
    }
    heif_image_handle *Primary = nullptr;
    Result = heif_context_get_primary_image_handle(Opened.Context.get(), &Primary);
    // Owned even when the call failed, so any handle it set is still released.
    Opened.Primary.reset(Primary);
    if (Result.code != heif_error_Ok)
        Opened.Error = Message(Result);
    else if (!IsWithinPhotoLimits(SizeOf(Primary).width(), SizeOf(Primary).height()))
        Opened.Error = QStringLiteral("the picture is too large to show");
    return Opened;
}

// Thumbnail's pixels in sRGB, no larger than Wanted.
TDecodedPicture FromHandle(heif_image_handle *Source, heif_image_handle *Primary, QSize Wanted)
{
    QString Error;
    const QImage Image = Pixels(Source, Error);
    if (Image.isNull())
        return DecodeFailed(Decoder, Error);
    // A thumbnail is coded on its own and may carry no profile of its own.
    QColorSpace Space = SpaceOf(Source);
    if (!Space.isValid() && Source != Primary)
        Space = SpaceOf(Primary);
    // Shrinking comes before the colour conversion, so only the pixels that are shown get
    // converted; the size reported is the primary's, whichever handle was decoded.
    return {ToSrgb(FitInto(Image, Wanted), Space), SizeOf(Primary), QString()};
}

} // namespace

bool THeifDecoder::CanDecode(bool Av1)
{
    Initialise();
    // Av1 asks about AVIF's AV1 codec, otherwise about HEVC for HEIF.
    return heif_have_decoder_for_format(Av1 ? heif_compression_AV1 : heif_compression_HEVC);
}

TDecodedPicture THeifDecoder::Decode(const QString &Path, QSize Wanted)
{
    const TOpened Opened = Open(Path);
    if (!Opened.Error.isEmpty())
        return DecodeFailed(Decoder, Opened.Error);
    // Null when Wanted is empty or no thumbnail fills it, and then the primary image is decoded.
    const THandle Thumbnail = ThumbnailFor(Opened.Primary.get(), Wanted);
    return FromHandle(Thumbnail ? Thumbnail.get() : Opened.Primary.get(), Opened.Primary.get(), Wanted);
}

TDecodedPicture THeifDecoder::QuickLook(const QString &Path, QSize Wanted)
{
    if (Wanted.isEmpty())
        return {};
    const TOpened Opened = Open(Path);
    // Nothing comes back when a thumbnail already fills the wanted size, since Decode will decode
    // that thumbnail itself.
    if (!Opened.Error.isEmpty() || ThumbnailFor(Opened.Primary.get(), Wanted))
        return {};
    const THandle Thumbnail = LargestThumbnail(Opened.Primary.get());
    if (!Thumbnail)
        return {};
    // E.g. a 320 x 240 thumbnail of a 4000 x 3000 picture, wanted at 800 x 800, is decoded at 320
    // x 240 (FitInto never enlarges) and then scaled to 800 x 600.
    TDecodedPicture Look = FromHandle(Thumbnail.get(), Opened.Primary.get(), Wanted);
    // Blown up to where the full picture will show, so that it only sharpens when that arrives.
    if (!Look.Image.isNull())
        Look.Image = Look.Image.scaled(ShownSize(Opened.Primary.get(), Wanted), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    Look.QuickLook = true;
    return Look;
}
