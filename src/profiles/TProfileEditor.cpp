/*
 * Holds the rules behind the profile-edit screens, working on the profiles and the extension
 * catalog reached through the given TDBUpdater. It builds and applies the catalog check list, the
 * free hotkeys and folder keys, renames and folder edits for one profile, and it gathers the
 * problems that block a save. Edits change only the objects in memory. Save, Delete and the
 * catalog additions then write through the updater, while Cancel either deletes a profile that was
 * never saved or reloads it from its section.
 */
#include "profiles/TProfileEditor.h"

#include "common/TContractError.h"
#include "common/TExtensionText.h"
#include "common/TFileName.h"
#include "profiles/OneLine.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TDbValue.h"
#include "profiles/TKeyAlphabet.h"
#include "profiles/TNewExtensionCheck.h"

namespace {

// Reports only the first problem an entry has, with its row padded to three digits. For example,
// row 4 with a blank description gives "   Extension 004: Description is blank". The result is
// empty when the entry is complete.
QString ExtensionProblem(int Row, const TExtension &Entry)
{
    const QString Start = QStringLiteral("   Extension ") + QStringLiteral("%1").arg(Row, 3, 10, QLatin1Char('0'));
    if (Entry.Extension().trimmed().isEmpty())
        return Start + QStringLiteral(": Actual file extension is blank");
    if (Entry.Description().trimmed().isEmpty())
        return Start + QStringLiteral(": Description is blank");
    if (Entry.ExtType() == etNotSet)
        return Start + QStringLiteral(": Extension type is not set");
    return QString();
}

} // namespace

TProfileEditor::TProfileEditor(TDBUpdater &Database)
    : fDatabase(Database)
{
}

TProfile *TProfileEditor::FindProfile(int ProfNum) const
{
    // A negative number returns null without asking the store.
    return ProfNum < 0 ? nullptr : fDatabase.ProfileStore()->GetProfileByNum(ProfNum);
}

const TExtensionStore &TProfileEditor::Catalog() const
{
    return *fDatabase.ProfileStore()->ExtensionStore();
}

TProfileStore &TProfileEditor::Store() const
{
    return *fDatabase.ProfileStore();
}

// Like FindProfile, but a missing profile throws, with Context naming the caller in the message.
TProfile &TProfileEditor::Profile(int ProfNum, const QString &Context) const
{
    TProfile *Found = FindProfile(ProfNum);
    if (!Found)
        throw TContractError(QStringLiteral("(") + Context + QStringLiteral(") Can't find profile"));
    return *Found;
}

// Adds a profile with an empty name, the space (no-key) hotkey and -1 as the number argument. Each
// listed text is upper-cased and added to the catalog and to the profile. Texts that
// TExtensionText::IsSafe refuses are collected in LeftOut exactly as typed. Only the catalog is
// saved, and only when the list is not empty; the profile stays unsaved and blank-named.
TProfileEditor::TNewProfile TProfileEditor::CreateProfile(const QStringList &ExtList)
{
    TProfileStore &Store = *fDatabase.ProfileStore();
    TExtensionStore &Catalog = *Store.ExtensionStore();
    TProfile &Created = *Store.GetProfile(Store.AddProfile(QString(), QLatin1Char(' '), -1));
    TNewProfile Result;
    Result.ProfNum = Created.ProfNum();
    for (const QString &Text : ExtList) {
        const QString Extension = TExtensionText::ToUpper(Text);
        if (!TExtensionText::IsSafe(Extension)) {
            Result.LeftOut.append(Text);
            continue;
        }
        const int Index = Catalog.Add(Extension);
        if (Index < 0)
            throw TContractError(QStringLiteral(
                "(EditProfile) Something went wrong. Couldn't add an extension to the extension store."));
        TExtension *Entry = Catalog.GetExtension(Index);
        // Any entry still ctNew gets defaults, whether it was just created or left unsaved
        // earlier. For "pdf" the description becomes "PDF File" with type etDefault.
        if (Entry->ChangeType() == ctNew) {
            Entry->SetDescription(Extension + QStringLiteral(" File"));
            Entry->SetExtType(etDefault);
        }
        Created.AddExtension(Entry);
    }
    if (!ExtList.isEmpty())
        Result.Saved = fDatabase.SaveCatalog();
    return Result;
}

// Starts from all 62 keys and removes the key of every other profile in the store. No-key values
// are skipped, so the space never affects the result. The edited profile's own key stays on offer.
QString TProfileEditor::FreeHotkeys(const TProfile &Edited) const
{
    QString Free = TKeyAlphabet::Keys();
    const TProfileStore &Store = *fDatabase.ProfileStore();
    for (int Slot = 0; Slot < Store.RawCount(); ++Slot) {
        const TProfile *Other = Store.GetProfile(Slot);
        if (Other && Other != &Edited && TKeyAlphabet::IsKey(Other->AssignedKey()))
            Free.remove(Other->AssignedKey());
    }
    return Free;
}

// An empty return means either the name was applied or there was nothing to do (a blank name or
// the same text). A non-empty return is the message to show the user.
QString TProfileEditor::Rename(TProfile &Edited, const QString &Typed) const
{
    const QString Name = OneLine(Typed).trimmed();
    if (Name.isEmpty() || Name == Edited.Name())
        return QString();
    const TProfileStore &Store = *fDatabase.ProfileStore();
    for (int Slot = 0; Slot < Store.RawCount(); ++Slot) {
        const TProfile *Other = Store.GetProfile(Slot);
        // A profile waiting for deletion no longer holds its name.
        if (Other && Other != &Edited && Other->ChangeType() != ctDelete && TProfileStore::NameKey(Other->Name()) == TProfileStore::NameKey(Name))
            return QStringLiteral("That profile name is already taken. Please enter a different one.");
    }
    Edited.SetName(Name);
    return QString();
}

// Produces one item per live catalog entry, in slot order. Empty slots, deleted entries and the
// internal no-extension key are skipped. Checked tells whether the profile already holds the
// entry.
QList<TProfileEditor::TCatalogItem> TProfileEditor::CatalogFor(const TProfile &Edited) const
{
    QList<TCatalogItem> Items;
    const TExtensionStore &Catalog = *fDatabase.ProfileStore()->ExtensionStore();
    for (int Index = 0; Index < Catalog.GetRawCount(); ++Index) {
        const TExtension *Entry = Catalog.GetExtension(Index);
        if (!Entry || Entry->ChangeType() == ctDelete || Entry->Extension() == TFileName::NoExtensionKey)
            continue;
        Items.append({Entry->ExtType(), Entry->Extension(), Entry->Description(),
                      Edited.GetExtension(Entry->Extension()) >= 0});
    }
    return Items;
}

// Adds or removes extensions so the profile matches each item's check mark. The result is true
// when any item differed from the profile. Adding by text throws if the entry has left the catalog
// since the list was built.
bool TProfileEditor::ApplyChecks(TProfile &Edited, const QList<TCatalogItem> &Items) const
{
    bool Changed = false;
    for (const TCatalogItem &Item : Items) {
        const bool Held = Edited.GetExtension(Item.Extension) >= 0;
        if (Item.Checked && !Held)
            Edited.AddExtension(Item.Extension);
        else if (!Item.Checked && Held)
            Edited.RemoveExtension(Item.Extension);
        Changed = Changed || Item.Checked != Held;
    }
    return Changed;
}

// Input is expected to have passed TNewExtensionCheck::Run. If Add finds an entry with exactly
// that text, its description and type are overwritten. Created is returned already checked, and
// the result is the outcome of the catalog save.
TResult TProfileEditor::AddToCatalog(const TNewExtensionInput &Input, TCatalogItem &Created) const
{
    TExtensionStore &Catalog = *fDatabase.ProfileStore()->ExtensionStore();
    const int Index = Catalog.Add(Input.Extension);
    if (Index < 0)
        throw TContractError(QStringLiteral("(TfmAddExtension.btnAddNewExtClick) Something went wrong. Couldn't add "
                                            "an extension to the extension store."));
    TExtension &Entry = *Catalog.GetExtension(Index);
    Entry.SetDescription(Input.Description);
    Entry.SetExtType(TExtType(Input.TypeIndex));
    Created = {Entry.ExtType(), Entry.Extension(), Entry.Description(), true};
    return fDatabase.SaveCatalog();
}

void TProfileEditor::RemoveExtension(TProfile &Edited, int Slot) const
{
    const TExtension *Entry = Edited.GetExtension(Slot);
    if (!Entry)
        throw TContractError(QStringLiteral("(TfmMain.pnlExtensionsClick) Cannot find inferred extension"));
    // An entry that was never saved is wiped from the catalog through the store, which also
    // empties this profile's slot. A saved entry is only removed from this profile.
    if (Entry->ChangeType() == ctNew)
        fDatabase.ProfileStore()->WipeExtension(Entry->Extension());
    else
        Edited.RemoveExtension(Entry->Extension());
}

// The edited folder's own key stays on offer. An EditedFolder of -1, used for a new folder,
// removes every existing folder's key.
QString TProfileEditor::FreeFolderKeys(const TProfile &Edited, int EditedFolder) const
{
    QString Free = TKeyAlphabet::Keys();
    for (int Index = 0; Index < Edited.FolderCount(); ++Index) {
        if (Index != EditedFolder)
            Free.remove(TProfile::FolderKeyOf(Edited.GetFolderByIdx(Index)));
    }
    return Free;
}

// Checks in order for control characters (OneLine would change the text), leading or trailing
// blanks, and text that TDbValue would not read back unchanged. An empty return means the path is
// accepted.
QString TProfileEditor::CheckFolderPath(const QString &Path)
{
    if (OneLine(Path) != Path)
        return QStringLiteral("The name of that folder holds a line break or another control character, which the "
                              "profile database cannot keep. Please pick or rename another folder.");
    if (Path != Path.trimmed())
        return QStringLiteral("The name of that folder begins or ends with a blank, which the profile database "
                              "cannot keep. Please pick or rename another folder.");
    if (!TDbValue::RoundTrips(Path))
        return QStringLiteral("The name of that folder holds the text \"{eq}\", which the profile database would "
                              "read back as \"=\". Please pick or rename another folder.");
    return QString();
}

// An EditedFolder of -1 adds a folder; any other value edits that folder. The result is false with
// no message when both key and path are unchanged, false with Message set when another folder
// already has the path, and true after the change. The key is passed on without being checked
// here.
bool TProfileEditor::ApplyFolder(TProfile &Edited, int EditedFolder, QChar NewKey, const QString &NewPath,
                                 QString &Message) const
{
    Message.clear();
    const QString OldEntry = Edited.GetFolderByIdx(EditedFolder);
    const bool Editing = EditedFolder >= 0;
    // With -1, OldEntry is empty and SamePath is false, so any path already in the profile is
    // refused.
    const bool SamePath = Editing && TProfile::SamePath(TProfile::FolderPathOf(OldEntry), NewPath);
    if (SamePath && TProfile::FolderKeyOf(OldEntry) == NewKey)
        return false;
    if (!SamePath && Edited.GetFolderByName(NewPath) >= 0) {
        Message = QStringLiteral("That folder is already in use in this profile.");
        return false;
    }
    if (Editing)
        Edited.ChangeFolder(EditedFolder, NewKey, NewPath);
    else
        Edited.AddFolder(NewKey, NewPath);
    return true;
}

// Name and key problems come first, followed by a blank separator line. The folder rule applies
// only when moving or copying. Extension rows are numbered over the slots actually held, so empty
// slots do not use up a number. An empty list means the profile can be saved; otherwise a heading
// and a blank line are put in front.
QStringList TProfileEditor::Problems(const TProfile &Edited, bool MovingOrCopying) const
{
    QStringList Lines;
    if (Edited.Name().trimmed().isEmpty())
        Lines << QStringLiteral("You must give the profile a name.");
    if (TKeyAlphabet::IsNoKey(Edited.AssignedKey()))
        Lines << QStringLiteral("You must assign a key to the profile.");
    if (!Lines.isEmpty())
        Lines << QString();
    if (MovingOrCopying && Edited.FolderCount() == 0)
        Lines << QStringLiteral(
            "You must add at least one folder if you wish to continue to move or copy files using this profile.");
    int Row = 0;
    for (int Slot = 0; Slot < Edited.RawExtCount(); ++Slot) {
        if (const TExtension *Entry = Edited.GetExtension(Slot)) {
            const QString Problem = ExtensionProblem(++Row, *Entry);
            if (!Problem.isEmpty())
                Lines << Problem;
        }
    }
    if (Lines.isEmpty())
        return Lines;
    return QStringList{QStringLiteral("Found some problems which must be resolved before you can save this profile:"),
                       QString()}
           + Lines;
}

TResult TProfileEditor::Save() const
{
    // The whole store is sorted before the save, so every profile and extension index held before
    // this call is stale.
    fDatabase.ProfileStore()->Sort();
    return fDatabase.dbSave();
}

TResult TProfileEditor::Delete(TProfile &Edited) const
{
    // Marking the profile deleted wipes its never-saved extensions as well, and the whole database
    // is then saved.
    Edited.Delete();
    return fDatabase.dbSave();
}

TProfileEditor::TCancelled TProfileEditor::Cancel(TProfile &Edited) const
{
    // A profile that was never saved is deleted and the database saved, returning true with that
    // save's result. Any other profile is reloaded, discarding its unsaved edits.
    if (Edited.ChangeType() == ctNew)
        return {true, Delete(Edited)};
    fDatabase.ReloadProfile(Edited);
    return {};
}

bool TProfileEditor::HasUnsavedChanges(int ProfNum) const
{
    // A profile that cannot be found counts as having no unsaved changes.
    const TProfile *Edited = FindProfile(ProfNum);
    return Edited && Edited->Changed();
}
