#pragma once

#include <QMetaType>
#include <QString>

// What the music header shows of an audio file.
struct TAudioTags
{
    QString Title;
    QString Artist;
    QString Album;
    qint64 DurationMs = 0;

    // Reads the tags. A file without a title (no tags, or one TagLib cannot read)
    // shows its file name as the title.
    static TAudioTags Read(const QString &Path);
};

Q_DECLARE_METATYPE(TAudioTags)
