#pragma once

#include <QString>

// Deletes Path for good: a file, a symbolic link (as a link, whatever it points to)
// or a folder with everything below it. Never follows a link, also when one is
// swapped in while the walk runs. Keeps going after a failure and returns the
// first error text ("" = success; a missing Path is an error).
QString RemoveTree(const QString &Path);
