#include "preview/decoders/TPhotoDecoderModule.h"

#include "preview/decoders/PhotoDecoderTable.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QThreadPool>

#include <atomic>

namespace {

struct TLoaded
{
    const TPhotoDecoderTable *Table = nullptr;
    QString Error;
};

// Beside the running program by the install layout's own relative path, so the
// installed program loads the installed module and a build loads its own; the
// tests and benchmarks sit one folder deep in the build like the program.
QString ModulePath()
{
    const QString Program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QDir::cleanPath(QFileInfo(Program).absolutePath() + QStringLiteral("/" TIDYMOOR_MODULE_DIR_FROM_BINARY
                                                                              "/photo-decoders.so"));
}

TLoaded Load()
{
    QLibrary Module(ModulePath());
    using TEntry = const TPhotoDecoderTable *(*)();
    const auto Entry = reinterpret_cast<TEntry>(Module.resolve("TidymoorPhotoDecoders"));
    if (!Entry)
        return {nullptr, Module.errorString()};
    const TPhotoDecoderTable *Table = Entry();
    if (!Table || qstrcmp(Table->Version, TIDYMOOR_VERSION) != 0)
        return {nullptr, QStringLiteral("%1 belongs to another version of Tidymoor").arg(Module.fileName())};
    return {Table, QString()};
}

const TLoaded &Loaded()
{
    static const TLoaded Once = Load();
    return Once;
}

} // namespace

const TPhotoDecoderTable *TPhotoDecoderModule::Table()
{
    return Loaded().Table;
}

QString TPhotoDecoderModule::LoadError()
{
    return Loaded().Error;
}

namespace {
std::atomic<bool> LoadingAhead{false};
} // namespace

bool TPhotoDecoderModule::LoadStarted()
{
    return LoadingAhead;
}

void TPhotoDecoderModule::LoadAhead()
{
    if (LoadingAhead.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        const TPhotoDecoderTable *Decoders = Table();
        // libheif finds its codecs on first use: asked here, not by the first photo.
        for (TPhotoFormat Format : {TPhotoFormat::Heif, TPhotoFormat::Avif, TPhotoFormat::JpegXl, TPhotoFormat::CameraRaw}) {
            if (Decoders)
                Decoders->CanDecode(Format);
        }
    });
}
