/*
 * Fills a TAudioTags through TagLib, opening the file by its local 8-bit name with fast length
 * reading. A file without a tag keeps an empty title, and one without audio properties gets zero
 * seconds.
 */
#include "tools/TAudioTags.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tag.h>

bool TAudioTags::Read(const QString &Path, TAudioTags &Tags)
{
    const QByteArray Name = QFile::encodeName(Path);
    const TagLib::FileRef File(Name.constData(), true, TagLib::AudioProperties::Fast);
    if (File.isNull())
        return false;
    Tags.Title = File.tag() ? QString::fromStdString(File.tag()->title().to8Bit(true)) : QString();
    Tags.Seconds = File.audioProperties() ? File.audioProperties()->lengthInSeconds() : 0;
    return true;
}
