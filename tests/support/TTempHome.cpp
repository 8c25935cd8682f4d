/*
 * Redirects HOME and the XDG folders into a fresh temporary directory while the object lives. The
 * constructor saves each old value before overwriting it, and the destructor writes the saved
 * values back.
 */
#include "support/TTempHome.h"

#include <QDir>
#include <QtGlobal>

namespace {
const char *const Variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"};
// Paired by index with Variables; the empty entry makes HOME the root itself.
const char *const Folders[] = {"", "/.config", "/.local/share", "/.cache", "/.local/state", "/runtime"};
} // namespace

TTempHome::TTempHome()
{
    const QString Root = fDir.path();
    QDir().mkpath(Root + QStringLiteral("/Documents"));
    for (size_t I = 0; I < sizeof(Variables) / sizeof(Variables[0]); ++I) {
        fSaved.append({Variables[I], qgetenv(Variables[I])});
        const QString Folder = Root + QString::fromLatin1(Folders[I]);
        QDir().mkpath(Folder);
        qputenv(Variables[I], Folder.toLocal8Bit());
    }
    QFile::setPermissions(Root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TTempHome::~TTempHome()
{
    for (const auto &Entry : fSaved)
        qputenv(Entry.first.constData(), Entry.second);
}
