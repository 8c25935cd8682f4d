/*
 * Decodes a JPEG XL file, read whole into memory, with libjxl and a thread-parallel runner, then
 * fits the result to Wanted and converts it to sRGB. TJxlRun owns one decoder and one runner for a
 * single Read. Read drives libjxl's event loop: basic info, then colour encoding, then the request
 * for an output buffer, then the finished image. Each event is handled by one private step, and
 * the steps share fInfo, fFormat, fImage and fGrey. Grey pictures are decoded as two interleaved
 * channels into fGrey and copied into a Grayscale8 image at the end. Any failure yields a null
 * image and a short reason in Error.
 */
#include "preview/decoders/TJxlDecoder.h"

#include "preview/decoders/PhotoPixels.h"

#include <QColorSpace>
#include <QFile>

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <memory>

namespace {

const QString Decoder = QStringLiteral("libjxl");
// A JPEG XL file of a picture within the pixel limit is far smaller than this.
constexpr qint64 MaxFileSize = 1024LL * 1024 * 1024;

// Deleters so that the decoder and runner are destroyed when TJxlRun goes out of scope, including
// on every early return from Read.
struct TDecoderFree { void operator()(JxlDecoder *D) const { JxlDecoderDestroy(D); } };
struct TRunnerFree { void operator()(void *R) const { JxlThreadParallelRunnerDestroy(R); } };

class TJxlRun
{
public:
    // Either create call may return null. Prepare checks both, so a failed creation is reported as
    // "the decoder cannot start".
    TJxlRun()
        : fDecoder(JxlDecoderCreate(nullptr))
        , fRunner(JxlThreadParallelRunnerCreate(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads()))
    {
    }

    QImage Read(const QByteArray &File, QColorSpace &Space, QString &Error);

private:
    // libjxl reads the input straight from File's bytes, so File must stay alive for the whole
    // Read; Decode keeps Bytes alive past it.
    bool Prepare(const QByteArray &File);
    bool TakeBasicInfo(QString &Error);
    QColorSpace TakeColourSpace() const;
    bool SetOutput(QString &Error);
    QImage Finished() const;

    std::unique_ptr<JxlDecoder, TDecoderFree> fDecoder;
    std::unique_ptr<void, TRunnerFree> fRunner;
    // Filled at the basic-info event; SetOutput reads its size and orientation later.
    JxlBasicInfo fInfo{};
    // Four 8-bit channels in native order with no row alignment. With four bytes a pixel, the
    // packed rows match a Format_RGBA8888 QImage exactly: a 3x2 picture is 24 bytes in both.
    JxlPixelFormat fFormat{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    QImage fImage;
    // A 3x2 grey picture needs 12 bytes here, but a Grayscale8 QImage pads each 3-byte row to 4
    // bytes, so libjxl cannot write into the image directly.
    QByteArray fGrey; // grey pictures come as grey and alpha, and are spread into RGBA after
};

bool TJxlRun::Prepare(const QByteArray &File)
{
    JxlDecoder *D = fDecoder.get();
    return D && fRunner
        && JxlDecoderSubscribeEvents(D, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE) == JXL_DEC_SUCCESS
        && JxlDecoderSetParallelRunner(D, JxlThreadParallelRunner, fRunner.get()) == JXL_DEC_SUCCESS
        && JxlDecoderSetInput(D, reinterpret_cast<const uint8_t *>(File.constData()), size_t(File.size())) == JXL_DEC_SUCCESS;
}

bool TJxlRun::TakeBasicInfo(QString &Error)
{
    if (JxlDecoderGetBasicInfo(fDecoder.get(), &fInfo) != JXL_DEC_SUCCESS) {
        Error = QStringLiteral("the header cannot be read");
        return false;
    }
    if (!IsWithinPhotoLimits(fInfo.xsize, fInfo.ysize)) {
        Error = QStringLiteral("the picture is too large to show");
        return false;
    }
    // This must happen before the buffer request, because SetOutput and TakeColourSpace both query
    // libjxl with fFormat.
    if (fInfo.num_color_channels == 1)
        fFormat.num_channels = 2;
    return true;
}

QColorSpace TJxlRun::TakeColourSpace() const
{
    // Asks for the profile of the pixels as they will be written. A zero size or any failed call
    // gives a null colour space, which Decode passes on to ToSrgb as is.
    size_t Size = 0;
    if (JxlDecoderGetICCProfileSize(fDecoder.get(), &fFormat, JXL_COLOR_PROFILE_TARGET_DATA, &Size) != JXL_DEC_SUCCESS
        || Size == 0)
        return QColorSpace();
    QByteArray Icc(qsizetype(Size), '\0');
    if (JxlDecoderGetColorAsICCProfile(fDecoder.get(), &fFormat, JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t *>(Icc.data()), Size) != JXL_DEC_SUCCESS)
        return QColorSpace();
    return QColorSpace::fromIccProfile(Icc);
}

bool TJxlRun::SetOutput(QString &Error)
{
    size_t Size = 0;
    if (JxlDecoderImageOutBufferSize(fDecoder.get(), &fFormat, &Size) != JXL_DEC_SUCCESS) {
        Error = QStringLiteral("the picture's size is not known");
        return false;
    }
    // The decoder turns the picture upright, so a quarter turn swaps the sides.
    const bool Turned = fInfo.orientation >= JXL_ORIENT_TRANSPOSE;
    const int Width = int(Turned ? fInfo.ysize : fInfo.xsize);
    const int Height = int(Turned ? fInfo.xsize : fInfo.ysize);
    void *Buffer = nullptr;
    if (fFormat.num_channels == 4) {
        fImage = QImage(Width, Height, QImage::Format_RGBA8888);
        // If the QImage could not be allocated, or its byte size differs from what libjxl needs,
        // Buffer stays null and is reported below as lack of memory.
        Buffer = fImage.isNull() || size_t(fImage.sizeInBytes()) != Size ? nullptr : fImage.bits();
    } else {
        fImage = QImage(Width, Height, QImage::Format_Grayscale8);
        // Sized to libjxl's own figure, two bytes per pixel.
        fGrey.resize(qsizetype(Size));
        Buffer = fImage.isNull() || size_t(fGrey.size()) != Size ? nullptr : fGrey.data();
    }
    if (!Buffer || JxlDecoderSetImageOutBuffer(fDecoder.get(), &fFormat, Buffer, Size) != JXL_DEC_SUCCESS) {
        Error = QStringLiteral("not enough memory for the picture");
        return false;
    }
    return true;
}

QImage TJxlRun::Finished() const
{
    if (fFormat.num_channels == 4)
        return fImage;
    QImage Grey = fImage;
    const auto *Source = reinterpret_cast<const uchar *>(fGrey.constData());
    for (int Y = 0; Y < Grey.height(); ++Y) {
        uchar *Line = Grey.scanLine(Y);
        for (int X = 0; X < Grey.width(); ++X)
            Line[X] = Source[(qsizetype(Y) * Grey.width() + X) * 2];
    }
    return Grey;
}

QImage TJxlRun::Read(const QByteArray &File, QColorSpace &Space, QString &Error)
{
    if (!Prepare(File)) {
        Error = QStringLiteral("the decoder cannot start");
        return QImage();
    }
    // Declares that all input has been given, so a truncated file ends the loop with
    // NEED_MORE_INPUT instead of waiting for more.
    JxlDecoderCloseInput(fDecoder.get());
    for (;;) {
        switch (JxlDecoderProcessInput(fDecoder.get())) {
        case JXL_DEC_BASIC_INFO:
            if (!TakeBasicInfo(Error))
                return QImage();
            break;
        case JXL_DEC_COLOR_ENCODING: Space = TakeColourSpace(); break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
            if (!SetOutput(Error))
                return QImage();
            break;
        case JXL_DEC_FULL_IMAGE: return Finished(); // the first frame is enough
        case JXL_DEC_NEED_MORE_INPUT: Error = QStringLiteral("the file ends early"); return QImage();
        // Success before any full image means the file ended without a frame.
        case JXL_DEC_SUCCESS: Error = QStringLiteral("the file holds no picture"); return QImage();
        default: Error = QStringLiteral("the file is damaged or not a JPEG XL picture"); return QImage();
        }
    }
}

} // namespace

// The size is checked before readAll, so at most 1 GiB is read into memory.
TDecodedPicture TJxlDecoder::Decode(const QString &Path, QSize Wanted)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return DecodeFailed(Decoder, File.errorString());
    if (File.size() > MaxFileSize)
        return DecodeFailed(Decoder, QStringLiteral("the file is too large"));
    const QByteArray Bytes = File.readAll();
    QColorSpace Space;
    QString Error;
    const QImage Image = TJxlRun().Read(Bytes, Space, Error);
    if (Image.isNull())
        return DecodeFailed(Decoder, Error);
    // The second member is the upright decoded size, taken before FitInto scales the image down.
    return {ToSrgb(FitInto(Image, Wanted), Space), Image.size(), QString()};
}
