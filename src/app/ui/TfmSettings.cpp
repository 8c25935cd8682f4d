/*
 * Shows a fixed-size modal preferences dialog with three tabs of check boxes and an album-mode
 * radio group, and carries its state to and from the program's current preferences. Each show
 * started by the program clears two change flags and loads the controls from the current
 * preferences. User clicks on any control pass through cbUseRecycleClick, which raises the save
 * flag and, for controls tagged 1, the redraw flag. Execute runs the dialog, writes the controls
 * back into the current preferences, and saves the settings only when the save flag was raised;
 * the main window reads both flags afterwards.
 */
#include "app/ui/TfmSettings.h"

#include "app/TStateUpdater.h"
#include "common/TAppState.h"
#include "common/TMessageService.h"
#include "common/ui/ExecModal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Controls whose change alters how the current item is previewed.
const char *const TagProperty = "Tag";

QVBoxLayout *PageLayout(QWidget *Page)
{
    auto *Layout = new QVBoxLayout(Page);
    Layout->setAlignment(Qt::AlignTop);
    return Layout;
}

QLabel *Note(const QString &Text)
{
    auto *Label = new QLabel(Text);
    Label->setContentsMargins(20, 0, 0, 6); // under the check box it belongs to
    return Label;
}

} // namespace

// CustomizeWindowHint with only the title hint leaves the title bar without its system buttons.
// The controls start from default preferences until FormShow loads the current ones.
TfmSettings::TfmSettings(TStateUpdater &StateUpdater, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , fStateUpdater(StateUpdater)
{
    setObjectName(QStringLiteral("fmSettings"));
    setWindowTitle(QStringLiteral("Tidymoor - Preferences"));
    setModal(true);

    pgcSettings = new QTabWidget(this);
    pgcSettings->setObjectName(QStringLiteral("pgcSettings"));
    pgcSettings->addTab(BuildGeneralTab(), QStringLiteral("General Behavior"));
    pgcSettings->addTab(BuildPreviewTab(), QStringLiteral("Preview Behavior"));
    pgcSettings->addTab(BuildFeaturesTab(), QStringLiteral("Additional Features"));

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(btnOk);

    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(pgcSettings);
    Layout->addLayout(Buttons);
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    LoadFrom(TPreferences());
}

// The current preferences are replaced by the controls' state after every run, but the settings
// file is written only when a control was clicked after start-up; a save failure reaches the user
// as a warning.
void TfmSettings::Execute()
{
    ExecModal(*this);

    TPreferences::Current() = Preferences();
    if (!fUpdateININeeded)
        return;
    TMessageService::Instance().WarnIfFailed(fStateUpdater.HardenedUpdateCoreSettings());
}

// The copy is kept so Preferences() can return the fields the dialog has no control for.
// setChecked does not emit clicked, so loading never raises the change flags.
void TfmSettings::LoadFrom(const TPreferences &Preferences)
{
    fLoaded = Preferences;
    cbUseRecycle->setChecked(Preferences.UseRecycle);
    cbConfirmDelete->setChecked(Preferences.ConfirmDelete);
    cbMaintainLog->setChecked(Preferences.MaintainLog);
    cbConsiderFinalDirOnly->setChecked(Preferences.ConsiderFinalDirOnly);
    cbTrapMediaKeys->setChecked(Preferences.TrapMediaKeys);
    cbTreatAsText->setChecked(Preferences.TreatAsText);
    cbLoadDefTextHandlerOnDBLClick->setChecked(Preferences.LoadDefTextHandlerOnDBLClick);
    cbDisplaySVGCode->setChecked(Preferences.DisplaySVGCode);
    fAlbumModeButtons->button(Preferences.AlbumMode)->setChecked(true);
    cbDarkMode->setChecked(Preferences.DarkMode);
}

TPreferences TfmSettings::Preferences() const
{
    TPreferences Result = fLoaded; // keeps what the dialog does not show
    Result.UseRecycle = cbUseRecycle->isChecked();
    Result.ConfirmDelete = cbConfirmDelete->isChecked();
    Result.MaintainLog = cbMaintainLog->isChecked();
    Result.ConsiderFinalDirOnly = cbConsiderFinalDirOnly->isChecked();
    Result.TrapMediaKeys = cbTrapMediaKeys->isChecked();
    Result.TreatAsText = cbTreatAsText->isChecked();
    Result.LoadDefTextHandlerOnDBLClick = cbLoadDefTextHandlerOnDBLClick->isChecked();
    Result.DisplaySVGCode = cbDisplaySVGCode->isChecked();
    Result.AlbumMode = TAlbumMode(fAlbumModeButtons->checkedId());
    Result.DarkMode = cbDarkMode->isChecked();
    return Result;
}

// Escape and window-close both end the dialog as accepted, so Execute's copy-back and save run the
// same way whatever closes it.
void TfmSettings::reject()
{
    accept(); // there is nothing to cancel
}

void TfmSettings::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Spontaneous shows come from the window system, such as a restore after minimizing; reloading
    // only on the program's own show keeps the user's edits and change flags.
    if (!Event->spontaneous())
        FormShow();
}

QWidget *TfmSettings::BuildGeneralTab()
{
    auto *Page = new QWidget;
    QVBoxLayout *Layout = PageLayout(Page);
    // Every General box is tagged 0: clicking one asks for a save but never for a redraw.
    Layout->addWidget(cbUseRecycle = AddCheckBox("cbUseRecycle", QStringLiteral("Use Recycle Bin for deletions"), 0));
    Layout->addWidget(cbConfirmDelete = AddCheckBox(
                          "cbConfirmDelete", QStringLiteral("Confirm deletions (when the Recycle Bin isn't used)"), 0));
    Layout->addWidget(cbMaintainLog = AddCheckBox("cbMaintainLog", QStringLiteral("Maintain a log of file operations"), 0));
    Layout->addWidget(Note(QStringLiteral("Only the last 500 lines are kept")));
    Layout->addWidget(cbConsiderFinalDirOnly = AddCheckBox(
                          "cbConsiderFinalDirOnly",
                          QStringLiteral("Consider only deepest folder name when sorting folders (i.e., ignore "
                                         "drive letters, etc)"),
                          0));
    Layout->addWidget(cbTrapMediaKeys = AddCheckBox(
                          "cbTrapMediaKeys",
                          QStringLiteral("Trap media keyboard keys (Pause/Play, Previous Track, Next Track)"), 0));

    btnReset = new QPushButton(QStringLiteral("&Reset"));
    btnReset->setObjectName(QStringLiteral("btnReset"));
    // Not an auto-default, so Enter still reaches the default Ok button rather than resetting the
    // warnings.
    btnReset->setAutoDefault(false);
    connect(btnReset, &QPushButton::clicked, this, &TfmSettings::btnResetClick);
    auto *Reset = new QHBoxLayout;
    Reset->addWidget(new QLabel(QStringLiteral("Reset all warning messages")));
    Reset->addWidget(btnReset);
    Reset->addStretch();
    Layout->addSpacing(12);
    Layout->addLayout(Reset);
    return Page;
}

QWidget *TfmSettings::BuildPreviewTab()
{
    auto *Page = new QWidget;
    QVBoxLayout *Layout = PageLayout(Page);
    // Unknown types as text and SVG display are tagged 1 and ask for a redraw of the current item;
    // the double-click editor choice is tagged 0.
    Layout->addWidget(cbTreatAsText = AddCheckBox("cbTreatAsText", QStringLiteral("Treat unknown file types as text"), 1));
    Layout->addWidget(cbLoadDefTextHandlerOnDBLClick = AddCheckBox(
                          "cbLoadDefTextHandlerOnDBLClick",
                          QStringLiteral("Use default text editor to open known text files (when double-clicked) "
                                         "instead of the app registered for that file type (e.g., Excel for "
                                         "'spreadsheet.csv')"),
                          0));
    Layout->addWidget(cbDisplaySVGCode = AddCheckBox(
                          "cbDisplaySVGCode", QStringLiteral("Display SVG code instead of rendering it"), 1));
    BuildAlbumModeGroup();
    Layout->addWidget(rgAlbumMode);
    return Page;
}

QWidget *TfmSettings::BuildFeaturesTab()
{
    auto *Page = new QWidget;
    QVBoxLayout *Layout = PageLayout(Page);
    Layout->addWidget(cbDarkMode = AddCheckBox("cbDarkMode", QStringLiteral("&Dark Mode"), 1));
    return Page;
}

// The tag travels as a dynamic property that cbUseRecycleClick reads back. Every box reports its
// clicks through that one handler, with itself as the sender.
QCheckBox *TfmSettings::AddCheckBox(const char *Name, const QString &Caption, int Tag)
{
    auto *Box = new QCheckBox(Caption);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setProperty(TagProperty, Tag);
    // clicked, not toggled: loading the preferences must not count as a change.
    connect(Box, &QCheckBox::clicked, this, [this, Box] { cbUseRecycleClick(Box); });
    return Box;
}

void TfmSettings::BuildAlbumModeGroup()
{
    rgAlbumMode = new QGroupBox(
        QStringLiteral("Album Mode (auto-plays all files in a folder after you select one)"));
    rgAlbumMode->setObjectName(QStringLiteral("rgAlbumMode"));
    // The group itself carries tag 0, so an album mode change is saved without a redraw.
    rgAlbumMode->setProperty(TagProperty, 0);
    fAlbumModeButtons = new QButtonGroup(rgAlbumMode);
    auto *Row = new QHBoxLayout(rgAlbumMode);
    const QStringList Items = {QStringLiteral("Audio"), QStringLiteral("Video"), QStringLiteral("Both"),
                               QStringLiteral("None")};
    // Items.at(Mode) indexes the labels by enum value, so their order must follow the enum from
    // amAudio to amNone. Each button's id is that same value, which LoadFrom and Preferences rely
    // on.
    for (int Mode = amAudio; Mode <= amNone; ++Mode) {
        auto *Button = new QRadioButton(Items.at(Mode));
        fAlbumModeButtons->addButton(Button, Mode);
        Row->addWidget(Button);
    }
    // idClicked fires only on user clicks, not on the setChecked in LoadFrom.
    connect(fAlbumModeButtons, &QButtonGroup::idClicked, this, &TfmSettings::rgAlbumModeClick);
}

// Both flags start clear on each show, so Execute sees only the clicks of this run.
void TfmSettings::FormShow()
{
    fUpdateININeeded = false;
    fRedrawOfCurrentItemNeeded = false;
    LoadFrom(TPreferences::Current());
}

// Clicks before start-up finished, and senders that are neither a check box nor the album group,
// change nothing. Any other click raises the save flag, and tag 1 also raises the redraw flag. A
// caution follows only when a box was just unchecked. For example, unchecking cbMaintainLog after
// start-up sets the save flag, leaves redraw clear because its tag is 0, and shows the log
// caution.
void TfmSettings::cbUseRecycleClick(QObject *Sender)
{
    auto *Box = qobject_cast<QCheckBox *>(Sender);
    if (!TAppState::Instance().StartupFinished || (!Box && Sender != rgAlbumMode))
        return;
    fUpdateININeeded = true;
    if (Sender->property(TagProperty).toInt() == 1)
        fRedrawOfCurrentItemNeeded = true;
    if (!Box || Box->isChecked())
        return;
    if (Box == cbMaintainLog)
        TMessageService::Instance().Inform(
            QStringLiteral("Caution: Turning off this option will make it much more difficult for us to "
                           "report the meaning of errors that occur during file transport operations..."));
    else if (Box == cbUseRecycle)
        TMessageService::Instance().Inform(QStringLiteral(
            "Note that you will not be able to undo file/folder deletions if you disable this option"));
}

// Passes the group box as the sender, so its tag decides the flags and the check-box cautions are
// skipped.
void TfmSettings::rgAlbumModeClick()
{
    cbUseRecycleClick(rgAlbumMode);
}

// Resetting the warnings goes straight to the state updater and does not raise the save flag.
void TfmSettings::btnResetClick()
{
    fStateUpdater.ResetWarnings();
    TMessageService::Instance().Inform(QStringLiteral("Warning messages have been reset"));
}
