#pragma once

#include "common/TExtType.h"
#include "common/TResult.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDBUpdater;
class TExtensionStore;
class TProfile;
class TProfileStore;
struct TNewExtensionInput;

// What the profile editor does to the profile store and the database, apart
// from any widget. The editor works on the live profile; every change applies
// at once and the panel is then rebuilt from the profile.
class TProfileEditor
{
public:
    explicit TProfileEditor(TDBUpdater &Database);

    // The profile with that number; a contract error "(Context) Can't find
    // profile" when there is none.
    TProfile &Profile(int ProfNum, const QString &Context) const;
    TProfile *FindProfile(int ProfNum) const;
    const TExtensionStore &Catalog() const;
    TProfileStore &Store() const;

    struct TNewProfile
    {
        int ProfNum = -1;
        QStringList LeftOut; // extensions of the pick no profile can hold
        TResult Saved;       // the catalog save
    };
    // A new, unnamed profile with the lowest free number, holding the extensions
    // of a pick. Extensions the catalog did not know join it as "<EXT> File" of
    // the default type, and the catalog is saved.
    TNewProfile CreateProfile(const QStringList &ExtList);

    // The keys the profile may take as its hotkey: those no other profile holds.
    QString FreeHotkeys(const TProfile &Edited) const;
    // Takes a typed name; returns the message that refuses it, or an empty text.
    // A blank name is ignored.
    QString Rename(TProfile &Edited, const QString &Typed) const;

    // One line of the extensions dialog.
    struct TCatalogItem
    {
        TExtType Type = etNotSet;
        QString Extension;
        QString Description;
        bool Checked = false;
    };
    QList<TCatalogItem> CatalogFor(const TProfile &Edited) const;
    // Adds the checked extensions the profile lacks and removes the unchecked
    // ones it holds. Returns whether anything changed.
    bool ApplyChecks(TProfile &Edited, const QList<TCatalogItem> &Items) const;
    // Creates a checked catalog entry and saves the catalog at once.
    TResult AddToCatalog(const TNewExtensionInput &Input, TCatalogItem &Created) const;
    // Takes an extension out of the profile; one created in this run and never
    // saved leaves every profile and the catalog.
    void RemoveExtension(TProfile &Edited, int Slot) const;

    // The keys a folder may take: those no other folder of the profile holds.
    QString FreeFolderKeys(const TProfile &Edited, int EditedFolder) const;
    // Why the database could not keep a folder path, or an empty text.
    static QString CheckFolderPath(const QString &Path);
    // Adds a folder (EditedFolder -1) or changes one. Returns false when nothing
    // changed; Message then says why, when the user should know.
    bool ApplyFolder(TProfile &Edited, int EditedFolder, QChar NewKey, const QString &NewPath,
                     QString &Message) const;

    // The report of what stops a save, or an empty list when nothing does.
    QStringList Problems(const TProfile &Edited, bool MovingOrCopying) const;

    // Sorts the store and saves the catalog and every changed profile.
    TResult Save() const;
    // Marks the profile deleted (with the extensions created for it in this run)
    // and saves the store.
    TResult Delete(TProfile &Edited) const;
    // What Cancel did.
    struct TCancelled
    {
        bool Gone = false; // a new profile went; any other was read again and stays in the editor
        TResult Saved;     // the save of the store after a new profile went
    };
    // Cancel answered Yes: a new profile goes; any other profile is read again
    // from the database.
    TCancelled Cancel(TProfile &Edited) const;
    // Whether leaving the editor now would lose edits of the profile.
    bool HasUnsavedChanges(int ProfNum) const;

private:
    TDBUpdater &fDatabase;
};
