#pragma once

#include "common/TShellHooks.h"
#include "picking/TPickerAgent.h"
#include "picking/ui/TFolderTransport.h"
#include "picking/ui/TPickerPanels.h"

#include <QObject>

#include <functional>

class TBrowsingController;
class TDBUpdater;
class TFileOps;
class TPickerButton;

// The handlers of Move and Copy: gathering the checked files, matching them to
// profiles, the profile and folder pickers, the transport into the picked folder
// and the picking side of Cancel. The main window creates one and fills in the
// hooks of the parts that are not its own.
class TPickingController : public QObject
{
    Q_OBJECT

public:
    struct THooks : TShellHooks
    {
        // Brings a working panel to the front (back to the file list resets the agent).
        std::function<void(QWidget *Panel)> ShowPanel = [](QWidget *) {};
        std::function<QWidget *()> LeftPanelShowing = [] { return nullptr; };
        // Opens the profile editor; unset while there is none.
        std::function<void(const QString &Text, int ProfNum, const QStringList &ExtList)> EditProfile;
        // Leaves the profile editor (Cancel while it shows); unset while there is none.
        std::function<void()> CancelEditor;
    };

    TPickingController(const TPickerPanels &Panels, TBrowsingController &Browsing, TPickerAgent &Agent,
                       TFileOps &Ops, TDBUpdater &DB, QWidget *Window);

    THooks &Hooks() { return fHooks; }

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
    TFolderTransport fTransport;
    THooks fHooks;
};
