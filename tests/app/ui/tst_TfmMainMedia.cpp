/*
 * Plays WAV files that each test writes itself through the real main window, and checks the
 * caption, stopping, the hand-off on a held arrow key, stopping before a rename or move, volume
 * and mute, clicks on the video surface, album mode, skip back and the MPRIS service. In each
 * test, init installs a message service and a temporary home. Start resets the state, applies the
 * preferences and waits for the media session. ShowWork writes and lists the files and waits for
 * the warm-up when any name contains ".wav". PlayRow selects a file and waits until that file
 * plays, and cleanup closes the window before it drops the home.
 */
#include "app/TMainCommands.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TPreferences.h"
#include "platform/TMprisService.h"
#include "platform/TVlcPlayer.h"
#include "preview/media/TMediaSession.h"
#include "preview/TPreviewHandOff.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TMediaPreview.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TPreviewPanels.h"
#include "preview/ui/TVideoSurface.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TProfile.h"
#include "profiles/TProfileStore.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"
#include "support/TWavFixture.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QInputDialog>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Playback through the real main window with the dummy outputs, on WAV files
// written by the test, and the media keys on a private session bus.
class TestTfmMainMedia : public QObject
{
    Q_OBJECT

private:
    // Taken from the reference InstallNew returns. Tests check that its Texts are empty to show
    // that no message box appeared.
    TScriptedMessageService *fBoxes = nullptr;
    // Held by pointer so that init and cleanup decide its lifetime. It is reset after the window,
    // so the home outlives the window's close and destruction.
    std::unique_ptr<TTempHome> fHome;
    std::unique_ptr<TfmMain> fWindow;
    // Set by ShowWork. Work() builds paths from it, so Work() means nothing before ShowWork has
    // run.
    QString fWork;

    // The preferences are assigned after ResetAppState and before the window is built. The wait of
    // up to 5 s holds every test back until the session reports Available.
    void Start(const TPreferences &Preferences = TPreferences())
    {
        TMainWindowFixture::ResetAppState();
        TPreferences::Current() = Preferences;
        fWindow = TMainWindowFixture::StartWindow();
        QTRY_VERIFY_WITH_TIMEOUT(Session().Available(), 5000);
    }

    // Writes the files ("name.wav:ms" for sound, any other name for a small file) and lists them.
    void ShowWork(const QStringList &Files)
    {
        fWork = fHome->Path() + QStringLiteral("/work");
        QVERIFY(QDir().mkpath(fWork));
        for (const QString &File : Files) {
            // For "song.wav:300", Parts is ["song.wav", "300"], which gives 300 ms of sound. For
            // "2.jpg" there is one part, and the whole name is written as a 10 ms WAV. A name with
            // two colons gives three parts and also goes to the else branch under its full string.
            const QStringList Parts = File.split(QLatin1Char(':'));
            if (Parts.size() == 2)
                TWavFixture::Write(Work(Parts[0]), Parts[1].toInt());
            else
                TWavFixture::Write(Work(File), 10); // content does not matter
        }
        // The spy exists before ShowFolder is called, so a Populated signal emitted during the
        // call is not missed.
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        QVERIFY(fWindow->Wiring().Browsing().ShowFolder(fWork));
        QVERIFY(Populated.wait(5000));
        // A folder with sound warms the player up before the first real file.
        if (!Files.filter(QStringLiteral(".wav")).isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(!Session().FirstPlayback(), 5000);
    }

    TMediaSession &Session() { return fWindow->PreviewHost().Media().Session(); }
    TPreviewPanels &Panels() { return fWindow->PreviewHost().Panels(); }
    TFileListModel &Model() { return fWindow->Wiring().Browsing().Model(); }
    QString Work(const QString &Name) { return fWork + QLatin1Char('/') + Name; }
    int Row(const QString &Name) { return Model().RowOfName(Name); }
    // Gives false while the session has no player yet, so callers can poll it from the start.
    bool Playing() { return Session().Player() && Session().Player()->IsPlay(); }

    void PlayRow(const QString &Name)
    {
        fWindow->Wiring().Browsing().SelectRow(Row(Name));
        // Waiting for both playing and the right item keeps a file that is still playing from
        // passing for the newly selected one.
        QTRY_VERIFY_WITH_TIMEOUT(Playing() && Session().Player()->Item() == Work(Name), 5000);
    }

    int SelectedRow() { return fWindow->Wiring().Browsing().SelectedRow(); }

    // Builds the style option from the slider's current range and position and asks the style
    // where the handle is drawn. The drag test presses at its centre, and the groove test checks
    // that its click point lies outside it.
    static QRect HandleOf(QSlider &Bar)
    {
        QStyleOptionSlider Option;
        Option.initFrom(&Bar);
        Option.orientation = Bar.orientation();
        Option.minimum = Bar.minimum();
        Option.maximum = Bar.maximum();
        Option.sliderPosition = Bar.sliderPosition();
        Option.sliderValue = Bar.value();
        Option.subControls = QStyle::SC_SliderHandle;
        return Bar.style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, &Bar);
    }

    static bool ServiceOnBus()
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QLatin1String(TMprisService::ServiceName));
    }

private slots:
    void init()
    {
        fBoxes = &TScriptedMessageService::InstallNew();
        fHome = std::make_unique<TTempHome>();
    }

    void cleanup()
    {
        if (fWindow)
            fWindow->close();
        fWindow.reset();
        fHome.reset();
    }

    // TMPDIR points at an empty temporary directory only for the start and the warm-up, which
    // ShowWork has waited for. The variable is restored before the directory is checked, and
    // hidden entries count as well.
    void theWarmUpSoundLeavesNoFileBehind()
    {
        QTemporaryDir Temp;
        const QByteArray Saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(Temp.path()));
        Start();
        ShowWork({"song.wav:300"}); // the warm-up has played
        qputenv("TMPDIR", Saved);
        // Not even while the program runs, so that no end, however abrupt, can leave one.
        QCOMPARE(QDir(Temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void playsShowsTheTimeInTheCaptionAndStops()
    {
        Start();
        ShowWork({"song.wav:3000"});
        PlayRow(QStringLiteral("song.wav"));
        // For a 3000 ms file, the caption is the path followed by " - 00:00:0x of 00:00:03". It is
        // polled until the elapsed part appears.
        QTRY_VERIFY_WITH_TIMEOUT(fWindow->windowTitle().contains(Work("song.wav") + QStringLiteral(" - 00:00:0")), 5000);
        QVERIFY(fWindow->windowTitle().endsWith(QStringLiteral(" of 00:00:03")));
        QCOMPARE(Panels().ledStatTitle->text(), QStringLiteral("song.wav"));
        QVERIFY(Panels().tbVLCScrobber->isEnabled());

        Panels().tbStop->click();
        // Checked at once after the click, with no polling, so stopping is expected to happen
        // during the click itself.
        QVERIFY(!Playing());
        QVERIFY(fBoxes->Texts().isEmpty());
    }

    // A held arrow key: only the file the selection rests on plays; a step after a
    // rest plays without waiting for one.
    void aHeldArrowKeyPlaysOnlyWhereItRests()
    {
        Start();
        QStringList Files;
        for (int I = 0; I < 24; ++I)
            Files.append(QStringLiteral("t%1.wav:2000").arg(I, 2, 10, QLatin1Char('0')));
        ShowWork(Files);
        PlayRow(QStringLiteral("t00.wav"));
        QWidget *List = fWindow->Wiring().Browsing().Widgets().jamFiles;
        List->setFocus();
        // Waiting longer than the hand-off interval makes the next Down a step after a rest, which
        // must play t01 without a Rested signal.
        QTest::qWait(TPreviewHandOff::Interval + 50);
        QSignalSpy Rested(&fWindow->PreviewHost().HandOff(), &TPreviewHandOff::Rested);
        QTest::keyClick(List, Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(Session().Player()->Item(), Work(QStringLiteral("t01.wav")), 5000);
        QCOMPARE(Rested.size(), 0);

        QStringList Started;
        // Connected only after t01 started, so it records just the starts caused by the rapid
        // presses that follow.
        connect(&Session(), &TMediaSession::Started, this,
                [&Started](const QString &Path, const TAudioTags &) { Started.append(Path); });
        // Steps 2 to 23 make 22 presses, 30 ms apart, which move the selection from t01 to t23.
        for (int Step = 2; Step < 24; ++Step) {
            QTest::qWait(30);
            QTest::keyClick(List, Qt::Key_Down);
        }
        QCOMPARE(SelectedRow(), Row(QStringLiteral("t23.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(Playing() && Session().Player()->Item() == Work(QStringLiteral("t23.wav")), 5000);
        QTest::qWait(TPreviewHandOff::Interval);
        Started.removeAll(Work(QStringLiteral("t01.wav"))); // its tags may be read late
        QCOMPARE(Started, QStringList{Work(QStringLiteral("t23.wav"))});
    }

    void aPlayingFileIsStoppedBeforeItIsRenamedOrMoved()
    {
        Start();
        const QString Music = fHome->Path() + QStringLiteral("/music");
        QVERIFY(QDir().mkpath(Music));
        TProfileStore &Store = *fWindow->Wiring().DBUpdater().ProfileStore();
        // The new profile accepts WAV files and has the music folder under the key 'u'. The Move
        // command later uses that key.
        TProfile &Profile = *Store.GetProfile(Store.AddProfile(QStringLiteral("Music"), QLatin1Char('m'), -1));
        Profile.AddExtension(QStringLiteral("WAV"));
        Profile.AddFolder(QLatin1Char('u'), Music);
        ShowWork({"a.wav:4000", "b.wav:4000"});

        PlayRow(QStringLiteral("a.wav"));
        // Answers the rename question once it shows.
        QTimer Answer;
        // Polls every 10 ms until a modal QInputDialog shows up. The timer stops itself before
        // answering, so it answers once.
        connect(&Answer, &QTimer::timeout, this, [&Answer] {
            if (auto *Dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                Answer.stop();
                Dialog->setTextValue(QStringLiteral("renamed.wav"));
                Dialog->accept();
            }
        });
        Answer.start(10);
        QTest::keyClick(fWindow->Wiring().Browsing().Widgets().jamFiles, Qt::Key_F2);
        QTRY_VERIFY(QFile::exists(Work("renamed.wav")));
        QVERIFY(!QFile::exists(Work("a.wav")));

        PlayRow(QStringLiteral("b.wav"));
        Model().SetChecked(Row(QStringLiteral("b.wav")), true);
        fWindow->Actions().Action(TMainCommands::TCommand::actMove)->trigger();
        // The key goes to the focused widget, or to the window when nothing has focus, and picks
        // the profile folder filed under 'u'.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fWindow.get(), 'u');
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Music + QStringLiteral("/b.wav")), 5000);
        QVERIFY(!QFile::exists(Work("b.wav")));
        // Playback of b.wav was stopped as part of the move, and no message box was raised.
        QVERIFY(!Playing());
        QVERIFY(fBoxes->Texts().isEmpty());
    }

    void unmuteReturnsToTheVolumeSetWithTheMouse_data()
    {
        QTest::addColumn<QString>("How");
        QTest::addColumn<bool>("Remembered");
        QTest::newRow("dragging the handle") << QStringLiteral("drag") << true;
        QTest::newRow("clicking the groove") << QStringLiteral("groove") << true;
        // PageUp changes the volume as well, but the expected value shows that the next file goes
        // back to 100.
        QTest::newRow("keys reach the player only") << QStringLiteral("keys") << false;
    }

    void unmuteReturnsToTheVolumeSetWithTheMouse()
    {
        QFETCH(QString, How);
        QFETCH(bool, Remembered);
        Start();
        ShowWork({"song.wav:4000", "tune.wav:4000"});
        PlayRow(QStringLiteral("song.wav"));
        QSlider *Volume = Panels().tbVolume;
        QCOMPARE(Volume->minimum(), 1);
        QCOMPARE(Volume->maximum(), 200);
        QCOMPARE(Volume->value(), 100);
        QVERIFY(QTest::qWaitForWindowExposed(Volume->window()));
        const QRect Handle = HandleOf(*Volume);
        // 3 px in from the right edge at half the height, which is near the top of the 1 to 200
        // range, so the chosen value ends up above 100.
        const QPoint NearTheEnd(Volume->width() - 3, Volume->height() / 2);
        if (How == QLatin1String("drag")) {
            QTest::mousePress(Volume, Qt::LeftButton, {}, Handle.center());
            QTest::mouseMove(Volume, NearTheEnd);
            QTest::mouseRelease(Volume, Qt::LeftButton, {}, NearTheEnd);
        } else if (How == QLatin1String("groove")) {
            QVERIFY(!Handle.contains(NearTheEnd));
            QTest::mouseClick(Volume, Qt::LeftButton, {}, NearTheEnd);
        } else {
            Volume->setFocus();
            QTest::keyClick(Volume, Qt::Key_PageUp);
        }
        const int Chosen = Volume->value();
        QVERIFY(Chosen > 100);
        QCOMPARE(Session().PlayerVolume(), Chosen);

        // The next file starts at the level chosen with the mouse.
        PlayRow(QStringLiteral("tune.wav"));
        // With drag or groove, the next file keeps the level the mouse chose. With keys, it starts
        // again at 100.
        const int Expected = Remembered ? Chosen : 100;
        QCOMPARE(Volume->value(), Expected);
        QCOMPARE(Session().PlayerVolume(), Expected);

        Panels().tbMuteUnmute->click();
        // Mute drops both the slider and the player to the slider's minimum of 1, and unmute
        // restores Expected to both.
        QCOMPARE(Volume->value(), 1);
        QCOMPARE(Session().PlayerVolume(), 1);
        QVERIFY(TPreferences::Current().Muted);
        Panels().tbMuteUnmute->click();
        QCOMPARE(Volume->value(), Expected);
        QCOMPARE(Session().PlayerVolume(), Expected);
        QVERIFY(!TPreferences::Current().Muted);
    }

    void aClickOnTheVideoPausesADoubleClickDoesNothing_data()
    {
        QTest::addColumn<bool>("Double");
        QTest::newRow("click") << false;
        QTest::newRow("double click") << true;
    }

    void aClickOnTheVideoPausesADoubleClickDoesNothing()
    {
        QFETCH(bool, Double);
        Start();
        ShowWork({"song.wav:4000"});
        PlayRow(QStringLiteral("song.wav"));
        QSignalSpy Shown(&Session(), &TMediaSession::PlayingChanged);
        QWidget *Video = Panels().vlcVideoSurface;
        if (Double)
            QTest::mouseDClick(Video, Qt::LeftButton);
        else
            QTest::mouseClick(Video, Qt::LeftButton);
        // Waits past the system double-click interval, so an action held back to tell a click from
        // a double click has had time to happen.
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        QCOMPARE(Playing(), Double);
        QList<bool> Pauses;
        // Counts the PlayingChanged emissions that carry false. A click must produce at least one
        // such pause, and a double click none.
        for (const QList<QVariant> &Emitted : Shown)
            if (!Emitted.at(0).toBool())
                Pauses << false;
        QCOMPARE(Pauses.isEmpty(), Double);
    }

    void albumModeAudioPlaysOnSkippingPictures_data()
    {
        QTest::addColumn<bool>("Repeat");
        QTest::newRow("the last one stops") << false;
        QTest::newRow("repeat wraps to the first") << true;
    }
    void albumModeAudioPlaysOnSkippingPictures()
    {
        QFETCH(bool, Repeat);
        TPreferences Preferences;
        Preferences.AlbumMode = amAudio;
        Preferences.RepeatMedia = Repeat;
        Start(Preferences);
        // 2.jpg is written as a short WAV under a picture's name. In audio album mode, playback
        // goes on from 1.wav to 3.wav without stopping there.
        ShowWork({"1.wav:300", "2.jpg", "3.wav:300", "4.wav:300"});
        PlayRow(QStringLiteral("1.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(SelectedRow(), Row(QStringLiteral("3.wav")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(SelectedRow(), Row(QStringLiteral("4.wav")), 5000);
        if (Repeat) {
            QTRY_COMPARE_WITH_TIMEOUT(SelectedRow(), Row(QStringLiteral("1.wav")), 5000);
        } else {
            // Without repeat, playback ends after 4.wav, and a further 500 ms shows the selection
            // staying on it.
            QTRY_VERIFY_WITH_TIMEOUT(!Playing(), 5000);
            QTest::qWait(500);
            QCOMPARE(SelectedRow(), Row(QStringLiteral("4.wav")));
        }
    }

    void skipBackRestartsAfterTheFirstMoments()
    {
        Start();
        ShowWork({"1.wav:4000", "2.wav:4000"});
        PlayRow(QStringLiteral("2.wav"));
        // Playback is past 2000 ms, so skipping back restarts the same file below 1500 ms instead
        // of going to the previous one.
        QTRY_VERIFY_WITH_TIMEOUT(Session().PositionMs() >= 2000, 5000);
        Panels().tbSkipBackward->click();
        QTRY_VERIFY(Session().PositionMs() < 1500);
        QCOMPARE(SelectedRow(), Row(QStringLiteral("2.wav")));
        // The second click comes right after the restart, near the beginning, so it moves to
        // 1.wav. This is checked at once.
        Panels().tbSkipBackward->click();
        QCOMPARE(SelectedRow(), Row(QStringLiteral("1.wav")));
    }

    void mprisServiceFollowsThePreferenceAndItsNextMoves()
    {
        // Skipped, not failed, when no session bus is connected.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs a private session bus (dbus-run-session)");
        TPreferences Preferences;
        Preferences.TrapMediaKeys = true;
        Start(Preferences);
        QVERIFY(ServiceOnBus());
        ShowWork({"1.wav:4000", "2.txt", "3.wav:4000"});
        PlayRow(QStringLiteral("1.wav"));
        QDBusInterface Player(QLatin1String(TMprisService::ServiceName), QLatin1String(TMprisService::ObjectPath),
                              QLatin1String(TMprisService::PlayerInterface));
        QTRY_COMPARE(Player.property("PlaybackStatus").toString(), QStringLiteral("Playing"));
        // The desktop's Next moves the selection on (which rows count is MoveToPrevNextTrack's).
        Player.call(QStringLiteral("Next"));
        QTRY_VERIFY(SelectedRow() > Row(QStringLiteral("1.wav")));

        // Registration follows SetMediaKeysTrapped at once in both directions, since the checks do
        // not poll.
        fWindow->SetMediaKeysTrapped(false);
        QVERIFY(!ServiceOnBus());
        fWindow->SetMediaKeysTrapped(true);
        QVERIFY(ServiceOnBus());
    }
};

QTEST_MAIN(TestTfmMainMedia)
#include "tst_TfmMainMedia.moc"
