// The media player's set-up off the UI thread: the warm-up once the library has
// answered and a folder with audio or video shows, and a file that wants playing
// before that waits and plays first.

#include "platform/TVlcPlayer.h"
#include "preview/TFileListModel.h"
#include "preview/media/TMediaSession.h"
#include "preview/ui/TMediaPreview.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TPreviewPanels.h"
#include "support/TFakePreviewShell.h"
#include "support/TScriptedMessageService.h"
#include "support/TWavFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestTMediaPreview : public QObject
{
    Q_OBJECT

private:
    TFakePreviewShell fShell;
    TScriptedMessageService *fBoxes = nullptr;
    std::unique_ptr<TPreviewHost> fHost;
    QTemporaryDir fFolders;
    TFileListModel fListing;

    TMediaPreview &Media() const { return fHost->Media(); }
    TMediaSession &Session() const { return Media().Session(); }

private slots:
    void initTestCase()
    {
        fShell.TypeOf = [](const QString &Ext) { return Ext == QLatin1String("WAV") ? etAudio : etText; };
        QDir().mkpath(fFolders.filePath(QStringLiteral("texts")));
        QDir().mkpath(fFolders.filePath(QStringLiteral("sounds")));
        QDir().mkpath(fFolders.filePath(QStringLiteral("photos")));
        TWavFixture::Write(fFolders.filePath(QStringLiteral("texts/notes.txt")), 100);
        TWavFixture::Write(fFolders.filePath(QStringLiteral("sounds/song.wav")), 100);
        TWavFixture::Write(fFolders.filePath(QStringLiteral("photos/IMG_0001.HEIC")), 10); // by its name alone
    }

    // The listing shows Folder once it has been read.
    void List(const QString &Folder)
    {
        QSignalSpy Populated(&fListing, &TFileListModel::Populated);
        fListing.SetFolder(fFolders.filePath(Folder));
        QVERIFY(Populated.wait(5000));
    }

    void init()
    {
        fBoxes = &TScriptedMessageService::InstallNew();
        fHost = std::make_unique<TPreviewHost>(fShell);
    }

    void cleanup()
    {
        fHost->FreeMediaPlayer();
        TPreviewPanels *Panels = &fHost->Panels(); // no window's layout took them
        fHost.reset();
        delete Panels;
    }

    void theWarmUpWaitsForAFolderWithMedia()
    {
        QVERIFY(!Session().Available());
        QVERIFY(Media().MayBeAvailable());
        List(QStringLiteral("texts"));
        QSignalSpy Finished(&Media(), &TMediaPreview::SetUpFinished);
        fHost->SetUpMediaPlayer();
        fHost->PrepareFor(fListing);
        QVERIFY(!Session().Available()); // the library answers on the UI thread's next turn
        QTRY_COMPARE_WITH_TIMEOUT(Finished.size(), 1, 10000);
        QCOMPARE(Finished.at(0).at(0).toBool(), true);
        QVERIFY(Session().Available());
        QTest::qWait(100);
        QVERIFY(Session().Player()->Item().isEmpty()); // nothing to play here: no warm-up
        QVERIFY(Session().FirstPlayback());

        List(QStringLiteral("sounds"));
        QTRY_VERIFY_WITH_TIMEOUT(!Session().Player()->Item().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!Session().FirstPlayback(), 5000);
        QVERIFY(fBoxes->Texts().isEmpty());
    }

    void aFolderWithMediaAtStartWarmsUpAsTheLibraryAnswers()
    {
        List(QStringLiteral("sounds"));
        fHost->SetUpMediaPlayer();
        fHost->PrepareFor(fListing);
        QTRY_VERIFY_WITH_TIMEOUT(Session().Available() && !Session().Player()->Item().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!Session().FirstPlayback(), 5000);
    }

    // Listed, a photo of today's formats has its decoders loaded on a worker, so
    // that the first one shown does not wait for them on the UI thread.
    void aFolderWithTodaysPhotosLoadsTheirDecodersAhead()
    {
        const auto DecodersMapped = [] {
            QFile Maps(QStringLiteral("/proc/self/maps"));
            return Maps.open(QIODevice::ReadOnly) && Maps.readAll().contains("photo-decoders");
        };
        List(QStringLiteral("texts"));
        fHost->PrepareFor(fListing);
        QTest::qWait(100);
        QVERIFY(!DecodersMapped());
        List(QStringLiteral("photos"));
        QTRY_VERIFY_WITH_TIMEOUT(DecodersMapped(), 10000);
    }

    void aFileBeforeTheLibraryWaitsAndPlaysFirst()
    {
        QTemporaryDir Dir;
        const QString Song = Dir.filePath(QStringLiteral("song.wav"));
        TWavFixture::Write(Song, 2000);
        Media().Start(Song, mkAudio);
        QTRY_VERIFY_WITH_TIMEOUT(Session().Available(), 10000);
        QCOMPARE(Session().Player()->Item(), Song);
        QVERIFY(!Session().FirstPlayback());
        QTRY_VERIFY_WITH_TIMEOUT(Session().Player()->IsPlay(), 5000);
        // The set-up runs once, and a file played needs no warm-up: a folder
        // with media changes nothing.
        List(QStringLiteral("sounds"));
        fHost->SetUpMediaPlayer();
        fHost->PrepareFor(fListing);
        QTest::qWait(50);
        QCOMPARE(Session().Player()->Item(), Song);
    }

    void closingWhileTheLibraryStartsIsSafe()
    {
        fHost->SetUpMediaPlayer();
        fHost->PrepareFor(fListing);
        fHost->FreeMediaPlayer();
        QTest::qWait(50);
        QVERIFY(!Session().Available());
        QVERIFY(!Media().MayBeAvailable());
    }
};

QTEST_MAIN(TestTMediaPreview)
#include "tst_TMediaPreview.moc"
