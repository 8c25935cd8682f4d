/*
 * Answers every resource request, whatever its URL, with TInertDocument::Nothing for its type;
 * clicked links are not opened.
 */
#include "preview/ui/TInertBrowser.h"

#include "preview/TInertDocument.h"

TInertBrowser::TInertBrowser(QWidget *Parent)
    : QTextBrowser(Parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant TInertBrowser::loadResource(int Type, const QUrl &)
{
    return TInertDocument::Nothing(Type);
}
