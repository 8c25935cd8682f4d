/*
 * Reads camera RAW files with LibRaw, one LibRaw per call. TRawRun opens the file and rejects raw
 * dimensions beyond the photo limits. It then tries the embedded thumbnail, decoding a JPEG
 * through Qt or copying an 8-bit RGB bitmap. The thumbnail is kept only when it is large enough,
 * and it is turned by the file's flip. Otherwise the raw data is developed at half size, with
 * camera white balance, to 8-bit RGB. Either way the reported full size is LibRaw's output size,
 * made upright.
 */
#include "preview/decoders/TRawDecoder.h"

#include "preview/decoders/PhotoPixels.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <libraw/libraw.h>

#include <memory>

namespace {

const QString Decoder = QStringLiteral("LibRaw");
// An embedded preview is a JPEG of a few megabytes; anything far larger is not one.
constexpr unsigned MaxPreviewBytes = 64u * 1024 * 1024;
// A preview this large serves any panel; a smaller one still serves when a
// development at half size would be no larger.
constexpr int AmpleSide = 512;
// The raw data of the largest picture within the pixel limit, at 16 bits a sample.
constexpr unsigned MaxRawMemoryMb = 512;

// Frees a processed image through LibRaw when a TProcessed goes out of scope.
struct TProcessedFree { void operator()(libraw_processed_image_t *P) const { LibRaw::dcraw_clear_mem(P); } };
using TProcessed = std::unique_ptr<libraw_processed_image_t, TProcessedFree>;

QString Message(int Code)
{
    return QString::fromUtf8(libraw_strerror(Code));
}

// LibRaw's flip (from dcraw) back to the EXIF orientation it was read from.
int ExifOrientationOf(int Flip)
{
    // Indexed by flip. For example, flip 5 gives orientation 8, and any value outside 0 to 7 gives
    // 1.
    static const int Orientations[] = {1, 2, 4, 3, 5, 8, 6, 7};
    return Flip >= 0 && Flip < 8 ? Orientations[Flip] : 1;
}

QImage FromBitmap(const libraw_processed_image_t &Bitmap)
{
    // Only three 8-bit colours are accepted, and the data must cover the picture: 6000x4000 needs
    // at least 72,000,000 bytes.
    if (Bitmap.colors != 3 || Bitmap.bits != 8 || !IsWithinPhotoLimits(Bitmap.width, Bitmap.height)
        || Bitmap.data_size < unsigned(Bitmap.width) * Bitmap.height * 3u)
        return QImage();
    QImage Image(Bitmap.width, Bitmap.height, QImage::Format_RGB888);
    if (Image.isNull())
        return Image;
    for (int Y = 0; Y < Image.height(); ++Y)
        memcpy(Image.scanLine(Y), Bitmap.data + qsizetype(Y) * Bitmap.width * 3, size_t(Bitmap.width) * 3);
    return Image;
}

// A JPEG preview decoded no larger than Wanted, in sRGB. Its own orientation,
// if any, is left out: the file's orientation turns it afterwards.
QImage FromJpeg(const libraw_processed_image_t &Jpeg, QSize Wanted)
{
    // Wraps the thumbnail's memory without copying it. The processed image stays alive in Preview
    // until after this function returns.
    QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(Jpeg.data), qsizetype(Jpeg.data_size));
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer, "jpeg");
    // Without this the JPEG's own orientation would turn it, and Preview would turn it again.
    Reader.setAutoTransform(false);
    const QSize Stored = Reader.size();
    if (!Stored.isValid() || !IsWithinPhotoLimits(Stored.width(), Stored.height()))
        return QImage();
    // Only shrinks, keeping the aspect ratio: a stored 6000x4000 preview with Wanted 1500x1500 is
    // read at 1500x1000. expandedTo keeps each side at least one pixel.
    if (!Wanted.isEmpty() && (Stored.width() > Wanted.width() || Stored.height() > Wanted.height()))
        Reader.setScaledSize(Stored.scaled(Wanted, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage Image = Reader.read();
    // Converted using the colour space embedded in the JPEG, if any.
    return ToSrgb(Image, Image.colorSpace());
}

class TRawRun
{
public:
    TRawRun()
        : fRaw(std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE))
    {
        // Caps what LibRaw may allocate for raw data when unpacking.
        fRaw->imgdata.params.max_raw_memory_mb = MaxRawMemoryMb;
    }

    TDecodedPicture Read(const QString &Path, QSize Wanted);

private:
    QImage Preview(QSize Wanted);
    QImage HalfSize(QString &Error);
    QSize UprightSize() const;

    std::unique_ptr<LibRaw> fRaw;
};

QSize TRawRun::UprightSize() const
{
    const libraw_image_sizes_t &Sizes = fRaw->imgdata.sizes;
    const QSize Stored(Sizes.width, Sizes.height);
    // Flip bit 4 marks a transposing turn: 6000x4000 with flip 5 reports 4000x6000.
    return Sizes.flip & 4 ? Stored.transposed() : Stored;
}

QImage TRawRun::Preview(QSize Wanted)
{
    const libraw_thumbnail_t &Thumb = fRaw->imgdata.thumbnail;
    // The stated length is checked before the thumbnail is unpacked into memory.
    if (Thumb.tlength == 0 || Thumb.tlength > MaxPreviewBytes || fRaw->unpack_thumb() != LIBRAW_SUCCESS)
        return QImage();
    int Code = LIBRAW_SUCCESS;
    const TProcessed Processed(fRaw->dcraw_make_mem_thumb(&Code));
    if (!Processed)
        return QImage();
    const QImage Image = Processed->type == LIBRAW_IMAGE_JPEG ? FromJpeg(*Processed, Wanted) : FromBitmap(*Processed);
    const QSize Upright = UprightSize();
    // The threshold is 512, or half the longer upright side if that is smaller. A 6000x4000 sensor
    // needs a 512-pixel preview, so a 160x120 one is refused. An 800x600 sensor accepts a
    // 400-pixel preview, as large as its half-size development.
    const int Ample = qMin(AmpleSide, qMax(Upright.width(), Upright.height()) / 2);
    if (Image.isNull() || qMax(Image.width(), Image.height()) < Ample)
        return QImage();
    return Oriented(Image, ExifOrientationOf(fRaw->imgdata.sizes.flip));
}

QImage TRawRun::HalfSize(QString &Error)
{
    // These take effect only because they are set before unpack and dcraw_process; half_size
    // halves each side.
    fRaw->imgdata.params.half_size = 1;
    fRaw->imgdata.params.use_camera_wb = 1;
    fRaw->imgdata.params.output_bps = 8;
    int Code = fRaw->unpack();
    if (Code == LIBRAW_SUCCESS)
        Code = fRaw->dcraw_process();
    if (Code != LIBRAW_SUCCESS) {
        Error = Message(Code);
        return QImage();
    }
    const TProcessed Processed(fRaw->dcraw_make_mem_image(&Code));
    if (!Processed) {
        Error = Message(Code);
        return QImage();
    }
    const QImage Image = FromBitmap(*Processed); // turned upright by LibRaw, in sRGB
    if (Image.isNull())
        Error = QStringLiteral("the developed picture cannot be shown");
    return Image;
}

TDecodedPicture TRawRun::Read(const QString &Path, QSize Wanted)
{
    const QByteArray Name = QFile::encodeName(Path);
    // Converted to the local 8-bit file-name encoding.
    const int Opened = fRaw->open_file(Name.constData());
    if (Opened != LIBRAW_SUCCESS)
        return DecodeFailed(Decoder, Message(Opened));
    const libraw_image_sizes_t &Sizes = fRaw->imgdata.sizes;
    // Checked right after opening, before any pixels are unpacked.
    if (!IsWithinPhotoLimits(Sizes.raw_width, Sizes.raw_height))
        return DecodeFailed(Decoder, QStringLiteral("the picture is too large to show"));
    const QSize Full = UprightSize();
    const QImage Embedded = Preview(Wanted);
    if (!Embedded.isNull())
        return {Embedded, Full, QString()};
    QString Error;
    const QImage Developed = HalfSize(Error);
    if (Developed.isNull())
        return DecodeFailed(Decoder, Error);
    return {FitInto(Developed, Wanted), Full, QString()};
}

} // namespace

TDecodedPicture TRawDecoder::Decode(const QString &Path, QSize Wanted)
{
    return TRawRun().Read(Path, Wanted);
}
