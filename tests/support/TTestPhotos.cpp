/*
 * Makes test pictures and encodes them as HEIF/AVIF, JPEG XL and DNG files. A test draws
 * ThreeParts, runs it through a decoder, then uses PartOf on sample pixels to see where each part
 * ended up. Heif and Jxl go through libheif and libjxl when the build has them and return empty
 * bytes otherwise. Dng lays out a TIFF file itself with TTiffDirectory, measuring each directory
 * before any offset is filled in.
 */
#include "support/TTestPhotos.h"

#include "preview/decoders/PhotoPixels.h"
#include "support/TTestPictures.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>

#ifdef TIDYMOOR_HAVE_LIBHEIF
#include <libheif/heif.h>
#endif
#ifdef TIDYMOOR_HAVE_LIBJXL
#include <jxl/encode.h>
#endif

#include <map>
#include <vector>

// Width / 2 and Width - Width / 2 split an odd width without a gap: for Width 5, red covers
// columns 0–1 and blue 2–4.
QImage TTestPhotos::ThreeParts(int Width, int Height)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::green);
    QPainter Painter(&Image);
    Painter.fillRect(0, 0, Width / 2, Height / 2, Qt::red);
    Painter.fillRect(Width / 2, 0, Width - Width / 2, Height / 2, Qt::blue);
    return Image;
}

// Each part needs its own channel above 160 and the other two below 90, so a pixel a little off
// pure colour still counts, while a blend at a border gives '?'.
char TTestPhotos::PartOf(QRgb Pixel)
{
    const int R = qRed(Pixel), G = qGreen(Pixel), B = qBlue(Pixel);
    if (R > 160 && G < 90 && B < 90)
        return 'r';
    if (B > 160 && R < 90 && G < 90)
        return 'b';
    if (G > 160 && R < 90 && B < 90)
        return 'g';
    return '?';
}

QImage TTestPhotos::StoredFor(const QImage &Upright, int ExifOrientation)
{
    return Oriented(Upright, InverseOrientation(ExifOrientation));
}

// Tagged as sRGB before the conversion, so the pixel values change to Space's while the colour
// they show stays the same.
QImage TTestPhotos::InSpace(QColor Srgb, const QColorSpace &Space, int Width, int Height)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Srgb);
    Image.setColorSpace(QColorSpace::SRgb);
    Image.convertToColorSpace(Space);
    return Image;
}

#ifdef TIDYMOOR_HAVE_LIBHEIF
namespace {

// Rows are copied one by one because the plane's Stride and the QImage's padded rows can both be
// wider than width * 3 bytes.
heif_image *HeifPixels(const QImage &Source)
{
    const QImage Rgb = Source.convertToFormat(QImage::Format_RGB888);
    heif_image *Image = nullptr;
    heif_image_create(Rgb.width(), Rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &Image);
    heif_image_add_plane(Image, heif_channel_interleaved, Rgb.width(), Rgb.height(), 8);
    int Stride = 0;
    uint8_t *Plane = heif_image_get_plane(Image, heif_channel_interleaved, &Stride);
    for (int Y = 0; Y < Rgb.height(); ++Y)
        memcpy(Plane + Y * Stride, Rgb.constScanLine(Y), size_t(Rgb.width()) * 3);
    if (Source.colorSpace().isValid()) {
        const QByteArray Icc = Source.colorSpace().iccProfile();
        heif_image_set_raw_color_profile(Image, "prof", Icc.constData(), size_t(Icc.size()));
    }
    return Image;
}

// Writer callback: appends each chunk to the QByteArray passed as the user pointer.
heif_error Collect(heif_context *, const void *Data, size_t Size, void *Bytes)
{
    static_cast<QByteArray *>(Bytes)->append(static_cast<const char *>(Data), qsizetype(Size));
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

} // namespace

QByteArray TTestPhotos::Heif(const QImage &Stored, bool Av1, int ExifOrientation, const QImage &Thumbnail)
{
    heif_init(nullptr);
    heif_context *Context = heif_context_alloc();
    heif_encoder *Encoder = nullptr;
    heif_context_get_encoder_for_format(Context, Av1 ? heif_compression_AV1 : heif_compression_HEVC, &Encoder);
    QByteArray Bytes;
    // No encoder for the chosen compression gives empty bytes.
    if (!Encoder)
        return Bytes;
    heif_encoder_set_lossy_quality(Encoder, 90);
    heif_encoding_options *Options = heif_encoding_options_alloc();
    // The pixels are stored as given, and the orientation is only recorded; heif_orientation
    // numbers 1 to 8 as EXIF does.
    Options->image_orientation = heif_orientation(ExifOrientation);
    heif_image *Image = HeifPixels(Stored);
    heif_image_handle *Handle = nullptr;
    heif_context_encode_image(Context, Image, Encoder, Options, &Handle);
    if (!Thumbnail.isNull() && Handle) {
        // libheif makes a thumbnail only of a picture larger than the thumbnail's box.
        heif_image *Small = HeifPixels(Thumbnail.scaled(Thumbnail.size() * 2));
        heif_image_handle *ThumbHandle = nullptr;
        // The box is the thumbnail's longer side, so for a 40×30 Thumbnail the 80×60 picture is
        // scaled back to 40 wide.
        heif_context_encode_thumbnail(Context, Small, Handle, Encoder, Options,
                                      qMax(Thumbnail.width(), Thumbnail.height()), &ThumbHandle);
        heif_image_handle_release(ThumbHandle);
        heif_image_release(Small);
    }
    heif_writer Writer{1, &Collect};
    heif_context_write(Context, &Writer, &Bytes);
    heif_image_handle_release(Handle);
    heif_image_release(Image);
    heif_encoding_options_free(Options);
    heif_encoder_release(Encoder);
    heif_context_free(Context);
    return Bytes;
}
#else
QByteArray TTestPhotos::Heif(const QImage &, bool, int, const QImage &)
{
    return {};
}
#endif

#ifdef TIDYMOOR_HAVE_LIBJXL
QByteArray TTestPhotos::Jxl(const QImage &Stored, int ExifOrientation)
{
    const QImage Rgb = Stored.convertToFormat(QImage::Format_RGB888);
    JxlEncoder *Encoder = JxlEncoderCreate(nullptr);
    JxlBasicInfo Info;
    JxlEncoderInitBasicInfo(&Info);
    Info.xsize = uint32_t(Rgb.width());
    Info.ysize = uint32_t(Rgb.height());
    Info.bits_per_sample = 8;
    Info.num_color_channels = 3;
    Info.orientation = JxlOrientation(ExifOrientation);
    JxlEncoderSetBasicInfo(Encoder, &Info);
    // Without a valid colour space the file still carries an sRGB profile.
    const QByteArray Icc = Stored.colorSpace().isValid() ? Stored.colorSpace().iccProfile()
                                                         : QColorSpace(QColorSpace::SRgb).iccProfile();
    JxlEncoderSetICCProfile(Encoder, reinterpret_cast<const uint8_t *>(Icc.constData()), size_t(Icc.size()));
    JxlEncoderFrameSettings *Frame = JxlEncoderFrameSettingsCreate(Encoder, nullptr);
    JxlEncoderSetFrameDistance(Frame, 1.0f);
    QByteArray Packed;
    // Packed without row padding, matching the alignment of 0 in Format.
    for (int Y = 0; Y < Rgb.height(); ++Y)
        Packed.append(reinterpret_cast<const char *>(Rgb.constScanLine(Y)), qsizetype(Rgb.width()) * 3);
    const JxlPixelFormat Format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    JxlEncoderAddImageFrame(Frame, &Format, Packed.constData(), size_t(Packed.size()));
    JxlEncoderCloseInput(Encoder);
    QByteArray Bytes(4096, '\0');
    uint8_t *Next = reinterpret_cast<uint8_t *>(Bytes.data());
    size_t Left = size_t(Bytes.size());
    // Doubles the buffer while the encoder wants room; Next and Left are rebuilt from the bytes
    // used, since resize may move the data. A 10000-byte result grows 4096 to 8192 to 16384.
    while (JxlEncoderProcessOutput(Encoder, &Next, &Left) == JXL_ENC_NEED_MORE_OUTPUT) {
        const qsizetype Used = Next - reinterpret_cast<uint8_t *>(Bytes.data());
        Bytes.resize(Bytes.size() * 2);
        Next = reinterpret_cast<uint8_t *>(Bytes.data()) + Used;
        Left = size_t(Bytes.size() - Used);
    }
    Bytes.resize(Next - reinterpret_cast<uint8_t *>(Bytes.data()));
    JxlEncoderDestroy(Encoder);
    return Bytes;
}
#else
QByteArray TTestPhotos::Jxl(const QImage &, int)
{
    return {};
}
#endif

namespace {

// One TIFF directory, little-endian, written at a known offset of its file.
class TTiffDirectory
{
public:
    void Short(quint16 Tag, std::vector<quint16> Values) { Add(Tag, 3, Pack(Values), Values.size()); }
    void Long(quint16 Tag, std::vector<quint32> Values) { Add(Tag, 4, Pack(Values), Values.size()); }
    void Byte(quint16 Tag, const QByteArray &Values) { Add(Tag, 1, Values, size_t(Values.size())); }
    // The count includes the closing NUL: "Tidymoor" counts 9.
    void Ascii(quint16 Tag, const QByteArray &Text) { Add(Tag, 2, Text + '\0', size_t(Text.size()) + 1); }
    // Pairs of numerator and denominator; signed ones for SRATIONAL.
    void Rational(quint16 Tag, std::vector<qint32> Pairs, bool Signed)
    {
        // Numerators and denominators follow one another as 32-bit words, so 18 values make a
        // count of 9.
        std::vector<quint32> Raw(Pairs.begin(), Pairs.end());
        Add(Tag, Signed ? 10 : 5, Pack(Raw), Pairs.size() / 2);
    }
    // 2 bytes of count, 12 per entry, 4 for the next offset: 20 entries take 246 bytes.
    qint64 Size() const { return 2 + qint64(fEntries.size()) * 12 + 4; }

    // The directory at Offset with its longer values right after it.
    QByteArray Write(quint32 Offset) const
    {
        QByteArray Head, Tail;
        Head += Le16(quint16(fEntries.size()));
        const quint32 TailAt = Offset + quint32(Size());
        for (const auto &[Tag, Entry] : fEntries) {
            Head += Le16(Tag) + Le16(Entry.Type) + Le32(quint32(Entry.Count));
            // Up to four bytes sit in the entry itself, zero-padded; longer values go after the
            // directory, from TailAt on.
            if (Entry.Bytes.size() <= 4) {
                Head += Entry.Bytes + QByteArray(4 - Entry.Bytes.size(), '\0');
            } else {
                Head += Le32(TailAt + quint32(Tail.size()));
                // An odd length gets a zero byte, so the next value starts at an even offset, as
                // TIFF requires.
                Tail += Entry.Bytes + QByteArray(Entry.Bytes.size() % 2, '\0');
            }
        }
        return Head + Le32(0) + Tail;
    }
    // Offset changes only the pointers' values, not the length, so writing at 0 measures it.
    qint64 WrittenSize() const { return Write(0).size(); }

    static QByteArray Le16(quint16 V) { QByteArray B(2, '\0'); qToLittleEndian(V, B.data()); return B; }
    static QByteArray Le32(quint32 V) { QByteArray B(4, '\0'); qToLittleEndian(V, B.data()); return B; }

private:
    struct TEntry
    {
        quint16 Type;
        size_t Count;
        QByteArray Bytes;
    };
    template <typename T> static QByteArray Pack(const std::vector<T> &Values)
    {
        QByteArray Bytes;
        for (const T Value : Values)
            Bytes += sizeof(T) == 2 ? Le16(quint16(Value)) : Le32(quint32(Value));
        return Bytes;
    }
    // A second Add for the same tag replaces the first, which Dng uses to fill in offsets later.
    void Add(quint16 Tag, quint16 Type, const QByteArray &Bytes, size_t Count) { fEntries[Tag] = {Type, Count, Bytes}; }

    std::map<quint16, TEntry> fEntries; // in tag order, as TIFF wants them
};

} // namespace

QByteArray TTestPhotos::Dng(QSize RawSize, const QImage &Preview, int ExifOrientation)
{
    // The layout: header, raw directory, preview directory, raw pixels, preview JPEG.
    QByteArray Mosaic;
    // A checkerboard of 16-bit samples: (0,0) is 1200, (1,0) is 1600.
    for (int Y = 0; Y < RawSize.height(); ++Y) {
        for (int X = 0; X < RawSize.width(); ++X)
            Mosaic += TTiffDirectory::Le16(quint16(1200 + ((X + Y) % 2) * 400));
    }
    // Without a JPEG, the preview directory is left out of the file.
    const QByteArray Jpeg = Preview.isNull() ? QByteArray() : TTestPictures::Jpeg(Preview);

    TTiffDirectory Raw;
    Raw.Long(254, {0});
    Raw.Long(256, {quint32(RawSize.width())});
    Raw.Long(257, {quint32(RawSize.height())});
    Raw.Short(258, {16});
    Raw.Short(259, {1});
    Raw.Short(262, {32803});
    Raw.Ascii(271, "Tidymoor");
    Raw.Ascii(272, "Test Camera");
    Raw.Short(274, {quint16(ExifOrientation)});
    Raw.Short(277, {1});
    Raw.Long(278, {quint32(RawSize.height())});
    Raw.Long(279, {quint32(Mosaic.size())});
    Raw.Short(284, {1});
    Raw.Short(33421, {2, 2});
    Raw.Byte(33422, QByteArray("\x00\x01\x01\x02", 4));
    Raw.Byte(50706, QByteArray("\x01\x04\x00\x00", 4));
    Raw.Ascii(50708, "Tidymoor Test Camera");
    Raw.Long(50717, {4095});
    Raw.Rational(50721, {10000, 10000, 0, 1, 0, 1, 0, 1, 10000, 10000, 0, 1, 0, 1, 0, 1, 10000, 10000}, true);
    Raw.Rational(50728, {1, 1, 1, 1, 1, 1}, false);
    Raw.Short(50778, {21});
    // Offsets of 0 reserve the entries so that WrittenSize counts them; the real values are set
    // once the layout is known.
    Raw.Long(273, {0});
    if (!Jpeg.isEmpty())
        Raw.Long(330, {0});

    TTiffDirectory Small;
    Small.Long(254, {1});
    Small.Long(256, {quint32(Preview.width())});
    Small.Long(257, {quint32(Preview.height())});
    Small.Short(258, {8, 8, 8});
    Small.Short(259, {7});
    Small.Short(262, {6});
    Small.Short(277, {3});
    Small.Long(278, {quint32(Preview.height())});
    Small.Long(279, {quint32(Jpeg.size())});
    Small.Long(273, {0});

    // The sizes do not depend on the offsets, so they are known before the offsets are set.
    const quint32 RawAt = 8;
    // After the 8-byte header come the raw directory, the preview directory (no room without a
    // JPEG), the mosaic and the JPEG.
    const quint32 SmallAt = RawAt + quint32(Raw.WrittenSize());
    const quint32 MosaicAt = SmallAt + quint32(Jpeg.isEmpty() ? 0 : Small.WrittenSize());
    const quint32 JpegAt = MosaicAt + quint32(Mosaic.size());
    // Replacing an entry with one of the same type and count keeps every size, so the offsets
    // above stay right.
    Raw.Long(273, {MosaicAt});
    // The preview directory is reached only through this entry; each directory's next offset is 0.
    if (!Jpeg.isEmpty())
        Raw.Long(330, {SmallAt});
    Small.Long(273, {JpegAt});

    QByteArray File = QByteArray("II*\0", 4) + TTiffDirectory::Le32(RawAt) + Raw.Write(RawAt);
    if (!Jpeg.isEmpty())
        File += Small.Write(SmallAt);
    return File + Mosaic + Jpeg;
}
