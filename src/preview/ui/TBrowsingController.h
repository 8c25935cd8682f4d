#pragma once

#include "preview/TFolderChanges.h"
#include "preview/TFolderPresence.h"
#include "preview/TPlacesList.h"
#include "preview/ui/TBrowsingWidgets.h"

#include <QObject>
#include <QString>

#include <functional>

class QItemSelection;
class QModelIndex;
class TBkgrdThread_FileInfo;
class TFileListModel;
class TFolderFollower;
class TMountWatcher;
class TPreviewShell;
class TShell;

// The handlers of the browsing pane: navigation, the file list's events, the select
// and check commands and the file information panel. The main window creates one,
// connects the command signals to its actions.
class TBrowsingController : public QObject
{
    Q_OBJECT

public:
    // The preview shell tells text files apart through the extension catalog; the
    // shell stops playback before the list changes.
    TBrowsingController(const TBrowsingWidgets &Widgets, const TPreviewShell &Preview, TShell &Shell,
                        QObject *Parent = nullptr);
    ~TBrowsingController() override;

    TFileListModel &Model() const { return *fModel; }
    const TBrowsingWidgets &Widgets() const { return fWidgets; }
    TBkgrdThread_FileInfo &UpdateFileInfoThread() const { return *fFileInfoThread; }
    TFolderFollower &Follower() const { return *fFollower; }
    // The path of the row selected last; it stays when the row goes away.
    QString CurrentListItem() const { return fCurrentListItem; }
    bool NetworkDrivesEnumerated() const { return fNetworkDrivesEnumerated; }

    // Shows Folder in the list and the places box; false when it is no folder.
    bool ShowFolder(const QString &Folder);
    // Stops the folder-size worker and waits for it (shutdown).
    void StopWorkers();

    // The entry point of the preview for a selected row; the preview dispatcher
    // connects to PreviewRequested.
    void DispatchSelection(const QString &Path, int Row, bool IsFolder);
    void UpdateFileInfoPanel(const QString &FileName, bool IsFolder);
    int RecountCheckedItems();
    int SelectedRowCount() const;
    // Every selected row, top to bottom.
    QList<int> SelectedRows() const;
    bool IsRowSelected(int Row) const;
    void ClearSelection();
    // The selected row the user acts on, or -1.
    int SelectedRow() const;
    // Makes Row the only selected and the current row and scrolls it into view.
    void SelectRow(int Row);
    // The list's current row (selected or not), or -1.
    int CurrentRow() const;
    void ScrollToRow(int Row);
    // Gives the keyboard to the list when the list can take it.
    void FocusList();
    // Runs Work now, or once the listing in progress has ended.
    void WhenListSettled(const std::function<void()> &Work);
    // After a command that leaves items behind, once the list has settled: checks
    // exactly the rows of Paths, selects the top-most of them (the first row when
    // none is listed) and updates the counter.
    void CheckAgain(const QStringList &Paths);

    // Commands of the menus and tool bar.
    void btnGoUpClick();
    void mniRefreshClick();
    void SelectAllClick();
    void UnselectAllClick();
    void mniCheckAllSelectedClick();
    void mniSelectForDragDropClick();
    void OpenaCommandWindowintheCurrentDirectory1Click();

    // Events of the controls.
    void jamDrivesDropDown();
    void jamFilesFolderChanged(const QString &Folder);
    void jamFilesBeforeFullRefresh();
    void jamFilesPopulated();
    void jamFilesSelectItem();
    void jamFilesDblClick(const QModelIndex &Index);
    void jamFilesKeyDown(int Key, Qt::KeyboardModifiers Modifiers);
    void edtFullFileNameKeyDown();
    void edtFullFileNameDblClick();

signals:
    void PreviewRequested(const QString &Path, int Row, bool IsFolder);
    void ClearPreviewRequested(bool ShowNoHandler);
    void MoveRequested();
    void CopyRequested();
    void RenameRequested();
    void DeleteRequested(bool Permanently);
    // A bulk command works (true) or is over (false): the menus take no other command meanwhile.
    void BusyChanged(bool Busy);
    // A line for the history log: the shown folder is not followed, or went away.
    void HistoryNote(const QString &Text, bool Success);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Connect();
    void ListingFailed(const QString &Folder, const QString &Error);
    void KeepACurrentRow();
    void OpenFileRow(const QString &Path);
    void RunBulkCommand(const std::function<void()> &Work);
    void ShowSizeText(quint64 Request, const QString &Text);
    void ConnectFollowing();
    void OutsideChangesMerged(const TMergeResult &Result);
    void NotFollowed(const QString &Folder, const QString &Why);
    void ShownFolderGone(const QString &Folder);
    void MountsChanged();

    TBrowsingWidgets fWidgets;
    const TPreviewShell &fPreview;
    TShell &fShell;
    TFileListModel *fModel;
    TBkgrdThread_FileInfo *fFileInfoThread;
    TFolderFollower *fFollower;
    TMountWatcher *fMounts;
    TFolderPresence fShownFolder;
    QList<TPlace> fNetworkPlaces; // as enumerated on request
    QString fCurrentListItem;
    QString fSelectAfterPopulating; // the folder Go Up came from
    quint64 fSizeRequest = 0;       // the folder-size request the panel waits for
    bool fBulkCommandRunning = false;
    bool fNetworkDrivesEnumerated = false;
};
