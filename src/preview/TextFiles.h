#pragma once

#include "preview/TExtTypeOf.h"

#include <QString>

// True when the file is text by its name: its extension is a text type of the
// catalog, or it is a read-me (readme, READ.ME, README.1ST, a bare .README).
// Only the name is looked at, so the test costs no disk access.
bool IsTextFile(const QString &Path, const TExtTypeOf &TypeOf);
