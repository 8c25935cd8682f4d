#pragma once

#include <QSet>
#include <QString>

#include <optional>

// The targets a command has planned but not yet carried out, so that the next
// file's name clash and free-space check see them as if they were done.
class TTransportPlan
{
public:
    // Destination ends with "/".
    TTransportPlan(const QString &Destination, bool Move);

    const QString &Destination() const { return fDestination; }
    bool Move() const { return fMove; }

    // Something stands at Target already (a dangling link counts), or a planned
    // file goes there.
    bool Taken(const QString &Target) const;
    // False only when the file surely does not fit: its size and a margin of 5000
    // bytes beyond the free space less what is planned. A move within one file
    // system needs no room; free space that cannot be told does not stop it.
    bool HasRoomFor(const QString &Source, qint64 Bytes) const;
    void Plan(const QString &Source, const QString &Target, qint64 Bytes);
    // The planned operations were carried out (or ended).
    void Clear();
    bool IsEmpty() const { return fTargets.isEmpty(); }

    static constexpr qint64 Margin = 5000;

private:
    bool NeedsRoom(const QString &Source) const;

    QString fDestination;
    bool fMove;
    QSet<QString> fTargets;
    qint64 fPlannedBytes = 0;
    // Device of the destination's nearest existing folder; empty when unknown.
    std::optional<quint64> fDestinationDevice;
};
