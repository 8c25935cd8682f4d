/*
 * Binds the two storages to their files in the data folder and writes them back, at idle moments
 * and at close. A first instance flushes a storage as it is. A second instance drops its database
 * changes and merges its settings changes into the file as it now stands on disk.
 * fSettingsBaseline is taken when the settings storage is bound and again after each merge, so a
 * merge carries only what changed since then, and only in sections SecondInstanceMayWrite allows.
 */
#include "app/TdMod.h"

#include "common/TAppState.h"
#include "common/TTrace.h"

#include <QThread>

namespace {

// What a second instance may write into the settings file.
bool SecondInstanceMayWrite(const QString &Section)
{
    // Subsections count too, so "FormState\Viewer" passes.
    return Section == QLatin1String("FormState")
        || Section.startsWith(QLatin1String("FormState\\"))
        || Section == QLatin1String("Warnings") || Section == QLatin1String("DocsShown")
        || Section == QLatin1String("Notices");
}

// Applies to Target what changed in one section from Baseline to Current.
void ApplySectionChanges(const TIniStorage &Baseline, const TIniStorage &Current,
                         const QString &Section, TIniStorage &Target)
{
    // A section gone from Current is erased in Target; a key that is new or changed is written; a
    // key dropped since Baseline is deleted. Unchanged keys keep Target's values, so what the
    // other instance saved survives.
    if (!Current.SectionExists(Section)) {
        // Erased as a whole ("reset all warnings"): marks added meanwhile go too.
        Target.EraseSection(Section);
        return;
    }
    for (const QString &Key : Current.Keys(Section)) {
        const QString Value = Current.ReadString(Section, Key);
        if (!Baseline.ValueExists(Section, Key) || Baseline.ReadString(Section, Key) != Value)
            Target.WriteString(Section, Key, Value);
    }
    for (const QString &Key : Baseline.Keys(Section))
        if (!Current.ValueExists(Section, Key))
            Target.DeleteValue(Section, Key);
}

} // namespace

TResult TdMod::SetINIFileName(TIniStorage &Storage)
{
    TRACK_ROUTINE("SetINIFileName");
    QString Name;
    // The storage is recognised by its address, so only the module's own two members can be bound.
    if (&Storage == &jvINIWriter)
        Name = DatabaseFileName;
    else if (&Storage == &jvSettingsWriter)
        Name = SettingsFileName;
    else
        return TResult::Failure(QStringLiteral("(SetINIFileName) Invalid TIniStorage passed."));
    const QString Path = TAppState::Instance().DataFolder + Name;
    if (Storage.FileName() == Path)
        return TResult::Success();
    const TResult Bound = Storage.SetFileName(Path);
    if (&Storage == &jvSettingsWriter)
        fSettingsBaseline = jvSettingsWriter;
    return Bound;
}

TResult TdMod::FlushINIFile(TIniStorage &Storage)
{
    if (!Storage.IsDirty())
        return TResult::Success();
    if (!TAppState::Instance().SecondInstance)
        return Storage.Flush();
    if (&Storage == &jvSettingsWriter)
        return MergeIntoSettingsFile();
    Storage.ClearDirty(); // the first instance owns every other file
    return TResult::Success();
}

TResult TdMod::MergeIntoSettingsFile()
{
    TIniStorage OnDisk;
    if (const TResult Read = OnDisk.SetFileName(jvSettingsWriter.FileName()); !Read.Ok())
        return Read;
    // Sections from both sides, so one this run erased is still visited and erased on disk.
    QStringList Sections = fSettingsBaseline.Sections() + jvSettingsWriter.Sections();
    Sections.removeDuplicates();
    for (const QString &Section : Sections)
        if (SecondInstanceMayWrite(Section))
            ApplySectionChanges(fSettingsBaseline, jvSettingsWriter, Section, OnDisk);
    if (const TResult Written = OnDisk.Flush(); !Written.Ok())
        return Written;
    // The dirty flag and the baseline change only after the write; a failed write leaves both, and
    // the next try applies the same differences again.
    jvSettingsWriter.ClearDirty();
    fSettingsBaseline = jvSettingsWriter;
    return TResult::Success();
}

bool TdMod::HasUnsavedChanges() const
{
    return jvSettingsWriter.IsDirty() || jvINIWriter.IsDirty();
}

bool TdMod::FlushAll()
{
    // Both flushes run before the results are combined, so a failed settings write does not hold
    // back the database.
    const bool SettingsWritten = FlushINIFile(jvSettingsWriter).Ok();
    const bool DatabaseWritten = FlushINIFile(jvINIWriter).Ok();
    return SettingsWritten && DatabaseWritten;
}

void TdMod::FlushAtShutdown()
{
    // At most 100 tries 50 ms apart, about five seconds per file; after that the changes are
    // cleared either way.
    for (TIniStorage *Storage : {&jvSettingsWriter, &jvINIWriter}) {
        // A file that could not be read will never be written; do not wait for it.
        for (int Attempt = 0; Attempt < 100 && Storage->IsDirty() && !Storage->LoadFailed();
             ++Attempt) {
            if (FlushINIFile(*Storage).Ok())
                break;
            QThread::msleep(50);
        }
        Storage->ClearDirty();
    }
}

TdMod &TdMod::Instance()
{
    static TdMod Module;
    return Module;
}
