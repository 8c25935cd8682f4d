#include "preview/TInertDocument.h"

#include <QImage>

QVariant TInertDocument::Nothing(int Type)
{
    switch (Type) {
    case QTextDocument::ImageResource: {
        // Not a null picture: for that the picture handler opens the name itself.
        QImage Blank(1, 1, QImage::Format_ARGB32);
        Blank.fill(Qt::transparent);
        return Blank;
    }
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource:
    case QTextDocument::MarkdownResource: return QString();
    default: return QByteArray();
    }
}

QVariant TInertDocument::loadResource(int Type, const QUrl &)
{
    return Nothing(Type);
}
