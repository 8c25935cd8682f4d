/*
 * Builds the main window and carries out the view changes the wiring asks for. The constructor
 * builds the action bars, the history box, the address bar with its checked count, and a splitter
 * holding the working panels; then come the idle processor, the save throttle and finally
 * FormCreate. The preview side joins the splitter only in PlacePreviewArea, taken from the
 * wiring's preview host. Switching a working panel retires the one that was showing, and resizing
 * or moving the split asks for a settings save through a 500 ms single-shot timer that hands the
 * save to the idle processor.
 */
#include "app/ui/TfmMain.h"

#include "app/TFormCaption.h"
#include "app/TIdleProcessor.h"
#include "app/TMusicBackdropSetting.h"
#include "app/TSplitRules.h"
#include "app/TStateUpdater.h"
#include "app/ui/TAppearance.h"
#include "app/ui/TfmSettings.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TAppState.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "common/TShell.h"
#include "common/TTrace.h"
#include "common/ui/TFlowPanel.h"
#include "common/ui/TNamedWidget.h"
#include "fileops/THistoryLog.h"
#include "fileops/ui/THistoryBox.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TPreviewPanels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <numeric>

using TCommand = TMainCommands::TCommand;

TfmMain::TfmMain(QWidget *Parent)
    : QMainWindow(Parent)
{
    setObjectName(QStringLiteral("fmMain"));
    setMinimumSize(TSplitRules::MinWindowWidth, TSplitRules::MinWindowHeight);
    resize(1100, 760); // until the stored placement is restored
    BuildControlTree();
    fIdle = new TIdleProcessor(*this, this);
    fSaveThrottle.setSingleShot(true);
    fSaveThrottle.setInterval(500);
    // The timer is never restarted while it runs: resizes at 0, 100 and 300 ms give one save
    // request at 500 ms, and a resize at 600 ms starts the next round.
    connect(&fSaveThrottle, &QTimer::timeout, this,
            [this] { fIdle->Request(TIdleProcessor::TRequest::SaveCoreSettings); });
    // FormCreate runs only after the control tree, the idle processor and the throttle all exist.
    FormCreate();
}

TfmMain::~TfmMain() = default;

bool TfmMain::ReadOnlyApp()
{
    // Only a second instance of the application counts as read-only.
    return TAppState::Instance().SecondInstance;
}

// ---------------------------------------------------------------- control tree

void TfmMain::BuildControlTree()
{
    // The actions come first: BindOwnCommands binds to them, and BuildTopArea places their two
    // bars.
    fActions = new TMainActions(this);
    BindOwnCommands();
    auto *Central = NamedWidget("pnlClient");
    auto *Layout = new QVBoxLayout(Central);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(BuildTopArea());
    auto *Main = NamedWidget("pnlMain");
    auto *MainLayout = new QVBoxLayout(Main);
    MainLayout->setContentsMargins(0, 0, 0, 0);
    MainLayout->addWidget(BuildAddressArea());
    // Only the working panels enter the splitter here; the preview panels are added at index 1 in
    // PlacePreviewArea.
    BuildSplit();
    MainLayout->addWidget(fSplitter, 1);
    Layout->addWidget(Main, 1);
    setCentralWidget(Central);
}

QWidget *TfmMain::BuildTopArea()
{
    auto *Top = NamedWidget("pnlTop");
    auto *Actions = NamedWidget("pnlActions");
    auto *ActionsLayout = new QVBoxLayout(Actions);
    ActionsLayout->setContentsMargins(2, 2, 2, 2);
    ActionsLayout->setSpacing(0);
    ActionsLayout->addWidget(fActions->TopBar());
    ActionsLayout->addWidget(fActions->SecondaryBar());
    // 385 by 75 is the least: a larger font must not push a command behind the
    // tool bar's overflow arrow.
    Actions->setFixedWidth(std::max(385, ActionsLayout->sizeHint().width()));
    // For example, bars wanting 420 by 60 give a 420-wide actions panel and a 75-high top area.
    Top->setFixedHeight(std::max(75, ActionsLayout->sizeHint().height()));
    auto *Layout = new QHBoxLayout(Top);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Actions);
    Layout->addWidget(BuildHistoryBox(), 1);
    return Top;
}

QWidget *TfmMain::BuildHistoryBox()
{
    auto *Box = new THistoryBox;
    Box->SetLog(&THistoryLog::Instance());
    fHistory = Box;
    return fHistory;
}

QWidget *TfmMain::BuildAddressArea()
{
    auto *Area = NamedWidget("pnlAddrBarAndCheckCount");
    Area->setFixedHeight(41);
    fAddressBar = NamedWidget<QLineEdit>("edtFullFileName");
    auto *CheckCount = NamedWidget("pnlCheckCount");
    auto *Count = NamedWidget<QSpinBox>("nboxCheckCount");
    Count->setReadOnly(true);
    Count->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The range runs from 0 to the largest int, so any count is shown without being clamped.
    Count->setRange(0, std::numeric_limits<int>::max());
    // Read-only, with no buttons and no focus, the count is shown only and Tab passes over it.
    Count->setFocusPolicy(Qt::NoFocus);
    Count->setAccessibleName(tr("items checked"));
    fAddressBar->setAccessibleName(tr("Folder"));
    auto *CountLayout = new QHBoxLayout(CheckCount);
    CountLayout->setContentsMargins(0, 0, 0, 0);
    CountLayout->addWidget(Count);
    CountLayout->addWidget(new QLabel(tr("items checked")));
    auto *Layout = new QHBoxLayout(Area);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->addWidget(fAddressBar, 1);
    Layout->addWidget(CheckCount);
    return Area;
}

void TfmMain::BuildSplit()
{
    fWorking = new TWorkingPanels;
    fSplitter = NamedWidget<QSplitter>("splBottom", Qt::Horizontal);
    fSplitter->addWidget(fWorking);
}

// The preview area comes with the controllers that fill it.
void TfmMain::PlacePreviewArea()
{
    // fWiring must already exist, since the panels are taken from its preview host.
    fPreviewHost = &fWiring->PreviewHost();
    fPreviews = &fPreviewHost->Panels();
    fSplitter->addWidget(fPreviews);
    fPreviews->setMinimumWidth(TSplitRules::MinPanelWidth);
    fSplitter->setChildrenCollapsible(false);
    // With stretch 0 on the left and 1 on the right, a window resize goes to the preview side, and
    // neither pane can be collapsed.
    fSplitter->setStretchFactor(0, 0);
    fSplitter->setStretchFactor(1, 1);
    fSplitter->setSizes({TSplitRules::InitialLeftWidth, TSplitRules::MinWindowWidth - TSplitRules::InitialLeftWidth});
    // A dragged split is first snapped against the monitor's width, then saved.
    connect(fSplitter, &QSplitter::splitterMoved, this, [this] {
        TRACK_ROUTINE("TfmMain.pnlBottomLeftResize");
        KeepSplitOnMonitor();
        RequestSettingsSave();
    });
}

void TfmMain::BindOwnCommands()
{
    fActions->Bind(TCommand::Exit1, this, &TfmMain::Exit1Click);
    fActions->Bind(TCommand::mniLaunch2nd, this, &TfmMain::mniLaunch2ndClick);
}

// ---------------------------------------------------------------- view states

void TfmMain::SetVisiblePanelForPicking(QWidget *WantedPanel)
{
    TRACK_ROUTINE("TfmMain.SetVisiblePanelForPicking");
    Q_ASSERT(fWorking->Panels().contains(WantedPanel));
    const bool Browsing = WantedPanel == fWorking->pnlMasterFolderList;
    // Only the browsing panel resets the picker agent and clears the busy state; every other panel
    // marks menus and buttons busy, even when the same panel is asked for again.
    if (Browsing)
        ResetPickerAgent();
    ChangeMenuAndButtonStatus(!Browsing);
    QWidget *Previous = fLeftPanelShowing;
    // The preview is cleared only when the panel changes, with the no-handler notice shown.
    if (WantedPanel != Previous)
        ClearThePreview(true);
    WantedPanel->setEnabled(true);
    // Focus in the panel that goes away would otherwise move on along the tab chain,
    // into the history box, which takes that for the user entering it.
    if (Previous && Previous != WantedPanel && Previous->isAncestorOf(QApplication::focusWidget()))
        fWorking->setFocus(Qt::OtherFocusReason);
    fWorking->BringToFront(WantedPanel);
    // On the first call Previous is null and nothing is retired; the focus was already moved out
    // above, before the old panel is disabled and hidden.
    if (Previous && Previous != WantedPanel)
        RetireWorkingPanel(Previous);
    // The first control takes the focus only once startup has finished, only when the panel is
    // visible, and only when the panel changed.
    if (TAppState::Instance().StartupFinished && WantedPanel->isVisible() && WantedPanel != Previous)
        FocusFirstControl(WantedPanel);
    // Recorded last, so Previous above still refers to the panel being left.
    fLeftPanelShowing = WantedPanel;
}

void TfmMain::RetireWorkingPanel(QWidget *Previous)
{
    const QString Caller = QStringLiteral("SetVisiblePanelForPicking");
    // Leaving the editor empties it: no profile is edited any longer, the name and key boxes are
    // cleared, and the extension and folder rows are freed.
    if (Previous == fWorking->pnlEditProfile) {
        fWorking->EditedProfile = -1;
        fWorking->edtProfileName->clear();
        fWorking->cboxKeys->clear();
        RemoveComponents(fWorking->floExtensions, Caller);
        RemoveComponents(fWorking->floFolders, Caller);
    } else if (Previous == fWorking->pnlProfileSelector) {
        RemoveComponents(fWorking->floProfileSelector, Caller);
    } else if (Previous == fWorking->pnlFolderSelector) {
        RemoveComponents(fWorking->floFolderSelector, Caller);
    } else if (Previous == fWorking->pnlMasterFolderList) {
        // Leaving browsing may only widen the left area, to the width the split rules give for its
        // current width.
        WidenLeftArea(TSplitRules::WidthAfterLeavingBrowsing(fWorking->width()));
    }
    Previous->setEnabled(false);
    Previous->hide();
}

void TfmMain::FocusFirstControl(QWidget *Panel)
{
    QWidget *Control = fWorking->FirstControl(Panel);
    // The focus moves only when the control exists, is enabled, accepts focus and is visible, and
    // its parent is enabled; otherwise the focus stays where it was.
    if (Control && Control->isEnabled() && Control->focusPolicy() != Qt::NoFocus && Control->isVisible()
        && Control->parentWidget() && Control->parentWidget()->isEnabled())
        Control->setFocus(Qt::OtherFocusReason);
}

void TfmMain::SetVisiblePanelForPreview(QWidget *WantedPanel)
{
    TRACK_ROUTINE("TfmMain.SetVisiblePanelForPreview");
    Q_ASSERT(fPreviews->Panels().contains(WantedPanel));
    // The panel is recorded before ShowPanel runs, so MediaPreviewShowing and RightPanelShowing
    // already report the new panel while it is being shown.
    fRightPanelShowing = WantedPanel;
    fPreviewHost->ShowPanel(WantedPanel, fWiring->AlbumMode(), RepeatMedia());
}

void TfmMain::UpdateFormCaption(const QString &Status)
{
    TFormCaption Caption;
    Caption.SecondInstance = ReadOnlyApp();
    Caption.StartupFinished = TAppState::Instance().StartupFinished;
    Caption.AlbumMode = fWiring->AlbumMode();
    Caption.Status = Status;
    // The title is composed by TFormCaption from the instance, startup and album flags plus the
    // status text.
    setWindowTitle(Caption.Text());
}

TPreviewPanels &TfmMain::PreviewPanels() const
{
    return fPreviewHost->Panels();
}

void TfmMain::ClearThePreview(bool ShowNoHandler)
{
    fPreviewHost->ClearThePreview(ShowNoHandler);
}

void TfmMain::ChangeMenuAndButtonStatus(bool Busy)
{
    fActions->SetBusy(Busy);
}

void TfmMain::RemoveComponents(QWidget *FlowPanel, const QString &CallerName)
{
    try {
        // Only direct child widgets are taken, so the panel's layout, which is not a widget, stays
        // in place.
        const QList<QWidget *> Buttons = FlowPanel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        // Repainting is paused while the buttons go, and the loop walks them from last to first.
        FlowPanel->setUpdatesEnabled(false);
        for (auto It = Buttons.crbegin(); It != Buttons.crend(); ++It) {
            // Detached now, freed once control is back in the event loop: the button
            // being freed may be the one whose click led here.
            (*It)->hide();
            (*It)->setParent(nullptr);
            (*It)->deleteLater();
        }
        FlowPanel->setUpdatesEnabled(true);
    } catch (const std::exception &Error) {
        FlowPanel->setUpdatesEnabled(true);
        // An exception is logged with the caller's name and not rethrown; repainting has already
        // been turned back on.
        AddToHistoryLog(QStringLiteral(">>>>> Exception in RemoveComponents: ") + QString::fromLocal8Bit(Error.what())
                            + QStringLiteral(" / ") + CallerName,
                        QStringLiteral("DEBUG"), false, false);
    }
}

void TfmMain::ResetFeatures()
{
    TRACK_ROUTINE("ResetFeatures");
    // Re-applies the appearance for the current dark mode preference to this window.
    TAppearance::Apply(DarkModePreference(), this);
}

bool TfmMain::RepeatMedia() const
{
    // Reads the check mark straight from the action, so menu and shortcut stay the only source of
    // truth.
    return fActions->Action(TCommand::mniRepeatMedia)->isChecked();
}

bool TfmMain::MediaPreviewShowing() const
{
    // Only the two VLC panels count as a media preview.
    return fRightPanelShowing == fPreviews->pnlPreviewVLCAudio || fRightPanelShowing == fPreviews->pnlPreviewVLCVideo;
}

// Stops media playback before the window changes what the file list shows; false when it did not stop.
bool TfmMain::StopPlayback()
{
    return fPreviewHost->StopPlaybackAndWait(TShell::StopPlaybackTimeoutMs);
}

bool TfmMain::FileCommandRunning() const
{
    // False before the wiring exists, so Busy can be asked during construction.
    return fWiring && fWiring->FileCommandRunning();
}

// ---------------------------------------------------------------- split sizing

void TfmMain::WidenLeftArea(int Width)
{
    QList<int> Sizes = fSplitter->sizes();
    // With no preview pane yet, or a left pane already at least Width, nothing changes.
    if (Sizes.size() != 2 || Sizes.at(0) >= Width)
        return;
    const int Total = Sizes.at(0) + Sizes.at(1);
    // For example, sizes of 300 and 800 with Width 400 give 400 and 700; with Width 1050 the right
    // side gets the larger of 50 and MinPanelWidth.
    fSplitter->setSizes({Width, std::max(Total - Width, TSplitRules::MinPanelWidth)});
}

void TfmMain::KeepSplitOnMonitor()
{
    const QScreen *Monitor = screen();
    if (!Monitor)
        return;
    const int MonitorWidth = Monitor->geometry().width();
    const QList<int> Sizes = fSplitter->sizes();
    if (Sizes.size() != 2)
        return;
    // Each pane is snapped on its own against the monitor width; sizes are set again only when one
    // of them changed.
    const int Left = TSplitRules::SnappedWidth(Sizes.at(0), MonitorWidth);
    const int Right = TSplitRules::SnappedWidth(Sizes.at(1), MonitorWidth);
    if (Left != Sizes.at(0) || Right != Sizes.at(1))
        fSplitter->setSizes({Left, Right});
}

void TfmMain::RequestSettingsSave()
{
    if (!fSaveThrottle.isActive())
        fSaveThrottle.start();
}

void TfmMain::resizeEvent(QResizeEvent *Event)
{
    TRACK_ROUTINE("TfmMain.FormResize");
    QMainWindow::resizeEvent(Event);
    // Every resize is passed through the throttle, so a drag of the window edge makes one save
    // request every 500 ms at most.
    RequestSettingsSave();
}

void TfmMain::UpdateDPIScale()
{
    TRACK_ROUTINE("TfmMain.FormBeforeMonitorDpiChanged");
    if (const QScreen *Monitor = screen())
        TAppState::Instance().DPIScaleFactor = Monitor->logicalDotsPerInch() / 96.0;
}
