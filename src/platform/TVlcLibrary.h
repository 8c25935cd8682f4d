#pragma once

#include <QStringList>

#include <memory>

struct libvlc_instance_t;

// One libvlc instance, shared by every player made from it. Media playback counts
// as available only when the library starts and offers at least one audio output:
// a library without its plugins starts but can play nothing.
class TVlcLibrary
{
public:
    // Null when the library does not start or lists no audio output.
    static std::shared_ptr<TVlcLibrary> Create(const QStringList &Args = {});
    // Outputs that play nowhere, for tests and headless runs.
    static QStringList DummyOutputArgs();
    // The Debian packages that bring the library and its plugins.
    static QString PackageNames();

    ~TVlcLibrary();
    TVlcLibrary(const TVlcLibrary &) = delete;
    TVlcLibrary &operator=(const TVlcLibrary &) = delete;

    libvlc_instance_t *Handle() const { return fInstance; }

    // The program's library once media playback was set up, for every player the
    // program makes; null while there is none. Main thread only.
    static std::shared_ptr<TVlcLibrary> Installed();
    static void Install(std::shared_ptr<TVlcLibrary> Library);

private:
    explicit TVlcLibrary(libvlc_instance_t *Instance);
    bool HasAudioOutput() const;

    libvlc_instance_t *fInstance;
};
