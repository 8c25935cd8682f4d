/*
 * Gives each test a temporary root with its own trash folder, and makes the fixture the file
 * operations' history writer. Lay and Snapshot send items that start with "x/" to the other file
 * system when there is one. The root's path is rewritten as "@" and the other side's path as "@/x"
 * in snapshots and history lines. TakeLines hands over the recorded lines and empties the list.
 * RunUndo runs an undo as a job and waits for it to end.
 */
#include "support/TOpsFixture.h"

#include "fileops/TMessageBoxAsker.h"
#include "fileops/TUndoJob.h"
#include "platform/TSafeFileOps.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QSignalSpy>

// The recycler's folder lies inside the root, and Snapshot leaves it out.
TOpsFixture::TOpsFixture() : fRecycler(std::make_unique<TFolderRecycler>(fRoot.path() + "/.trash"))
{
    QDir(fRoot.path()).mkdir(".trash");
    Ops.SetRecycler(fRecycler.get());
    Ops.SetHistoryWriter(*this);
}

void TOpsFixture::Write(const QString &Text, const QString &Category, bool Success, bool, const QString &Error)
{
    // A failure must say why; a success has nothing to say.
    const bool Consistent = Success == Error.isEmpty();
    // A successful "COPY" of "<root>/a" is recorded as "COPY+ @/a".
    fLines.append(Category + (Success ? "+ " : "- ") + Relative(Text) + (Consistent ? "" : " (error text?)"));
}

bool TOpsFixture::HasOtherFileSystem()
{
    if (!fOther)
        fOther = std::make_unique<TOtherFileSystem>();
    return !fOther->Path().isEmpty();
}

QString TOpsFixture::Abs(const QString &Relative)
{
    // "x/a" becomes the other side's path plus "/a". Without a second file system, it stays a
    // plain folder "x" under the root.
    if (Relative.startsWith("x/") && HasOtherFileSystem())
        return fOther->Path() + Relative.mid(1);
    return fRoot.path() + QLatin1Char('/') + Relative;
}

void TOpsFixture::Lay(const QStringList &Layout)
{
    for (const QString &Item : Layout) {
        // "@" stays this root on the other side too.
        if (Item.startsWith("x/") && HasOtherFileSystem())
            TTestTree::Lay(fOther->Path(), {Item.mid(2).replace("->@", "->" + fRoot.path())});
        else
            TTestTree::Lay(fRoot.path(), {Item});
    }
}

QStringList TOpsFixture::Snapshot()
{
    QStringList Items;
    for (const QString &Item : TTestTree::Snapshot(fRoot.path()))
        if (!Item.startsWith(".trash"))
            Items.append(Relative(Item));
    if (fOther && !fOther->Path().isEmpty()) {
        // The other side's own "@" is "@/x" from here.
        for (QString Item : TTestTree::Snapshot(fOther->Path()))
            Items.append("x/" + Relative(Item.replace("->@", "->" + fOther->Path())));
        // Sorted so that the other side's items fall into place among the root's.
        Items.sort();
    }
    return Items;
}

QString TOpsFixture::Relative(QString Text)
{
    // The other side's path is replaced first, so its text becomes "@/x" before the root's path is
    // replaced.
    if (fOther && !fOther->Path().isEmpty())
        Text.replace(fOther->Path(), "@/x");
    return Text.replace(fRoot.path(), "@");
}

QStringList TOpsFixture::TakeLines()
{
    QStringList Lines;
    // Swapping hands over the lines and leaves the list empty for the next batch.
    Lines.swap(fLines);
    return Lines;
}

TUndoer::TResult RunUndo(TFileOps &Ops, int Sequence, int *Steps)
{
    TMessageBoxAsker Boxes; // the installed message service answers
    TUndoJob Job(Ops, TUndoer(Ops).Records(Sequence), Boxes);
    if (Steps)
        QObject::connect(&Job, &TFileJob::FileFinished, &Job, [Steps](bool) { ++*Steps; });
    QSignalSpy Finished(&Job, &TFileJob::Finished);
    Job.Start();
    // After 20 seconds the whole test run is stopped, not just this test.
    if (!Finished.wait(20000))
        qFatal("The undo job did not finish");
    return {!Job.Result().Ok(), Job.Canceled()};
}
