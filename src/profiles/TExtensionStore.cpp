/*
 * Keeps the extension catalog in a vector of owned slots, where a null slot is empty, and uses
 * TSlots to search, fill, count and sort it. An index is a slot position and changes after Sort.
 * dbLoad reads keys of the form extension plus type digit, with the description as value. dbSave
 * stages changed entries into the INI copy, and once TIniSave runs the commit step, deleted
 * entries are freed and the rest marked unchanged. When unsaved new entries are wiped, the profile
 * store is told.
 */
#include "profiles/TExtensionStore.h"

#include "common/TContractError.h"
#include "common/TMessageService.h"
#include "platform/TIniStorage.h"
#include "profiles/TDbValue.h"
#include "common/TExtensionText.h"
#include "profiles/TIniSave.h"
#include "profiles/TProfileStore.h"
#include "profiles/TSlots.h"

namespace {
// Upper limit for the starting slot count.
constexpr int MaxInitialSize = 2000;
// Growth step handed to TSlots::TakeEmpty.
constexpr int Growth = 5;
const QString Section = QStringLiteral("Extensions");
} // namespace

TExtensionStore::TExtensionStore(int InitialSize, TProfileStore *TheProfileStore)
    : fProfileStore(TheProfileStore)
{
    if (InitialSize < 0 || InitialSize > MaxInitialSize)
        throw TContractError(QStringLiteral("(TExtensionStore.Create) Bad InitialSize value passed"));
    if (!TheProfileStore)
        throw TContractError(QStringLiteral("(TExtensionStore.Create) No TProfileStore object passed"));
    // Slots start empty, for example 15 slots and a Count of 0.
    fExtensions.resize(size_t(InitialSize));
}

TExtensionStore::~TExtensionStore() = default;

int TExtensionStore::Add(const QString &TheExtension)
{
    // Adding an extension that already exists returns its slot instead of a duplicate.
    const int Existing = IndexOf(TheExtension);
    if (Existing >= 0) {
        // An entry waiting for deletion would be freed by the next save while the
        // caller still uses it: bring it back instead.
        fExtensions[size_t(Existing)]->Revive();
        return Existing;
    }
    // A new entry has type etNotSet, a blank description and ctNew. The constructor throws on
    // unsafe text before any slot is taken.
    auto Entry = std::make_unique<TExtension>(TheExtension, etNotSet, QString(), false);
    const int Slot = TSlots::TakeEmpty(fExtensions, Growth);
    fExtensions[size_t(Slot)] = std::move(Entry);
    return Slot;
}

int TExtensionStore::GetExtension(const QString &TheExtension) const
{
    // A blank extension throws; an unknown one gives -1. Matching is exact and case-sensitive.
    if (TheExtension.trimmed().isEmpty())
        throw TContractError(QStringLiteral("(TExtensionStore.GetExtension) Invalid extension passed"));
    return IndexOf(TheExtension);
}

TExtension *TExtensionStore::GetExtension(int Index) const
{
    // The range covers every slot, empty ones too, so a valid index can return null.
    if (Index < 0 || Index >= GetRawCount())
        throw TContractError(QStringLiteral("Invalid index passed to TExtensionStore.GetExtension (Index)"));
    return fExtensions[size_t(Index)].get();
}

TExtType TExtensionStore::GetExtTypeByExt(const QString &TheExtension) const
{
    // Blank or unknown extensions give etNotSet instead of throwing.
    if (TheExtension.trimmed().isEmpty())
        return etNotSet;
    const int Index = IndexOf(TheExtension);
    return Index < 0 ? etNotSet : fExtensions[size_t(Index)]->ExtType();
}

void TExtensionStore::Delete(int TheIndex)
{
    if (TheIndex < 0 || TheIndex >= GetRawCount())
        throw TContractError(QStringLiteral("(TExtensionStore.Delete (index)) Invalid index passed"));
    TExtension *Entry = fExtensions[size_t(TheIndex)].get();
    // An empty slot has nothing to delete.
    if (!Entry)
        return;
    if (Entry->Original())
        throw TContractError(QStringLiteral(
            "(TExtensionStore.Delete (index)) You cannot delete an original extension (but changes are allowed)"));
    Entry->Delete();
}

void TExtensionStore::Delete(const QString &TheExtension)
{
    if (TheExtension.trimmed().isEmpty())
        throw TContractError(QStringLiteral("(TExtensionStore.Delete) Blank extension passed"));
    const int Index = IndexOf(TheExtension);
    if (Index < 0)
        throw TContractError(QStringLiteral(
            "(TExtensionStore.Delete) No extension was found with the passed extension."));
    // The index overload repeats the bounds and built-in checks.
    Delete(Index);
}

void TExtensionStore::Sort()
{
    // Sorting moves entries, so indices held from before no longer point to the same entry.
    TSlots::SortByText(fExtensions, [](const TExtension &Entry) { return Entry.Extension(); });
}

int TExtensionStore::Count() const
{
    // Counts filled slots only, unlike GetRawCount.
    return TSlots::FilledCount(fExtensions);
}

bool TExtensionStore::Changed() const
{
    // True as soon as any entry, including one marked for deletion, is changed.
    return TSlots::IndexOf(fExtensions, [](const TExtension &Entry) { return Entry.Changed(); }) >= 0;
}

void TExtensionStore::SetChanged(bool Value)
{
    if (Value)
        throw TContractError(QStringLiteral(
            "(TExtensionStore.SetChanged) You cannot directly change the Changed value to True"));
    // Every entry becomes ctUnchanged, including entries marked for deletion or still new.
    for (const auto &Entry : fExtensions) {
        if (Entry)
            Entry->SetChanged(false);
    }
}

int TExtensionStore::IndexOf(const QString &TheExtension) const
{
    // Exact, case-sensitive match against the stored text.
    return TSlots::IndexOf(fExtensions,
                           [&TheExtension](const TExtension &Entry) { return Entry.Extension() == TheExtension; });
}

void TExtensionStore::dbLoad(const TIniStorage &Ini, bool DeleteUnsavedNewExts)
{
    // Wiping first lets lines on disk load in place of unsaved new entries, instead of running
    // into the ctNew check in LoadLine.
    if (DeleteUnsavedNewExts)
        WipeUnsavedEntries();
    QStringList Skipped;
    for (const QString &Key : Ini.Keys(Section))
        LoadLine(Ini, Key, Skipped);
    Sort();
    // Skipped keys are reported together in one warning; the rest of the load still stands.
    if (!Skipped.isEmpty())
        TMessageService::Instance().Warn(
            QStringLiteral("(TExtensionStore.dbLoad) These lines of the Extensions section are not extensions and were "
                           "left out:\n")
            + Skipped.join(QLatin1Char('\n')));
}

void TExtensionStore::WipeUnsavedEntries()
{
    for (int I = GetRawCount() - 1; I >= 0; --I) {
        TExtension *Entry = fExtensions[size_t(I)].get();
        if (Entry && Entry->ChangeType() == ctNew) {
            // The profile store gets the extension text while the entry still exists, and only
            // then is its slot freed.
            fProfileStore->WipeExtension(Entry->Extension());
            fExtensions[size_t(I)].reset();
        }
    }
}

void TExtensionStore::LoadLine(const TIniStorage &Ini, const QString &Key, QStringList &Skipped)
{
    // Example: key "png3 " becomes "PNG3", giving text "PNG" and digit '3', which means type
    // ordinal 3. An empty key gives a null digit and is skipped.
    const QString Clean = TExtensionText::ToUpper(Key).trimmed();
    const QString Text = Clean.chopped(Clean.isEmpty() ? 0 : 1);
    const QChar Digit = Clean.isEmpty() ? QChar() : Clean.back();
    if (Digit < QLatin1Char('0') || Digit > QLatin1Char('7') || !TExtensionText::IsSafe(Text)) {
        Skipped << Key;
        return;
    }
    const auto Type = TExtType(Digit.unicode() - '0');
    // The value is trimmed before "{eq}" is turned back into "=".
    const QString Description = TDbValue::Unescape(Ini.ReadString(Section, Key).trimmed());
    const int Existing = IndexOf(Text);
    // A ctNew entry found on disk breaks the model, so loading stops with an error.
    if (Existing >= 0 && fExtensions[size_t(Existing)]->ChangeType() == ctNew)
        throw TContractError(QStringLiteral("(TExtensionStore.dbLoad) Found a \"new\" extension that is on disk."));
    if (Existing >= 0) {
        // An existing entry takes the disk values and loses its unsaved edits. If the same
        // extension appears under two digits, the key read last wins.
        fExtensions[size_t(Existing)]->Load(Type, Description);
        return;
    }
    auto Entry = std::make_unique<TExtension>(Text, Type, Description, false);
    // Load turns the fresh entry from ctNew into ctUnchanged.
    Entry->Load(Type, Description);
    fExtensions[size_t(TSlots::TakeEmpty(fExtensions, Growth))] = std::move(Entry);
}

TResult TExtensionStore::dbSave(TIniStorage &Ini)
{
    // StageSave and CommitSave are handed to TIniSave::Run as its two steps.
    return TIniSave::Run(Ini, [this](TIniStorage &Target) { return StageSave(Target); }, [this] { CommitSave(); });
}

TResult TExtensionStore::StageSave(TIniStorage &Ini)
{
    QList<TExtension *> Changed;
    // Changed entries are collected from the last slot to the first.
    for (int I = GetRawCount() - 1; I >= 0; --I) {
        if (TExtension *Entry = fExtensions[size_t(I)].get(); Entry && Entry->Changed())
            Changed.append(Entry);
    }
    // fLeftOut goes to StageEach, and CommitSave skips every entry in it.
    return TIniSave::StageEach(Ini, Changed, fLeftOut);
}

void TExtensionStore::CommitSave()
{
    for (auto &Entry : fExtensions) {
        // What was left out stays changed, to be saved once it can be.
        if (fLeftOut.contains(Entry.get()))
            continue;
        // Deleted entries are freed, leaving their slots empty for reuse; every other entry is
        // marked saved.
        if (Entry && Entry->ChangeType() == ctDelete)
            Entry.reset();
        else if (Entry)
            Entry->CommitSave();
    }
}
