#include "support/TOpsFixture.h"

#include "fileops/TUndoJob.h"
#include "platform/TSafeFileOps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

TOpsFixture::TOpsFixture() : fRecycler(std::make_unique<TFolderRecycler>(fRoot.path() + "/.trash"))
{
    QDir(fRoot.path()).mkdir(".trash");
    Ops.SetRecycler(fRecycler.get());
    Ops.SetHistoryWriter([this](const QString &Text, const QString &Category, bool Success, bool, const QString &Error) {
        // A failure must say why; a success has nothing to say.
        const bool Consistent = Success == Error.isEmpty();
        fLines.append(Category + (Success ? "+ " : "- ") + Relative(Text) + (Consistent ? "" : " (error text?)"));
    });
}

bool TOpsFixture::HasOtherFileSystem()
{
    if (!fOther)
        fOther = std::make_unique<TOtherFileSystem>();
    return !fOther->Path().isEmpty();
}

QString TOpsFixture::Abs(const QString &Relative)
{
    if (Relative.startsWith("x/") && HasOtherFileSystem())
        return fOther->Path() + Relative.mid(1);
    return fRoot.path() + QLatin1Char('/') + Relative;
}

void TOpsFixture::Lay(const QStringList &Layout)
{
    for (const QString &Item : Layout) {
        const qsizetype Arrow = Item.indexOf("->");
        const qsizetype Equals = Item.indexOf('=');
        const QString Path = Abs(Item.left(Arrow >= 0 ? Arrow : Equals >= 0 ? Equals : Item.size()));
        QDir().mkpath(QFileInfo(Path).path());
        if (Item.endsWith('/')) {
            QDir().mkpath(Path);
        } else if (Arrow >= 0) {
            QString Target = Item.mid(Arrow + 2);
            if (Target.startsWith('@'))
                Target = fRoot.path() + Target.mid(1);
            QFile::link(Target, Path);
        } else {
            QFile File(Path);
            File.open(QIODevice::WriteOnly | QIODevice::NewOnly);
            File.write(Item.mid(Equals + 1).toUtf8());
        }
    }
}

QStringList TOpsFixture::Snapshot()
{
    QStringList Items;
    SnapshotOf(fRoot.path(), QString(), Items);
    if (fOther && !fOther->Path().isEmpty())
        SnapshotOf(fOther->Path(), "x", Items);
    Items.sort();
    return Items;
}

void TOpsFixture::SnapshotOf(const QString &Folder, const QString &Prefix, QStringList &Into)
{
    QDirIterator It(Folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Path = It.next();
        const QFileInfo Info(Path);
        QString Name = Prefix + Path.mid(Folder.size());
        if (Prefix.isEmpty())
            Name = Name.mid(1);
        if (Name.startsWith(".trash"))
            continue;
        if (Info.isSymLink())
            Into.append(Name + "->" + Relative(Info.symLinkTarget()));
        else if (Info.isDir())
            Into.append(Name + '/');
        else {
            QFile File(Path);
            File.open(QIODevice::ReadOnly);
            Into.append(Name + '=' + QString::fromUtf8(File.readAll()));
        }
    }
}

QString TOpsFixture::Relative(QString Text)
{
    if (fOther && !fOther->Path().isEmpty())
        Text.replace(fOther->Path(), "@/x");
    return Text.replace(fRoot.path(), "@");
}

QStringList TOpsFixture::TakeLines()
{
    QStringList Lines;
    Lines.swap(fLines);
    return Lines;
}

TUndoer::TResult RunUndo(TFileOps &Ops, int Sequence, int *Steps)
{
    TUndoJob Job(Ops, TUndoer(Ops).Records(Sequence));
    if (Steps)
        QObject::connect(&Job.Transport(), &TTransportWorker::FileFinished, &Job, [Steps](int, bool) { ++*Steps; });
    QSignalSpy Finished(&Job, &TFileJob::Finished);
    Job.Start();
    if (!Finished.wait(20000))
        qFatal("The undo job did not finish");
    return {Job.Errors(), Job.Canceled()};
}
