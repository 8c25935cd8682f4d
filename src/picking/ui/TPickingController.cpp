/*
 * Drives Move and Copy from the checked rows of the file list to a finished transport.
 * StartPicking gathers the checked files into the agent. OpenCorrectProfileDialog then matches
 * them to profiles and either takes the single profile at once, shows the profile picker, or
 * offers a new profile. A picked profile fills the folder picker, and a picked folder is checked
 * and handed to TFolderTransport, whose Finished signal brings back and refreshes the file list.
 * Panel changes, the profile editor and file-command cancel leave through signals; Cancel and
 * hotkeys act on whichever panel shows.
 */
#include "picking/ui/TPickingController.h"

#include "common/PathRoutines.h"
#include "common/TContractError.h"
#include "common/TMessageService.h"
#include "common/TShell.h"
#include "common/TTrace.h"
#include "common/ui/TFlowPanel.h"
#include "common/ui/TPickerButton.h"
#include "common/ui/TWaitCursor.h"
#include "fileops/TJobTracker.h"
#include "picking/GatherCheckedFiles.h"
#include "picking/TProfileMatch.h"
#include "picking/ui/TPickingShell.h"
#include "platform/TDestinationCheck.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TProfileStore.h"
#include "tools/TNotices.h"

#include <QApplication>
#include <QLabel>

namespace {


bool Proceeds(const QString &Text, const QString &Title)
{
    // Only Cancel stops the command, and Cancel is also the default button.
    return TMessageService::Instance().Ask(Text, TMessageService::Ok | TMessageService::Cancel,
                                           TMessageService::Cancel, TMessageService::Icon::Question, Title)
        != TMessageService::Cancel;
}

} // namespace

TPickingController::TPickingController(const TPickerPanels &Panels, TBrowsingController &Browsing,
                                       TPickerAgent &Agent, TFileOps &Ops, TJobTracker &Jobs, TDBUpdater &DB,
                                       TShell &Shell, TPickingShell &Window, QWidget *WindowWidget)
    : QObject(WindowWidget)
    , fPanels(Panels)
    , fBrowsing(Browsing)
    , fAgent(Agent)
    , fDB(DB)
    , fJobs(Jobs)
    , fTransport(Ops, Agent, Jobs, WindowWidget)
    , fShell(Shell)
    , fWindow(Window)
{
    connect(&fTransport, &TFolderTransport::Finished, this, &TPickingController::TransportFinished);
}

// ---------------------------------------------------------------- Move, Copy, Cancel

void TPickingController::btnMoveClick()
{
    StartPicking(TPickerAgentMoveOrCopySet::mcMove);
}

void TPickingController::btnCopyClick()
{
    StartPicking(TPickerAgentMoveOrCopySet::mcCopy);
}

void TPickingController::StartPicking(TPickerAgentMoveOrCopySet Kind)
{
    // Picking starts only from the file list and only while no tracked job runs.
    if (fJobs.Busy() || fWindow.LeftPanelShowing() != fPanels.pnlMasterFolderList)
        return;
    fShell.ClearThePreview(false);
    if (!GatherCheckedFiles(false))
        return;
    // The kind is stored only after files were found, so an empty pick leaves the agent's mode as
    // it was.
    fAgent.SetMovingOrCopying(Kind);
    OpenCorrectProfileDialog();
}

void TPickingController::btnCancelClick()
{
    QWidget *Showing = fWindow.LeftPanelShowing();
    // The running transport is checked first, whatever panel shows; otherwise the showing panel
    // decides between the file list, the editor and the pickers, which return to the file list.
    if (fTransport.Running()) {
        // While files go, Cancel stops the batch before its next file.
        fTransport.Cancel();
    } else if (Showing == fPanels.pnlMasterFolderList) {
        emit FileCommandCancelWanted();
    } else if (Showing == fPanels.pnlEditProfile) {
        emit EditorCancelWanted();
    } else {
        emit PanelWanted(fPanels.pnlMasterFolderList);
    }
}

// ---------------------------------------------------------------- gathering

bool TPickingController::GatherCheckedFiles(bool FoldersCountAsFiles)
{
    TRACK_ROUTINE("GatherCheckedFiles");
    TWaitCursor Busy;
    TFileListModel &Model = fBrowsing.Model();
    QList<TListRow> Rows;
    Rows.reserve(Model.rowCount());
    // Each row's path, checked and selected state and folder flag are copied out, so the gathering
    // rule works on plain data.
    for (int Row = 0; Row < Model.rowCount(); ++Row)
        Rows.append({Model.FilePath(Row), Model.IsChecked(Row), fBrowsing.IsRowSelected(Row),
                     Model.IsFolder(Row)});
    const TGathered Found = ::GatherCheckedFiles(Rows, FoldersCountAsFiles);
    // A negative RowToCheck leaves the model's checkboxes as they are.
    if (Found.RowToCheck >= 0)
        Model.SetChecked(Found.RowToCheck, true);
    if (Found.SelectedNotChecked)
        TNotices::SelVsCheckedNotice();
    if (Found.FoldersLeftOut)
        TNotices::FoldersNotDoneNotice();
    // The agent's picked files are replaced even when the result is empty, so an earlier pick
    // never lingers.
    fAgent.SetPickedFiles(Found.Files);
    if (!Found.Files.isEmpty())
        return true;
    TMessageService::Instance().Inform(QStringLiteral("You have not chosen any files (use the checkboxes)."));
    return false;
}

// ---------------------------------------------------------------- profile stage

void TPickingController::OpenCorrectProfileDialog()
{
    TRACK_ROUTINE("TProfileStore.OpenCorrectProfileDialog");
    // StartPicking only gets here after GatherCheckedFiles found files, so an empty set is a
    // caller error and is thrown, not shown to the user.
    if (fAgent.PickedFiles().isEmpty())
        throw TContractError(QStringLiteral("(TProfileStore.OpenCorrectProfileDialog) Empty filename set passed"));
    const TProfileMatch Match(fAgent.PickedFiles(), *fDB.ProfileStore());
    fAgent.SetMatchingProfiles(Match.Profiles());
    fAgent.SetPickExtensions(Match.Extensions());
    switch (Match.Outcome()) {
    case TProfileMatch::TOutcome::PickAtOnce:
        // A single matching profile skips the profile picker and goes straight to the folder stage
        // with that profile's number.
        return ProfileWasPicked(QString(), Match.Profiles().first()->ProfNum(), {});
    case TProfileMatch::TOutcome::Confirm:
        // Refusing the confirmation leaves the panel and the picked files as they are.
        if (!Proceeds(TProfileMatch::ConfirmationText(Match.Unmatched()), tr("Tidymoor - Confirmation of Move/Copy")))
            return;
        return ShowProfilePicker(Match.Extensions());
    case TProfileMatch::TOutcome::ShowPicker:
        return ShowProfilePicker(Match.Extensions());
    case TProfileMatch::TOutcome::NoMatch:
        if (Proceeds(TProfileMatch::NoMatchText(), tr("Tidymoor - No Matching Profiles")))
            EditProfile(QString(), -1, Match.Extensions());
        return;
    }
}

void TPickingController::ShowProfilePicker(const QStringList &Extensions)
{
    Q_UNUSED(Extensions); // the agent hands them to the new-profile row
    fAgent.SetStage(TPickerStage::Profile);
    emit PanelWanted(fPanels.pnlProfileSelector);
    fPanels.lblMoveCopyOnProfilePicker->setText(
        TProfileMatch::Heading(fAgent.MovingOrCopying(), fAgent.PickedFiles()));
    TWaitCursor Busy;
    QList<TKeyButtonRowBlueprint> Rows;
    const QString NewProfile = QStringLiteral("CREATE A NEW PROFILE");
    // The new-profile row comes first with number -1; the matching profiles follow, and K gives
    // each key and description hint a distinct name.
    Rows.append({-1, QString(), QString(), QString(), NewProfile, QStringLiteral("NEWPROFINPROFSEL"), 0,
                 TClipMode::AtEnd});
    // The match is rebuilt from the same picked files and store to get its by-name order.
    const QList<TProfile *> Profiles = TProfileMatch(fAgent.PickedFiles(), *fDB.ProfileStore()).ProfilesByName();
    for (int K = 0; K < Profiles.size(); ++K) {
        const TProfile *Profile = Profiles.at(K);
        Rows.append({Profile->ProfNum(), QString(Profile->AssignedKey()), QStringLiteral("PROFKEY_%1").arg(K),
                     QString(), Profile->Name(), QStringLiteral("PROFDESC_%1").arg(K), 0, TClipMode::AtEnd});
    }
    fPanels.floProfileSelector->AddRows(Rows, [this](TPickerButton *Button) { ButtonClicked(Button); });
}

void TPickingController::ProfileWasPicked(const QString &Text, int ProfNum, const QStringList &ExtList)
{
    TRACK_ROUTINE("ProfileWasPicked");
    Q_UNUSED(Text);
    Q_UNUSED(ExtList);
    // Negative numbers, such as the -1 of the new-profile row, name no stored profile and are
    // refused.
    if (ProfNum < 0)
        throw TContractError(QStringLiteral("(ProfileWasPicked) Profile number not passed"));
    TProfile *Profile = fDB.ProfileStore()->GetProfileByNum(ProfNum);
    if (!Profile)
        throw TContractError(QStringLiteral("(ProfileWasPicked) Cannot find the indicated profile."));
    fAgent.SetStage(TPickerStage::Folder);
    emit PanelWanted(fPanels.pnlFolderSelector);
    fPanels.lblMoveCopyOnFolderPicker->setText(
        TProfileMatch::Heading(fAgent.MovingOrCopying(), fAgent.PickedFiles()));
    fPanels.pnlActiveProfile->setText(QStringLiteral("(Picked profile: ") + Profile->Name() + QLatin1Char(')'));
    Profile->Sort();
    TWaitCursor Busy;
    QList<TKeyButtonRowBlueprint> Rows;
    // Each stored entry holds a key and a path, split by FolderKeyOf and FolderPathOf; folder
    // paths are clipped in the middle, where profile names are clipped at the end.
    for (int I = 0; I < Profile->FolderCount(); ++I) {
        const QString Entry = Profile->GetFolderByIdx(I);
        const QString Path = TProfile::FolderPathOf(Entry);
        Rows.append({ProfNum, QString(TProfile::FolderKeyOf(Entry)), QStringLiteral("PATH2PICKKEY_%1").arg(I), Path,
                     Path, QStringLiteral("PATH2PICK_%1").arg(I), I, TClipMode::InMiddle});
    }
    fPanels.floFolderSelector->AddRows(Rows, [this](TPickerButton *Button) { ButtonClicked(Button); });
}

void TPickingController::EditProfile(const QString &Text, int ProfNum, const QStringList &ExtList)
{
    emit ProfileEditWanted(Text, ProfNum, ExtList);
}

void TPickingController::ButtonClicked(TPickerButton *Button)
{
    const TKeyButtonRow *Row = Button ? TKeyButtonRow::Of(Button) : nullptr;
    if (!Row)
        throw TContractError(QStringLiteral("(TPickerAgent.Click) Invalid parameters"));
    // The agent decides what the click means from the row's tag and the button's hint; the switch
    // only routes it to the editor, the profile stage or the folder stage.
    const TPickerClick Click = fAgent.Click(Row->Tag(), Button->Hint());
    switch (Click.Kind) {
    case TPickerClick::EditProfile:
        return EditProfile(Click.Text, Click.Number, Click.ExtList);
    case TPickerClick::PickProfile:
        return ProfileWasPicked(Click.Text, Click.Number, Click.ExtList);
    case TPickerClick::PickFolder:
        return FolderWasPicked(Click.Text, Click.Number, Click.ExtList);
    }
}

bool TPickingController::PickByKey(const QString &Key)
{
    if (fJobs.Busy())
        return false;
    const QWidget *Showing = fWindow.LeftPanelShowing();
    // Only the profile and folder pickers take hotkeys; on any other panel Area is null and the
    // key is not used.
    TFlowPanel *Area = Showing == fPanels.pnlProfileSelector ? fPanels.floProfileSelector
        : Showing == fPanels.pnlFolderSelector                ? fPanels.floFolderSelector
                                                              : nullptr;
    TPickerButton *Button = Area ? Area->FindKeyButton(Key) : nullptr;
    // A disabled button is passed over, so its key goes on to the focused control.
    if (!Button || !Button->isEnabled())
        return false;
    Button->click();
    return true;
}

// ---------------------------------------------------------------- folder stage

void TPickingController::FolderWasPicked(const QString &Text, int ProfNum, const QStringList &ExtList)
{
    TRACK_ROUTINE("FolderWasPicked");
    Q_UNUSED(ProfNum);
    Q_UNUSED(ExtList);
    // A folder picked while any tracked job runs is ignored and the picker stays.
    if (fJobs.Busy())
        return;
    // The folder is used as stored: names may begin or end with blanks.
    // A folder that cannot take files is refused before anything starts.
    const QString Problem = Text.trimmed().isEmpty() ? QString() : TDestinationCheck::Problem(Text);
    if (!Problem.isEmpty())
        TMessageService::Instance().Warn(Problem);
    // Blank text, a found problem or playback that will not stop all return to the file list
    // without starting; StopPlayback is asked only once the folder passed its check.
    if (Text.trimmed().isEmpty() || !Problem.isEmpty() || !fShell.StopPlayback()) {
        emit PanelWanted(fPanels.pnlMasterFolderList);
        return;
    }
    const bool Move = fAgent.MovingOrCopying() == TPickerAgentMoveOrCopySet::mcMove;
    fTransport.Start(NormalizePath(Text), Move, fDB.ProfileStore()->ExtensionStore());
}

void TPickingController::TransportFinished(const TFolderTransport::TOutcome &Outcome)
{
    // The file list returns whatever the outcome.
    emit PanelWanted(fPanels.pnlMasterFolderList);
    TFileListModel &Model = fBrowsing.Model();
    if (Outcome.MovedAny) {
        TWaitCursor Busy;
        // Files that vanished outside the program force a full refresh; otherwise a smart refresh
        // follows the move.
        if (Outcome.RemovedOutside) {
            TMessageService::Instance().Inform(
                QStringLiteral("One or more files were removed from this folder outside of Tidymoor's control. We "
                               "must (necessarily) perform a full refresh of the file list."));
            Model.FullRefresh();
        } else {
            Model.SmartRefresh();
        }
        // The list is read again in the background; the left-over files are
        // checked once it has settled.
        fBrowsing.CheckAgain(fAgent.PickedPaths());
    } else if (Outcome.RemovedOutside) {
        // With nothing moved the list is left alone, and the user only hears that files vanished.
        TMessageService::Instance().Inform(
            QStringLiteral("One or more files were removed from this folder outside of Tidymoor's control. You may "
                           "need to refresh the list."));
    }
}
