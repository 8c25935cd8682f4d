#pragma once

#include "common/TResult.h"
#include "profiles/TExtensionStore.h"
#include "profiles/TProfile.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// All profiles of the program and the extension catalog, owned by the database
// updater. Profiles live in slots that may be empty; a profile marked for deletion
// keeps its slot, number and hotkey until the next save frees it.
class TIniStorage;

class TProfileStore
{
public:
    explicit TProfileStore(int InitialSize);
    ~TProfileStore();
    TProfileStore(const TProfileStore &) = delete;
    TProfileStore &operator=(const TProfileStore &) = delete;

    // The profile with that number, else one whose name matches ignoring ASCII case
    // and surrounding blanks, else a new one (a negative number asks for a free one).
    int AddProfile(const QString &TheName, QChar TheKey, int TheProfileNum);
    void DeleteProfile(int TheIndex);
    TProfile *GetProfile(int TheIndex) const;
    TProfile *GetProfile(const QString &TheName) const;
    TProfile *GetProfileByNum(int TheProfNum) const;
    // The form in which profile names are compared: ASCII upper case, no
    // surrounding blanks.
    static QString NameKey(const QString &Name);
    int GetProfileIdxByProfile(const TProfile *TheProfile) const;
    int GetAvailableProfNum() const;
    // Removes an extension from every profile and deletes it from the catalog
    // unless it is built-in.
    void WipeExtension(const QString &TheExt);
    // Sorts the catalog, then the profiles by name.
    void Sort();

    bool Changed() const;
    int Count() const;
    int RawCount() const { return int(fProfiles.size()); }
    TExtensionStore *ExtensionStore() const { return fExtensionStore.get(); }

    // Numbers that belong to a stored section no profile holds (a section that
    // failed to load): they are never handed to a new profile.
    void ReserveProfNum(int TheProfNum) { fReservedNums.insert(TheProfNum); }

    // Loads the whole database: the catalog, then every "Profile-" section. A
    // section that cannot be loaded is reported and left out; its number stays
    // reserved, so no later save touches its section.
    void dbLoad(const TIniStorage &Ini);
    // Saves the catalog and every changed profile and frees the deleted ones,
    // with one write of the file.
    TResult dbSave(TIniStorage &Ini);

private:
    // Loads one section; Skipped collects the lines it left out.
    void LoadSection(const TIniStorage &Ini, const QString &Section, QStringList &Skipped);
    // Folders whose stored path is no folder on this computer (a Windows path,
    // a relative one), one line each with its profile and key.
    QStringList ForeignFolders() const;
    TResult StageSave(TIniStorage &Ini);
    void CommitSave();

    std::vector<std::unique_ptr<TProfile>> fProfiles;
    QSet<const TProfile *> fLeftOut; // by the last StageSave
    std::unique_ptr<TExtensionStore> fExtensionStore;
    QSet<int> fReservedNums;
};
