#pragma once

#include "fileops/TOpType.h"
#include "platform/TFileStamp.h"

#include <QString>

#include <optional>

// One operation for TFileOps::AddOp to record, its parts named.
struct TOpRequest
{
    TOpType Type = otCopy;
    QString Source;
    QString Dest;            // TFile::NoDestination for a deletion
    int Sequence = 0;        // the transaction of the user's command
    bool IsDir = false;
    bool PermDelete = false; // deleted for good, not into the trash
    bool LogOnly = false;    // made elsewhere: only recorded and logged
    bool Overwrite = false;  // the user chose to replace what stands at Dest
    std::optional<TFileStamp> SourceStamp; // the source as it was planned

    // A copy, move or rename of Source to Dest; the flags stay off.
    static TOpRequest Of(TOpType Type, const QString &Source, const QString &Dest, int Sequence)
    {
        TOpRequest Request;
        Request.Type = Type;
        Request.Source = Source;
        Request.Dest = Dest;
        Request.Sequence = Sequence;
        return Request;
    }

    static TOpRequest Deletion(const QString &Path, bool IsDir, bool Permanent, int Sequence);
};
