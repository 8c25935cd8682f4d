/*
 * Moves the core settings between TPreferences::Current, the recent-folders list and the settings
 * file held by the data module. RetrieveCoreSettings binds and loads the file, then fills the list
 * and the preferences, and keeps a damaged file aside. UpdateCoreSettings writes them all back and
 * flushes, or before start-up only asks for a later save. The boolean preferences come from one
 * table, so reading and writing visit the same keys, and fCoreSettingsLock serialises loading,
 * saving and storing the backdrop.
 */
#include "app/TStateUpdater.h"

#include "app/TdMod.h"
#include "common/PathRoutines.h"
#include "common/TAppState.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "common/TTrace.h"

#include <QDir>
#include <QMutexLocker>

namespace {

const QString SectionMRU = QStringLiteral("MRU");
const QString SectionAudio = QStringLiteral("Audio");
const QString SectionMedia = QStringLiteral("SettingsMediaBehavior");
const QString SectionAdditional = QStringLiteral("AdditionalFeatures");
const QString SectionBackdrops = QStringLiteral("Backdrops");
const QString KeyMuted = QStringLiteral("Muted");
const QString KeyMusicPlayer = QStringLiteral("MusicPlayer");
const QString KeyAlbumMode = QStringLiteral("AlbumModeSetting");
const QString KeyDarkMode = QStringLiteral("DarkMode");
const QString Equals = QStringLiteral("=");
const QString EscapedEquals = QStringLiteral("{eq}");

// One boolean preference: where it lives in the file, and which TPreferences member it fills, as a
// pointer to member.
struct TBoolSetting
{
    const char *Section;
    const char *Key;
    bool TPreferences::*Field;
};

// In the order they are written.
const TBoolSetting BoolSettings[] = {
    {"SettingsGenBehavior", "UseRecycleBin", &TPreferences::UseRecycle},
    {"SettingsGenBehavior", "ConfirmDeletions", &TPreferences::ConfirmDelete},
    {"SettingsGenBehavior", "MaintainLog", &TPreferences::MaintainLog},
    {"SettingsGenBehavior", "ConsiderFinalDir", &TPreferences::ConsiderFinalDirOnly},
    {"SettingsGenBehavior", "TrapMediaKeys", &TPreferences::TrapMediaKeys},
    {"SettingsPreviewBehavior", "TreatAsText", &TPreferences::TreatAsText},
    {"SettingsPreviewBehavior", "ChgDefTxtHandler", &TPreferences::LoadDefTextHandlerOnDBLClick},
    {"SettingsPreviewBehavior", "SVGAsText", &TPreferences::DisplaySVGCode},
    {"AdditionalFeatures", "DarkMode", &TPreferences::DarkMode},
    {"SettingsPreviewBehavior", "WordWrap", &TPreferences::WordWrap},
    {"SettingsMediaBehavior", "RepeatMedia", &TPreferences::RepeatMedia},
};

// Stored values from amAudio to amNone pass as they are; any other number falls back to amNone.
TAlbumMode ToAlbumMode(int Stored)
{
    return Stored >= amAudio && Stored <= amNone ? TAlbumMode(Stored) : amNone;
}

} // namespace

TStateUpdater::TStateUpdater(TdMod &Module, QObject *Parent)
    : QObject(Parent)
    , fModule(Module)
{
}

TIniStorage &TStateUpdater::INIWriter() const
{
    return fModule.jvSettingsWriter;
}

TResult TStateUpdater::RetrieveCoreSettings()
{
    TRACK_ROUTINE("TStateUpdater.RetrieveCoreSettings");
    QMutexLocker Lock(&fCoreSettingsLock);
    // Returns success without loading again when the storage is already bound, as it is after
    // StoredDarkMode.
    TResult Loaded = fModule.SetINIFileName(INIWriter());
    // Bound before, the storage gave its error then: read once more to tell it.
    if (INIWriter().LoadFailed() && Loaded.Ok())
        Loaded = INIWriter().Reload();
    // These run even when loading failed; absent keys leave the current preferences as they are.
    ReadMRU();
    ReadPreferences();
    // Only a file that loaded can be called damaged; the notice from KeepDamagedSettings then
    // replaces the load result.
    if (!INIWriter().LoadFailed() && INIWriter().Damaged())
        Loaded = KeepDamagedSettings();
    if (INIWriter().LoadFailed())
        return TResult::Failure(Loaded.ErrorString()
                                    + QStringLiteral("\n\nThe settings file is left as it is, so your preferences "
                                                     "and recent folders will not be saved during this run."),
                                Loaded.Error());
    return Loaded;
}

// A failure carries the notice to show: the damaged file was kept aside, or
// could not be.
TResult TStateUpdater::KeepDamagedSettings()
{
    QString Kept;
    const TResult Copy = INIWriter().KeepDamagedCopy(Kept);
    if (!Copy.Ok())
        return TResult::Failure(QStringLiteral("The settings file %1 looks damaged. ").arg(INIWriter().FileName())
                                    + Copy.ErrorString(),
                                Copy.Error());
    if (Kept.isEmpty())
        return TResult::Success(); // told when the copy was made
    return TResult::Failure(
        QStringLiteral("The settings file %1 looks damaged. The preferences that could be read are used; "
                       "the file as it was is kept as %2.")
            .arg(INIWriter().FileName(), Kept));
}

TResult TStateUpdater::UpdateCoreSettings()
{
    TRACK_ROUTINE("TStateUpdater.UpdateCoreSettings");
    if (!TAppState::Instance().StartupFinished) {
        // A change made during start-up (the first recent folder) must still
        // reach the file.
        emit SaveRequested();
        // Success here means only that the save was asked for.
        return TResult::Success();
    }
    QMutexLocker Lock(&fCoreSettingsLock);
    // A second instance keeps its changes in memory; nothing is written from here.
    if (TAppState::Instance().SecondInstance)
        return TResult::Success();
    if (const TResult Bound = fModule.SetINIFileName(INIWriter()); !Bound.Ok())
        return Bound;
    INIWriter().WriteBool(SectionAudio, KeyMuted, TPreferences::Current().Muted);
    WriteMRU();
    WritePreferences();
    // Sent after the core keys and before the flush, so a placement written into the storage by
    // then goes out in the same flush.
    emit PlacementSaveDue();
    // A failed write stays pending; the next idle moment tries again.
    fModule.FlushINIFile(INIWriter());
    return TResult::Success();
}

TResult TStateUpdater::HardenedUpdateCoreSettings()
{
    TRACK_ROUTINE("HardenedUpdateCoreSettings");
    return UpdateCoreSettings();
}

QString TStateUpdater::MRUForm(const QString &PathName)
{
    // One form per folder, so "/home/me" and "/home/me/" are one entry.
    return NormalizePath(QDir::cleanPath(PathName));
}

void TStateUpdater::UpdateMRU(const QString &Given)
{
    if (Given.trimmed().isEmpty())
        return;
    const QString PathName = MRUForm(Given);
    // Found 0 means the folder already heads the list: nothing moves, no signal is sent and
    // nothing is saved.
    const int Found = fMRUList.indexOf(PathName);
    if (Found == 0)
        return;
    if (Found > 0) {
        fMRUList.move(Found, 0);
    } else {
        // The list is cut from its end to MaxMRU - 1 entries before the new folder goes first;
        // with 25 entries the 25th is dropped.
        while (fMRUList.size() >= MaxMRU)
            fMRUList.removeLast();
        fMRUList.prepend(PathName);
    }
    // The menu follows the list even when saving fails, so that an item always
    // names the entry behind it.
    emit MRUListChanged();
    TMessageService::Instance().WarnIfFailed(HardenedUpdateCoreSettings());
}

void TStateUpdater::DeleteMRUEntry(int Index)
{
    if (Index < 0 || Index >= fMRUList.size())
        return;
    fMRUList.removeAt(Index);
    emit MRUListChanged();
}

bool TStateUpdater::StoredDarkMode()
{
    // Binds the file when nothing has yet, so this can run before RetrieveCoreSettings; the result
    // of the binding is not checked.
    fModule.SetINIFileName(INIWriter());
    return INIWriter().ReadBool(SectionAdditional, KeyDarkMode, false);
}

QString TStateUpdater::MusicPlayerBackdrop()
{
    fModule.SetINIFileName(INIWriter());
    return UnescapeEquals(INIWriter().ReadString(SectionBackdrops, KeyMusicPlayer));
}

void TStateUpdater::StoreMusicPlayerBackdrop(const QString &Path)
{
    QMutexLocker Lock(&fCoreSettingsLock);
    // Compares with the unescaped value the file holds, so choosing the same picture again writes
    // nothing.
    if (MusicPlayerBackdrop() == Path)
        return;
    // Flushed only when WriteString accepts the value.
    if (INIWriter().WriteString(SectionBackdrops, KeyMusicPlayer, EscapeEquals(Path)))
        fModule.FlushINIFile(INIWriter());
}

void TStateUpdater::ResetWarnings()
{
    fModule.SetINIFileName(INIWriter());
    INIWriter().EraseSection(QStringLiteral("Warnings"));
}

QString TStateUpdater::EscapeEquals(const QString &Path)
{
    // Works on a copy, since QString::replace changes the string it is called on; "/media/a=b"
    // becomes "/media/a{eq}b".
    return QString(Path).replace(Equals, EscapedEquals);
}

QString TStateUpdater::UnescapeEquals(const QString &Value)
{
    return QString(Value).replace(EscapedEquals, Equals);
}

void TStateUpdater::ReadMRU()
{
    fMRUList.clear();
    // Keys "0" to "24" are read in order; an empty value, or one that reduces to a folder already
    // listed, is skipped, so later entries close up.
    for (int i = 0; i < MaxMRU; ++i) {
        const QString Value = INIWriter().ReadString(SectionMRU, QString::number(i));
        const QString Folder = Value.isEmpty() ? Value : MRUForm(UnescapeEquals(Value));
        if (!Folder.isEmpty() && !fMRUList.contains(Folder))
            fMRUList.append(Folder);
    }
    emit MRUListChanged();
}

void TStateUpdater::WriteMRU()
{
    // Erasing first removes keys beyond the new count: a list that shrank from 5 entries to 3
    // would otherwise leave keys 3 and 4 to be read back.
    INIWriter().EraseSection(SectionMRU);
    int Key = 0;
    for (const QString &Path : qAsConst(fMRUList))
        if (INIWriter().WriteString(SectionMRU, QString::number(Key), EscapeEquals(Path)))
            ++Key; // a path with a line break cannot be stored; the rest close up
}

void TStateUpdater::ReadPreferences()
{
    TPreferences &Preferences = TPreferences::Current();
    const TIniStorage &Ini = INIWriter();
    // Each read takes the current value as its default, so a key absent from the file leaves that
    // preference unchanged.
    Preferences.Muted = Ini.ReadBool(SectionAudio, KeyMuted, Preferences.Muted);
    for (const TBoolSetting &Setting : BoolSettings)
        Preferences.*Setting.Field = Ini.ReadBool(QLatin1String(Setting.Section), QLatin1String(Setting.Key),
                                                  Preferences.*Setting.Field);
    Preferences.AlbumMode = ToAlbumMode(Ini.ReadInteger(SectionMedia, KeyAlbumMode, Preferences.AlbumMode));
}

void TStateUpdater::WritePreferences()
{
    const TPreferences &Preferences = TPreferences::Current();
    TIniStorage &Ini = INIWriter();
    for (const TBoolSetting &Setting : BoolSettings)
        Ini.WriteBool(QLatin1String(Setting.Section), QLatin1String(Setting.Key), Preferences.*Setting.Field);
    // Mute is read here but written by UpdateCoreSettings itself.
    Ini.WriteInteger(SectionMedia, KeyAlbumMode, Preferences.AlbumMode);
}
