#include "app/ui/TWorkingPanels.h"

#include "app/TSplitRules.h"
#include "app/ui/TNamedWidget.h"

#include "picking/ui/TFlowPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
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
    , pnlEditProfileMain(NamedPanel("pnlEditProfileMain"))
    , edtProfileName(NamedWidget<QLineEdit>("edtProfileName"))
    , cboxKeys(NamedWidget<QComboBox>("cboxKeys"))
    , floExtensions(NamedPanel("floExtensions"))
    , floFolders(NamedPanel("floFolders"))
    , fStack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("pnlBottomLeft"));
    setMinimumWidth(TSplitRules::MinPanelWidth);
    fStack->setContentsMargins(0, 0, 0, 0);
    BuildBrowsing();
    BuildPicker(pnlProfileSelector, lblMoveCopyOnProfilePicker, floProfileSelector,
                tr("Choose a Profile Below (or hit Cancel)"),
                tr("(To choose, click shown key or click name of profile)"));
    auto *FolderHeading = NamedPanel("pnlFolderPickerHeading");
    FolderHeading->layout()->addWidget(lblMoveCopyOnFolderPicker);
    FolderHeading->layout()->addWidget(pnlActiveProfile);
    BuildPicker(pnlFolderPickerMain, FolderHeading, floFolderSelector,
                tr("Choose a Destination Folder Below - or hit Cancel"),
                tr("(To choose, click shown key or click name of folder)"));
    pnlFolderSelector->layout()->addWidget(pnlFolderPickerMain);
    BuildEditor();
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
    Layout->addWidget(Heading);
    Layout->addWidget(Title);
    Layout->addWidget(new QLabel(HowTo));
    // The picker's key buttons are typed, so the button area itself takes the focus.
    Buttons->setFocusPolicy(Qt::StrongFocus);
    auto *Scroller = new QScrollArea;
    Scroller->setObjectName(Panel->objectName().replace(QLatin1String("pnl"), QLatin1String("scr")));
    Scroller->setFrameShape(QFrame::NoFrame);
    Buttons->PlaceIn(Scroller);
    Layout->addWidget(Scroller, 1);
}

void TWorkingPanels::BuildEditor()
{
    for (QWidget *Control : {static_cast<QWidget *>(edtProfileName), static_cast<QWidget *>(cboxKeys),
                             floExtensions, floFolders})
        pnlEditProfileMain->layout()->addWidget(Control);
    pnlEditProfile->layout()->addWidget(pnlEditProfileMain);
}
