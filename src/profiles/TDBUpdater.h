#pragma once

#include "common/TResult.h"
#include "profiles/TProfileStore.h"

#include <QString>

#include <memory>

class TIniStorage;

// Ties the profile database file to the data model: it holds the database's INI
// storage (bound to its file by the data module) and owns the profile store.
class TDBUpdater
{
public:
    explicit TDBUpdater(TIniStorage *INIWriterObj);
    ~TDBUpdater();
    TDBUpdater(const TDBUpdater &) = delete;
    TDBUpdater &operator=(const TDBUpdater &) = delete;

    TIniStorage *INIWriter() const { return fINIWriter; }
    TProfileStore *ProfileStore() const { return fProfileStore.get(); }

    // The profile database into the store; problems are reported, never fatal.
    void dbLoad();
    // Every change of the catalog and the profiles, in one write of the file.
    TResult dbSave();
    // Only the catalog's changes, for the dialogs that edit extensions.
    TResult SaveCatalog();
    // Drops a profile's unsaved edits by reading its section again.
    void ReloadProfile(TProfile &Profile);

private:
    TIniStorage *fINIWriter;
    std::unique_ptr<TProfileStore> fProfileStore;
};
