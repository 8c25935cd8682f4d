#pragma once

#include "picking/TPickerAgent.h"
#include "picking/ui/TFolderTransport.h"
#include "picking/ui/TPickerPanels.h"

#include <QObject>


class TBrowsingController;
class TDBUpdater;
class TFileOps;
class TJobTracker;
class TPickerButton;
class TPickingShell;
class TShell;

// The handlers of Move and Copy: gathering the checked files, matching them to
// profiles, the profile and folder pickers, the transport into the picked folder
// and the picking side of Cancel. The main window creates one and connects its
// requests to the parts that are not its own.
class TPickingController : public QObject
{
    Q_OBJECT

public:
    TPickingController(const TPickerPanels &Panels, TBrowsingController &Browsing, TPickerAgent &Agent,
                       TFileOps &Ops, TJobTracker &Jobs, TDBUpdater &DB, TShell &Shell, TPickingShell &Window,
                       QWidget *WindowWidget);

    void btnMoveClick();
    void btnCopyClick();
    void btnCancelClick();

    // Fills the agent's picked files from the list's checked rows; false (after
    // telling the user) when there is none.
    bool GatherCheckedFiles(bool FoldersCountAsFiles);
    void OpenCorrectProfileDialog();
    void ProfileWasPicked(const QString &Text, int ProfNum, const QStringList &ExtList);
    void FolderWasPicked(const QString &Text, int ProfNum, const QStringList &ExtList);

    // A typed hotkey character: clicks the key button of the showing picker whose
    // key it is; false when there is none (the key goes on to the focused control).
    bool PickByKey(const QString &Key);

signals:
    // Brings a working panel to the front (back to the file list resets the agent).
    void PanelWanted(QWidget *Panel);
    // Opens the profile editor.
    void ProfileEditWanted(const QString &Text, int ProfNum, const QStringList &ExtList);
    // Leaves the profile editor (Cancel while it shows).
    void EditorCancelWanted();
    // Cancel while the file list shows: stops a running delete or undo.
    void FileCommandCancelWanted();

private:
    void StartPicking(TPickerAgentMoveOrCopySet Kind);
    void ShowProfilePicker(const QStringList &Extensions);
    void ButtonClicked(TPickerButton *Button);
    void EditProfile(const QString &Text, int ProfNum, const QStringList &ExtList);
    void TransportFinished(const TFolderTransport::TOutcome &Outcome);

    const TPickerPanels fPanels;
    TBrowsingController &fBrowsing;
    TPickerAgent &fAgent;
    TDBUpdater &fDB;
    TJobTracker &fJobs;
    TFolderTransport fTransport;
    TShell &fShell;
    TPickingShell &fWindow;
};
