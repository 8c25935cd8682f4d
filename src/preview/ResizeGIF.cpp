#include "preview/ResizeGIF.h"

namespace {

// The rule for a landscape picture; a portrait one is the same with the axes swapped.
QRect FitLandscape(qint64 Iw, qint64 Ih, int Width, int Height)
{
    int W = Width;
    int H = int(Width * Ih / Iw);
    int Left = 0;
    if (H > Height) {
        const double Scale = double(Height) / H;
        H = int(H * Scale);
        W = int(Width * Scale);
        Left = (Width - W) / 2;
    }
    return QRect(Left, Height / 2 - H / 2, W, H);
}

} // namespace

std::optional<QRect> ResizeGIF(QSize ImageSize, int Width, int Height)
{
    const qint64 Iw = ImageSize.width(), Ih = ImageSize.height();
    if (Iw <= 0 || Ih <= 0)
        return std::nullopt;
    if (Iw > Ih)
        return FitLandscape(Iw, Ih, Width, Height);
    const QRect Across = FitLandscape(Ih, Iw, Height, Width);
    return QRect(Across.y(), Across.x(), Across.height(), Across.width());
}
