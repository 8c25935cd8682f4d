#pragma once

#include "profiles/TExtension.h"
#include "profiles/TProfile.h"

#include <QStringList>

// A profile's extension texts in slot order, filled slots only.
inline QStringList Extensions(const TProfile &Profile)
{
    QStringList Texts;
    for (int I = 0; I < Profile.RawExtCount(); ++I) {
        if (const TExtension *Entry = Profile.GetExtension(I))
            Texts << Entry->Extension();
    }
    return Texts;
}

// A profile's "key|path" folder entries in order.
inline QStringList Folders(const TProfile &Profile)
{
    QStringList Entries;
    for (int I = 0; I < Profile.FolderCount(); ++I)
        Entries << Profile.GetFolderByIdx(I);
    return Entries;
}
