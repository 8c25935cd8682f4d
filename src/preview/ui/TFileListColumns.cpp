/*
 * Sizes the columns of a tree view. Fit sets each visible column other than the name column to its
 * content width, and FitName gives the name column the room that is left. A column the user has
 * dragged is left alone from then on. fFitting marks the program's own resizes and fDragging a
 * mouse press on the header, so that SectionResized can tell a user's drag apart.
 */
#include "preview/ui/TFileListColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

TFileListColumns::TFileListColumns(QTreeView &View)
    : QObject(&View)
    , fView(View)
{
    QHeaderView *Header = fView.header();
    Header->setStretchLastSection(false);
    Header->setSectionResizeMode(QHeaderView::Interactive);
    Header->setMinimumSectionSize(24);
    fFitLater.setSingleShot(true);
    fFitLater.setInterval(0);
    connect(&fFitLater, &QTimer::timeout, this, &TFileListColumns::Fit);
    connect(Header, &QHeaderView::sectionResized, this, &TFileListColumns::SectionResized);
    // Only a drag that starts on the header is the user's; the program's own fits are not.
    Header->viewport()->installEventFilter(this);
    fView.viewport()->installEventFilter(this);
}

void TFileListColumns::ScheduleFit()
{
    // The zero-interval single-shot timer folds several requests into one Fit once control returns
    // to the event loop.
    fFitLater.start();
}

void TFileListColumns::Fit()
{
    fFitLater.stop();
    QHeaderView *Header = fView.header();
    fFitting = true;
    for (int Column = 0; Column < Header->count(); ++Column) {
        if (Column != NameColumn && !UserSized(Column) && !Header->isSectionHidden(Column))
            Header->resizeSection(Column, ContentWidth(Column));
    }
    fFitting = false;
    FitName();
}

void TFileListColumns::FitName()
{
    QHeaderView *Header = fView.header();
    if (UserSized(NameColumn) || Header->count() <= NameColumn)
        return;
    int Others = 0;
    for (int Column = 0; Column < Header->count(); ++Column) {
        if (Column != NameColumn && !Header->isSectionHidden(Column))
            Others += Header->sectionSize(Column);
    }
    fFitting = true;
    const int Width = fView.viewport()->width();
    // Example: a viewport of 800 with other columns totalling 300 gives max(MinimumNameWidth, 400,
    // 500), so 500 unless the minimum is larger.
    Header->resizeSection(NameColumn, std::max({MinimumNameWidth, Width / 2, Width - Others}));
    fFitting = false;
}

// The rows the view has laid out (it looks at a bounded number of them) and the caption.
int TFileListColumns::ContentWidth(int Column) const
{
    // The tree view hides its override; the base class offers it.
    const QAbstractItemView &Rows = fView;
    // Called through the base reference, the virtual call still reaches the tree view's override.
    return std::max(Rows.sizeHintForColumn(Column), fView.header()->sectionSizeHint(Column));
}

void TFileListColumns::SectionResized(int Column)
{
    if (fFitting)
        return;
    // A column resized while the mouse is down on the header counts as the user's, and Fit skips
    // it from now on.
    if (fDragging)
        fUserSized.insert(Column);
    if (Column != NameColumn)
        FitName();
}

bool TFileListColumns::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == fView.viewport()) {
        if (Event->type() == QEvent::Resize)
            FitName();
        return false;
    }
    if (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick)
        fDragging = true;
    else if (Event->type() == QEvent::MouseButtonRelease)
        fDragging = false;
    return false;
}
