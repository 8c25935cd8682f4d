#pragma once

#include "platform/TIniStorage.h"

#include <QString>

// The data module: the program's two INI files, bound to their paths in the
// data folder on first use, and the rules for writing them back.
//
// A second instance must not undo what the first one saves meanwhile, so it
// never writes the profile database, and it writes the settings file by
// reading it again and changing only the keys it may own: window placement,
// warning marks, shown documents and notice stamps.
class TdMod
{
public:
    TIniStorage jvINIWriter;      // the profile database
    TIniStorage jvSettingsWriter; // the settings file

    static inline const QString SettingsFileName = QStringLiteral("Tidymoor.ini");
    static inline const QString DatabaseFileName = QStringLiteral("Tidymoor_DB.ini");

    // Binds one of the two storages to its file in the data folder and loads it;
    // once bound, it stays bound.
    TResult SetINIFileName(TIniStorage &Storage);

    // Writes a storage to disk when it has unsaved changes, following the
    // second-instance rules.
    TResult FlushINIFile(TIniStorage &Storage);

    bool HasUnsavedChanges() const;
    // The idle moment's write: settings file first. False when a file could
    // not be written (its changes stay pending).
    bool FlushAll();
    // The close's write: a few attempts per file, then unwritten changes are dropped.
    void FlushAtShutdown();

    // The program's one data module.
    static TdMod &Instance();

private:
    TResult MergeIntoSettingsFile();

    // The settings file as this run loaded it or last wrote it; a second
    // instance writes only what differs from it.
    TIniStorage fSettingsBaseline;
};
