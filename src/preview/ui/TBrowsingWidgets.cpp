/*
 * Builds the browsing pane's controls into panels that the main window supplies. A panel or
 * control already present under its object name is reused, and anything missing is created. Adopt
 * and BoxLayoutOf do this reuse-or-create step, and Build applies it to the files panel, the
 * information panel, the address bar and the counter.
 */
#include "preview/ui/TBrowsingWidgets.h"

#include "preview/ui/TFileInfoPanel.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TPlacesCombo.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>

namespace {

// The panel's own box layout, or a new one in the given direction.
QBoxLayout *BoxLayoutOf(QWidget *Panel, QBoxLayout::Direction Direction)
{
    // A panel that already has a box layout keeps it, and its margins and spacing are left
    // untouched.
    if (auto *Existing = qobject_cast<QBoxLayout *>(Panel->layout()))
        return Existing;
    auto *Layout = new QBoxLayout(Direction, Panel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(2);
    return Layout;
}

// The named child of Parent, or a new one added to its layout.
template <typename Widget>
Widget *Adopt(QWidget *Parent, const char *Name, QBoxLayout::Direction Direction, int Stretch = 0)
{
    // findChild searches all descendants, so a matching widget nested deeper is reused as well; a
    // reused widget is returned as is and is not added to a layout again.
    if (auto *Existing = Parent->findChild<Widget *>(QString::fromLatin1(Name)))
        return Existing;
    auto *Created = new Widget(Parent);
    Created->setObjectName(QString::fromLatin1(Name));
    BoxLayoutOf(Parent, Direction)->addWidget(Created, Stretch);
    return Created;
}

QSpinBox *AdoptCheckCount(QWidget *Strip)
{
    // An existing counter is taken as it is; otherwise one is made inside pnlCheckCount, which is
    // itself reused if it is present.
    if (auto *Existing = Strip->findChild<QSpinBox *>(QStringLiteral("nboxCheckCount")))
        return Existing;
    auto *Panel = Adopt<QWidget>(Strip, "pnlCheckCount", QBoxLayout::LeftToRight);
    auto *Count = new QSpinBox(Panel);
    Count->setObjectName(QStringLiteral("nboxCheckCount"));
    Count->setReadOnly(true);
    Count->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The range runs from zero to the int maximum, so any count of checked rows shows without
    // being clamped.
    Count->setRange(0, std::numeric_limits<int>::max());
    Count->setFocusPolicy(Qt::NoFocus);
    QBoxLayout *Layout = BoxLayoutOf(Panel, QBoxLayout::LeftToRight);
    Layout->addWidget(Count);
    Layout->addWidget(new QLabel(QStringLiteral("items checked"), Panel));
    return Count;
}

} // namespace

TBrowsingWidgets TBrowsingWidgets::Build(QWidget *MasterFolderList, QWidget *AddrBarAndCheckCount)
{
    TBrowsingWidgets Widgets;
    // Stretch 1 gives the files panel the spare height of the folder-list panel; the places box
    // and the list are always new, stacked, with the list taking the room left.
    auto *Files = Adopt<QWidget>(MasterFolderList, "pnlNewButSlowFiles", QBoxLayout::TopToBottom, 1);
    Widgets.jamDrives = new TPlacesCombo(Files);
    Widgets.jamFiles = new TFileListView(Files);
    QBoxLayout *FilesLayout = BoxLayoutOf(Files, QBoxLayout::TopToBottom);
    FilesLayout->addWidget(Widgets.jamDrives);
    FilesLayout->addWidget(Widgets.jamFiles, 1);
    Widgets.pnlFileInfo =
        new TFileInfoPanel(Adopt<QWidget>(MasterFolderList, "pnlFileInfo", QBoxLayout::TopToBottom));

    Widgets.edtFullFileName = Adopt<QLineEdit>(AddrBarAndCheckCount, "edtFullFileName", QBoxLayout::LeftToRight, 1);
    QFont Bold = Widgets.edtFullFileName->font();
    Bold.setBold(true);
    Widgets.edtFullFileName->setFont(Bold);
    Widgets.nboxCheckCount = AdoptCheckCount(AddrBarAndCheckCount);
    return Widgets;
}
