/*
 * The adaptor becomes a child of Parent and is exported with it.
 */
#include "platform/TMprisRootAdaptor.h"

TMprisRootAdaptor::TMprisRootAdaptor(QObject *Parent)
    : QDBusAbstractAdaptor(Parent)
{
}
