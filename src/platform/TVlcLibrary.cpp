/*
 * Creates the shared libvlc instance and holds one process-wide copy that Install sets and
 * Installed returns. Create starts the library with the given arguments, silences its log, and
 * gives null when it fails to start or lists no audio output.
 */
#include "platform/TVlcLibrary.h"

#include <vlc/vlc.h>

#include <vector>

namespace {
std::shared_ptr<TVlcLibrary> &InstalledLibrary()
{
    // A function-local static, created on first use, holds the installed library. Install replaces
    // it.
    static std::shared_ptr<TVlcLibrary> Library;
    return Library;
}
} // namespace

std::shared_ptr<TVlcLibrary> TVlcLibrary::Installed()
{
    return InstalledLibrary();
}

void TVlcLibrary::Install(std::shared_ptr<TVlcLibrary> Library)
{
    InstalledLibrary() = std::move(Library);
}

std::shared_ptr<TVlcLibrary> TVlcLibrary::Create(const QStringList &Args)
{
    std::vector<QByteArray> Owned;
    std::vector<const char *> Argv;
    // Owned keeps each UTF-8 copy alive until libvlc_new has read Argv. Reserving first avoids
    // reallocation while the pointers are taken.
    Owned.reserve(Args.size());
    for (const QString &Arg : Args) {
        Owned.push_back(Arg.toUtf8());
        Argv.push_back(Owned.back().constData());
    }
    libvlc_instance_t *Instance = libvlc_new(static_cast<int>(Argv.size()), Argv.data());
    if (!Instance)
        return nullptr;
    // Its log would go to stderr on every file; the program reports what matters itself.
    libvlc_log_unset(Instance);
    std::shared_ptr<TVlcLibrary> Library(new TVlcLibrary(Instance));
    // Returning null here drops the only shared pointer, so the destructor releases the instance.
    if (!Library->HasAudioOutput())
        return nullptr;
    return Library;
}

QStringList TVlcLibrary::DummyOutputArgs()
{
    return {QStringLiteral("--aout=adummy"), QStringLiteral("--vout=vdummy"), QStringLiteral("--intf=dummy")};
}

QString TVlcLibrary::PackageNames()
{
    return QStringLiteral("libvlc5, libvlc-bin, vlc-plugin-base and vlc-plugin-video-output");
}

TVlcLibrary::TVlcLibrary(libvlc_instance_t *Instance)
    : fInstance(Instance)
{
}

TVlcLibrary::~TVlcLibrary()
{
    libvlc_release(fInstance);
}

bool TVlcLibrary::HasAudioOutput() const
{
    libvlc_audio_output_t *List = libvlc_audio_output_list_get(fInstance);
    // Only the presence of a list is tested. The list is freed at once.
    const bool Any = List != nullptr;
    if (List)
        libvlc_audio_output_list_release(List);
    return Any;
}
