#pragma once

#include <QString>

class TStateUpdater;

// The music player's backdrop as a setting. A chosen picture is copied into the
// data folder, so that it keeps showing when the original moves or goes, and
// that copy is remembered once it has shown. A second instance may show a
// backdrop but never changes the setting or the data folder.
//
// Showing is asynchronous: Prepare names the picture to show, and the view's
// answer comes back through PictureShown or PictureFailed.
class TMusicBackdropSetting
{
public:
    explicit TMusicBackdropSetting(TStateUpdater &Updater);

    // The user's choice from the file list: exactly one selected row, else the
    // user is told.
    QString PrepareChoice(int SelectedRows, const QString &SelectedPath);
    // The copy in the data folder to show for Path, made when missing; empty
    // when nothing is to be shown (the user has been told why).
    QString Prepare(const QString &Path);

    void PictureShown(const QString &Shown);
    void PictureFailed(const QString &Failed);

    static const char *const SelectOneImageText;
    static const char *const MainInstanceText;
    static const char *const CopyFailedText;
    static const char *const UnusableImageText;

private:
    QString CopyTarget(const QString &Path) const;

    TStateUpdater &fUpdater;
    // The picture Prepare handed out, until the view answers for it.
    QString fPending;
};
