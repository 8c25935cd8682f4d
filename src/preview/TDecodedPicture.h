#pragma once

#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>

struct TDecodedPicture
{
    QImage Image;   // null on failure
    QSize FullSize; // the picture's own size, upright
    QString Error;  // "<decoder> - <what went wrong>" on failure
    bool QuickLook = false; // an embedded thumbnail, shown while the full picture decodes
};
Q_DECLARE_METATYPE(TDecodedPicture)
