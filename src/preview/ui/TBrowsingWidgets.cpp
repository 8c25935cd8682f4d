#include "preview/ui/TBrowsingWidgets.h"

#include "preview/ui/TAddressBar.h"
#include "preview/ui/TCheckCounter.h"
#include "preview/ui/TFileInfoPanel.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TPlacesCombo.h"

#include <QBoxLayout>

namespace {

// The panel's own box layout, or a new one in the given direction.
QBoxLayout *BoxLayoutOf(QWidget *Panel, QBoxLayout::Direction Direction)
{
    if (auto *Existing = qobject_cast<QBoxLayout *>(Panel->layout()))
        return Existing;
    auto *Layout = new QBoxLayout(Direction, Panel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(2);
    return Layout;
}

} // namespace

TBrowsingWidgets TBrowsingWidgets::Build(QWidget *MasterFolderList, QWidget *AddrBarAndCheckCount)
{
    TBrowsingWidgets Widgets;
    auto *pnlNewButSlowFiles = new QWidget(MasterFolderList);
    pnlNewButSlowFiles->setObjectName(QStringLiteral("pnlNewButSlowFiles"));
    auto *Files = new QVBoxLayout(pnlNewButSlowFiles);
    Files->setContentsMargins(0, 0, 0, 0);
    Files->setSpacing(2);
    Widgets.jamDrives = new TPlacesCombo(pnlNewButSlowFiles);
    Widgets.jamFiles = new TFileListView(pnlNewButSlowFiles);
    Files->addWidget(Widgets.jamDrives);
    Files->addWidget(Widgets.jamFiles, 1);
    Widgets.pnlFileInfo = new TFileInfoPanel(MasterFolderList);
    QBoxLayout *Master = BoxLayoutOf(MasterFolderList, QBoxLayout::TopToBottom);
    Master->addWidget(pnlNewButSlowFiles, 1);
    Master->addWidget(Widgets.pnlFileInfo);

    Widgets.edtFullFileName = new TAddressBar(AddrBarAndCheckCount);
    Widgets.pnlCheckCount = new TCheckCounter(AddrBarAndCheckCount);
    QBoxLayout *Strip = BoxLayoutOf(AddrBarAndCheckCount, QBoxLayout::LeftToRight);
    Strip->addWidget(Widgets.edtFullFileName, 1);
    Strip->addWidget(Widgets.pnlCheckCount);
    return Widgets;
}
