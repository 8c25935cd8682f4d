/*
 * Starts the main window as if it had been launched with path arguments, which TCommandLine parses
 * relative to the home folder. Each test checks which folder is shown, what enters the recent list
 * and what is stored. Each test uses a temporary home, and message boxes go to the scripted
 * service so their texts can be compared. ShownFolder reads the browsing model's folder in cleaned
 * form. StoredRecentFolder reads the saved recent list straight from Tidymoor.ini.
 */
#include "app/TCommandLine.h"
#include "app/TStateUpdater.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "common/TAppState.h"
#include "platform/TIniStorage.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"

#include <QtTest>

#include <memory>

// The window started as "tidymoor PATH" would start it.
class TestTfmMainCommandLine : public QObject
{
    Q_OBJECT

private:
    TScriptedMessageService *fBoxes = nullptr;
    std::unique_ptr<TfmMain> fWindow;

    TfmMain &Start(const QStringList &Arguments, bool SecondInstance = false)
    {
        TMainWindowFixture::ResetAppState(SecondInstance);
        fWindow = TMainWindowFixture::StartWindow(
            TCommandLine::Parse(QStringList{QStringLiteral("tidymoor")} + Arguments, QDir::homePath()));
        return *fWindow;
    }

    QString ShownFolder() const { return QDir::cleanPath(fWindow->Wiring().Browsing().Model().Folder()); }

    // Ends in a slash, the form in which the recent list stores folders.
    static QString Photos() { return QDir::homePath() + QStringLiteral("/photos/"); }

    static void MakePhotos()
    {
        QVERIFY(QDir().mkpath(Photos()));
        for (const char *Name : {"a.jpg", "b.jpg", "c.jpg"}) {
            QFile File(Photos() + QLatin1String(Name));
            // NewOnly fails if the file already exists, so this helper runs once per temporary
            // home.
            QVERIFY(File.open(QIODevice::NewOnly));
        }
    }

    static QString StoredRecentFolder(int Index)
    {
        TIniStorage Ini;
        if (!Ini.SetFileName(TAppState::Instance().DataFolder + QStringLiteral("Tidymoor.ini")).Ok())
            return QStringLiteral("(unreadable)");
        return Ini.ReadString(QStringLiteral("MRU"), QString::number(Index));
    }

private slots:
    void init() { fBoxes = &TScriptedMessageService::InstallNew(); }

    void cleanup()
    {
        if (fWindow)
            fWindow->close();
        fWindow.reset();
    }

    void aFileOpensItsFolderWithTheFileSelected()
    {
        TTempHome Home;
        MakePhotos();
        TfmMain &Window = Start({QStringLiteral("photos/b.jpg")});
        QCOMPARE(ShownFolder(), QDir::cleanPath(Photos()));
        // A file argument puts its folder, not the file, at the top of the recent list.
        QCOMPARE(Window.StateUpdater().MRUList().value(0), Photos());
        // The selection may follow the folder load, hence QTRY.
        QTRY_COMPARE(Window.Wiring().Browsing().CurrentListItem(), Photos() + QStringLiteral("b.jpg"));
        QCOMPARE(Window.Wiring().Browsing().Widgets().jamFiles->selectionModel()->selectedRows().size(), 1);
        // A valid file produces no message box.
        QVERIFY2(fBoxes->Texts().isEmpty(), qPrintable(fBoxes->Texts().join(QLatin1Char('\n'))));
    }

    void aMissingFolderSaysSoAndOpensTheMostRecentFolder()
    {
        TTempHome Home;
        MakePhotos();
        // The first run stores Photos as the most recent folder, so the missing "holiday" of the
        // second run falls back to it.
        Start({Photos()});
        cleanup();

        TfmMain &Window = Start({QStringLiteral("holiday")});
        QCOMPARE(ShownFolder(), QDir::cleanPath(Photos()));
        QCOMPARE(Window.StateUpdater().MRUList().value(0), Photos());
        QCOMPARE(fBoxes->Texts(),
                 QStringList{QStringLiteral("\"holiday\" does not exist. Tidymoor opens the most recent folder instead.")});
    }

    void aSecondInstanceOpensTheFolderButStoresNothing()
    {
        TTempHome Home;
        MakePhotos();
        Start({});
        // Waits until the first instance has stored the home folder.
        QTRY_COMPARE(StoredRecentFolder(0), QDir::homePath() + QLatin1Char('/'));
        cleanup();

        TfmMain &Second = Start({Photos()}, true);
        QCOMPARE(ShownFolder(), QDir::cleanPath(Photos()));
        QCOMPARE(Second.StateUpdater().MRUList().value(0), Photos());
        cleanup();
        // The second instance showed Photos but stored nothing: slot 0 is still the home folder
        // and slot 1 is empty.
        QCOMPARE(StoredRecentFolder(0), QDir::homePath() + QLatin1Char('/'));
        QCOMPARE(StoredRecentFolder(1), QString());
    }
};

QTEST_MAIN(TestTfmMainCommandLine)
#include "tst_TfmMainCommandLine.moc"
