#pragma once

#include <QObject>

class QAbstractItemView;
class TFileListModel;

// Writes one line to standard error once the file list has painted the first rows
// of the folder the program started in (or the folder, when it is empty), for the
// start-up benchmark that launches the program. Only when TIDYMOOR_TRACE_STARTUP is set.
class TFirstRowsReport : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *Line = "tidymoor: first rows painted";

    static void InstallIfWanted(QAbstractItemView &List, const TFileListModel &Model);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TFirstRowsReport(QAbstractItemView &List, const TFileListModel &Model);
    void Report();

    const TFileListModel &fModel;
    bool fDue = false;
};
