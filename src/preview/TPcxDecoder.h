#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Decodes PCX pictures: 1-bit black and white, 16 colours (4 bits in one plane,
// or 1 bit in four planes) and 256 colours with their palette, and 24-bit
// colour in three planes, run-length encoded or not. Files come from anywhere:
// headers that describe no sane picture, pictures above MaxPixels and data that
// ends early are refused with an error text, never read past their end.
class TPcxDecoder
{
public:
    static constexpr qint64 MaxPixels = 64 * 1000 * 1000;
    static constexpr int HeaderSize = 128;

    struct TResult
    {
        QImage Image; // null on failure
        QString Error;
    };

    // True when Head begins like a PCX file: the maker byte 0x0A, a known
    // version and run-length encoding.
    static bool HasSignature(QByteArrayView Head);
    // The picture's size from its header; invalid when the header is refused.
    static QSize Size(QByteArrayView Data);
    static TResult Decode(QByteArrayView Data);
};
