/*
 * Connects the file list, places box, address bar and file-info panel to the folder model, the
 * folder follower, the mount watcher and the background size worker. Selecting a row updates the
 * info panel and emits PreviewRequested; folder changes, outside changes and vanished folders
 * clear or rebuild the preview through ClearPreviewRequested and the selection handler. Commands
 * that change folders first ask the shell to stop playback and give up when it cannot. The size
 * worker is held whenever the folder or selection changes and released only for a folder whose
 * size is asked, and fSizeRequest drops answers to older requests.
 */
#include "preview/ui/TBrowsingController.h"

#include "common/PathRoutines.h"
#include "common/TAppState.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "common/TShell.h"
#include "common/TTrace.h"
#include "common/ui/TWaitCursor.h"
#include "platform/TInotifyWatcher.h"
#include "platform/TMountWatcher.h"
#include "preview/FileSize.h"
#include "preview/TBkgrdThread_FileInfo.h"
#include "preview/TExternalLauncher.h"
#include "preview/TextFiles.h"
#include "preview/TFileListModel.h"
#include "preview/TFileTimes.h"
#include "preview/TFolderFollower.h"
#include "preview/TPlacesList.h"
#include "preview/TPreviewShell.h"
#include "preview/ui/TFileInfoPanel.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TPlacesCombo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QUrl>

#include <algorithm>

namespace {


const QString &ProcessFailedText()
{
    // Built once, on first use, and shared by every failure message.
    static const QString Text = QStringLiteral("Something went wrong while trying to process that...");
    return Text;
}

bool StartupFinished()
{
    return TAppState::Instance().StartupFinished;
}

} // namespace

TBrowsingController::TBrowsingController(const TBrowsingWidgets &Widgets, const TPreviewShell &Preview, TShell &Shell,
                                         QObject *Parent)
    : QObject(Parent)
    , fWidgets(Widgets)
    , fPreview(Preview)
    , fShell(Shell)
    , fModel(new TFileListModel(this))
    , fFileInfoThread(new TBkgrdThread_FileInfo(this))
    , fFollower(new TFolderFollower(*fModel, std::make_unique<TInotifyWatcher>(), this))
    , fMounts(new TMountWatcher(this))
{
    fWidgets.jamFiles->setModel(fModel);
    fWidgets.jamDrives->SetPlaces(TPlacesList::Standard());
    Connect();
    // The worker thread starts only after Connect, so none of its reports go unconnected.
    fFileInfoThread->start();
}

TBrowsingController::~TBrowsingController()
{
    // The worker is stopped in the body, before the QObject children are destroyed.
    StopWorkers();
}

void TBrowsingController::StopWorkers()
{
    fFileInfoThread->Stop();
}

void TBrowsingController::Connect()
{
    connect(fModel, &TFileListModel::FolderChanged, this, &TBrowsingController::jamFilesFolderChanged);
    connect(fModel, &TFileListModel::BeforeFullRefresh, this, &TBrowsingController::jamFilesBeforeFullRefresh);
    connect(fModel, &TFileListModel::Populated, this, &TBrowsingController::jamFilesPopulated);
    connect(fModel, &TFileListModel::ListingFailed, this, &TBrowsingController::ListingFailed);
    connect(fModel, &TFileListModel::CheckedCountChanged, fWidgets.nboxCheckCount, &QSpinBox::setValue);
    connect(fWidgets.jamFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TBrowsingController::jamFilesSelectItem);
    connect(fWidgets.jamFiles, &QAbstractItemView::doubleClicked, this, &TBrowsingController::jamFilesDblClick);
    connect(fWidgets.jamFiles, &TFileListView::CommandKeyPressed, this, &TBrowsingController::jamFilesKeyDown);
    connect(fWidgets.jamDrives, &TPlacesCombo::DroppingDown, this, &TBrowsingController::jamDrivesDropDown);
    // A place that is not a folder leaves the list where it was, and the box is set back to that
    // folder.
    connect(fWidgets.jamDrives, &TPlacesCombo::PlaceChosen, this, [this](const QString &Path) {
        if (!ShowFolder(Path))
            fWidgets.jamDrives->SetCurrentFolder(fModel->Folder());
    });
    connect(fWidgets.edtFullFileName, &QLineEdit::returnPressed, this, &TBrowsingController::edtFullFileNameKeyDown);
    // The filter passes the address bar's double-clicks to edtFullFileNameDblClick.
    fWidgets.edtFullFileName->installEventFilter(this);
    // All three size reports go through ShowSizeText, which drops any that do not answer the
    // latest request; a cancel blanks the size.
    connect(fFileInfoThread, &TBkgrdThread_FileInfo::SizeCalculating, this,
            [this](quint64 Request) { ShowSizeText(Request, QStringLiteral("Calculating...")); });
    connect(fFileInfoThread, &TBkgrdThread_FileInfo::SizeCalculated, this, &TBrowsingController::ShowSizeText);
    connect(fFileInfoThread, &TBkgrdThread_FileInfo::SizeCancelled, this,
            [this](quint64 Request) { ShowSizeText(Request, QString()); });
    ConnectFollowing();
}

void TBrowsingController::ConnectFollowing()
{
    connect(fFollower, &TFolderFollower::Merged, this, &TBrowsingController::OutsideChangesMerged);
    connect(fFollower, &TFolderFollower::NotFollowed, this, &TBrowsingController::NotFollowed);
    connect(fFollower, &TFolderFollower::ShownFolderGone, this, &TBrowsingController::ShownFolderGone);
    connect(fMounts, &TMountWatcher::MountsChanged, this, &TBrowsingController::MountsChanged);
}

bool TBrowsingController::eventFilter(QObject *Watched, QEvent *Event)
{
    // The event is passed on either way, so the line edit still handles the double-click itself.
    if (Watched == fWidgets.edtFullFileName && Event->type() == QEvent::MouseButtonDblClick)
        edtFullFileNameDblClick();
    return QObject::eventFilter(Watched, Event);
}

bool TBrowsingController::ShowFolder(const QString &Folder)
{
    // Anything but an existing folder is refused without touching the model; callers use the false
    // return to restore the box or report the failure.
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        return false;
    fModel->SetFolder(Folder);
    return true;
}

// ---- The list's events ----

void TBrowsingController::jamFilesFolderChanged(const QString &Folder)
{
    TRACK_ROUTINE("TfmMain.jamFilesFolderChanged");
    // fShownFolder keeps the folder so that MountsChanged can check it later.
    fShownFolder.Remember(Folder);
    fWidgets.jamDrives->SetCurrentFolder(Folder);
    fWidgets.edtFullFileName->setText(Folder);
    // During start-up the list only shows the folder; the preview and info panel are left alone.
    if (!StartupFinished())
        return;
    // The size worker is held here and is released again only by UpdateFileInfoPanel for a folder
    // row.
    fFileInfoThread->Hold();
    emit ClearPreviewRequested(true);
    UpdateFileInfoPanel(QString(), false);
}

void TBrowsingController::jamFilesBeforeFullRefresh()
{
    TRACK_ROUTINE("TfmMain.jamFilesBeforeFullRefresh");
    if (StartupFinished())
        fFileInfoThread->Hold();
}

void TBrowsingController::jamFilesPopulated()
{
    fWidgets.edtFullFileName->setText(fModel->Folder());
    // After going up, the folder just left is selected and scrolled to; the name is used once and
    // cleared whether or not a row has it.
    if (!fSelectAfterPopulating.isEmpty()) {
        const int Row = fModel->RowOfName(fSelectAfterPopulating);
        fSelectAfterPopulating.clear();
        if (Row >= 0) {
            fWidgets.jamFiles->setCurrentIndex(fModel->index(Row, 0));
            fWidgets.jamFiles->scrollTo(fModel->index(Row, 0));
        }
    }
    KeepACurrentRow();
}

// The arrow keys, Space, F7 and F8 act on the current row: the list always has one
// (the first) so that the first key works without a click. Only the cursor moves:
// selecting would start a preview nobody asked for.
void TBrowsingController::KeepACurrentRow()
{
    QItemSelectionModel *Selection = fWidgets.jamFiles->selectionModel();
    // NoUpdate moves the cursor without selecting, so no selectionChanged and no preview follow.
    if (!Selection->currentIndex().isValid() && fModel->rowCount() > 0)
        Selection->setCurrentIndex(fModel->index(0, TFileListModel::colName), QItemSelectionModel::NoUpdate);
}

// ---- Following the disk ----

// The preview follows its row: rebuilt when the file changed or the row was renamed,
// cleared when the row went.
void TBrowsingController::OutsideChangesMerged(const TMergeResult &Result)
{
    const int Row = SelectedRow();
    // With no selected row, the preview is cleared only if the file it showed was removed; the
    // match is by file name, as the merge result lists names.
    if (Row < 0) {
        if (!fCurrentListItem.isEmpty() && Result.Removed.contains(QFileInfo(fCurrentListItem).fileName())) {
            emit ClearPreviewRequested(true);
            UpdateFileInfoPanel(QString(), false);
        }
        return;
    }
    const QString Path = fModel->FilePath(Row);
    // A selected row that now names another path, or whose file changed, is dispatched again,
    // which rebuilds the preview.
    if (Path != fCurrentListItem || Result.Changed.contains(QFileInfo(Path).fileName()))
        jamFilesSelectItem();
}

void TBrowsingController::NotFollowed(const QString &Folder, const QString &Why)
{
    emit HistoryNote(QStringLiteral("The folder \"%1\" is not followed (%2): changes made by other programs "
                                    "show after a refresh (F5).")
                         .arg(Folder, Why),
                     true);
}

// Said once: the home folder shown next is another folder, so later news of the old one is dropped.
void TBrowsingController::ShownFolderGone(const QString &Folder)
{
    // A report for a folder no longer shown is stale and dropped.
    if (Folder != fModel->Folder())
        return;
    emit HistoryNote(QStringLiteral("The folder \"%1\" is no longer there (its drive was removed, or it was "
                                    "deleted or moved away); the home folder is shown instead.")
                         .arg(Folder),
                     false);
    emit ClearPreviewRequested(true);
    if (!ShowFolder(QDir::homePath()))
        fShownFolder.Remember(QString()); // no home either: nothing more to check
}

void TBrowsingController::MountsChanged()
{
    // Network places are kept as enumerated: looking at a dead server again would hang the window.
    fWidgets.jamDrives->SetPlaces(TPlacesList::Standard());
    // The standard places are rebuilt and the network places already enumerated are added back
    // without enumerating again.
    for (const TPlace &Place : std::as_const(fNetworkPlaces))
        fWidgets.jamDrives->AddPlace(Place);
    fWidgets.jamDrives->SetCurrentFolder(fModel->Folder());
    // fpGone moves to the home folder; fpCovered remembers the folder anew and re-reads the list;
    // fpSame changes nothing.
    switch (fShownFolder.Check()) {
    case TFolderPresence::fpGone:
        ShownFolderGone(fModel->Folder());
        break;
    case TFolderPresence::fpCovered:
        fShownFolder.Remember(fModel->Folder());
        fModel->FullRefresh();
        break;
    case TFolderPresence::fpSame:
        break;
    }
}

void TBrowsingController::ListingFailed(const QString &Folder, const QString &Error)
{
    TMessageService::Instance().Warn(
        QStringLiteral("The folder \"%1\" could not be read: %2").arg(Folder, Error));
}

int TBrowsingController::SelectedRowCount() const
{
    int Rows = 0;
    // Each selection range's height is its number of rows, so the sum counts the selected rows.
    for (const QItemSelectionRange &Range : fWidgets.jamFiles->selectionModel()->selection())
        Rows += Range.height();
    return Rows;
}

QList<int> TBrowsingController::SelectedRows() const
{
    QList<int> Rows;
    for (const QModelIndex &Index : fWidgets.jamFiles->selectionModel()->selectedRows())
        Rows.append(Index.row());
    // Sorted ascending so callers can walk the rows in list order.
    std::sort(Rows.begin(), Rows.end());
    return Rows;
}

bool TBrowsingController::IsRowSelected(int Row) const
{
    return fWidgets.jamFiles->selectionModel()->isRowSelected(Row);
}

void TBrowsingController::ClearSelection()
{
    fWidgets.jamFiles->clearSelection();
}

// The selected row the user acts on: the current one when it is selected.
int TBrowsingController::SelectedRow() const
{
    const QItemSelectionModel *Selection = fWidgets.jamFiles->selectionModel();
    const QModelIndex Current = Selection->currentIndex();
    if (Current.isValid() && Selection->isRowSelected(Current.row()))
        return Current.row();
    // Otherwise the top row of the first selection range, or -1 with nothing selected; for
    // example, rows 3 to 5 selected with the cursor on row 9 gives 3.
    const QItemSelection Selected = Selection->selection();
    return Selected.isEmpty() ? -1 : Selected.first().top();
}

void TBrowsingController::jamFilesSelectItem()
{
    TRACK_ROUTINE("TfmMain.jamFilesSelectItem");
    // Bulk commands change the selection many times; this skips the per-row preview and panel work
    // while they run.
    if (fBulkCommandRunning)
        return;
    // The worker is held before the early return too, so an emptied selection also stops size work
    // for the row left.
    fFileInfoThread->Hold();
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    const QString Path = fModel->FilePath(Row);
    const bool IsFolder = fModel->IsFolder(Row);
    // fCurrentListItem lets OutsideChangesMerged tell whether the selection still names the file
    // shown.
    fCurrentListItem = Path;
    UpdateFileInfoPanel(Path, IsFolder);
    DispatchSelection(Path, Row, IsFolder);
}

void TBrowsingController::DispatchSelection(const QString &Path, int Row, bool IsFolder)
{
    emit PreviewRequested(Path, Row, IsFolder);
}

void TBrowsingController::UpdateFileInfoPanel(const QString &FileName, bool IsFolder)
{
    fWidgets.pnlFileInfo->Clear();
    fSizeRequest = 0; // whatever the worker still reports belongs to an older selection
    TFileTimes Times;
    // No times are shown for an empty name, a multi-row selection or unreadable times; the panel
    // then stays cleared.
    if (FileName.isEmpty() || SelectedRowCount() > 1 || !TFileTimes::Read(FileName, Times))
        return;
    fWidgets.pnlFileInfo->ShowTimes(Times);
    // A folder's size is asked of the worker and arrives later through ShowSizeText, matched by
    // the request number; a file's size is read at once.
    if (IsFolder) {
        fSizeRequest = fFileInfoThread->SetFileName(FileName);
        fFileInfoThread->Release();
    } else {
        fWidgets.pnlFileInfo->SetSizeText(HumanReadableFileSize(FileName, 0));
    }
}

void TBrowsingController::ShowSizeText(quint64 Request, const QString &Text)
{
    // fSizeRequest is 0 after each clear, so a report is shown only when it answers the request
    // made for the row now shown.
    if (Request == fSizeRequest && Request != 0)
        fWidgets.pnlFileInfo->SetSizeText(Text);
}

void TBrowsingController::jamFilesDblClick(const QModelIndex &Index)
{
    TRACK_ROUTINE("TfmMain.jamFilesDblClick");
    // The preview is cleared before any check, so even a refused double-click leaves it cleared.
    emit ClearPreviewRequested(false);
    // Acts only on exactly one selected row, and only once playback could be stopped.
    if (!Index.isValid() || SelectedRowCount() != 1 || !fShell.StopPlayback())
        return;
    const int Row = SelectedRow();
    if (Row < 0)
        return;
    if (fModel->IsFolder(Row)) {
        if (!ShowFolder(fModel->FilePath(Row)))
            TMessageService::Instance().Inform(ProcessFailedText());
        return;
    }
    OpenFileRow(fModel->FilePath(Row));
}

void TBrowsingController::OpenFileRow(const QString &Path)
{
    // A file that no longer exists is still handed to the associated program; only when that fails
    // is the user told that the list may be out of date.
    if (!IsExistingFile(Path)) {
        if (!TExternalLauncher::OpenWithAssociatedProgram(Path).isEmpty()) {
            TMessageService::Instance().Inform(ProcessFailedText());
            TMessageService::Instance().Inform(
                QStringLiteral("One or more files were removed from this folder outside of Tidymoor's "
                               "control. You may need to refresh the list."));
        }
        return;
    }
    // The text editor is used only when the preference asks for it and IsTextFile classifies the
    // path through the preview's extension types.
    const bool UseTextEditor = TPreferences::Current().LoadDefTextHandlerOnDBLClick && IsTextFile(Path, [this](const QString &Ext) { return fPreview.ExtTypeOf(Ext); });
    const QString Error = UseTextEditor ? TExternalLauncher::OpenInDefaultTextEditor(Path)
                                        : TExternalLauncher::OpenWithAssociatedProgram(Path);
    if (!Error.isEmpty())
        TMessageService::Instance().Inform(ProcessFailedText());
}

void TBrowsingController::jamFilesKeyDown(int Key, Qt::KeyboardModifiers Modifiers)
{
    switch (Key) {
    case Qt::Key_F7:
        emit MoveRequested();
        break;
    case Qt::Key_F8:
        emit CopyRequested();
        break;
    case Qt::Key_F2:
        emit RenameRequested();
        break;
    case Qt::Key_Delete:
        emit DeleteRequested(Modifiers.testFlag(Qt::ShiftModifier));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter only asks the shell to stop playback here.
        fShell.StopPlayback();
        break;
    default:
        break;
    }
}

// ---- Places box and address bar ----

void TBrowsingController::jamDrivesDropDown()
{
    TRACK_ROUTINE("TfmMain.jamDrivesDropDown");
    // The network is enumerated at most once, as the flag is set before the work; Cancel leaves it
    // unset, so the next drop-down asks again.
    if (fNetworkDrivesEnumerated)
        return;
    const auto Answer = TMessageService::Instance().Ask(
        QStringLiteral("Would you like to enumerate your network for available drives and shares? If you do, it "
                       "may take several minutes to complete this if you recently reconfigured your network, or "
                       "your computer is indirectly connected to your main router instead of being directly "
                       "connected to it. (Tidymoor will be completely unresponsive during this process.)"),
        TMessageService::Yes | TMessageService::Cancel, TMessageService::Yes);
    if (Answer == TMessageService::Cancel)
        return;
    fNetworkDrivesEnumerated = true;
    // The enumeration runs on the UI thread under a wait cursor; the window does not respond until
    // it returns.
    TWaitCursor Busy;
    fNetworkPlaces = TPlacesList::NetworkMounts();
    for (const TPlace &Place : std::as_const(fNetworkPlaces))
        fWidgets.jamDrives->AddPlace(Place);
}

void TBrowsingController::edtFullFileNameKeyDown()
{
    TRACK_ROUTINE("TfmMain.edtFullFileNameKeyDown");
    emit ClearPreviewRequested(true);
    const QString Typed = fWidgets.edtFullFileName->text();
    // Only blanks typed: nothing more happens, though the preview is already cleared.
    if (Typed.trimmed().isEmpty())
        return;
    // Blanks may belong to a name; pasted text often carries stray ones.
    QString Folder = ResolveTypedFolder(Typed, fModel->Folder());
    // The text is tried as typed first, then trimmed, each time resolved against the shown folder.
    if (!QFileInfo(Folder).isDir())
        Folder = ResolveTypedFolder(Typed.trimmed(), fModel->Folder());
    if (!QFileInfo(Folder).isDir()) {
        TMessageService::Instance().Inform(QStringLiteral("Invalid path..."));
        return;
    }
    // The folder's list takes the keyboard, as after any other way back to it.
    if (fShell.StopPlayback() && ShowFolder(Folder))
        FocusList();
}

void TBrowsingController::edtFullFileNameDblClick()
{
    TRACK_ROUTINE("TfmMain.edtFullFileNameDblClick");
    const QString Typed = ResolveTypedFolder(fWidgets.edtFullFileName->text(), fModel->Folder());
    // Text that does not resolve to a folder opens the shown folder instead.
    const QString Folder = QFileInfo(Typed).isDir() ? Typed : fModel->Folder();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Folder))) {
        TMessageService::Instance().Inform(
            QStringLiteral("Failed trying to launch the file manager. Reported error: no program opens "
                           "folders on this computer (%1).")
                .arg(Folder));
    }
}

// ---- Commands ----

void TBrowsingController::btnGoUpClick()
{
    TRACK_ROUTINE("TfmMain.btnGoUpClick");
    emit ClearPreviewRequested(false);
    const QString Folder = fModel->Folder();
    // At the root, or with no folder, there is nothing above; a refused stop also cancels the
    // move.
    if (Folder.isEmpty() || Folder == QLatin1String("/") || !fShell.StopPlayback())
        return;
    const QFileInfo Current(Folder);
    // Example: going up from /data/music shows /data and then selects the row named music once the
    // list is populated.
    if (ShowFolder(Current.path()))
        fSelectAfterPopulating = Current.fileName();
}

void TBrowsingController::mniRefreshClick()
{
    TRACK_ROUTINE("TfmMain.mniRefreshClick");
    if (fShell.StopPlayback())
        fModel->FullRefresh();
}

// Selects the rows as listed: re-reading a folder of 100,000 files first would
// make the command take seconds, and F5 is there to pick up outside changes.
void TBrowsingController::SelectAllClick()
{
    // Unlike RunBulkCommand, the selection change here is not suppressed, so the selection handler
    // still runs for the new selection.
    fShell.StopPlayback();
    TWaitCursor Busy;
    emit BusyChanged(true);
    fWidgets.jamFiles->selectAll();
    emit BusyChanged(false);
}

// The frame of the bulk commands: no preview or panel work per row, one change of
// the counter, menus greyed out meanwhile.
void TBrowsingController::RunBulkCommand(const std::function<void()> &Work)
{
    fShell.StopPlayback();
    TWaitCursor Busy;
    emit BusyChanged(true);
    fBulkCommandRunning = true;
    // Work runs with fBulkCommandRunning set, so jamFilesSelectItem returns at once for every
    // selection change Work makes.
    Work();
    fBulkCommandRunning = false;
    emit BusyChanged(false);
}

void TBrowsingController::UnselectAllClick()
{
    RunBulkCommand([this] {
        fWidgets.jamFiles->clearSelection();
        fModel->UncheckAll();
    });
}

void TBrowsingController::mniCheckAllSelectedClick()
{
    RunBulkCommand([this] {
        fModel->CheckRows(fWidgets.jamFiles->selectionModel()->selection());
        RecountCheckedItems();
    });
}

void TBrowsingController::mniSelectForDragDropClick()
{
    TRACK_ROUTINE("TfmMain.mniSelectForDragDropClick");
    RunBulkCommand([this] {
        // Replaces the selection with the checked rows, whole rows at a time.
        fWidgets.jamFiles->selectionModel()->select(fModel->CheckedSelection(),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

int TBrowsingController::RecountCheckedItems()
{
    TWaitCursor Busy;
    return fModel->RecountCheckedItems();
}

void TBrowsingController::SelectRow(int Row)
{
    // Out-of-range rows, -1 included, are ignored.
    if (Row < 0 || Row >= fModel->rowCount())
        return;
    const QModelIndex Index = fModel->index(Row, TFileListModel::colName);
    // ClearAndSelect also selects the row, so unlike KeepACurrentRow this starts a preview.
    fWidgets.jamFiles->selectionModel()->setCurrentIndex(
        Index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fWidgets.jamFiles->scrollTo(Index);
}

int TBrowsingController::CurrentRow() const
{
    // -1 when the list has no current index.
    return fWidgets.jamFiles->currentIndex().row();
}

void TBrowsingController::ScrollToRow(int Row)
{
    fWidgets.jamFiles->scrollTo(fModel->index(Row, 0));
}

void TBrowsingController::FocusList()
{
    QWidget *List = fWidgets.jamFiles;
    // Focus goes only to a list that can take it; a hidden or disabled list is left as it is.
    if (List->isVisible() && List->isEnabled() && List->focusPolicy() != Qt::NoFocus)
        List->setFocus(Qt::OtherFocusReason);
}

void TBrowsingController::WhenListSettled(const std::function<void()> &Work)
{
    // Work runs now if the list is settled, otherwise once on the next Populated;
    // SingleShotConnection disconnects it after that call.
    if (!fModel->IsPopulating()) {
        Work();
        return;
    }
    connect(fModel, &TFileListModel::Populated, this, Work, Qt::SingleShotConnection);
}

void TBrowsingController::CheckAgain(const QStringList &Paths)
{
    // Once the list settles, all checks are cleared and only rows whose full path is wanted are
    // checked again; the first of them is selected, or row 0 when none matched.
    WhenListSettled([this, Wanted = QSet<QString>(Paths.cbegin(), Paths.cend())] {
        fModel->UncheckAll();
        QItemSelection Rows;
        int Top = -1;
        for (int Row = 0; Row < fModel->rowCount(); ++Row) {
            if (!Wanted.contains(fModel->FilePath(Row)))
                continue;
            Rows.select(fModel->index(Row, 0), fModel->index(Row, 0));
            Top = Top < 0 ? Row : Top;
        }
        fModel->CheckRows(Rows);
        SelectRow(Top < 0 ? 0 : Top);
        RecountCheckedItems();
    });
}

void TBrowsingController::OpenaCommandWindowintheCurrentDirectory1Click()
{
    const QString Error = TExternalLauncher::OpenTerminalIn(fModel->Folder());
    // An empty error means the terminal started.
    if (!Error.isEmpty())
        TMessageService::Instance().Warn(Error);
}
