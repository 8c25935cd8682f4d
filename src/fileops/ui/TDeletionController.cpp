/*
 * Runs the delete and empty-trash commands of the main window. A deletion gathers the checked
 * items and confirms on the main thread, then runs a TDeleteJob. That job calls back through
 * ShowItem, SmartRefresh, SetBusy and StopPlayback, each of which runs on the main thread. When
 * the job finishes, DeleteFinished refreshes the list, reports errors and checks again whatever
 * remains. Emptying the trash runs a TEmptyTrashJob behind a modeless wait box and refreshes the
 * list when it shows a trash folder. fDelete and fEmpty point to the job under way and return to
 * null once it finishes.
 */
#include "fileops/ui/TDeletionController.h"

#include "common/TMainThreadCall.h"
#include "common/TMessageService.h"
#include "common/TShell.h"
#include "common/TPreferences.h"
#include "common/TTrace.h"
#include "common/ui/TWaitCursor.h"
#include "fileops/TDeleteJob.h"
#include "fileops/TEmptyTrashJob.h"
#include "fileops/TFileOps.h"
#include "fileops/TJobTracker.h"
#include "fileops/TRecycleBin.h"
#include "fileops/TTrashRecycler.h"
#include "fileops/ui/TfmProgress.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"

#include <QLabel>
#include <QProgressBar>

TDeletionController::TDeletionController(TFileOps &Ops, TBrowsingController &Browsing, TJobTracker &Jobs,
                                         TShell &Shell, QWidget *DialogParent)
    : QObject(DialogParent)
    , fOps(Ops)
    , fBrowsing(Browsing)
    , fJobs(Jobs)
    , fShell(Shell)
    , fDialogParent(DialogParent)
{
}

TDeletionController::~TDeletionController() = default;

void TDeletionController::UseTrash(const TTrash &Trash)
{
    // The trash is kept for emptying and for ListShowsTrash, and a recycler built from it records
    // deletions for undo.
    fTrash = Trash;
    fOps.SetRecycler(std::make_unique<TTrashRecycler>(Trash));
}

void TDeletionController::btnDeleteClick(bool Permanently)
{
    if (Running())
        return;
    // The sequence is taken before the job, so every record of this deletion belongs to one
    // transaction.
    const int Sequence = fOps.GetNextSeq();
    fShell.ClearThePreview(false);
    const TPreferences &Settings = TPreferences::Current();
    // A deletion is permanent when the preferences turn the trash off, or when the caller asks for
    // it.
    const bool Permanent = !Settings.UseRecycle || Permanently;
    const QList<TDeleteCommand::TEntry> Entries = GatherEntries();
    // Asked here, before the job, so that the worker never waits for the user.
    if (!TDeleteCommand::Confirmed(Entries)) {
        // A declined folder warning leaves the marks as they are.
        if (Entries.isEmpty())
            fBrowsing.CheckAgain({});
        emit DeleteEnded();
        return;
    }

    // The job is parented to this controller and uses it to ask questions. It is released with
    // deleteLater in DeleteFinished.
    fDelete = new TDeleteJob(fOps, Sequence, Permanent, Settings.ConfirmDelete, Entries, *this, fBoxes,
                             this);
    fJobs.Track(*fDelete, TJobTracker::TScope::Menus);
    connect(fDelete, &TFileJob::Finished, this, &TDeletionController::DeleteFinished);
    fDelete->Start();
}

void TDeletionController::Cancel()
{
    if (fDelete)
        fDelete->Cancel();
}

void TDeletionController::DeleteFinished()
{
    // Everything needed is read before the job is handed to deleteLater and fDelete is cleared.
    const TDeleteCommand::TOutcome Outcome = fDelete->Outcome();
    const TResult Result = fDelete->Result();
    const bool Permanent = fDelete->Permanent();
    fDelete->deleteLater();
    fDelete = nullptr;
    // The hourglass goes even when the job itself failed.
    SetBusyMark(false);
    if (!Result.Ok())
        TMessageService::Instance().Warn(QStringLiteral("Error: ") + Result.ErrorString());
    // Only a walk that took place refreshes the list and reports per-item errors.
    if (Outcome.Walked) {
        RefreshList(Outcome, Permanent);
        fBrowsing.FocusList();
        if (Outcome.Errors)
            TMessageService::Instance().Warn(TDeleteCommand::ErrorSummary(TPreferences::Current().MaintainLog));
    }
    // A canceled folder question leaves the marks as they are.
    if (Outcome.Walked || Outcome.Remaining.isEmpty())
        fBrowsing.CheckAgain(Outcome.Remaining);
    emit DeleteEnded();
}

// The checked items; with none checked, the one selected item, which becomes checked.
QList<TDeleteCommand::TEntry> TDeletionController::GatherEntries()
{
    const TWaitCursor Busy;
    TFileListModel &Model = fBrowsing.Model();
    const QList<int> Selected = fBrowsing.SelectedRows();
    if (Model.CheckedCount() == 0 && Selected.size() == 1)
        Model.SetChecked(Selected.first(), true);
    QList<TDeleteCommand::TEntry> Entries;
    for (int Row = 0; Row < Model.rowCount(); ++Row) {
        if (Model.IsChecked(Row))
            Entries.append({Model.FilePath(Row), Model.IsFolder(Row)});
    }
    return Entries;
}

void TDeletionController::ShowItem(const QString &Path)
{
    // These four are called by the job on its worker. Each hands its work to the main thread,
    // where the list model and the shell live. StopPlayback carries the shell's answer back.
    MainThreadCall([this, &Path] { SelectItem(Path); });
}

void TDeletionController::SmartRefresh()
{
    MainThreadCall([this] { fBrowsing.Model().SmartRefresh(); });
}

void TDeletionController::SetBusy(bool Busy)
{
    MainThreadCall([this, Busy] { SetBusyMark(Busy); });
}

bool TDeletionController::StopPlayback()
{
    return MainThreadCall([this] { return fShell.StopPlayback(); });
}

// The item asked about is selected, so the preview shows what would be deleted.
void TDeletionController::SelectItem(const QString &Path)
{
    const int Row = fBrowsing.Model().RowOfPath(Path);
    if (Row >= 0) {
        fBrowsing.SelectRow(Row);
        return;
    }
    // When the item is not listed, playback stops and both selection and preview are cleared, so
    // nothing unrelated stays on show.
    fShell.StopPlayback();
    fBrowsing.ClearSelection();
    fShell.ClearThePreview(true);
}

// The hourglass for the walk. The window itself stays enabled, so that the
// questions asked on the way (its child windows) can be answered.
void TDeletionController::SetBusyMark(bool Busy)
{
    // An hourglass already shown is not stacked a second time.
    if (!Busy)
        fBusyMark.reset();
    else if (!fBusyMark)
        fBusyMark.emplace();
}

void TDeletionController::RefreshList(const TDeleteCommand::TOutcome &Outcome, bool Permanent)
{
    TFileListModel &Model = fBrowsing.Model();
    // Items removed by something else call for a full reload. A deletion into the trash, or one
    // confirmed with yes-to-all, gets a smart refresh. Any other permanent deletion leaves the
    // list alone.
    if (Outcome.RemovedElsewhere) {
        TMessageService::Instance().Inform(QString::fromLatin1(TDeleteCommand::RemovedElsewhereText));
        Model.FullRefresh();
    } else if (!Permanent || Outcome.YesToAll) {
        Model.SmartRefresh();
    }
}

void TDeletionController::mniEmptyRecycleBinClick()
{
    TRACK_ROUTINE("TfmMain.mniEmptyRecycleBinClick");
    // Refused while any tracked job is busy.
    if (fJobs.Busy()) {
        TMessageService::Instance().Inform(QString::fromLatin1(TJobTracker::WaitForBatch));
        return;
    }
    // If playback does not stop, the command is dropped.
    if (!fShell.StopPlayback())
        return;
    if (!TRecycleBin::ConfirmEmpty()) {
        // Even when the user declines, a list showing the trash is reloaded.
        RefreshIfListShowsTrash();
        return;
    }
    // A full trash takes a while: a wait box shows and the window takes no other command.
    fWaitBox = new TfmProgress(fDialogParent);
    fWaitBox->setWindowTitle(QStringLiteral("Tidymoor - Empty Recycle Bin"));
    fWaitBox->SetCancelable(false);
    fWaitBox->pbSingleLabel->setText(QStringLiteral("Emptying the trash..."));
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    fWaitBox->pbSingle->setRange(0, 0);
    fWaitBox->pbOverallLabel->hide();
    fWaitBox->pbOverall->hide();
    fWaitBox->show();
    // The hourglass stays until TrashEmptied.
    fBusyMark.emplace();
    fEmpty = new TEmptyTrashJob(fTrash, this);
    fJobs.Track(*fEmpty, TJobTracker::TScope::Window);
    connect(fEmpty, &TFileJob::Finished, this, &TDeletionController::TrashEmptied);
    fEmpty->Start();
}

void TDeletionController::TrashEmptied()
{
    const TResult Result = fEmpty->Result();
    fEmpty->deleteLater();
    fEmpty = nullptr;
    // The wait box is deleted here rather than left to its parent.
    delete fWaitBox;
    fBusyMark.reset();
    // Items the user believes gone but still on disk are worth a word.
    if (!Result.Ok())
        TMessageService::Instance().Warn(QStringLiteral("The trash could not be emptied completely: ")
                                         + Result.ErrorString());
    RefreshIfListShowsTrash();
}

void TDeletionController::RefreshIfListShowsTrash()
{
    if (ListShowsTrash())
        fBrowsing.Model().FullRefresh();
}

bool TDeletionController::ListShowsTrash() const
{
    const QString Folder = fBrowsing.Model().Folder();
    for (const TTrashDir &Dir : fTrash.TrashDirs()) {
        // Adding "/" keeps sibling folders from matching: for a trash at "/t", both "/t" and
        // "/t/files" match, but "/tx" does not.
        if (Folder == Dir.Path() || Folder.startsWith(Dir.Path() + QLatin1Char('/')))
            return true;
    }
    return false;
}
