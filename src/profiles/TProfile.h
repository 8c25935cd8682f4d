#pragma once

#include "profiles/TChangeType.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

class TExtension;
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
