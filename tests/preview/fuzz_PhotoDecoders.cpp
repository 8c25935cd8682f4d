// Feeds the HEIF, AVIF, JPEG XL and camera RAW decoders damaged files made from
// good ones. Built with AddressSanitizer in a target of its own: a read or write
// out of bounds ends the run; a hang ends it through the test's time limit.
#include "preview/decoders/PhotoPixels.h"
#include "preview/decoders/TPhotoFormats.h"
#include "support/TTestPhotos.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int Rounds = 400;
// Each format stops early once it has had this long.
constexpr qint64 SecondsPerFormat = 45;

// One random change of the kinds that break parsers: flipped bits, bytes set to
// edge values, cuts, repeated or removed stretches, large numbers in headers.
QByteArray Mutate(QByteArray Data, QRandomGenerator &Random)
{
    const int Changes = 1 + int(Random.bounded(6));
    for (int i = 0; i < Changes && !Data.isEmpty(); ++i) {
        // Headers matter most: half of the changes fall in the first 256 bytes.
        const int Span = Random.bounded(2) ? qMin(int(Data.size()), 256) : int(Data.size());
        const int At = int(Random.bounded(Span));
        switch (Random.bounded(6)) {
        case 0: Data[At] = char(Data[At] ^ (1 << Random.bounded(8))); break;
        case 1: Data[At] = "\x00\xFF\x7F\x80\x01\xFE"[Random.bounded(6)]; break;
        case 2: Data.truncate(At); break;
        case 3: Data.insert(At, Data.mid(At, int(Random.bounded(64)))); break;
        case 4: Data.remove(At, int(Random.bounded(32))); break;
        default: Data.replace(At, 4, QByteArray("\x7F\xFF\xFF\xFF", 4)); break;
        }
    }
    return Data;
}

} // namespace

Q_DECLARE_METATYPE(TPhotoFormat)

class FuzzPhotoDecoders : public QObject
{
    Q_OBJECT

private slots:
    void decodersSurviveDamagedFiles_data()
    {
        QTest::addColumn<TPhotoFormat>("Format");
        QTest::addColumn<QByteArray>("Seed");
        QTest::addColumn<QString>("Name");
        const QImage Picture = TTestPhotos::ThreeParts(48, 32);
        const QImage Profiled = TTestPhotos::InSpace(Qt::red, QColorSpace(QColorSpace::DisplayP3), 48, 32);
        QTest::newRow("heic") << TPhotoFormat::Heif << TTestPhotos::Heif(Profiled, false, 6, Picture.scaled(24, 16))
                              << QStringLiteral("f.heic");
        QTest::newRow("avif") << TPhotoFormat::Avif << TTestPhotos::Heif(Picture, true, 5) << QStringLiteral("f.avif");
        QTest::newRow("jxl") << TPhotoFormat::JpegXl << TTestPhotos::Jxl(Profiled, 7) << QStringLiteral("f.jxl");
        QTest::newRow("dng with preview") << TPhotoFormat::CameraRaw << TTestPhotos::Dng(QSize(96, 64), Picture, 8)
                                          << QStringLiteral("f.dng");
        QTest::newRow("dng without") << TPhotoFormat::CameraRaw << TTestPhotos::Dng(QSize(64, 48), QImage(), 3)
                                     << QStringLiteral("f.dng");
    }

    void decodersSurviveDamagedFiles()
    {
        QFETCH(TPhotoFormat, Format);
        QFETCH(QByteArray, Seed);
        QFETCH(QString, Name);
        if (!TPhotoFormats::IsAvailable(Format) || Seed.isEmpty())
            QSKIP("this build reads no such files");
        QTemporaryDir Folder;
        const QString Path = Folder.filePath(Name);
        QRandomGenerator Random(quint32(qHash(Name) + quint32(Seed.size())));
        QElapsedTimer Clock;
        Clock.start();
        int Decoded = 0;
        int Round = 0;
        for (; Round < Rounds && Clock.elapsed() < SecondsPerFormat * 1000; ++Round) {
            QFile File(Path);
            QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
            File.write(Round == 0 ? Seed : Mutate(Seed, Random));
            File.close();
            const TDecodedPicture Picture = TPhotoFormats::Decode(Format, Path, Round % 2 ? QSize(32, 32) : QSize());
            QVERIFY(Picture.Image.isNull() != Picture.Error.isEmpty());
            if (!Picture.Image.isNull()) {
                QVERIFY(IsWithinPhotoLimits(Picture.Image.width(), Picture.Image.height()));
                ++Decoded;
            }
        }
        qInfo("%s: %d of %d damaged files still decoded", qPrintable(Name), Decoded - 1, Round - 1);
        QVERIFY(Decoded > 0); // the seed itself, or the decoder was never exercised
    }
};

QTEST_GUILESS_MAIN(FuzzPhotoDecoders)
#include "fuzz_PhotoDecoders.moc"
