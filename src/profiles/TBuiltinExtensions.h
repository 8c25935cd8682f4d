#pragma once

#include "common/TExtType.h"

#include <QString>

class TExtensionStore;

// The fixed table of extensions the program knows before any user data is read.
class TBuiltinExtensions
{
public:
    struct Row {
        const char *Line; // extension, "=", description
        TExtType Type;
    };

    static int RowCount();
    static Row RowAt(int Index);

    // Adds every row in table order; a second registration in the same catalog fails.
    static void Register(TExtensionStore &Store);

    // Adds one row ("EXT=Description") as an unchanged built-in entry.
    static void CreateOriginalExt(TExtensionStore &Store, const QString &Line, TExtType Type);
};
