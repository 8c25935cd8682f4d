#include "preview/ui/TInertBrowser.h"

TInertBrowser::TInertBrowser(QWidget *Parent)
    : QTextBrowser(Parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant TInertBrowser::loadResource(int, const QUrl &)
{
    return QVariant();
}
