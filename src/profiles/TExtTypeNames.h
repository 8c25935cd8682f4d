#pragma once

#include "common/TExtType.h"

#include <QString>
#include <QStringList>

// The captions of the file types, in ordinal order, as the editor and its
// dialogs list them.
class TExtTypeNames
{
public:
    static QStringList All();
    static QString Of(TExtType Type);
};
