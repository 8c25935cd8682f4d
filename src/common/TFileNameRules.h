#pragma once

#include <QString>

// What a name typed by the user must be before it becomes part of a path.
class TFileNameRules
{
public:
    // A control character, a double quote or any of < > : / \ | ? *.
    static bool ContainsInvalidFileNameChars(const QString &Name);

    // Usable as one file or folder name here: not blank, not "." or "..", no
    // invalid character, at most 255 bytes as the file system stores it.
    static bool IsAcceptableName(const QString &Name);
};
