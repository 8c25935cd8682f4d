// Media playback through the real main window (offscreen, dummy audio and video
// outputs): from selecting an .mp3 in the file list to the player's Playing, and
// from Stop to stopped. The baseline is the bare library in the same run, doing
// what a selection makes the program do: a fresh media item for the file on the
// player, libvlc_media_player_play to Playing, and libvlc_media_player_stop. Then the
// arrow keys run through a folder of 100 audio files, and the number of files that
// started playing is printed: only where the selection rests should one start.
// Usage: bench_MediaStart [runs, default 5]
// Runs in a temporary home: the window's settings never touch the user's own.

#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "BenchFixture.h"
#include "BenchWindow.h"
#include "platform/TVlcLibrary.h"
#include "platform/TVlcPlayer.h"
#include "preview/media/TMediaSession.h"
#include "preview/TFileListModel.h"
#include "preview/TPreviewHandOff.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TMediaPreview.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TPreviewPanels.h"
#include "support/TWavFixture.h"

#include <QApplication>
#include <QThread>
#include <QToolButton>

#include <atomic>
#include <cstdio>
#include <vlc/vlc.h>

using BenchWindow::UseTemporaryHome;

namespace {

void WaitFor(const std::function<bool()> &Done)
{
    BenchWindow::WaitFor(Done, 1);
}

// The library's own stream output turns the WAV into an MP3.
void WriteMp3(libvlc_instance_t *Instance, const QString &Wav, const QString &Mp3)
{
    libvlc_media_t *Media = libvlc_media_new_path(Instance, QFile::encodeName(Wav).constData());
    const QByteArray Option = ":sout=#transcode{acodec=mp3,ab=64,samplerate=44100,channels=1}:std{access=file,mux=raw,dst="
        + QFile::encodeName(Mp3) + "}";
    libvlc_media_add_option(Media, Option.constData());
    libvlc_media_player_t *Player = libvlc_media_player_new_from_media(Media);
    libvlc_media_release(Media);
    libvlc_media_player_play(Player);
    while (libvlc_media_player_get_state(Player) != libvlc_Ended && libvlc_media_player_get_state(Player) != libvlc_Error)
        QThread::msleep(20);
    libvlc_media_player_release(Player);
    if (QFileInfo(Mp3).size() == 0)
        qFatal("no MP3 was written");
}

struct TBareTimes
{
    double PlayMs = 1e18;
    double StopMs = 1e18;
};

// A fresh media item played to Playing, and stop(), on a bare player, best of Runs.
TBareTimes BarePlayer(libvlc_instance_t *Instance, const QString &Mp3, int Runs)
{
    static std::atomic<bool> Playing{false};
    libvlc_media_player_t *Player = libvlc_media_player_new(Instance);
    libvlc_event_attach(libvlc_media_player_event_manager(Player), libvlc_MediaPlayerPlaying,
                        [](const libvlc_event_t *, void *) { Playing = true; }, nullptr);
    TBareTimes Times;
    for (int Run = 0; Run < Runs; ++Run) {
        Playing = false;
        QElapsedTimer Timer;
        Timer.start();
        libvlc_media_t *Media = libvlc_media_new_path(Instance, QFile::encodeName(Mp3).constData());
        libvlc_media_player_set_media(Player, Media);
        libvlc_media_release(Media);
        libvlc_media_player_play(Player);
        while (!Playing)
            QThread::usleep(200);
        Times.PlayMs = std::min(Times.PlayMs, Timer.nsecsElapsed() / 1e6);
        Timer.restart();
        libvlc_media_player_stop(Player);
        Times.StopMs = std::min(Times.StopMs, Timer.nsecsElapsed() / 1e6);
    }
    libvlc_media_player_release(Player);
    return Times;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir Home;
    UseTemporaryHome(Home.path());
    QApplication App(argc, argv);
    const int Runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/tidymoor-benchXXXXXX"));
    const QString One = Scratch.filePath(QStringLiteral("one"));
    const QString Hundred = Scratch.filePath(QStringLiteral("hundred"));
    QDir().mkpath(One);
    QDir().mkpath(Hundred);
    const QString Wav = Scratch.filePath(QStringLiteral("tone.wav"));
    TWavFixture::Write(Wav, 3000);
    std::shared_ptr<TVlcLibrary> Bare = TVlcLibrary::Create(TVlcLibrary::DummyOutputArgs());
    if (!Bare)
        qFatal("the media library did not start");
    WriteMp3(Bare->Handle(), Wav, One + QStringLiteral("/song.mp3"));
    QFile::copy(Wav, One + QStringLiteral("/notes.txt"));
    for (int I = 0; I < 100; ++I)
        QFile::copy(Wav, Hundred + QStringLiteral("/track%1.wav").arg(I, 3, 10, QLatin1Char('0')));
    const TBareTimes Baseline = BarePlayer(Bare->Handle(), One + QStringLiteral("/song.mp3"), Runs);

    BenchWindow::EstablishDataFolder();
    TfmMain Window;
    BenchWindow::ShowAndWait(Window);
    TMediaSession &Session = Window.PreviewHost().Media().Session();
    TBrowsingController &Browsing = Window.Wiring().Browsing();
    TFileListModel &Model = Browsing.Model();
    Browsing.ShowFolder(One);
    WaitFor([&] { return Model.rowCount() == 2 && !Model.IsPopulating(); });
    // The folder holds a song: the player warms up before the first one plays.
    WaitFor([&] { return Session.Available() && !Session.FirstPlayback(); });
    const int Song = Model.RowOfName(QStringLiteral("song.mp3"));
    const int Notes = Model.RowOfName(QStringLiteral("notes.txt"));

    double SelectMs = 1e18;
    double StopMs = 1e18;
    for (int Run = 0; Run < Runs; ++Run) {
        // The rest counts from the hand-off of the row before, which may itself wait for
        // the interval after the previous run's.
        bool NotesHandedOn = false;
        const auto HandedOn = QObject::connect(&Window.PreviewHost().HandOff(), &TPreviewHandOff::Dispatch,
                                               [&] { NotesHandedOn = true; });
        Browsing.SelectRow(Notes);
        WaitFor([&] { return NotesHandedOn && !Session.PlayingOrPaused(); });
        QObject::disconnect(HandedOn);
        // A user who rests on a row: the hand-off passes the next selection on at once.
        QElapsedTimer Rest;
        Rest.start();
        WaitFor([&] { return Rest.elapsed() > TPreviewHandOff::Interval; });
        // Taken as the window's thread hears of Playing, as the baseline's is on the
        // library's thread: not after the events handled with it.
        double PlayingMs = -1;
        QElapsedTimer Timer;
        const auto Connection = QObject::connect(Session.Player(), &TVlcPlayer::Playing, [&] {
            if (Session.Player()->Item().endsWith(QLatin1String("song.mp3")))
                PlayingMs = Timer.nsecsElapsed() / 1e6;
        });
        Timer.start();
        Browsing.SelectRow(Song);
        WaitFor([&] { return PlayingMs >= 0; });
        SelectMs = std::min(SelectMs, PlayingMs);
        QObject::disconnect(Connection);
        Timer.restart();
        Window.PreviewHost().Panels().tbStop->click();
        StopMs = std::min(StopMs, Timer.nsecsElapsed() / 1e6);
        if (Session.PlayingOrPaused())
            qFatal("Stop did not stop");
    }

    Browsing.ShowFolder(Hundred);
    WaitFor([&] { return Model.rowCount() == 100 && !Model.IsPopulating(); });
    Browsing.SelectRow(0);
    int Started = 0;
    QObject::connect(&Session, &TMediaSession::Started, [&] { ++Started; });
    QWidget *List = Browsing.Widgets().jamFiles;
    List->setFocus();
    for (int Row = 1; Row < 100; ++Row) {
        BenchWindow::TypeKey(List, Qt::Key_Down);
        QElapsedTimer Repeat; // a held arrow key repeats about every 30 ms
        Repeat.start();
        WaitFor([&] { return Repeat.elapsed() >= 30; });
    }
    QElapsedTimer Rest;
    Rest.start();
    WaitFor([&] { return Rest.elapsed() >= 1000; });

    std::printf("media playback through the main window, best of %d runs (dummy outputs)\n", Runs);
    BenchFixture::PrintRatio("select an .mp3 until Playing (vs a fresh item)", SelectMs, Baseline.PlayMs, 1.5);
    BenchFixture::PrintRatio("Stop until stopped", StopMs, Baseline.StopMs, 1.5);
    std::printf("arrow keys through 100 audio files: %d started playing (where the selection rests: 1)\n",
                Started);
    Window.close();
    return 0;
}
