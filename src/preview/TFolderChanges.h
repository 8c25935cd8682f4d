#pragma once

#include "preview/TFileEntry.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What a re-read of some names of the shown folder found: the entries that are
// there now and the names that are gone; renames pair an old name with its new one.
struct TFolderChanges
{
    TFileEntries Present;
    QStringList Gone;
    QHash<QString, QString> Renamed; // old name -> new name, both re-read
};

// What merging changed in the list, by name.
struct TMergeResult
{
    QStringList Changed; // rows whose entry changed, new rows and renamed rows (new name)
    QStringList Removed; // rows that went
    bool Any() const { return !Changed.isEmpty() || !Removed.isEmpty(); }
};
