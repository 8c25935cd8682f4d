/*
 * Reads the title, artist, album and length of an audio file through TagLib's FileRef. The text
 * fields are trimmed, and the file name replaces a title that is empty.
 */
#include "preview/media/TAudioTags.h"

#include <QFile>
#include <QFileInfo>

#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {
QString FromTag(const TagLib::String &Text)
{
    // Converted as UTF-8.
    return QString::fromStdString(Text.to8Bit(true)).trimmed();
}
} // namespace

TAudioTags TAudioTags::Read(const QString &Path)
{
    TAudioTags Tags;
    const TagLib::FileRef File(QFile::encodeName(Path).constData());
    if (!File.isNull() && File.tag()) {
        Tags.Title = FromTag(File.tag()->title());
        Tags.Artist = FromTag(File.tag()->artist());
        Tags.Album = FromTag(File.tag()->album());
    }
    if (!File.isNull() && File.audioProperties())
        Tags.DurationMs = File.audioProperties()->lengthInMilliseconds();
    // This includes a title that was only whitespace before trimming.
    if (Tags.Title.isEmpty())
        Tags.Title = QFileInfo(Path).fileName();
    return Tags;
}
