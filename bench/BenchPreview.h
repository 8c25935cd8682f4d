#pragma once

#include "preview/TPreviewHandOff.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewPanels.h"
#include "support/TFakePreviewShell.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

// Shared by the preview benchmarks: the preview panels with their dispatcher, as
// the main window has them, pictures to show, and the timings of showing them.
namespace BenchPreview {

// A picture with some detail, so that it compresses like a photo rather than a flat colour.
inline QImage Scene(int Width, int Height, int Seed)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    QPainter Painter(&Image);
    Painter.fillRect(Image.rect(), QColor::fromHsv(Seed * 37 % 360, 160, 200));
    for (int i = 0; i < 40; ++i)
        Painter.drawEllipse(QPoint(Width * i / 40, Height / 2), Width / 20, Height / 3);
    return Image;
}

inline void Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly))
        File.write(Bytes);
}

// The preview panels at a size of a main window's, JPG being a picture and LOG a text.
struct TPreview
{
    TPreview()
    {
        Panels.resize(900, 650);
        Panels.show();
        QObject::connect(&Dispatcher, &TPreviewDispatcher::PanelWanted, &Panels, &TPreviewPanels::BringToFront);
        Shell.TypeOf = [](const QString &Ext) {
            return Ext == QLatin1String("JPG") ? etImage : Ext == QLatin1String("LOG") ? etText : etNotSet;
        };
    }

    TPreviewPanels Panels;
    TFakePreviewShell Shell;
    TPreviewDispatcher Dispatcher{Panels, Shell};
};

// Milliseconds from ActOnSelected to the preview on screen.
inline double SelectToShown(TPreviewDispatcher &Dispatcher, const QString &Path)
{
    bool Shown = false;
    const QMetaObject::Connection Watch = QObject::connect(&Dispatcher, &TPreviewDispatcher::Previewed,
                                                           [&](const QString &P) { Shown = Shown || P == Path; });
    QElapsedTimer Clock;
    Clock.start();
    Dispatcher.ActOnSelected(Path, -1, false);
    if (!Shown && !QTest::qWaitFor([&] { return Shown; }, 30000))
        std::printf("%s was not shown within 30 s\n", qPrintable(Path));
    const double Ms = Clock.nsecsElapsed() / 1e6;
    QObject::disconnect(Watch);
    return Ms;
}

// Selects Paths one after the other through the hand-off, 30 ms per key as a held
// arrow key does, then runs AfterLastKey; returns the longest time the UI thread
// did not answer meanwhile.
inline qint64 HoldArrowKey(TPreview &Preview, const QStringList &Paths, const std::function<void()> &AfterLastKey)
{
    TPreviewDispatcher &Dispatcher = Preview.Dispatcher;
    TPreviewHandOff HandOff;
    HandOff.Release();
    int &Row = Preview.Shell.Row;
    const QMetaObject::Connection Handing =
        QObject::connect(&HandOff, &TPreviewHandOff::Dispatch, &Dispatcher, &TPreviewDispatcher::ActOnSelected);
    QElapsedTimer Tick;
    qint64 LongestStall = 0, LastTick = 0;
    QTimer Probe;
    QObject::connect(&Probe, &QTimer::timeout, [&] {
        LongestStall = std::max(LongestStall, Tick.elapsed() - LastTick);
        LastTick = Tick.elapsed();
    });
    Tick.start();
    Probe.start(5);
    for (Row = 0; Row < Paths.size(); ++Row) {
        HandOff.SetFileList(Paths[Row], false, Row);
        QTest::qWait(30);
    }
    --Row;
    AfterLastKey();
    Probe.stop();
    QObject::disconnect(Handing);
    return LongestStall;
}

} // namespace BenchPreview
