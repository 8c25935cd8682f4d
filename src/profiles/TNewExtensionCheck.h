#pragma once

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
    // trimmed and on one line) and returns the message that refuses it, or an
    // empty text when it may be created.
    static QString Run(TNewExtensionInput &Input, const TExtensionStore &Catalog);
};
