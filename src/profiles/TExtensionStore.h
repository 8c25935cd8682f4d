#pragma once

#include "common/TExtType.h"
#include "common/TResult.h"
#include "profiles/TExtension.h"

#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class TIniStorage;
class TProfileStore;

// The program's one catalog of known extensions, owned by the profile store.
// Entries live in slots that may be empty; callers look an entry up by text, then
// fetch it by index, and never keep an index across a load, a save or a sort.
class TExtensionStore
{
public:
    TExtensionStore(int InitialSize, TProfileStore *TheProfileStore);
    ~TExtensionStore();
    TExtensionStore(const TExtensionStore &) = delete;
    TExtensionStore &operator=(const TExtensionStore &) = delete;

    // Index of the entry with exactly that text; a new, unsaved entry otherwise.
    int Add(const QString &TheExtension);
    int GetExtension(const QString &TheExtension) const;
    TExtension *GetExtension(int Index) const;
    TExtType GetExtTypeByExt(const QString &TheExtension) const;
    void Delete(int TheIndex);
    void Delete(const QString &TheExtension);
    void Sort();

    int Count() const;
    int GetRawCount() const { return int(fExtensions.size()); }
    bool Changed() const;
    void SetChanged(bool Value);
    TProfileStore *ProfileStore() const { return fProfileStore; }

    // Reads the "Extensions" section over the entries already known and sorts the
    // catalog; DeleteUnsavedNewExts first wipes the entries never saved. Lines
    // that cannot be an extension are left out and reported.
    void dbLoad(const TIniStorage &Ini, bool DeleteUnsavedNewExts);
    // Saves every changed entry and frees the deleted ones. After a failure
    // every entry stays as it was. An entry that cannot be stored is reported
    // and stays changed; the others are saved.
    TResult dbSave(TIniStorage &Ini);
    // The two halves of a save, for a save of the whole database; StageSave
    // fails with the errors of the entries it left out.
    TResult StageSave(TIniStorage &Ini);
    void CommitSave();

private:
    int IndexOf(const QString &TheExtension) const;
    void WipeUnsavedEntries();
    // Leaves out, for the report, a key that cannot be an extension.
    void LoadLine(const TIniStorage &Ini, const QString &Key, QStringList &Skipped);

    std::vector<std::unique_ptr<TExtension>> fExtensions;
    TProfileStore *fProfileStore;
    QSet<const TExtension *> fLeftOut; // by the last StageSave
};
