/*
 * Builds the main window's left area. The initializer list creates every named child, the body
 * assembles the browsing panel, the two pickers and the profile editor, and then it adds the four
 * panels from Panels() to a stacked layout, so only one shows at a time. BringToFront switches
 * between them, FirstControl picks where the focus goes, and PickerPanels hands the picking code
 * the pointers it drives. fStack is created with this as its parent widget, which makes it this
 * widget's layout.
 */
#include "app/ui/TWorkingPanels.h"

#include "app/TSplitRules.h"
#include "common/ui/TFlowPanel.h"
#include "common/ui/TNamedWidget.h"
#include "profiles/ui/TKeyComboBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>

TWorkingPanels::TWorkingPanels(QWidget *Parent)
    : QWidget(Parent)
    , pnlMasterFolderList(NamedPanel("pnlMasterFolderList"))
    , pnlNewButSlowFiles(NamedPanel("pnlNewButSlowFiles"))
    , pnlFileInfo(NamedPanel("pnlFileInfo"))
    , pnlProfileSelector(NamedPanel("pnlProfileSelector"))
    , lblMoveCopyOnProfilePicker(NamedWidget<QLabel>("lblMoveCopyOnProfilePicker"))
    , floProfileSelector(NamedWidget<TFlowPanel>("floProfileSelector"))
    , pnlFolderSelector(NamedPanel("pnlFolderSelector"))
    , lblMoveCopyOnFolderPicker(NamedWidget<QLabel>("lblMoveCopyOnFolderPicker"))
    , pnlActiveProfile(NamedWidget<QLabel>("pnlActiveProfile"))
    , pnlFolderPickerMain(NamedPanel("pnlFolderPickerMain"))
    , floFolderSelector(NamedWidget<TFlowPanel>("floFolderSelector"))
    , pnlEditProfile(NamedPanel("pnlEditProfile"))
    , lblEditProfile(NamedWidget<QLabel>("lblEditProfile"))
    , pnlEditProfileMain(NamedPanel("pnlEditProfileMain"))
    , edtProfileName(NamedWidget<QLineEdit>("edtProfileName"))
    , cboxKeys(NamedWidget<TKeyComboBox>("cboxKeys"))
    , btnAddExtension(NamedWidget<QPushButton>("btnAddExtension", tr("&Add Extension")))
    // Alt+F and Alt+E open the File and Edit menus, so these use other letters.
    , btnAddFolder(NamedWidget<QPushButton>("btnAddFolder", tr("Add F&older")))
    , btnDone(NamedWidget<QPushButton>("btnDone", tr("&Done")))
    , btnDelProfile(NamedWidget<QPushButton>("btnDelProfile", tr("De&lete")))
    , floExtensions(NamedPanel("floExtensions"))
    , floFolders(NamedPanel("floFolders"))
    , fStack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("pnlBottomLeft"));
    // The area never shrinks below the split rules' minimum panel width.
    setMinimumWidth(TSplitRules::MinPanelWidth);
    fStack->setContentsMargins(0, 0, 0, 0);
    BuildBrowsing();
    BuildPicker(pnlProfileSelector, lblMoveCopyOnProfilePicker, floProfileSelector,
                tr("Choose a Profile Below (or hit Cancel)"),
                tr("(To choose, click shown key or click name of profile)"));
    // The two heading labels sit in one panel, so the bold font BuildPicker sets on the heading
    // reaches both labels through Qt font propagation.
    auto *FolderHeading = NamedPanel("pnlFolderPickerHeading");
    FolderHeading->layout()->addWidget(lblMoveCopyOnFolderPicker);
    FolderHeading->layout()->addWidget(pnlActiveProfile);
    BuildPicker(pnlFolderPickerMain, FolderHeading, floFolderSelector,
                tr("Choose a Destination Folder Below - or hit Cancel"),
                tr("(To choose, click shown key or click name of folder)"));
    // The folder picker is built inside pnlFolderPickerMain, which is then nested in
    // pnlFolderSelector; the profile picker is built directly in its own panel.
    pnlFolderSelector->layout()->addWidget(pnlFolderPickerMain);
    BuildEditor();
    // The order of Panels() is the stacking order; the first panel added, the browsing panel, is
    // the one that shows at first.
    for (QWidget *Panel : Panels())
        fStack->addWidget(Panel);
}

QList<QWidget *> TWorkingPanels::Panels() const
{
    return {pnlMasterFolderList, pnlProfileSelector, pnlFolderSelector, pnlEditProfile};
}

QWidget *TWorkingPanels::FirstControl(QWidget *Panel) const
{
    if (Panel == pnlEditProfile)
        return edtProfileName;
    if (Panel == pnlProfileSelector)
        return floProfileSelector;
    if (Panel == pnlFolderSelector)
        return floFolderSelector;
    // Any other panel, browsing included, falls through to the file list, found by object name; if
    // no child has that name, this returns null.
    return pnlMasterFolderList->findChild<QWidget *>(QStringLiteral("jamFiles"));
}

void TWorkingPanels::BringToFront(QWidget *Panel)
{
    fStack->setCurrentWidget(Panel);
}

void TWorkingPanels::BuildBrowsing()
{
    pnlMasterFolderList->layout()->addWidget(pnlNewButSlowFiles);
    pnlMasterFolderList->layout()->addWidget(pnlFileInfo);
    // Stretch at index 0 gives all extra height to the drive box and file list, while the file
    // info keeps its natural size. This relies on NamedPanel giving a vertical layout.
    static_cast<QVBoxLayout *>(pnlMasterFolderList->layout())->setStretch(0, 1);
}

void TWorkingPanels::BuildPicker(QWidget *Panel, QWidget *Heading, TFlowPanel *Buttons, const QString &Choose,
                                 const QString &HowTo)
{
    auto *Layout = static_cast<QVBoxLayout *>(Panel->layout());
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->setSpacing(2);
    auto *Title = new QLabel(Choose);
    QFont Bold = Title->font();
    Bold.setBold(true);
    Title->setFont(Bold);
    Heading->setFont(Bold);
    // Top to bottom: the heading, the bold title, the how-to line, and then the scrolling button
    // area, which takes all the remaining height.
    Layout->addWidget(Heading);
    Layout->addWidget(Title);
    Layout->addWidget(new QLabel(HowTo));
    // The picker's key buttons are typed, so the button area itself takes the focus.
    Buttons->setFocusPolicy(Qt::StrongFocus);
    auto *Scroller = new QScrollArea;
    // objectName() returns a copy, so replace renames only the scroller: pnlProfileSelector gives
    // scrProfileSelector, pnlFolderPickerMain gives scrFolderPickerMain.
    Scroller->setObjectName(Panel->objectName().replace(QLatin1String("pnl"), QLatin1String("scr")));
    Scroller->setFrameShape(QFrame::NoFrame);
    Buttons->PlaceIn(Scroller);
    Layout->addWidget(Scroller, 1);
}

void TWorkingPanels::BuildEditor()
{
    QFont Bold = lblEditProfile->font();
    Bold.setBold(true);
    lblEditProfile->setFont(Bold);
    lblEditProfile->setAlignment(Qt::AlignCenter);
    auto *Main = static_cast<QVBoxLayout *>(pnlEditProfileMain->layout());
    Main->addWidget(BuildEditorCommands());
    QWidget *Extensions = ScrolledRows("pnlExtensions", "scrExtensions", floExtensions);
    // The extension rows are held to 154 pixels, while the folder rows below take all the
    // remaining height through stretch 1.
    Extensions->setFixedHeight(154);
    Main->addWidget(Extensions);
    Main->addWidget(ScrolledRows("pnlFolders", "scrFolders", floFolders), 1);
    pnlEditProfile->layout()->addWidget(lblEditProfile);
    pnlEditProfile->layout()->addWidget(pnlEditProfileMain);
}

QWidget *TWorkingPanels::BuildEditorCommands()
{
    auto *Commands = NamedWidget("pnlAddFolderAddExt");
    // 63 pixels holds the profile name line above the row with the key box and the buttons.
    Commands->setFixedHeight(63);
    QFont Bold = edtProfileName->font();
    Bold.setBold(true);
    edtProfileName->setFont(Bold);
    edtProfileName->setAlignment(Qt::AlignCenter);
    cboxKeys->setFixedWidth(45);
    edtProfileName->setAccessibleName(tr("Profile name"));
    cboxKeys->setAccessibleName(tr("Hotkey of the profile"));
    btnDone->setToolTip(tr("Caution: \"Cancel\" will not undo changes if you click this button"));
    auto *Buttons = new QHBoxLayout;
    Buttons->addWidget(cboxKeys);
    for (QPushButton *Button : {btnAddExtension, btnAddFolder, btnDone, btnDelProfile}) {
        // With auto-default off, none of these buttons becomes the one that Return presses.
        Button->setAutoDefault(false);
        Buttons->addWidget(Button);
    }
    auto *Layout = new QVBoxLayout(Commands);
    Layout->setContentsMargins(2, 2, 2, 2);
    Layout->addWidget(edtProfileName);
    Layout->addLayout(Buttons);
    return Commands;
}

// The rows scroll vertically inside a panel of their own, top-aligned.
QWidget *TWorkingPanels::ScrolledRows(const char *PanelName, const char *ScrollerName, QWidget *Rows)
{
    // Top alignment packs the rows at the top instead of spreading them down the scroller. The
    // resizable widget follows the scroller's width, and without a horizontal bar the rows never
    // scroll sideways.
    Rows->layout()->setAlignment(Qt::AlignTop);
    Rows->layout()->setContentsMargins(3, 3, 3, 3);
    Rows->layout()->setSpacing(2);
    auto *Scroller = NamedWidget<QScrollArea>(ScrollerName);
    Scroller->setWidgetResizable(true);
    Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroller->setWidget(Rows);
    auto *Panel = NamedPanel(PanelName);
    Panel->layout()->addWidget(Scroller);
    return Panel;
}

TPickerPanels TWorkingPanels::PickerPanels() const
{
    // Only the browsing panel, the editor panel and the two pickers' widgets are handed over; the
    // editor's own controls are not part of it.
    TPickerPanels Result;
    Result.pnlMasterFolderList = pnlMasterFolderList;
    Result.pnlEditProfile = pnlEditProfile;
    Result.pnlProfileSelector = pnlProfileSelector;
    Result.lblMoveCopyOnProfilePicker = lblMoveCopyOnProfilePicker;
    Result.floProfileSelector = floProfileSelector;
    Result.pnlFolderSelector = pnlFolderSelector;
    Result.lblMoveCopyOnFolderPicker = lblMoveCopyOnFolderPicker;
    Result.pnlActiveProfile = pnlActiveProfile;
    Result.floFolderSelector = floFolderSelector;
    return Result;
}
