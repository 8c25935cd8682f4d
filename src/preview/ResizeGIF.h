#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// The bounds an animation of ImageSize gets in an area of Width x Height: a
// landscape picture fills the width, a portrait or square one the height, and
// when the other side would overflow the whole is shrunk to fit and centred.
// Nothing when the picture has no size, so that the caller keeps the old bounds.
std::optional<QRect> ResizeGIF(QSize ImageSize, int Width, int Height);
