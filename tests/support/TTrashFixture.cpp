/*
 * Builds what trash tests compare against: a one-entry mount table keyed by the test folder's
 * device, the per-user trash path, planted entries and expected records.
 */
#include "support/TTrashFixture.h"

#include "support/TTestTree.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

TMountTable TTrashFixture::OnlyVolume(const QString &TopDir)
{
    TMountTable Table;
    struct stat Status;
    // When stat fails, the table stays empty.
    if (stat(QFile::encodeName(TopDir).constData(), &Status) == 0)
        Table.Add(Status.st_dev, TopDir, QStringLiteral("tmpfs"));
    return Table;
}

QString TTrashFixture::VolumeTrash(const QString &TopDir)
{
    // The numeric user id ends the name, as in ".Trash-1000" for uid 1000.
    return TopDir + QStringLiteral("/.Trash-") + QString::number(getuid());
}

void TTrashFixture::PlantItem(const QString &TrashDir, const QString &Name, const QByteArray &Info)
{
    TTestTree::Write(TrashDir + QStringLiteral("/files/") + Name, "planted");
    TTestTree::Write(TrashDir + QStringLiteral("/info/") + Name + QStringLiteral(".trashinfo"), Info);
}

TTrashExpectation TTrashFixture::ExpectationOf(const TTrashItem &Item)
{
    return {Item.OriginalPath, Item.DeletionDate, TFileStamp::Of(Item.FilesPath())};
}

TTrashExpectation TTrashFixture::FromPath(const QString &OriginalPath)
{
    // A null date and no stamp, since only the path is known.
    return {OriginalPath, QDateTime(), std::nullopt};
}
