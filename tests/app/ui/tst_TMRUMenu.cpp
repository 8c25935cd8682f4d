/*
 * Checks that TMRUMenu keeps a QMenu in step with the recent-folder list held by TStateUpdater.
 * The menu has one item per entry, newest first, and is disabled while the list is empty. Captions
 * double "&" so Qt does not read it as a mnemonic marker, while each item's data and the
 * FolderClicked signal carry the path unchanged. The data folder points at a temporary directory,
 * and StartupFinished is set before the updater is built.
 */
#include "app/TdMod.h"
#include "app/TStateUpdater.h"
#include "app/ui/TMRUMenu.h"
#include "common/TAppState.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestMRUMenu : public QObject
{
    Q_OBJECT

private slots:
    void theMenuMirrorsTheListAndHandsBackExactPaths()
    {
        QTemporaryDir Dir;
        TAppState::Instance().DataFolder = Dir.path() + QLatin1Char('/');
        TAppState::Instance().StartupFinished = true;
        TdMod Module;
        TStateUpdater Updater(Module);
        QMenu mniMRU;
        TMRUMenu Mirror(&mniMRU, Updater);
        QVERIFY(!mniMRU.menuAction()->isEnabled());

        Updater.UpdateMRU(QStringLiteral("/tmp/Rock & Roll/"));
        Updater.UpdateMRU(QStringLiteral("/a=b/"));
        QCOMPARE(mniMRU.actions().size(), 2);
        QVERIFY(mniMRU.menuAction()->isEnabled());
        QCOMPARE(mniMRU.actions().at(0)->text(), QStringLiteral("/a=b/"));
        // "&&" is how a menu shows a literal ampersand; only the caption is escaped.
        QCOMPARE(mniMRU.actions().at(1)->text(), QStringLiteral("/tmp/Rock && Roll/"));

        // A click that changes the list rebuilds the menu under the clicked item.
        QSignalSpy Clicked(&Mirror, &TMRUMenu::FolderClicked);
        connect(&Mirror, &TMRUMenu::FolderClicked, &Updater, &TStateUpdater::UpdateMRU);
        mniMRU.actions().at(1)->trigger();
        QTRY_COMPARE(Clicked.count(), 1);
        QCOMPARE(Clicked.first().first().toString(), QStringLiteral("/tmp/Rock & Roll/"));
        // The click moves that entry to the top, so after the rebuild it sits at index 0 with its
        // exact path as data.
        QCOMPARE(mniMRU.actions().at(0)->data().toString(), QStringLiteral("/tmp/Rock & Roll/"));

        Updater.DeleteMRUEntry(0);
        Updater.DeleteMRUEntry(0);
        QVERIFY(mniMRU.actions().isEmpty());
        QVERIFY(!mniMRU.menuAction()->isEnabled());
    }
};

QTEST_MAIN(TestMRUMenu)
#include "tst_TMRUMenu.moc"
