#include "app/ui/TWorkingPanels.h"

#include "app/TSplitRules.h"
#include "app/ui/TNamedWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedLayout>

TWorkingPanels::TWorkingPanels(QWidget *Parent)
    : QWidget(Parent)
    , pnlMasterFolderList(NamedPanel("pnlMasterFolderList"))
    , pnlNewButSlowFiles(NamedPanel("pnlNewButSlowFiles"))
    , pnlFileInfo(NamedPanel("pnlFileInfo"))
    , pnlProfileSelector(NamedPanel("pnlProfileSelector"))
    , floProfileSelector(NamedPanel("floProfileSelector"))
    , pnlFolderSelector(NamedPanel("pnlFolderSelector"))
    , floFolderSelector(NamedPanel("floFolderSelector"))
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
    BuildPicker(pnlProfileSelector, floProfileSelector);
    BuildPicker(pnlFolderSelector, floFolderSelector);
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

void TWorkingPanels::BuildPicker(QWidget *Panel, QWidget *Buttons)
{
    // The picker's key buttons are typed, so the button area itself takes the focus.
    Buttons->setFocusPolicy(Qt::StrongFocus);
    Panel->layout()->addWidget(Buttons);
}

void TWorkingPanels::BuildEditor()
{
    for (QWidget *Control : {static_cast<QWidget *>(edtProfileName), static_cast<QWidget *>(cboxKeys),
                             floExtensions, floFolders})
        pnlEditProfileMain->layout()->addWidget(Control);
    pnlEditProfile->layout()->addWidget(pnlEditProfileMain);
}
