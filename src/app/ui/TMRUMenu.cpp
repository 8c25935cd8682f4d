#include "app/ui/TMRUMenu.h"

#include "app/TStateUpdater.h"

#include <QMenu>

TMRUMenu::TMRUMenu(QMenu *mniMRU, TStateUpdater &StateUpdater, QObject *Parent)
    : QObject(Parent)
    , fMenu(mniMRU)
    , fStateUpdater(StateUpdater)
{
    connect(&fStateUpdater, &TStateUpdater::MRUListChanged, this, &TMRUMenu::Rebuild);
    Rebuild();
}

void TMRUMenu::Rebuild()
{
    if (!fMenu)
        return;
    fMenu->clear();
    for (const QString &Path : fStateUpdater.MRUList()) {
        QAction *Item = fMenu->addAction(QString(Path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        Item->setData(Path);
        // Queued: the handler may change the list, which rebuilds the menu and
        // deletes the very item that is still delivering its signal.
        connect(Item, &QAction::triggered, this,
                [this, Path] { QMetaObject::invokeMethod(this, [this, Path] { emit FolderClicked(Path); },
                                                         Qt::QueuedConnection); });
    }
    fMenu->menuAction()->setEnabled(!fMenu->isEmpty());
}
