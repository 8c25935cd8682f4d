/*
 * Keeps one profile: its name, its hotkey, the catalog extensions it accepts and its keyed
 * destination folders, along with whether it is new, updated, deleted or unchanged. Extensions are
 * pointers to entries owned by the extension store, held in slots that may be empty. Folders are
 * "key|path" strings whose keys and paths stay unique within the profile. Every edit passes
 * through MarkChanged. Loading goes through Apply, which restores every field if any step throws.
 * Saving is split into StageSave, which writes or erases the section in the INI copy, and
 * CommitSave, which runs after the file is written.
 */
#include "profiles/TProfile.h"

#include "common/TContractError.h"
#include "common/TPreferences.h"
#include "platform/TIniStorage.h"
#include "profiles/TExtension.h"
#include "profiles/TExtensionStore.h"
#include "profiles/TKeyAlphabet.h"
#include "profiles/TProfileSection.h"
#include "profiles/TProfileStore.h"
#include "profiles/TSlots.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {
// Profile numbers run from 0 to 9999, which fits the four digits of ProfNumFormatted.
constexpr int MaxProfNum = 9999;
// A profile starts with 10 empty extension slots. When no slot is free, TSlots::TakeEmpty is asked
// to grow the vector by 5 for an add by text and by 1 for an add by entry object.
constexpr int InitialExtSlots = 10;
constexpr int ExtGrowthByText = 5;
constexpr int ExtGrowthByObject = 1;
// This character separates a folder's key from its path, so the path always starts at the third
// character of an entry.
const QLatin1Char Bar('|');

// A profile hotkey may be a real key or a no-key value (NUL or space); folders accept only real
// keys.
bool IsHotkey(QChar Key)
{
    return TKeyAlphabet::IsKey(Key) || TKeyAlphabet::IsNoKey(Key);
}

// A folder path goes into one INI line: blank paths and line breaks are refused.
bool IsUsablePath(const QString &Path)
{
    // A NUL character is refused as well.
    return !Path.trimmed().isEmpty() && !Path.contains(QLatin1Char('\n'))
           && !Path.contains(QLatin1Char('\r')) && !Path.contains(QChar(0));
}

// Cleans the path and ends it with exactly one '/', so "C:/a/./b/" and "C:/a/b" both become
// "C:/a/b/". After this the comparison is exact, so a difference in case still counts as a
// different path.
QString ComparablePath(const QString &Path)
{
    QString Clean = QDir::cleanPath(Path);
    if (!Clean.isEmpty() && !Clean.endsWith(QLatin1Char('/')))
        Clean += QLatin1Char('/');
    return Clean;
}

// The deepest folder name of a path, upper-cased for display-order comparison;
// empty when the path ends with a separator.
QString DeepestName(const QString &Path)
{
    // A relative path is first made absolute against the current directory, so a bare "docs" still
    // yields "DOCS". The name is upper-cased with the current locale.
    const QString Absolute = QDir::isAbsolutePath(Path) ? Path : QDir::current().absoluteFilePath(Path);
    return QLocale().toUpper(Absolute.mid(Absolute.lastIndexOf(QLatin1Char('/')) + 1));
}

// Orders two "key|path" entries by path only; the keys play no part. With ConsiderFinalDir set,
// the upper-cased deepest folder names decide first and the full path only breaks ties. For
// example, "1|C:/z/Alpha" comes before "2|C:/a/Beta" because ALPHA < BETA.
int CompareFolders(const QString &A, const QString &B, bool ConsiderFinalDir)
{
    const QString PathA = TProfile::FolderPathOf(A);
    const QString PathB = TProfile::FolderPathOf(B);
    if (ConsiderFinalDir) {
        const int ByName = QString::compare(DeepestName(PathA), DeepestName(PathB), Qt::CaseSensitive);
        if (ByName != 0)
            return ByName;
    }
    return QString::compare(PathA, PathB, Qt::CaseSensitive);
}
} // namespace

// The arguments are checked after the members are initialised, so a throw leaves no object behind.
// The name is not checked here, so a profile can start with a blank name. A new profile is ctNew
// with ten empty extension slots, and TheKey may be NUL or space to mean no hotkey.
TProfile::TProfile(int TheProfNum, const QString &TheName, TProfileStore *TheProfileStore, QChar TheKey)
    : fProfNum(TheProfNum)
    , fAssignedKey(TheKey)
    , fExtensions(InitialExtSlots, nullptr)
    , fName(TheName)
    , fProfileStore(TheProfileStore)
{
    if (!TheProfileStore)
        throw TContractError(QStringLiteral("(TProfile.Create) No profile store passed."));
    if (TheProfNum < 0 || TheProfNum > MaxProfNum)
        throw TContractError(QStringLiteral("(TProfile.Create) Invalid profile number passed."));
    if (!IsHotkey(TheKey))
        throw TContractError(QStringLiteral("(TProfile.Create) Invalid hotkey passed."));
}

int TProfile::AddExtension(const QString &TheExtension)
{
    // If the profile already holds the text, that slot is returned and nothing is marked.
    // Otherwise the entry must already exist in the catalog: blank or unknown text throws instead
    // of creating one, so a new extension has to go through TExtensionStore::Add first.
    const int Existing = GetExtension(TheExtension);
    if (Existing >= 0)
        return Existing;
    TExtensionStore *Catalog = fProfileStore->ExtensionStore();
    const int CatalogIndex = TheExtension.trimmed().isEmpty() ? -1 : Catalog->GetExtension(TheExtension);
    if (CatalogIndex < 0)
        throw TContractError(QStringLiteral(
            "(TProfile.AddExtension) Can't find passed extension in extension store."));
    // The slot stores a pointer to the catalog's entry. The catalog owns that entry, so deleting
    // the pointer here would free it under the store.
    const int Slot = TSlots::TakeEmpty(fExtensions, ExtGrowthByText);
    fExtensions[size_t(Slot)] = Catalog->GetExtension(CatalogIndex);
    MarkChanged();
    return Slot;
}

// Matches by pointer identity rather than by text, and does not consult the catalog. CreateProfile
// uses this form with an entry it has just taken from the catalog.
int TProfile::AddExtension(TExtension *TheExtension)
{
    if (!TheExtension)
        throw TContractError(QStringLiteral("(TProfile.AddExtension (TExtension)) nil passed"));
    const auto Existing = std::find(fExtensions.begin(), fExtensions.end(), TheExtension);
    if (Existing != fExtensions.end())
        return int(Existing - fExtensions.begin());
    const int Slot = TSlots::TakeEmpty(fExtensions, ExtGrowthByObject);
    fExtensions[size_t(Slot)] = TheExtension;
    MarkChanged();
    return Slot;
}

int TProfile::RemoveExtension(const QString &TheExtension)
{
    // Blank text throws, while text the profile does not hold returns -1. The slot is emptied
    // rather than removed, so the indexes of the other extensions stay valid.
    if (TheExtension.trimmed().isEmpty())
        throw TContractError(QStringLiteral("(TProfile.RemoveExtension) Blank extension passed"));
    const int Index = GetExtension(TheExtension);
    if (Index < 0)
        return -1;
    fExtensions[size_t(Index)] = nullptr;
    // A profile waiting for deletion must stay that way.
    if (fChangeType != ctDelete)
        MarkChanged();
    return Index;
}

int TProfile::GetExtension(const QString &TheExtension) const
{
    // The comparison is exact and case-sensitive, so "pdf" will not find "PDF".
    return TSlots::IndexOf(fExtensions,
                           [&TheExtension](const TExtension &Entry) { return Entry.Extension() == TheExtension; });
}

TExtension *TProfile::GetExtension(int TheIndex) const
{
    // Out-of-range indexes give null, and so do empty slots inside the range; callers walking
    // 0..RawExtCount() must skip nulls.
    if (TheIndex < 0 || TheIndex >= RawExtCount())
        return nullptr;
    return fExtensions[size_t(TheIndex)];
}

int TProfile::AddFolder(QChar FolderKey, const QString &FolderPath)
{
    // After validation there are four cases. If the key and the path are in the same entry, that
    // index is returned untouched. If they are in different entries, the call throws. If only the
    // path is found, that entry is re-keyed; if only the key is found, that entry gets the new
    // path. If neither is found, a new entry is appended. For example, with "A|C:/x" stored,
    // AddFolder('B', "C:/x/") matches the path through SamePath and returns 0 with key B.
    if (!TKeyAlphabet::IsKey(FolderKey) || !IsUsablePath(FolderPath))
        throw TContractError(QStringLiteral("(TProfile.AddFolder) Invalid parameters passed"));
    const int ByKey = FolderIndexByKey(FolderKey);
    const int ByPath = GetFolderByName(FolderPath);
    if (ByKey >= 0 && ByPath >= 0) {
        if (ByKey == ByPath)
            return ByKey;
        throw TContractError(QStringLiteral(
            "(TProfile.AddFolder) Both the key and path are already in use, and they don't belong to the same record."));
    }
    if (ByPath >= 0)
        return ChangeFolderKey(FolderKeyOf(fFolders.at(ByPath)), FolderKey);
    if (ByKey >= 0)
        return ChangeFolderPath(FolderPathOf(fFolders.at(ByKey)), FolderPath);
    fFolders.append(FolderKey + Bar + FolderPath);
    MarkChanged();
    return fFolders.size() - 1;
}

void TProfile::RemoveFolder(QChar FolderKey)
{
    const int Index = FolderIndexByKey(FolderKey);
    // An unknown key is ignored. Removing an entry shifts the indexes of the folders after it.
    if (Index < 0)
        return;
    fFolders.removeAt(Index);
    MarkChanged();
}

void TProfile::ChangeFolder(int FolderIdx, QChar FolderKey, const QString &FolderPath)
{
    // The checks run before anything is written, so a throw leaves the entry unchanged.
    if (FolderIdx < 0 || FolderIdx >= fFolders.size())
        throw TContractError(QStringLiteral("(TProfile.ChangeFolder) Invalid folder ID passed"));
    if (!TKeyAlphabet::IsKey(FolderKey))
        throw TContractError(QStringLiteral("(TProfile.ChangeFolder) Invalid folder key passed"));
    if (!IsUsablePath(FolderPath))
        throw TContractError(QStringLiteral("(TProfile.ChangeFolder) Invalid folder path passed"));
    // Keys and paths stay unique within the profile, as AddFolder keeps them.
    const int ByKey = FolderIndexByKey(FolderKey);
    if (ByKey >= 0 && ByKey != FolderIdx)
        throw TContractError(QStringLiteral("(TProfile.ChangeFolder) The key is already in use by another folder"));
    // The edited folder itself is excluded, so it may keep its own path, even spelled differently,
    // such as with a trailing '/'.
    if (FolderIndexByPath(FolderPath, FolderIdx) >= 0)
        throw TContractError(QStringLiteral("(TProfile.ChangeFolder) The path is already in use by another folder"));
    // The entry is overwritten in place, so the folder's index does not change; ChangeFolderKey
    // and ChangeFolderPath return that index.
    fFolders[FolderIdx] = FolderKey + Bar + FolderPath;
    MarkChanged();
}

int TProfile::ChangeFolderKey(QChar OldFolderKey, QChar NewFolderKey)
{
    // Both keys must be real keys. ChangeFolder then refuses a new key that another folder already
    // holds.
    if (!TKeyAlphabet::IsKey(OldFolderKey) || !TKeyAlphabet::IsKey(NewFolderKey))
        throw TContractError(QStringLiteral("(TProfile.ChangeFolderKey) Invalid parameters passed"));
    const int Index = FolderIndexByKey(OldFolderKey);
    if (Index < 0)
        throw TContractError(QStringLiteral(
            "(TProfile.ChangeFolderKey) Can't find directory record with the passed key"));
    ChangeFolder(Index, NewFolderKey, FolderPathOf(fFolders.at(Index)));
    return Index;
}

int TProfile::ChangeFolderPath(const QString &OldFolderPath, const QString &NewFolderPath)
{
    // Only blankness is checked here. The rest of IsUsablePath is applied by ChangeFolder to the
    // new path.
    if (OldFolderPath.trimmed().isEmpty() || NewFolderPath.trimmed().isEmpty())
        throw TContractError(QStringLiteral("(TProfile.ChangeFolderPath) Invalid parameters passed"));
    // The old path is found through SamePath, so "C:/x" finds an entry stored as "C:/x/".
    const int Index = GetFolderByName(OldFolderPath);
    if (Index < 0)
        throw TContractError(QStringLiteral(
            "(TProfile.ChangeFolderPath) Can't find directory record with the passed path"));
    ChangeFolder(Index, FolderKeyOf(fFolders.at(Index)), NewFolderPath);
    return Index;
}

void TProfile::ClearFolders()
{
    // The profile is marked changed even when it already had no folders.
    fFolders.clear();
    MarkChanged();
}

QString TProfile::GetFolderByIdx(int Idx) const
{
    // An out-of-range index returns an empty string, and FolderKeyOf then turns that into a null
    // key.
    return Idx >= 0 && Idx < fFolders.size() ? fFolders.at(Idx) : QString();
}

int TProfile::GetFolderByName(const QString &FolderName) const
{
    return FolderIndexByPath(FolderName, -1);
}

void TProfile::Delete()
{
    // Each wipe empties this profile's slot too, so the loop ends.
    for (;;) {
        // Only entries still ctNew are wiped from the catalog. Saved entries stay in the catalog
        // for other profiles.
        const int Fresh = TSlots::IndexOf(fExtensions, [](const TExtension &Entry) {
            return Entry.ChangeType() == ctNew;
        });
        if (Fresh < 0)
            break;
        fProfileStore->WipeExtension(fExtensions[size_t(Fresh)]->Extension());
    }
    // ctDelete replaces any state, ctNew included, so the next StageSave erases this profile's
    // section.
    fChangeType = ctDelete;
}

void TProfile::Sort(bool ConsiderFinalDir)
{
    // Both sorts reorder entries, so any extension or folder index taken before a sort is stale
    // afterwards. stable_sort keeps the existing order of folders that compare equal.
    TSlots::SortByText(fExtensions, [](const TExtension &Entry) { return Entry.Extension(); });
    std::stable_sort(fFolders.begin(), fFolders.end(), [ConsiderFinalDir](const QString &A, const QString &B) {
        return CompareFolders(A, B, ConsiderFinalDir) < 0;
    });
}

void TProfile::Sort()
{
    Sort(TPreferences::Current().ConsiderFinalDirOnly);
}

void TProfile::dbLoad(const TIniStorage &Ini)
{
    // These checks run before anything is read, so a failure leaves the profile untouched.
    if (fProfNum < 0)
        throw TContractError(QStringLiteral("(TProfile.dbLoad) Can't load a profile without a valid profile number."));
    if (!fProfileStore)
        throw TContractError(QStringLiteral("(TProfile.dbLoad) Profile Store is not set."));
    // Replace mode is used, so the section's contents, name and hotkey take the place of the
    // current ones.
    Apply(TProfileSection::Read(Ini, TProfileSection::SectionName(fProfNum), QStringLiteral("TProfile.dbLoad"),
                                *fProfileStore->ExtensionStore()),
          true);
}

void TProfile::Apply(const TProfileSection &Section, bool Replace)
{
    // Every field is snapshotted first. Any exception from AddExtension, AddFolder, SetName or
    // SetAssignedKey restores all of them and is rethrown, so a section that cannot be applied
    // leaves the profile exactly as it was.
    const std::vector<TExtension *> SavedExtensions = fExtensions;
    const QStringList SavedFolders = fFolders;
    const QString SavedName = fName;
    const QChar SavedKey = fAssignedKey;
    const TChangeType SavedState = fChangeType;
    try {
        if (Replace) {
            // Slots are nulled rather than erased, so the vector keeps its size and the adds below
            // can reuse them.
            std::fill(fExtensions.begin(), fExtensions.end(), nullptr);
            fFolders.clear();
        }
        for (const QString &Extension : Section.Extensions)
            AddExtension(Extension);
        for (const auto &Folder : Section.Folders)
            AddFolder(Folder.first, Folder.second);
        if (Replace) {
            SetName(Section.Name);
            SetAssignedKey(Section.Key);
        }
    } catch (...) {
        fExtensions = SavedExtensions;
        fFolders = SavedFolders;
        fName = SavedName;
        fAssignedKey = SavedKey;
        fChangeType = SavedState;
        throw;
    }
    // The adds above marked the profile changed. After sorting, the state is forced to
    // ctUnchanged, even when a merge (Replace false) added to existing content.
    Sort();
    fChangeType = ctUnchanged;
}

void TProfile::StageSave(TIniStorage &Ini)
{
    // A blank name turns the profile into a deletion before the changed check, so even a profile
    // that was never saved gets its section erased.
    if (fName.trimmed().isEmpty())
        fChangeType = ctDelete;
    if (!Changed())
        return;
    // This may throw; TIniSave::StageOne then restores the INI copy, and the state set above
    // remains.
    if (fChangeType == ctDelete)
        Ini.EraseSection(TProfileSection::SectionName(fProfNum));
    else
        TProfileSection::Write(Ini, *this);
}

void TProfile::CommitSave()
{
    // A deleted profile keeps ctDelete after the write; every other state becomes ctUnchanged.
    if (fChangeType != ctDelete)
        fChangeType = ctUnchanged;
}

void TProfile::SetAssignedKey(QChar Value)
{
    // Only keys that can be typed and stored on one INI line are accepted.
    if (!IsHotkey(Value))
        throw TContractError(QStringLiteral("(TProfile.SetAssignedKey) Invalid hotkey passed"));
    fAssignedKey = Value;
    MarkChanged();
}

void TProfile::SetChanged(bool Value)
{
    // Only clearing is allowed; a true value throws without touching the state.
    if (Value)
        throw TContractError(QStringLiteral(
            "(TProfile.SetChanged) You cannot directly change the Changed value to True"));
    fChangeType = ctUnchanged;
}

void TProfile::SetName(const QString &Value)
{
    // The name is stored trimmed, and a blank one throws. That leaves the constructor, as
    // CreateProfile uses it with an empty name, as the only way a profile gets a blank name.
    const QString Trimmed = Value.trimmed();
    if (Trimmed.isEmpty())
        throw TContractError(QStringLiteral("(TProfile.SetName) You must pass a valid name"));
    fName = Trimmed;
    MarkChanged();
}

QString TProfile::ProfNumFormatted() const
{
    // The number is zero-padded to four digits, so 7 becomes "0007".
    return QStringLiteral("%1").arg(fProfNum, 4, 10, QLatin1Char('0'));
}

QChar TProfile::FolderKeyOf(const QString &Entry)
{
    // An empty entry gives a null QChar, which IsKey rejects.
    return Entry.isEmpty() ? QChar() : Entry.at(0);
}

QString TProfile::FolderPathOf(const QString &Entry)
{
    // Skips the key and the bar: "A|C:/x" gives "C:/x".
    return Entry.mid(2);
}

bool TProfile::SamePath(const QString &A, const QString &B)
{
    return ComparablePath(A) == ComparablePath(B);
}

void TProfile::MarkChanged()
{
    // ctNew is kept until the first save. Any other state becomes ctUpdate, ctDelete included,
    // which is why RemoveExtension does not call this on a deleted profile.
    if (fChangeType != ctNew)
        fChangeType = ctUpdate;
}

int TProfile::FolderIndexByKey(QChar FolderKey) const
{
    for (int I = 0; I < fFolders.size(); ++I) {
        if (FolderKeyOf(fFolders.at(I)) == FolderKey)
            return I;
    }
    return -1;
}

// Except skips one index, and -1 skips none. Paths are matched with SamePath, not by exact text.
int TProfile::FolderIndexByPath(const QString &FolderPath, int Except) const
{
    for (int I = 0; I < fFolders.size(); ++I) {
        if (I != Except && SamePath(FolderPathOf(fFolders.at(I)), FolderPath))
            return I;
    }
    return -1;
}
