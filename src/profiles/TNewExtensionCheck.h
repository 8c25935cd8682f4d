#pragma once

#include "common/TResult.h"

#include <QString>

class TExtensionStore;

// What the user typed into the new-extension dialog.
struct TNewExtensionInput
{
    QString Extension;
    QString Description;
    int TypeIndex = -1; // ordinal of the chosen type; -1 when none is chosen
};

// The rules a new catalog extension must pass before it is created.
class TNewExtensionCheck
{
public:
    // Normalises Input in place (extension upper-cased and trimmed, description
    // trimmed and on one line); fails with the message that refuses it.
    static TResult Run(TNewExtensionInput &Input, const TExtensionStore &Catalog);
};
