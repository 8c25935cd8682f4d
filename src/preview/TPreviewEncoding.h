#pragma once

// The encodings of the Format menu for text previews. Ansi is the "Default
// Encoding", which on this system means Windows-1252.
enum class TPreviewEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

inline bool IsUtf16(TPreviewEncoding Encoding)
{
    return Encoding == TPreviewEncoding::Utf16LE || Encoding == TPreviewEncoding::Utf16BE;
}
