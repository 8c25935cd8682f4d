#pragma once

#include "preview/TDecodedPicture.h"

// JPEG XL pictures through libjxl, turned upright by their orientation; of an
// animation the first frame. Thread-safe; every call has its own decoder.
class TJxlDecoder
{
public:
    static TDecodedPicture Decode(const QString &Path, QSize Wanted);
};
