#pragma once

#include <QByteArray>
#include <QImage>

// Pictures made by the tests themselves.
class TTestPictures
{
public:
    // A landscape picture, red on its left half and blue on its right, so that a
    // turn shows in where the red half ends up.
    static QImage HalfRedHalfBlue(int Width, int Height);
    // Image as a JPEG file; with Orientation 1 to 8 it carries that EXIF orientation.
    static QByteArray Jpeg(const QImage &Image, int Orientation = 0);
};
