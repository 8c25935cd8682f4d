#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>

class QTreeView;

// The widths of the file list's columns: the others fit their contents and the
// names (the first column) take the width left, so that names are read whole. A
// column the user sizes by dragging keeps that width for the run.
class TFileListColumns : public QObject
{
    Q_OBJECT

public:
    static constexpr int NameColumn = 0;
    // The names keep at least this, and at least half the list, when the others
    // would leave less: the list then scrolls sideways to the others.
    static constexpr int MinimumNameWidth = 120;

    explicit TFileListColumns(QTreeView &View);

    // Fits the columns once the current burst of changes is over.
    void ScheduleFit();
    void Fit();
    bool UserSized(int Column) const { return fUserSized.contains(Column); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SectionResized(int Column);
    void FitName();
    int ContentWidth(int Column) const;

    QTreeView &fView;
    QTimer fFitLater;
    QSet<int> fUserSized;
    bool fDragging = false;
    bool fFitting = false;
};
