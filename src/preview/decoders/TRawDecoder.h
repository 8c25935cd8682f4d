#pragma once

#include "preview/TDecodedPicture.h"

// Camera RAW files through LibRaw: the preview the camera embedded, turned as the
// file says, which is what photographers cull by; a half-size development of the
// raw data only when there is no usable preview. The file is only ever read.
// Thread-safe; every call has its own LibRaw.
class TRawDecoder
{
public:
    static TDecodedPicture Decode(const QString &Path, QSize Wanted);
};
