#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class TStateUpdater;

// Keeps the Recent Folders menu a mirror of the recent-folders list. Each item
// carries its path as data: the caption doubles "&" so that it shows, and the
// path itself stays exact.
class TMRUMenu : public QObject
{
    Q_OBJECT

public:
    TMRUMenu(QMenu *mniMRU, TStateUpdater &StateUpdater, QObject *Parent = nullptr);

signals:
    void FolderClicked(const QString &Path);

private:
    void Rebuild();

    QPointer<QMenu> fMenu;
    TStateUpdater &fStateUpdater;
};
