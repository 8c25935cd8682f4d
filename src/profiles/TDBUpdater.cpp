/*
 * Forwards loading and saving of the profile store, and of its extension catalog, to the INI
 * storage it was given. It owns the store, but not the storage.
 */
#include "profiles/TDBUpdater.h"

#include "common/TContractError.h"
#include "platform/TIniStorage.h"

namespace {
// The profile store starts with 15 slots.
constexpr int InitialProfileSlots = 15;
} // namespace

TDBUpdater::TDBUpdater(TIniStorage *INIWriterObj)
    : fINIWriter(INIWriterObj)
{
    // Every method dereferences the storage, so null is refused here.
    if (!INIWriterObj)
        throw TContractError(QStringLiteral("(TDBUpdater.Create) TIniStorage object not passed"));
    fProfileStore = std::make_unique<TProfileStore>(InitialProfileSlots);
}

TDBUpdater::~TDBUpdater() = default;

void TDBUpdater::dbLoad()
{
    fProfileStore->dbLoad(*fINIWriter);
}

TResult TDBUpdater::dbSave()
{
    return fProfileStore->dbSave(*fINIWriter);
}

TResult TDBUpdater::SaveCatalog()
{
    return fProfileStore->ExtensionStore()->dbSave(*fINIWriter);
}

void TDBUpdater::ReloadProfile(TProfile &Profile)
{
    Profile.dbLoad(*fINIWriter);
}
