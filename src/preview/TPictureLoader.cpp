/*
 * Decodes one picture file and runs those decodes through TLatestWork. Decode tries the photo
 * formats by content first, then sends PCX to TPcxDecoder, refuses WMF and EMF, and leaves every
 * other file to QImageReader. Load queues a job that may report a quick look and then the full
 * decode. Both reach the object's thread through queued calls to Deliver, which reports only the
 * latest ticket's results.
 */
#include "preview/TPictureLoader.h"

#include "common/TFileName.h"
#include "preview/TPcxDecoder.h"
#include "preview/decoders/PhotoPixels.h"
#include "preview/decoders/TPhotoFormats.h"

#include <QFile>
#include <QImageReader>

namespace {

// Far beyond any real PCX file; it keeps a hostile one from filling the memory.
constexpr qint64 MaxPcxFileSize = 512LL * 1024 * 1024;

TDecodedPicture DecodePcx(const QString &Path, QSize Wanted)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return DecodeFailed(QStringLiteral("TPcxDecoder"), File.errorString());
    // The size is checked before readAll, which would otherwise load the whole file into memory.
    if (File.size() > MaxPcxFileSize)
        return DecodeFailed(QStringLiteral("TPcxDecoder"), QStringLiteral("the PCX file is too large"));
    const TPcxDecoder::TResult Result = TPcxDecoder::Decode(File.readAll());
    if (Result.Image.isNull())
        return DecodeFailed(QStringLiteral("TPcxDecoder"), Result.Error);
    return {FitInto(Result.Image, Wanted), Result.Image.size(), QString()};
}

TDecodedPicture DecodeWithQt(const QString &Path, QSize Wanted)
{
    QImageReader Reader(Path);
    Reader.setAutoTransform(true);
    const QSize Stored = Reader.size();
    if (!Stored.isValid()) {
        const QString Error = Reader.errorString();
        return DecodeFailed(QStringLiteral("QImageReader"), Error);
    }
    // The reader scales the picture as stored, before turning it.
    const bool Turned = Reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize Upright = Turned ? Stored.transposed() : Stored;
    // SVG is always rendered at the wanted size, even above its stored one, while other pictures
    // are only ever scaled down.
    const bool Scalable = Reader.format() == "svg" || Reader.format() == "svgz";
    if (!Wanted.isEmpty() && (Scalable || Upright.width() > Wanted.width() || Upright.height() > Wanted.height())) {
        // Example: a picture stored as 4000x3000 and turned is upright 3000x4000; fitted into
        // 800x600 it becomes 450x600, and the reader is given 600x450 because it scales before
        // turning. expandedTo keeps a very thin picture from scaling to zero.
        const QSize Target = Upright.scaled(Wanted, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        Reader.setScaledSize(Turned ? Target.transposed() : Target);
    }
    QImage Image = Reader.read();
    if (Image.isNull())
        return DecodeFailed(QStringLiteral("QImageReader"), Reader.errorString());
    return {ToSrgb(Image, Image.colorSpace()), Upright, QString()};
}

} // namespace

TPictureLoader::TPictureLoader(QObject *Parent)
    : QObject(Parent)
{
    // Registering the type lets TDecodedPicture travel in Loaded over queued connections.
    qRegisterMetaType<TDecodedPicture>();
}

quint64 TPictureLoader::Load(const QString &Path, QSize Wanted)
{
    return fWork.Start([this, Path, Wanted](quint64 Ticket) {
        // Results go back to the object's thread through queued calls, so Deliver and Loaded run
        // there.
        const auto Report = [this, Ticket](const TDecodedPicture &Picture) {
            QMetaObject::invokeMethod(this, [this, Ticket, Picture] { Deliver(Ticket, Picture); }, Qt::QueuedConnection);
        };
        if (const TDecodedPicture Look = QuickLook(Path, Wanted); !Look.Image.isNull())
            Report(Look);
        // The full decode is skipped once a newer Load has been made.
        if (fWork.IsLatest(Ticket))
            Report(Decode(Path, Wanted));
    });
}

void TPictureLoader::Cancel()
{
    fWork.Cancel();
}

void TPictureLoader::Deliver(quint64 Ticket, const TDecodedPicture &Picture)
{
    // Every full decode is counted, even one whose result is dropped as stale.
    if (!Picture.QuickLook)
        ++fDecodesRun;
    if (fWork.IsLatest(Ticket))
        emit Loaded(Ticket, Picture);
}

TDecodedPicture TPictureLoader::QuickLook(const QString &Path, QSize Wanted)
{
    const TPhotoFormat Photo = TPhotoFormats::OfFile(Path);
    return Photo == TPhotoFormat::None ? TDecodedPicture() : TPhotoFormats::QuickLook(Photo, Path, Wanted);
}

TDecodedPicture TPictureLoader::Decode(const QString &Path, QSize Wanted)
{
    const TPhotoFormat Photo = TPhotoFormats::OfFile(Path);
    if (Photo != TPhotoFormat::None)
        return TPhotoFormats::Decode(Photo, Path, Wanted);
    const QString Ext = TFileName::Extension(Path);
    if (Ext == QLatin1String("PCX"))
        return DecodePcx(Path, Wanted);
    if (Ext == QLatin1String("WMF") || Ext == QLatin1String("EMF"))
        return DecodeFailed(Ext, QStringLiteral("no library on this system reads %1 pictures").arg(Ext));
    return DecodeWithQt(Path, Wanted);
}
