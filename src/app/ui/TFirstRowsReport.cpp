#include "app/ui/TFirstRowsReport.h"

#include "preview/TFileListModel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

void TFirstRowsReport::InstallIfWanted(QAbstractItemView &List, const TFileListModel &Model)
{
    if (qEnvironmentVariableIsSet("TIDYMOOR_TRACE_STARTUP"))
        new TFirstRowsReport(List, Model);
}

TFirstRowsReport::TFirstRowsReport(QAbstractItemView &List, const TFileListModel &Model)
    : QObject(&List)
    , fModel(Model)
{
    List.viewport()->installEventFilter(this);
    // An empty folder may change nothing on the screen: its rows count as painted
    // with the next paint after the listing.
    QWidget *Rows = List.viewport();
    connect(&Model, &TFileListModel::Populated, this, [Rows] { Rows->update(); });
}

bool TFirstRowsReport::eventFilter(QObject *, QEvent *Event)
{
    const bool RowsIn = fModel.rowCount() > 0 || (!fModel.Folder().isEmpty() && !fModel.IsPopulating());
    if (Event->type() == QEvent::Paint && RowsIn && !fDue) {
        fDue = true;
        // The filter sees the paint before it happens: the line goes out once it is done.
        QTimer::singleShot(0, this, &TFirstRowsReport::Report);
    }
    return false;
}

void TFirstRowsReport::Report()
{
    std::fprintf(stderr, "%s\n", Line);
    std::fflush(stderr);
    deleteLater();
}
