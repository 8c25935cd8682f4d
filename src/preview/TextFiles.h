#pragma once

#include <QString>

// True when the file holds plain text by its type (a .csv or .log counts, a .zip
// never does). The preview dispatcher's own rules may refine this later.
bool IsTextFile(const QString &Path);
