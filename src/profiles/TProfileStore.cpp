/*
 * Holds every profile in a vector of slots that may be empty, together with the extension catalog
 * the profiles refer to. Lookups scan the slots by number, by name or by identity through TSlots,
 * and AddProfile returns an existing match before it takes a free slot. Loading reads the catalog
 * first, then each "Profile-" section through TProfileSection, reserving each section's number so
 * that a section that failed to load is never overwritten. Saving runs through TIniSave in two
 * steps: StageSave writes the catalog and the profiles into the storage and fills fLeftOut, then
 * CommitSave frees deleted profiles and commits the others, passing over those left out.
 */
#include "profiles/TProfileStore.h"

#include "common/TContractError.h"
#include "common/TMessageService.h"
#include "platform/TDestinationCheck.h"
#include "platform/TIniStorage.h"
#include "profiles/TIniSave.h"
#include "profiles/TProfileSection.h"
#include "profiles/TSlots.h"

namespace {
// Upper bound on the constructor's slot count; zero is allowed.
constexpr int MaxInitialSize = 200;
// Slot count the catalog is created with.
constexpr int CatalogSlots = 500;
// Passed to TSlots::TakeEmpty whenever a new profile needs a slot.
constexpr int Growth = 3;
// Highest number GetAvailableProfNum hands out, matching the four digits of a section name.
constexpr int MaxProfNum = 9999;

} // namespace

QString TProfileStore::NameKey(const QString &Name)
{
    // Only a to z are upper-cased, so " Fotos " and "FOTOS" match while "é" and "É" stay
    // different.
    QString Result = Name.trimmed();
    for (QChar &Ch : Result) {
        if (Ch >= QLatin1Char('a') && Ch <= QLatin1Char('z'))
            Ch = QChar(Ch.unicode() - 'a' + 'A');
    }
    return Result;
}

TProfileStore::TProfileStore(int InitialSize)
{
    if (InitialSize < 0 || InitialSize > MaxInitialSize)
        throw TContractError(QStringLiteral("Invalid number for InitialSize passed to TProfileStore.Create"));
    fProfiles.resize(size_t(InitialSize));
    fExtensionStore = std::make_unique<TExtensionStore>(CatalogSlots, this);
}

TProfileStore::~TProfileStore()
{
    // Profiles refer to catalog entries, so they go first.
    fProfiles.clear();
    fExtensionStore.reset();
}

int TProfileStore::AddProfile(const QString &TheName, QChar TheKey, int TheProfileNum)
{
    // A negative number skips the number lookup. A name that is blank after trimming skips the
    // name lookup, so it always creates a profile. A number no profile holds can still return an
    // existing profile whose name matches, and that profile keeps its own number.
    if (TheProfileNum >= 0) {
        const int ByNum = TSlots::IndexOf(fProfiles, [TheProfileNum](const TProfile &Profile) {
            return Profile.ProfNum() == TheProfileNum;
        });
        if (ByNum >= 0)
            return ByNum;
    }
    const QString Key = NameKey(TheName);
    if (!Key.isEmpty()) {
        const int ByName = TSlots::IndexOf(fProfiles, [&Key](const TProfile &Profile) {
            return NameKey(Profile.Name()) == Key;
        });
        if (ByName >= 0)
            return ByName;
    }
    // A given number is used as it is; only a negative one draws the lowest free number.
    const int Number = TheProfileNum >= 0 ? TheProfileNum : GetAvailableProfNum();
    auto Profile = std::make_unique<TProfile>(Number, TheName, this, TheKey);
    const int Slot = TSlots::TakeEmpty(fProfiles, Growth);
    fProfiles[size_t(Slot)] = std::move(Profile);
    return Slot;
}

void TProfileStore::DeleteProfile(int TheIndex)
{
    // An empty slot within range is accepted and nothing happens. A filled one is only marked
    // through Delete, and CommitSave frees it at the next save.
    if (TheIndex < 0 || TheIndex >= RawCount())
        throw TContractError(QStringLiteral("(TProfileStore.DeleteProfile) Invalid index passed"));
    if (TProfile *Profile = fProfiles[size_t(TheIndex)].get())
        Profile->Delete();
}

TProfile *TProfileStore::GetProfile(int TheIndex) const
{
    if (TheIndex < 0 || TheIndex >= RawCount())
        throw TContractError(QStringLiteral("(TProfileStore.GetProfile (index)) Invalid index passed"));
    return fProfiles[size_t(TheIndex)].get();
}

TProfile *TProfileStore::GetProfile(const QString &TheName) const
{
    // Matches the name exactly and with case, unlike AddProfile, which compares through NameKey.
    if (TheName.trimmed().isEmpty())
        throw TContractError(QStringLiteral("(TProfileStore.GetProfile (name)) Invalid profile name passed"));
    const int Index = TSlots::IndexOf(fProfiles, [&TheName](const TProfile &Profile) {
        return Profile.Name() == TheName;
    });
    return Index < 0 ? nullptr : fProfiles[size_t(Index)].get();
}

TProfile *TProfileStore::GetProfileByNum(int TheProfNum) const
{
    const int Index = TSlots::IndexOf(fProfiles, [TheProfNum](const TProfile &Profile) {
        return Profile.ProfNum() == TheProfNum;
    });
    return Index < 0 ? nullptr : fProfiles[size_t(Index)].get();
}

int TProfileStore::GetProfileIdxByProfile(const TProfile *TheProfile) const
{
    if (!TheProfile)
        throw TContractError(QStringLiteral("(TProfileStore.GetProfileIdxByProfile) nil profile passed"));
    // A profile that is not in this store yields a negative index.
    return TSlots::IndexOf(fProfiles, [TheProfile](const TProfile &Profile) { return &Profile == TheProfile; });
}

int TProfileStore::GetAvailableProfNum() const
{
    // Scans upward from 0, passing over reserved and used numbers: with profiles 0 and 1 and
    // number 2 reserved, the result is 3. A profile marked deleted still holds its number until
    // the save frees its slot.
    for (int Number = 0; Number <= MaxProfNum; ++Number) {
        if (!fReservedNums.contains(Number) && !GetProfileByNum(Number))
            return Number;
    }
    throw TContractError(QStringLiteral("(GetAvailableProfNum) Ran out of available profile numbers."));
}

void TProfileStore::WipeExtension(const QString &TheExt)
{
    int RemovedFrom = 0;
    // RemovedFrom counts the profiles that held the extension; RemoveExtension returns a
    // non-negative slot only when it removed something.
    for (const auto &Profile : fProfiles) {
        if (Profile && Profile->RemoveExtension(TheExt) >= 0)
            ++RemovedFrom;
    }
    const int Index = TheExt.trimmed().isEmpty() ? -1 : fExtensionStore->GetExtension(TheExt);
    if (Index >= 0) {
        // Built-in entries stay in the catalog even after leaving every profile.
        if (!fExtensionStore->GetExtension(Index)->Original())
            fExtensionStore->Delete(Index);
    } else if (RemovedFrom > 0) {
        throw TContractError(QStringLiteral(
            "(TProfileStore.WipeExtension) Found an extension in a profile, but not a matching one in the extension store"));
    }
}

void TProfileStore::Sort()
{
    fExtensionStore->Sort();
    // Sorting moves profiles between slots, so indexes taken before Sort no longer point at the
    // same profiles.
    TSlots::SortByText(fProfiles, [](const TProfile &Profile) { return Profile.Name(); });
}

bool TProfileStore::Changed() const
{
    return TSlots::IndexOf(fProfiles, [](const TProfile &Profile) { return Profile.Changed(); }) >= 0;
}

int TProfileStore::Count() const
{
    return TSlots::FilledCount(fProfiles);
}

void TProfileStore::dbLoad(const TIniStorage &Ini)
{
    // The catalog must be loaded first, because Read checks every EXT line against it.
    fExtensionStore->dbLoad(Ini, true);
    QStringList Skipped;
    for (const QString &Section : Ini.Sections()) {
        if (!TProfileSection::IsProfileSection(Section))
            continue;
        // A failing section is reported and left out, and the remaining sections still load.
        try {
            LoadSection(Ini, Section, Skipped);
        } catch (const TContractError &Error) {
            TMessageService::Instance().Warn(QStringLiteral("(TProfileStore.dbLoad) ERROR fetching the ") + Section
                                             + QStringLiteral(" profile from the database. Error: ")
                                             + TContractError::Kind() + QStringLiteral(" - ") + Error.Message());
        }
    }
    // Skipped lines from every section are reported together in one warning after the loop.
    if (!Skipped.isEmpty())
        TMessageService::Instance().Warn(
            QStringLiteral("(TProfileStore.dbLoad) These lines are not folder keys and were left out:\n")
            + Skipped.join(QLatin1Char('\n')));
    // Kept in the file as they are, so that the user can pick their new place.
    if (const QStringList Foreign = ForeignFolders(); !Foreign.isEmpty())
        TMessageService::Instance().Warn(
            QStringLiteral("These folders are not folders on this computer: ") + Foreign.join(QStringLiteral("; "))
            + QStringLiteral("\n\nThey are kept as they are. Files cannot be moved or copied to them until you "
                             "pick their new place in the profile editor."));
}

QStringList TProfileStore::ForeignFolders() const
{
    QStringList Result;
    for (const auto &Profile : fProfiles) {
        for (int I = 0; Profile && I < Profile->FolderCount(); ++I) {
            const QString Entry = Profile->GetFolderByIdx(I);
            const QString Path = TProfile::FolderPathOf(Entry);
            // Each path that fails IsLocalPath yields a line such as "path (profile "Name", key
            // x)".
            if (!TDestinationCheck::IsLocalPath(Path))
                Result.append(QStringLiteral("%1 (profile \"%2\", key %3)")
                                  .arg(Path, Profile->Name(), TProfile::FolderKeyOf(Entry)));
        }
    }
    return Result;
}

void TProfileStore::LoadSection(const TIniStorage &Ini, const QString &Section, QStringList &Skipped)
{
    // A malformed section name throws here before anything is reserved; dbLoad catches and reports
    // it.
    const int Number = TProfileSection::ParseNumber(Section);
    // Whatever becomes of the section, a new profile must not take its number
    // and overwrite it.
    ReserveProfNum(Number);
    const TProfileSection Content =
        TProfileSection::Read(Ini, Section, QStringLiteral("TProfileStore.dbLoad"), *fExtensionStore);
    Skipped << Content.Skipped;
    // An existing profile with this number gets the content applied over it.
    TProfile *Target = GetProfileByNum(Number);
    bool Created = false;
    if (!Target) {
        // AddProfile may return an existing profile whose name matches instead of a new one, so
        // comparing Count before and after tells whether a profile was really created.
        const int Before = Count();
        Target = GetProfile(AddProfile(Content.Name, Content.Key, Number));
        Created = Count() > Before;
    }
    try {
        Target->Apply(Content, false);
    } catch (...) {
        // Only a profile created here is removed; a profile that was already present keeps its
        // slot. The number stays reserved either way, and the error goes on to dbLoad's warning.
        if (Created)
            fProfiles[size_t(GetProfileIdxByProfile(Target))].reset();
        throw;
    }
}

TResult TProfileStore::dbSave(TIniStorage &Ini)
{
    return TIniSave::Run(Ini, [this](TIniStorage &Target) { return StageSave(Target); }, [this] { CommitSave(); });
}

TResult TProfileStore::StageSave(TIniStorage &Ini)
{
    // The catalog is staged first, and its errors and the profiles' are joined into one result.
    const TResult Catalog = fExtensionStore->StageSave(Ini);
    // Slot order keeps the sections of a loaded file in their order when all are rewritten.
    QList<TProfile *> Profiles;
    for (const auto &Profile : fProfiles) {
        if (Profile)
            Profiles.append(Profile.get());
    }
    // StageEach fills fLeftOut, which CommitSave reads afterwards.
    const TResult Own = TIniSave::StageEach(Ini, Profiles, fLeftOut);
    return TIniSave::Joined({Catalog.ErrorString(), Own.ErrorString()});
}

void TProfileStore::CommitSave()
{
    fExtensionStore->CommitSave();
    for (auto &Profile : fProfiles) {
        // Profiles left out by the staging are neither freed nor committed.
        if (fLeftOut.contains(Profile.get()))
            continue;
        // Resetting the pointer empties the slot, so the profile's number and hotkey become free
        // for new profiles.
        if (Profile && Profile->ChangeType() == ctDelete)
            Profile.reset();
        else if (Profile)
            Profile->CommitSave();
    }
}
