#pragma once

#include <QString>

// The folder "Tidymoor" in the user's Documents folder, which holds the settings
// file, the profile database and the history file.
class TDataFolder
{
public:
    // The folder with a trailing '/'; empty when there is no Documents folder.
    static QString Path();

    // Creates the folder with every missing level. Returns the error text, or an
    // empty string when the folder exists.
    static QString Prepare(const QString &Folder);

    // Makes Path() the program's data folder and creates it; the error text, or "".
    static QString Establish();
};
