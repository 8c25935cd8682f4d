/*
 * Drives the profile editor panel. EditProfile sets the label and name box and stores the profile
 * number in the shared EditedProfile int. ShowProfile then fills the hotkey list and rebuilds the
 * extension and folder rows. Commands connected here run inside TGuardedCall::Run. Those that
 * change the profile call RequestRebuild, which starts the single-shot timEditProfile, so the rows
 * are rebuilt after the clicked control's handler has returned. fBuilding stops a second build
 * from starting inside one already running. The same timer also carries the folder-picker request
 * after Done, chosen by fDeferredCall.
 */
#include "profiles/ui/TProfileEditorPanel.h"

#include "common/TAppState.h"
#include "common/TContractError.h"
#include "common/TGuardedCall.h"
#include "common/TMessageService.h"
#include "common/TTrace.h"
#include "profiles/OneLine.h"
#include "profiles/TProfile.h"
#include "profiles/TProfileStore.h"
#include "profiles/ui/TEditorRows.h"
#include "profiles/ui/TfmAddExtension.h"
#include "profiles/ui/TfmAddFolder.h"
#include "profiles/ui/TfmEditExtDescription.h"
#include "profiles/ui/TfmProfileSelector.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// The timeout can only fire once the event loop runs again, that is, after the current handler
// returns.
constexpr int DeferredCallDelayMs = 10;

const char *const SecondInstanceWarning =
    "Warning: You're running a secondary instance (session) of Tidymoor. Any changes you make here are temporary "
    "and WILL BE DISCARDED when you close this session!";

// True only for an explicit Yes. Cancel is passed as the default button, so any other answer
// declines.
bool Confirmed(const QString &Question, const QString &Title)
{
    return TMessageService::Instance().Ask(Question, TMessageService::Yes | TMessageService::Cancel,
                                           TMessageService::Cancel, TMessageService::Icon::Question, Title)
           == TMessageService::Yes;
}

} // namespace

TProfileEditorPanel::TProfileEditorPanel(const TEditorWidgets &Widgets, TProfileEditor &Editor, TEditorShell &Shell,
                                         QObject *Parent)
    : QObject(Parent)
    , fWidgets(Widgets)
    , fEditor(Editor)
    , fShell(Shell)
{
    timEditProfile.setObjectName(QStringLiteral("timEditProfile"));
    timEditProfile.setSingleShot(true);
    timEditProfile.setInterval(DeferredCallDelayMs);
    // start() on a running single-shot timer restarts it, so several requests before it fires end
    // in one deferred call.
    connect(&timEditProfile, &QTimer::timeout, this, [this] { TGuardedCall::Run([this] { timEditProfileTimer(); }); });
    fWidgets.edtProfileName->setMaxLength(60);
    fWidgets.edtProfileName->setPlaceholderText(tr("Enter a profile name here"));
    connect(fWidgets.edtProfileName, &QLineEdit::editingFinished, this,
            [this] { TGuardedCall::Run([this] { edtProfileNameExit(); }); });
    // Only the user's choice counts: filling the list must not change the profile.
    connect(fWidgets.cboxKeys, qOverload<int>(&QComboBox::activated), this,
            [this](int Index) { TGuardedCall::Run([this, Index] { cboxKeysSelect(Index); }); });
    const QList<std::pair<QPushButton *, void (TProfileEditorPanel::*)()>> Commands = {
        {fWidgets.btnAddExtension, &TProfileEditorPanel::btnAddExtensionClick},
        {fWidgets.btnDone, &TProfileEditorPanel::btnDoneClick},
        {fWidgets.btnDelProfile, &TProfileEditorPanel::btnDelProfileClick},
    };
    // Handler = Handler copies the structured binding into the lambda, because a structured
    // binding cannot be captured by name before C++20.
    for (const auto &[Button, Handler] : Commands)
        connect(Button, &QPushButton::clicked, this, [this, Handler = Handler] { TGuardedCall::Run([this, Handler] { (this->*Handler)(); }); });
    // Adding a folder reuses EditFolder; index -1 means a new folder rather than an existing one.
    connect(fWidgets.btnAddFolder, &QPushButton::clicked, this, [this] { TGuardedCall::Run([this] { EditFolder(-1); }); });
}

// Returns the profile the panel shows. When EditedProfile is negative it throws TContractError,
// with Context naming the caller after a "TfmMain." prefix.
TProfile &TProfileEditorPanel::Shown(const char *Context) const
{
    const QString Where = QStringLiteral("TfmMain.") + QString::fromLatin1(Context);
    if (EditedProfile() < 0)
        throw TContractError(QStringLiteral("(") + Where + QStringLiteral(") fmMain.pnlEditProfileMain.Tag is not set"));
    return fEditor.Profile(EditedProfile(), Where);
}

// ---------------------------------------------------------------- opening and rebuilding

void TProfileEditorPanel::EditProfile(const QString &Text, int ProfNum, const QStringList &ExtList)
{
    TRACK_ROUTINE("EditProfile");
    Q_UNUSED(Text);
    // A call made while rows are being built is dropped. The rollback clears fBuilding on every
    // exit, including an exception.
    if (fBuilding)
        return;
    const QScopedValueRollback<bool> Building(fBuilding, true);
    if (TAppState::Instance().SecondInstance)
        TMessageService::Instance().Warn(QString::fromLatin1(SecondInstanceWarning));
    if (ProfNum < 0) {
        fWidgets.lblEditProfile->setText(tr("Create A New Profile"));
        fWidgets.edtProfileName->clear();
        // A negative ProfNum creates the profile first. Its real number then replaces ProfNum, so
        // the rest of the method treats it like an existing one. Left-out extensions and a failed
        // save are reported, but the editor still opens.
        const TProfileEditor::TNewProfile Created = fEditor.CreateProfile(ExtList);
        ProfNum = Created.ProfNum;
        if (!Created.LeftOut.isEmpty())
            TMessageService::Instance().Inform(
                tr("These extensions cannot be kept in a profile and were left out:\n") + Created.LeftOut.join(QLatin1Char('\n')));
        TMessageService::Instance().WarnIfFailed(Created.Saved);
    } else {
        const TProfile &Existing = fEditor.Profile(ProfNum, QStringLiteral("EditProfile"));
        fWidgets.lblEditProfile->setText(tr("Edit A Profile"));
        fWidgets.edtProfileName->setText(Existing.Name());
    }
    *fWidgets.EditedProfile = ProfNum;
    // By this point EditedProfile already holds the number, so Shown() works for the rows built
    // next and for anything that reacts to ShowWanted.
    emit ShowWanted();
    ShowProfile(ProfNum);
}

void TProfileEditorPanel::ShowProfile(int ProfNum)
{
    TProfile &Edited = fEditor.Profile(ProfNum, QStringLiteral("EditProfile"));
    FillHotkeys(Edited);
    // Rows are built only after Sort, so the slot indices captured in their handlers refer to the
    // sorted order.
    Edited.Sort();
    BuildRows(Edited);
}

void TProfileEditorPanel::FillHotkeys(const TProfile &Shown)
{
    QComboBox *Keys = fWidgets.cboxKeys;
    Keys->clear();
    for (const QChar Key : fEditor.FreeHotkeys(Shown))
        Keys->addItem(QString(Key));
    // findText gives -1 when the assigned key is not among the listed keys, and
    // setCurrentIndex(-1) then leaves the combo with no selection.
    Keys->setCurrentIndex(Keys->findText(QString(Shown.AssignedKey()), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TProfileEditorPanel::BuildRows(const TProfile &Shown)
{
    // The old rows are freed through the shell before new ones are added. Painting stays off for
    // both panels until every row is in place.
    fShell.RemoveRows(fWidgets.floExtensions);
    fShell.RemoveRows(fWidgets.floFolders);
    for (QWidget *Panel : {fWidgets.floExtensions, fWidgets.floFolders})
        Panel->setUpdatesEnabled(false);
    const TEditorRowHandlers ForExtensions = ExtensionHandlers();
    // RawExtCount includes empty slots, and a null entry gets no row. Row names keep the raw slot
    // number, e.g. filled slots 0 and 2 give EXT_0 and EXT_2.
    for (int Slot = 0; Slot < Shown.RawExtCount(); ++Slot) {
        if (const TExtension *Entry = Shown.GetExtension(Slot))
            TEditorRows::AddExtensionRow(fWidgets.floExtensions, Slot, *Entry, ForExtensions);
    }
    const TEditorRowHandlers ForFolders = FolderHandlers();
    for (int Index = 0; Index < Shown.FolderCount(); ++Index) {
        const QString Entry = Shown.GetFolderByIdx(Index);
        // The stored folder entry is split into its key and its path for the row.
        TEditorRows::AddFolderRow(fWidgets.floFolders, Index, TProfile::FolderKeyOf(Entry), TProfile::FolderPathOf(Entry),
                                  ForFolders);
    }
    for (QWidget *Panel : {fWidgets.floExtensions, fWidgets.floFolders})
        Panel->setUpdatesEnabled(true);
}

TEditorRowHandlers TProfileEditorPanel::ExtensionHandlers()
{
    TEditorRowHandlers Handlers;
    Handlers.TypeChosen = [this](int Slot, int Ordinal) { TGuardedCall::Run([=] { ExtTypeChosen(Slot, Ordinal); }); };
    Handlers.EditText = [this](int Slot) { TGuardedCall::Run([=] { EditDescription(Slot); }); };
    Handlers.Remove = [this](int Slot) { TGuardedCall::Run([=] { RemoveExtension(Slot); }); };
    return Handlers;
}

TEditorRowHandlers TProfileEditorPanel::FolderHandlers()
{
    TEditorRowHandlers Handlers;
    Handlers.EditText = [this](int Index) { TGuardedCall::Run([=] { EditFolder(Index); }); };
    Handlers.Remove = [this](int Index) { TGuardedCall::Run([=] { RemoveFolder(Index); }); };
    Handlers.OpenFolder = [this](int Index) { TGuardedCall::Run([=] { OpenFolder(Index); }); };
    return Handlers;
}

// The rows are rebuilt later, never inside the handler of one of their controls:
// the rebuild frees the control whose event is running.
void TProfileEditorPanel::RequestRebuild()
{
    // A positive fDeferredCall means rebuild. The profile number is remembered so the timer can
    // tell whether the same profile is still shown.
    fDeferredCall = 1;
    fDeferredProfNum = EditedProfile();
    timEditProfile.start();
}

void TProfileEditorPanel::timEditProfileTimer()
{
    // A build in progress postpones the call by restarting the timer instead of dropping it.
    if (fBuilding) {
        timEditProfile.start();
        return;
    }
    // A value of zero or less (Done sets -1) asks for the folder picker of the saved profile. A
    // positive value rebuilds, but only if the same profile is still being edited.
    if (fDeferredCall <= 0)
        emit FolderPickerWanted(fDeferredProfNum);
    else if (EditedProfile() == fDeferredProfNum) // not when the editor was left meanwhile
        Rebuild();
}

void TProfileEditorPanel::Rebuild()
{
    // Only the rows and keys are rebuilt: the name box keeps what the user typed,
    // whether or not it was taken yet (Done takes it at the latest).
    const QScopedValueRollback<bool> Building(fBuilding, true);
    ShowProfile(fDeferredProfNum);
}

// ---------------------------------------------------------------- menu command

void TProfileEditorPanel::mniEditProfileClick()
{
    // The store is sorted first so the chooser lists profiles in that order. Empty slots and
    // profiles marked ctDelete are left out.
    TfmProfileSelector Chooser(fWidgets.pnlEditProfile->window());
    TProfileStore &Store = fEditor.Store();
    Store.Sort();
    for (int Slot = 0; Slot < Store.RawCount(); ++Slot) {
        const TProfile *Profile = Store.GetProfile(Slot);
        if (Profile && Profile->ChangeType() != ctDelete)
            Chooser.AddProfile(Profile->Name(), Profile->ProfNum());
    }
    if (Chooser.Run() == QDialog::Accepted)
        EditProfile(QString(), Chooser.ChosenProfNum(), {});
}

// ---------------------------------------------------------------- name and hotkey

bool TProfileEditorPanel::edtProfileNameExit()
{
    TRACK_ROUTINE("TfmMain.edtProfileNameExit");
    // Leaving the box after the editor closed has nothing left to take.
    if (EditedProfile() < 0 || fWidgets.edtProfileName->text().trimmed().isEmpty())
        return true;
    // Rename returns a refusal text; an empty text means the new name was taken.
    const QString Refusal = fEditor.Rename(Shown("edtProfileNameExit"), fWidgets.edtProfileName->text());
    if (!Refusal.isEmpty())
        TMessageService::Instance().Inform(Refusal);
    // The result lets btnDoneClick stay on the panel when the typed name is refused.
    return Refusal.isEmpty();
}

void TProfileEditorPanel::cboxKeysSelect(int Index)
{
    // Index -1 (no selection) changes nothing. Each item holds one key character, which becomes
    // the profile's assigned key.
    if (Index >= 0)
        Shown("cboxKeysSelect").SetAssignedKey(fWidgets.cboxKeys->itemText(Index).at(0));
}

// ---------------------------------------------------------------- extensions

void TProfileEditorPanel::btnAddExtensionClick()
{
    TProfile &Edited = Shown("pnlAddFolderAddExtClick");
    TfmAddExtension Dialog(fEditor, fWidgets.pnlEditProfile->window());
    // The dialog starts from the editor's catalog for this profile, and its resulting items are
    // applied back through ApplyChecks.
    Dialog.SetItems(fEditor.CatalogFor(Edited));
    if (Dialog.Run() != QDialog::Accepted)
        return;
    fEditor.ApplyChecks(Edited, Dialog.Items());
    RequestRebuild();
}

void TProfileEditorPanel::ExtTypeChosen(int Slot, int Ordinal)
{
    // Slot is the one captured when the row was built; a null entry there breaks that contract and
    // throws.
    TExtension *Entry = Shown("pnlExtensionsClick").GetExtension(Slot);
    if (!Entry)
        throw TContractError(QStringLiteral("(TfmMain.pnlExtensionsClick) Cannot find inferred extension"));
    // Ordinal is the combo index, which is the TExtType value because the combo lists
    // TExtTypeNames::All() in order.
    Entry->SetExtType(TExtType(Ordinal));
    RequestRebuild();
}

void TProfileEditorPanel::EditDescription(int Slot)
{
    TExtension *Entry = Shown("pnlExtensionsClick").GetExtension(Slot);
    if (!Entry)
        throw TContractError(QStringLiteral("(TfmMain.pnlExtensionsClick) Cannot find inferred extension"));
    TfmEditExtDescription Dialog(fWidgets.pnlEditProfile->window());
    Dialog.SetDescription(Entry->Description());
    if (Dialog.Run() != QDialog::Accepted)
        return;
    // The edited text passes through OneLine before it is stored.
    Entry->SetDescription(OneLine(Dialog.Description()));
    RequestRebuild();
}

void TProfileEditorPanel::RemoveExtension(int Slot)
{
    TProfile &Edited = Shown("pnlExtensionsClick");
    // Nothing is removed unless the user answers Yes.
    if (!Confirmed(tr("Are you sure you want to remove this extension from the profile?"),
                   tr("Tidymoor - Remove Extension")))
        return;
    fEditor.RemoveExtension(Edited, Slot);
    // The store is re-sorted after the removal, before the deferred rebuild builds the rows again.
    fEditor.Store().Sort();
    RequestRebuild();
}

// ---------------------------------------------------------------- folders

void TProfileEditorPanel::EditFolder(int FolderIndex)
{
    TProfile &Edited = Shown("pnlAddFolderAddExtClick");
    // An empty key set means no folder key is left for this entry, so no dialog opens.
    const QString Keys = fEditor.FreeFolderKeys(Edited, FolderIndex);
    if (Keys.isEmpty()) {
        TMessageService::Instance().Inform(tr("This profile already has 62 assigned folders (the limit). You may need "
                                              "to use a different profile, or create a new one"));
        return;
    }
    const QString Entry = Edited.GetFolderByIdx(FolderIndex);
    TfmAddFolder Dialog(fWidgets.pnlEditProfile->window());
    Dialog.SetKeys(Keys);
    Dialog.SetRecentFolders(fShell.RecentFolders());
    // Editing preselects the entry's own key and keeps its folder. Adding starts from the folder
    // last chosen in this panel, if there is one.
    if (FolderIndex >= 0) {
        Dialog.KeyUsed = TProfile::FolderKeyOf(Entry);
        Dialog.KeepFolder(TProfile::FolderPathOf(Entry));
    } else if (!fLastChosenFolder.isEmpty()) {
        Dialog.SelectFolder(fLastChosenFolder);
    }
    if (Dialog.Run() != QDialog::Accepted)
        return;
    // Remembered so the next added folder starts from it.
    fLastChosenFolder = Dialog.SelectedFolder();
    QString Message;
    // ApplyFolder may fill Message whether or not it changed the profile; only a change leads to a
    // rebuild.
    const bool Changed = fEditor.ApplyFolder(Edited, FolderIndex, Dialog.KeyUsed, fLastChosenFolder, Message);
    if (!Message.isEmpty())
        TMessageService::Instance().Inform(Message);
    if (Changed)
        RequestRebuild();
}

void TProfileEditorPanel::RemoveFolder(int FolderIndex)
{
    TProfile &Edited = Shown("pnlFoldersClick");
    if (!Confirmed(tr("Are you sure you want to remove this folder from the profile?"),
                   tr("Tidymoor - Delete Folder")))
        return;
    // The folder is removed by its key, read from the entry at FolderIndex.
    Edited.RemoveFolder(TProfile::FolderKeyOf(Edited.GetFolderByIdx(FolderIndex)));
    RequestRebuild();
}

void TProfileEditorPanel::OpenFolder(int FolderIndex)
{
    const QString Path = TProfile::FolderPathOf(Shown("pnlFoldersClick").GetFolderByIdx(FolderIndex));
    // A missing folder is created only if the user agrees. mkpath also creates any missing parent
    // folders.
    if (!QFileInfo(Path).isDir()) {
        if (TMessageService::Instance().Ask(tr("That directory no longer exists. Would you like to create it?"),
                                            TMessageService::Yes | TMessageService::No, TMessageService::No)
            != TMessageService::Yes)
            return;
        if (!QDir().mkpath(Path)) {
            TMessageService::Instance().Warn(tr("Sorry, we had a problem creating that path."));
            return;
        }
    }
    // The shell returns an empty text when the file manager started.
    const QString Error = fShell.OpenFolder(Path);
    if (!Error.isEmpty())
        TMessageService::Instance().Warn(tr("Failed trying to launch the file manager. Reported error: ") + Error);
}

// ---------------------------------------------------------------- leaving

void TProfileEditorPanel::btnDoneClick()
{
    TProfile &Edited = Shown("btnDoneClick");
    // Done by its shortcut leaves the focus in the name box: take what is typed
    // first, and stay when that name is refused.
    if (!edtProfileNameExit())
        return;
    // Whether files are being picked decides both which problems count and where the panel goes
    // after saving.
    const bool Moving = fShell.MovingOrCopying();
    const QStringList Problems = fEditor.Problems(Edited, Moving);
    // Problems are shown in the description dialog used as a report, and the panel stays open.
    if (!Problems.isEmpty()) {
        TfmEditExtDescription Report(fWidgets.pnlEditProfile->window());
        Report.ShowAsReport(Problems);
        Report.Run();
        return;
    }
    // A failed save leaves the editor open on the profile.
    const TResult Written = fEditor.Save();
    if (!Written.Ok()) {
        TMessageService::Instance().Warn(Written.ErrorString());
        return;
    }
    // The number is kept before EditedProfile is reset to -1, so the deferred folder picker still
    // knows the profile.
    const int Saved = Edited.ProfNum();
    *fWidgets.EditedProfile = -1;
    // Without a pick in progress the panel goes back to the file list. Otherwise the timer later
    // emits FolderPickerWanted, because fDeferredCall is -1.
    if (!Moving) {
        emit BrowsingWanted();
        return;
    }
    fDeferredCall = -1;
    fDeferredProfNum = Saved;
    timEditProfile.start();
}

void TProfileEditorPanel::btnDelProfileClick()
{
    TProfile &Edited = Shown("btnDelProfileClick");
    if (!Confirmed(tr("Are you sure you want to delete this profile?"), tr("Tidymoor - Delete Profile")))
        return;
    *fWidgets.EditedProfile = -1;
    // EditedProfile is cleared before the delete, so nothing looks up the deleted profile
    // afterwards. The save result is reported after the panel has gone back to browsing.
    const TResult Saved = fEditor.Delete(Edited);
    emit BrowsingWanted();
    TMessageService::Instance().WarnIfFailed(Saved);
}

void TProfileEditorPanel::btnCancelClick()
{
    TProfile *Edited = fEditor.FindProfile(EditedProfile());
    // With no profile found, or with no changes, Cancel just leaves without asking.
    if (!Edited || !Edited->Changed()) {
        emit BrowsingWanted();
        return;
    }
    if (!Confirmed(tr("Are you sure you want to cancel the changes you've made to this profile?  (Changes you've "
                      "made to existing extensions cannot be rolled back, but you can always change them again...)"),
                   tr("Tidymoor - Cancel New Profile or Changes to Existing Profile")))
        return;
    // Saved is declared outside the guarded block so its result can be reported after the block,
    // whatever happened inside it.
    TResult Saved;
    TGuardedCall::Run([&] {
        const TProfileEditor::TCancelled Cancelled = fEditor.Cancel(*Edited);
        Saved = Cancelled.Saved;
        // When Cancel reports the profile gone, the panel leaves. Otherwise EditProfile reopens it
        // so its reloaded state is shown.
        if (Cancelled.Gone) {
            *fWidgets.EditedProfile = -1;
            emit BrowsingWanted();
        } else {
            EditProfile(QString(), Edited->ProfNum(), {});
        }
    });
    TMessageService::Instance().WarnIfFailed(Saved);
}

bool TProfileEditorPanel::HasUnsavedChanges() const
{
    // The number passed may be -1 when no profile is shown.
    return fEditor.HasUnsavedChanges(EditedProfile());
}
