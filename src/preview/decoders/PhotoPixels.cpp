/*
 * Small helpers shared by the picture decoders: a size check, an error result, and the scaling,
 * turning and colour conversion applied to decoded pixels.
 */
#include "preview/decoders/PhotoPixels.h"

#include <QTransform>

bool IsWithinPhotoLimits(qint64 Width, qint64 Height)
{
    // Both sides must be positive; e.g. 20000 x 10000 (exactly the limit) passes, and 20001 x
    // 10000 does not.
    return Width > 0 && Height > 0 && Width <= MaxPhotoPixels && Width * Height <= MaxPhotoPixels;
}

TDecodedPicture DecodeFailed(const QString &Decoder, const QString &Message)
{
    // A null image and size, with the decoder's name in front of the message, as in "libheif -
    // unknown error".
    return {QImage(), QSize(), Decoder + QStringLiteral(" - ") + Message};
}

QImage FitInto(const QImage &Image, QSize Wanted)
{
    // Never enlarges; 4000 x 3000 into 800 x 800 becomes 800 x 600.
    if (Wanted.isEmpty() || (Image.width() <= Wanted.width() && Image.height() <= Wanted.height()))
        return Image;
    return Image.scaled(Wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage Oriented(const QImage &Image, int ExifOrientation)
{
    // Mirrored first, then turned a quarter clockwise where the value asks for it.
    struct TStep
    {
        bool Horizontal;
        bool Vertical;
        int Degrees;
    };
    static const TStep Steps[] = {
        {false, false, 0}, {true, false, 0}, {true, true, 0},  {false, true, 0},
        {false, true, 90}, {false, false, 90}, {true, false, 90}, {false, false, 270},
    };
    if (ExifOrientation < 2 || ExifOrientation > 8)
        return Image;
    // Indexed by orientation minus one: 6 gives no mirror and a 90-degree turn, and 1 does
    // nothing.
    const TStep &Step = Steps[ExifOrientation - 1];
    QImage Result = Image.mirrored(Step.Horizontal, Step.Vertical);
    return Step.Degrees ? Result.transformed(QTransform().rotate(Step.Degrees)) : Result;
}

int InverseOrientation(int ExifOrientation)
{
    // Every step but the two quarter turns undoes itself.
    return ExifOrientation == 6 ? 8 : ExifOrientation == 8 ? 6 : ExifOrientation;
}

QImage ToSrgb(QImage Image, const QColorSpace &Space)
{
    if (Image.isNull() || !Space.isValid() || Space == QColorSpace(QColorSpace::SRgb))
        return Image;
    // The conversion works on RGB pixels; other layouts go through 32-bit RGB first.
    if (Image.format() != QImage::Format_RGB32 && Image.format() != QImage::Format_ARGB32)
        Image = Image.convertToFormat(Image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The pixels are first tagged with Space and then converted from it to sRGB.
    Image.setColorSpace(Space);
    Image.convertToColorSpace(QColorSpace::SRgb);
    return Image;
}
