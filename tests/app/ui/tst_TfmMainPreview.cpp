/*
 * Builds the main window twice in the same temporary home to check what carries over to the next
 * start. The folder of the last previewed file heads the MRU list and opens again. A backdrop
 * picture whose name contains '=' is copied into the data folder, stored in the settings with
 * "{eq}" in place of '=', and shown from that copy after the original is deleted. Start resets the
 * application state before each window, and OpenFolder waits for the folder to be populated.
 */
#include "app/TStateUpdater.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "common/TAppState.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TBrowsingWidgets.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TMusicBackdrop.h"
#include "preview/ui/TPictureView.h"
#include "preview/ui/TPicturePanel.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TPreviewPanels.h"
#include "support/TMainWindowFixture.h"
#include "support/TTempHome.h"
#include "support/TTestTree.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QtTest>

class TestTfmMainPreview : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        fWindow.reset();
    }

    void theFolderOfAPreviewedFileIsWhereTheNextStartOpens()
    {
        TTempHome Home;
        const QString Photos = QDir::homePath() + QStringLiteral("/Photos");
        QVERIFY(QDir().mkpath(Photos));
        TTestTree::Write(Photos + QStringLiteral("/note.txt"), "hello");
        Start();
        OpenFolder(Photos);
        QSignalSpy Previewed(&fWindow->PreviewHost().Dispatcher(), &TPreviewDispatcher::Previewed);
        fWindow->Wiring().Browsing().SelectRow(Model().RowOfName(QStringLiteral("note.txt")));
        QVERIFY(Previewed.wait(2000));
        // The MRU entry holds the folder with a trailing separator, Photos + "/", and not the
        // file's path.
        QCOMPARE(fWindow->StateUpdater().MRUList().value(0), Photos + QLatin1Char('/'));
        // Closed and destroyed before the second Start, so the next window begins from what the
        // first one left in the home.
        fWindow->close();
        fWindow.reset();

        Start();
        // Polled, because the remembered folder is loaded after the window starts.
        QTRY_COMPARE(Model().Folder(), Photos);
    }

    void aBackdropWithEqualsInItsNameShowsAgainAfterARestart()
    {
        TTempHome Home;
        const QString Photos = QDir::homePath() + QStringLiteral("/Photos");
        QVERIFY(QDir().mkpath(Photos));
        QImage Red(64, 32, QImage::Format_RGB32);
        Red.fill(Qt::red);
        QVERIFY(Red.save(Photos + QStringLiteral("/sun=set.png")));
        Start();
        QCOMPARE(Backdrop().Still().Path(), TMusicBackdrop::DefaultPicture);
        OpenFolder(Photos);
        fWindow->Wiring().Browsing().SelectRow(Model().RowOfName(QStringLiteral("sun=set.png")));
        // The menu key in the file list, where the focus stays, opens the picture's menu.
        QMenu &Menu = fWindow->PreviewHost().PictureMenu();
        QTRY_COMPARE(fWindow->PreviewHost().Panels().Showing()->objectName(), QStringLiteral("pnlPreviewImg"));
        // A keyboard-reason context menu event sent directly to the file list stands for the menu
        // key.
        QContextMenuEvent MenuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(fWindow->Wiring().Browsing().Widgets().jamFiles, &MenuKey);
        QVERIFY(Menu.isVisible());
        auto *UseThisImage = Menu.findChild<QAction *>(QStringLiteral("mniUseThisImage"));
        QVERIFY(UseThisImage);
        UseThisImage->trigger();
        Menu.hide();
        const QString Copy = TAppState::Instance().DataFolder + QStringLiteral("sun=set.png");
        // The '=' replacement covers the whole copied path, so "…/sun=set.png" must appear as
        // "…/sun{eq}set.png". The check is polled because the settings file may be written later.
        QTRY_VERIFY(SettingsText().contains("MusicPlayer=" + Copy.toUtf8().replace("=", "{eq}")));
        fWindow->close();
        fWindow.reset();

        // With the original deleted, a red frame after the restart can only come from the copy in
        // the data folder.
        QVERIFY(QFile::remove(Photos + QStringLiteral("/sun=set.png"))); // the copy is what shows
        Start();
        QCOMPARE(Backdrop().Showing(), static_cast<QWidget *>(&Backdrop().Still()));
        QCOMPARE(Backdrop().Still().Path(), Copy);
        // Reading a pixel proves that the picture was loaded, not only that its path was set.
        QTRY_COMPARE(Backdrop().Still().View()->Frame().pixelColor(0, 0), QColor(Qt::red));
    }

private:
    TMusicBackdrop &Backdrop() const { return fWindow->PreviewHost().Backdrop(); }

    static QByteArray SettingsText()
    {
        QFile Settings(TAppState::Instance().DataFolder + QStringLiteral("Tidymoor.ini"));
        // Returns an empty array when the file cannot be opened, so a missing settings file makes
        // the contains check fail.
        return Settings.open(QIODevice::ReadOnly) ? Settings.readAll() : QByteArray();
    }

    void Start()
    {
        TMainWindowFixture::ResetAppState();
        fWindow = TMainWindowFixture::StartWindow();
    }

    TFileListModel &Model() const { return fWindow->Wiring().Browsing().Model(); }

    void OpenFolder(const QString &Folder)
    {
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        QVERIFY(fWindow->Wiring().Browsing().ShowFolder(Folder));
        QVERIFY(Populated.wait(5000));
    }

    std::unique_ptr<TfmMain> fWindow;
};

QTEST_MAIN(TestTfmMainPreview)
#include "tst_TfmMainPreview.moc"
