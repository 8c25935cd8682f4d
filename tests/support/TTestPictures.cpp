#include "support/TTestPictures.h"

#include <QBuffer>
#include <QPainter>

QImage TTestPictures::HalfRedHalfBlue(int Width, int Height)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::blue);
    QPainter(&Image).fillRect(0, 0, Width / 2, Height, Qt::red);
    return Image;
}

QByteArray TTestPictures::Jpeg(const QImage &Image, int Orientation)
{
    QByteArray File;
    QBuffer Buffer(&File);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "JPG", 95);
    if (Orientation <= 0)
        return File;
    // An APP1 segment right after the start marker: "Exif", a big-endian TIFF
    // header and one directory entry, 0x0112 (orientation) as a SHORT.
    const QByteArray Exif = QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 25)
        + char(Orientation) + QByteArray("\0\0\0\0\0\0", 6);
    const int Length = int(Exif.size()) + 2;
    const QByteArray Segment = QByteArray("\xFF\xE1", 2) + char(Length >> 8) + char(Length & 0xFF) + Exif;
    return File.left(2) + Segment + File.mid(2);
}
