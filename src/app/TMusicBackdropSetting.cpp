/*
 * Turns a picture the user picks into a backdrop copy in the settings file's folder, and records
 * it once the view reports that it has shown. PrepareChoice checks the selection and hands off to
 * Prepare, which picks a target name through CopyTarget, copies the picture when that name is
 * free, and keeps the target in fPending. The view's answer then reaches PictureShown, which
 * stores the setting, or PictureFailed, which warns. An answer for any path other than fPending is
 * ignored, so a late answer for an earlier choice changes nothing.
 */
#include "app/TMusicBackdropSetting.h"

#include "app/TStateUpdater.h"
#include "common/TAppState.h"
#include "common/TMessageService.h"
#include "common/TTrace.h"
#include "platform/TIniStorage.h"
#include "platform/TSafeFileOps.h"

#include <QFile>
#include <QFileInfo>

const char *const TMusicBackdropSetting::SelectOneImageText = "Please select one image only";
const char *const TMusicBackdropSetting::MainInstanceText =
    "Please use the main instance of Tidymoor to change the background image. (Secondary instances lack the "
    "authority to change settings, to preserve data integrity.) If you've already closed the main instance, just "
    "close all instances of Tidymoor and restart Tidymoor.";
const char *const TMusicBackdropSetting::CopyFailedText =
    "There was an error copying the chosen image file to the main Tidymoor directory.";
const char *const TMusicBackdropSetting::UnusableImageText = "Sorry, there was a problem using this image...";

namespace {

// Enough to find a free name among copies of pictures that share one.
constexpr int MaxNameAttempts = 1000;

// True when both names reach one file, or when the two files have equal size and equal bytes,
// compared 64 KiB at a time; a file that cannot be opened counts as different.
bool SameContent(const QString &A, const QString &B)
{
    if (QFileInfo(A).canonicalFilePath() == QFileInfo(B).canonicalFilePath())
        return true;
    QFile First(A), Second(B);
    if (First.size() != Second.size() || !First.open(QIODevice::ReadOnly) || !Second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Chunk = 1 << 16;
    while (!First.atEnd())
        if (First.read(Chunk) != Second.read(Chunk))
            return false;
    return true;
}

// Number 1 keeps the name; higher numbers go before the last suffix, so "photo.tar.gz" with 3
// gives "photo.tar (3).gz", and a name without a suffix only gains " (3)".
QString NumberedName(const QFileInfo &Name, int Number)
{
    if (Number == 1)
        return Name.fileName();
    const QString Suffix = Name.suffix();
    const QString Numbered = Name.completeBaseName() + QStringLiteral(" (%1)").arg(Number);
    return Suffix.isEmpty() ? Numbered : Numbered + QLatin1Char('.') + Suffix;
}

void Tell(const char *Text)
{
    TMessageService::Instance().Inform(QString::fromUtf8(Text));
}

void Warn(const char *Text)
{
    TMessageService::Instance().Warn(QString::fromUtf8(Text));
}

} // namespace

TMusicBackdropSetting::TMusicBackdropSetting(TStateUpdater &Updater)
    : fUpdater(Updater)
{
}

QString TMusicBackdropSetting::PrepareChoice(int SelectedRows, const QString &SelectedPath)
{
    if (SelectedRows != 1) {
        Tell(SelectOneImageText);
        return QString();
    }
    return Prepare(SelectedPath);
}

QString TMusicBackdropSetting::Prepare(const QString &Path)
{
    TRACK_ROUTINE("SetMusicPlayerBackground");
    // Cleared first, so an answer still due for an earlier choice no longer matches and is
    // dropped.
    fPending.clear();
    const QString Stored = fUpdater.MusicPlayerBackdrop();
    if (Path.isEmpty())
        return QString();
    const bool SecondInstance = TAppState::Instance().SecondInstance;
    const QString Target = CopyTarget(Path);
    // An existing target already holds this picture, since CopyTarget returns an occupied name
    // only when its content matches.
    if (!TSafeFileOps::Exists(Target)) {
        if (SecondInstance) {
            Tell(MainInstanceText);
            return QString();
        }
        if (Target.isEmpty() || !TSafeFileOps::Copy(Path, Target, false).Ok()) {
            Warn(CopyFailedText);
            return QString();
        }
    } else if (Target != Stored && SecondInstance) {
        Tell(MainInstanceText); // shown, not remembered
    }
    fPending = Target;
    return Target;
}

// The copy keeps the picture's name. Another picture of that name already there
// is never replaced, nor shown in place of the chosen one: the copy takes a
// numbered name instead.
QString TMusicBackdropSetting::CopyTarget(const QString &Path) const
{
    const QString Folder = QFileInfo(fUpdater.INIWriter().FileName()).absolutePath() + QLatin1Char('/');
    const QFileInfo Name(Path);
    if (Name.fileName().isEmpty())
        return QString();
    // Tries the name, then "name (2)", "name (3)" and so on up to 1000; an empty result makes
    // Prepare warn that the copy failed.
    for (int Number = 1; Number <= MaxNameAttempts; ++Number) {
        const QString Target = Folder + NumberedName(Name, Number);
        if (!TSafeFileOps::Exists(Target) || SameContent(Path, Target))
            return Target;
    }
    return QString();
}

void TMusicBackdropSetting::PictureShown(const QString &Shown)
{
    if (Shown != fPending)
        return;
    fPending.clear();
    if (!TAppState::Instance().SecondInstance)
        fUpdater.StoreMusicPlayerBackdrop(Shown);
}

void TMusicBackdropSetting::PictureFailed(const QString &Failed)
{
    if (Failed != fPending)
        return;
    fPending.clear();
    Warn(UnusableImageText);
}
