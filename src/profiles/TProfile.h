#pragma once

#include "profiles/TChangeType.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

class TExtension;
class TIniStorage;
class TProfileSection;
class TProfileStore;

// A profile: a name, a hotkey, the catalog extensions it accepts and its keyed
// destination folders. Folders are kept as "key|path" entries.
class TProfile
{
public:
    TProfile(int TheProfNum, const QString &TheName, TProfileStore *TheProfileStore, QChar TheKey);

    int AddExtension(const QString &TheExtension);
    int AddExtension(TExtension *TheExtension);
    int RemoveExtension(const QString &TheExtension);
    int GetExtension(const QString &TheExtension) const;
    TExtension *GetExtension(int TheIndex) const;

    int AddFolder(QChar FolderKey, const QString &FolderPath);
    void RemoveFolder(QChar FolderKey);
    void ChangeFolder(int FolderIdx, QChar FolderKey, const QString &FolderPath);
    int ChangeFolderKey(QChar OldFolderKey, QChar NewFolderKey);
    int ChangeFolderPath(const QString &OldFolderPath, const QString &NewFolderPath);
    void ClearFolders();
    QString GetFolderByIdx(int Idx) const;
    int GetFolderByName(const QString &FolderName) const;

    // Marks the profile for deletion; extensions created for it in this run and
    // never saved go with it, from every profile.
    void Delete();
    // Sorts the extensions by text and the folders by path (or by deepest folder
    // name first when ConsiderFinalDir is set).
    void Sort(bool ConsiderFinalDir);
    // Sorts by the user's preference for folder order.
    void Sort();

    // Reloads the profile from its section, dropping unsaved edits. Fails, and
    // leaves the profile as it was, when the section cannot be read.
    void dbLoad(const TIniStorage &Ini);
    // Adds a section's extensions and folders, all or nothing; Replace first drops
    // the current ones and takes the section's name and hotkey. Leaves the profile
    // sorted and unchanged.
    void Apply(const TProfileSection &Section, bool Replace);

    // A save in two steps, so that nothing is marked saved before the file is
    // written: Stage puts the section into the INI copy (or erases it), Commit
    // follows a successful write. A profile with a blank name is deleted.
    void StageSave(TIniStorage &Ini);
    void CommitSave();

    QChar AssignedKey() const { return fAssignedKey; }
    void SetAssignedKey(QChar Value);
    bool Changed() const { return fChangeType != ctUnchanged; }
    void SetChanged(bool Value);
    TChangeType ChangeType() const { return fChangeType; }
    int RawExtCount() const { return int(fExtensions.size()); }
    int FolderCount() const { return fFolders.size(); }
    QString Name() const { return fName; }
    void SetName(const QString &Value);
    TProfileStore *ProfileStore() const { return fProfileStore; }
    int ProfNum() const { return fProfNum; }
    QString ProfNumFormatted() const;

    // Parts of a "key|path" folder entry.
    static QChar FolderKeyOf(const QString &Entry);
    static QString FolderPathOf(const QString &Entry);
    // Whether two folder paths name the same folder: exact comparison after cleaning.
    static bool SamePath(const QString &A, const QString &B);

private:
    void MarkChanged();
    int FolderIndexByKey(QChar FolderKey) const;
    int FolderIndexByPath(const QString &FolderPath, int Except) const;

    int fProfNum;
    TChangeType fChangeType = ctNew;
    QChar fAssignedKey;
    std::vector<TExtension *> fExtensions;
    QStringList fFolders;
    QString fName;
    TProfileStore *fProfileStore;
};
