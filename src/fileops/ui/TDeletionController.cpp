#include "fileops/ui/TDeletionController.h"

#include "common/TAppState.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "common/TTrace.h"
#include "common/ui/TWaitCursor.h"
#include "fileops/TFileOps.h"
#include "fileops/TRecycleBin.h"
#include "fileops/TTrashRecycler.h"
#include "fileops/ui/TfmProgress.h"
#include "platform/TSafeFileOps.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QtConcurrent/QtConcurrentRun>

namespace {


// Album mode would play on into the next file while items vanish under it; it is
// off for the length of one command and back afterwards, whatever happens.
class TAlbumModeOff
{
public:
    TAlbumModeOff() : fSaved(TPreferences::Current().AlbumMode) { TPreferences::Current().AlbumMode = amNone; }
    ~TAlbumModeOff() { TPreferences::Current().AlbumMode = fSaved; }
    TAlbumModeOff(const TAlbumModeOff &) = delete;
    TAlbumModeOff &operator=(const TAlbumModeOff &) = delete;

private:
    TAlbumMode fSaved;
};

class TDeletionInProgress
{
public:
    TDeletionInProgress() { TAppState::Instance().DeletionInProgress = true; }
    ~TDeletionInProgress() { TAppState::Instance().DeletionInProgress = false; }
    TDeletionInProgress(const TDeletionInProgress &) = delete;
    TDeletionInProgress &operator=(const TDeletionInProgress &) = delete;
};

} // namespace

TDeletionController::TDeletionController(TFileOps &Ops, TBrowsingController &Browsing, QWidget *DialogParent)
    : QObject(DialogParent), fOps(Ops), fBrowsing(Browsing), fDialogParent(DialogParent)
{
}

void TDeletionController::UseTrash(const TTrash &Trash)
{
    fTrash = Trash;
    fOps.SetRecycler(std::make_unique<TTrashRecycler>(Trash));
}

void TDeletionController::btnDeleteClick(bool Permanently)
{
    const TDeletionInProgress Deleting;
    const int Sequence = fOps.GetNextSeq();
    fHooks.ClearThePreview(false);
    const TPreferences &Settings = TPreferences::Current();
    const bool Permanent = !Settings.UseRecycle || Permanently;
    const TAlbumModeOff AlbumOff;

    TDeleteCommand Command(fOps, Sequence, Permanent, Settings.ConfirmDelete);
    Command.Hooks().ShowItem = [this](const QString &Path) { ShowItem(Path); };
    static_cast<TShellHooks &>(Command.Hooks()) = fHooks;
    Command.Hooks().SmartRefresh = [this] { fBrowsing.Model().SmartRefresh(); };
    Command.Hooks().SetBusy = [this](bool Busy) { SetBusyMark(Busy); };
    fHooks.ChangeMenuAndButtonStatus(true);
    const TDeleteCommand::TOutcome Outcome = RunCommand(Command, GatherEntries());
    if (Outcome.Walked) {
        RefreshList(Outcome, Permanent);
        fBrowsing.Widgets().jamFiles->setFocus(Qt::OtherFocusReason);
        if (Outcome.Errors)
            TMessageService::Instance().Warn(TDeleteCommand::ErrorSummary(Settings.MaintainLog));
    }
    // A canceled folder question leaves the marks as they are.
    if (Outcome.Walked || Outcome.Remaining.isEmpty())
        fBrowsing.CheckAgain(Outcome.Remaining);
    fHooks.ChangeMenuAndButtonStatus(false);
    fHooks.ReturnFocus();
}

// The checked items; with none checked, the one selected item, which becomes checked.
QList<TDeleteCommand::TEntry> TDeletionController::GatherEntries()
{
    const TWaitCursor Busy;
    TFileListModel &Model = fBrowsing.Model();
    const QModelIndexList Selected = fBrowsing.Widgets().jamFiles->selectionModel()->selectedRows();
    if (Model.CheckedCount() == 0 && Selected.size() == 1)
        Model.SetChecked(Selected.first().row(), true);
    QList<TDeleteCommand::TEntry> Entries;
    for (int Row = 0; Row < Model.rowCount(); ++Row) {
        if (Model.IsChecked(Row))
            Entries.append({Model.FilePath(Row), Model.IsFolder(Row)});
    }
    return Entries;
}

TDeleteCommand::TOutcome TDeletionController::RunCommand(TDeleteCommand &Command,
                                                         const QList<TDeleteCommand::TEntry> &Entries)
{
    try {
        return Command.Run(Entries);
    } catch (const std::exception &Error) {
        SetBusyMark(false);
        TMessageService::Instance().Warn(QStringLiteral("Error: ") + QString::fromLocal8Bit(Error.what()));
    }
    // What is still there stays checked.
    TDeleteCommand::TOutcome Outcome;
    Outcome.Walked = true;
    for (const TDeleteCommand::TEntry &Entry : Entries) {
        if (TSafeFileOps::Exists(Entry.Path))
            Outcome.Remaining.append(Entry.Path);
    }
    return Outcome;
}

// The item asked about is selected, so the preview shows what would be deleted.
void TDeletionController::ShowItem(const QString &Path)
{
    const int Row = fBrowsing.Model().RowOfPath(Path);
    if (Row >= 0) {
        fBrowsing.SelectRow(Row);
        return;
    }
    fHooks.StopPlayback();
    fBrowsing.Widgets().jamFiles->clearSelection();
    fHooks.ClearThePreview(true);
}

// The hourglass for the walk. The window itself stays enabled, so that the
// questions asked on the way (its child windows) can be answered.
void TDeletionController::SetBusyMark(bool Busy)
{
    if (!Busy)
        fBusyMark.reset();
    else if (!fBusyMark)
        fBusyMark.emplace();
}

void TDeletionController::RefreshList(const TDeleteCommand::TOutcome &Outcome, bool Permanent)
{
    TFileListModel &Model = fBrowsing.Model();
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
    if (fHooks.Transporting()) {
        TMessageService::Instance().Inform(QString::fromLatin1(TFileCommandHooks::WaitForBatch));
        return;
    }
    if (!fHooks.StopPlayback())
        return;
    if (TRecycleBin::ConfirmEmpty()) {
        const QString Error = EmptyTrash();
        // Items the user believes gone but still on disk are worth a word.
        if (!Error.isEmpty())
            TMessageService::Instance().Warn(QStringLiteral("The trash could not be emptied completely: ") + Error);
    }
    if (ListShowsTrash())
        fBrowsing.Model().FullRefresh();
}

// A full trash takes a while to delete: that runs on a worker thread while a wait
// box shows and the window takes no other command.
QString TDeletionController::EmptyTrash()
{
    TfmProgress Wait(fDialogParent);
    Wait.setWindowTitle(QStringLiteral("Tidymoor - Empty Recycle Bin"));
    Wait.SetCancelable(false);
    Wait.pbSingleLabel->setText(QStringLiteral("Emptying the trash..."));
    Wait.pbSingle->setRange(0, 0);
    Wait.pbOverallLabel->hide();
    Wait.pbOverall->hide();
    Wait.show();
    const TWaitCursor Busy;
    fHooks.SetTransporting(true);
    QFutureWatcher<QString> Emptying;
    QEventLoop Waiting;
    connect(&Emptying, &QFutureWatcherBase::finished, &Waiting, &QEventLoop::quit);
    Emptying.setFuture(QtConcurrent::run([Trash = fTrash] { return Trash.Empty(); }));
    Waiting.exec();
    fHooks.SetTransporting(false);
    fHooks.ReturnFocus(); // the locked window lost it
    return Emptying.result();
}

bool TDeletionController::ListShowsTrash() const
{
    const QString Folder = fBrowsing.Model().Folder();
    for (const TTrashDir &Dir : fTrash.TrashDirs()) {
        if (Folder == Dir.Path() || Folder.startsWith(Dir.Path() + QLatin1Char('/')))
            return true;
    }
    return false;
}
