/*
 * Creates a sample profile on request. It picks the first hotkey of the key alphabet that no
 * profile holds and adds a profile, with a free number, whose name is built from that key. The
 * profile gets every image extension of the catalog and a folder on key 'i' at the user's Pictures
 * location. The database is then saved and the store sorted, and the user is informed, or warned
 * with the save error. When no hotkey is free, nothing is created.
 */
#include "profiles/TSampleProfile.h"

#include "common/TMessageService.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TKeyAlphabet.h"

#include <QStandardPaths>

namespace {
// The first key of the alphabet no profile uses as its hotkey; NUL when none is left.
QChar FirstFreeHotkey(const TProfileStore &Store)
{
    // Removing each profile's key from a copy of the alphabet leaves the free keys in alphabet
    // order; a profile marked deleted still holds its key here.
    QString Free = TKeyAlphabet::Keys();
    for (int I = 0; I < Store.RawCount(); ++I) {
        if (const TProfile *Profile = Store.GetProfile(I))
            Free.remove(Profile->AssignedKey());
    }
    return Free.isEmpty() ? QChar() : Free.front();
}

void AddImageExtensions(TProfile &Profile, const TExtensionStore &Catalog)
{
    // Only entries of type etImage are added; empty slots are passed over.
    for (int I = 0; I < Catalog.GetRawCount(); ++I) {
        const TExtension *Entry = Catalog.GetExtension(I);
        // An entry waiting for deletion is freed by the save below.
        if (Entry && Entry->ExtType() == etImage && Entry->ChangeType() != ctDelete)
            Profile.AddExtension(Entry->Extension());
    }
}

QString CreatedMessage(const QString &Name, QChar Key)
{
    return QStringLiteral("We've created a new profile called \"") + Name + QStringLiteral("\". You can see it ")
           + QStringLiteral("by clicking \"Edit\", then \"Add/Edit Profile\", and then selecting it from the drop-down ")
           + QStringLiteral("list, or use it to move images to your Pictures library by selecting one or more images, ")
           + QStringLiteral("pressing F7, then pressing the \"") + Key + QStringLiteral("\" key, and then the \"i\" key");
}
} // namespace

void TSampleProfile::Create(TDBUpdater &Updater)
{
    TProfileStore &Store = *Updater.ProfileStore();
    const QChar Key = FirstFreeHotkey(Store);
    // A null key means every key of the alphabet is taken, so no profile is added.
    if (Key.isNull()) {
        TMessageService::Instance().Inform(QStringLiteral(
            "Couldn't create the new temporary profile. You've already created the maximum number of profiles!"));
        return;
    }
    const QString Name = QStringLiteral("My Sample Image Profile With \"") + Key + QStringLiteral("\" Hotkey!");
    TProfile &Profile = *Store.GetProfile(Store.AddProfile(Name, Key, -1));
    AddImageExtensions(Profile, *Store.ExtensionStore());
    Profile.AddFolder(QLatin1Char('i'), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // The store is sorted even when the save fails, so the new profile takes its place in name
    // order either way; on failure it stays in the store unsaved.
    const TResult Saved = Updater.dbSave();
    Store.Sort();
    if (!Saved.Ok()) {
        TMessageService::Instance().Warn(Saved.ErrorString());
        return;
    }
    TMessageService::Instance().Inform(CreatedMessage(Name, Key));
}
