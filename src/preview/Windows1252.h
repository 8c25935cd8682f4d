#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes Windows-1252 bytes, including the printable characters at 0x80-0x9F
// ("€" is 0x80) that Latin-1 would turn into control characters. The five bytes
// the code page leaves undefined keep their own value, as browsers do.
QString DecodeWindows1252(QByteArrayView Bytes);
