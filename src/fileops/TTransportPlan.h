#pragma once

#include "platform/TFd.h"
#include "platform/TFileStamp.h"

#include <QSet>
#include <QString>

#include <optional>

// The targets a command has planned, so that the next file's name clash and
// free-space check see them as if they were done while a worker still carries
// them out.
class TTransportPlan
{
public:
    // What the plan needs of a source file, read with one look at the file.
    struct TSource
    {
        bool IsFile = false; // exists and is no folder (a link to one counts as one)
        qint64 Size = 0;
        std::optional<quint64> Device;
        std::optional<TFileStamp> Stamp;
    };

    // Destination ends with "/". For a large batch the names in the destination
    // are read once instead of looking up every target on its own.
    TTransportPlan(const QString &Destination, bool Move, qsizetype Files = 0);

    static TSource Inspect(const QString &Path);
    // Inspect of Folder + Name (Folder ends in "/"), with the folder opened once for the files of
    // it that come one after another, so that each look walks no path.
    TSource InspectIn(const QString &Folder, const QString &Name);

    const QString &Destination() const { return fDestination; }
    bool Move() const { return fMove; }

    // Something stands at Target already (a dangling link counts), or a planned
    // file goes there. A name read with the folder is looked up again, so an
    // entry removed meanwhile frees it; one that appears meanwhile is caught by
    // the no-replace rename or creation of the transport itself.
    bool Taken(const QString &Target) const;
    // False only when the file surely does not fit: its size and a margin of 5000
    // bytes beyond the free space less what is planned since it was asked. A move
    // within one file system needs no room; free space that cannot be told does
    // not stop it.
    bool HasRoomFor(const TSource &Source) const;
    void Plan(const TSource &Source, const QString &Target);
    // Everything planned is carried out: the free space is asked again next time.
    void Refresh();

    static constexpr qint64 Margin = 5000;

private:
    bool NeedsRoom(const TSource &Source) const;

    QString fDestination;
    bool fMove;
    QSet<QString> fTargets;
    QSet<QString> fExisting; // names in the destination when the batch started
    QString fSourceFolder; // the folder last inspected in, open as fSourceFd
    TFd fSourceFd;
    bool fListed = false;
    qint64 fPlannedBytes = 0;
    mutable bool fFreeAsked = false;
    mutable std::optional<qint64> fFree;
    // Device of the destination's nearest existing folder; empty when unknown.
    std::optional<quint64> fDestinationDevice;
};
