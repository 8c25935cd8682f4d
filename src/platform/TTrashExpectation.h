#pragma once

#include "platform/TFileStamp.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the caller knows of the trash item it restores. A trash name is reused once
// its item is gone, so the name alone may stand for another file by now: the
// restore puts nothing back unless the item still matches all that is known.
struct TTrashExpectation
{
    QString OriginalPath;             // absolute former path, as the trash recorded it
    QDateTime DeletionDate;           // invalid when not known
    std::optional<TFileStamp> Stamp;  // the item as it went into the trash, when known
};
