/*
 * Checks that TSafeFileOps never replaces an existing name unless asked to, handles links and
 * mounts with care, and never leaves a partial file under a real name. The areas covered are
 * renaming without replacing, copying with progress reports and aborts through TCopyControl,
 * moving within and across file systems, removing trees and single files, telling folders apart by
 * identity, and measuring free space. Each operation returns a TFileOpResult, which the tests
 * check through its errno value, its message text, Ok and SourceLeftBehind. Tests that need a
 * second file system, a small scratch mount or a real mount skip themselves when the helper
 * reports none. Small helpers write, read and inspect files, using lstat so that a link is seen as
 * itself.
 */
#include "platform/TSafeFileOps.h"
#include "support/TOtherFileSystem.h"
#include "support/TScratchFileSystem.h"
#include "support/TTestMount.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Produces fixed bytes that a misplaced block would change. I*7 repeats every 256 bytes, and the
// I/4096 term shifts the pattern once per 4 KiB: byte 0 is 0, but byte 4096 is (28672 + 1) & 0xFF
// = 1.
QByteArray Pattern(qint64 Size)
{
    // int(Size) caps the size below 2 GiB; the largest pattern used here is 24 MiB.
    QByteArray Data(int(Size), Qt::Uninitialized);
    for (int I = 0; I < Data.size(); ++I)
        Data[I] = char((I * 7 + I / 4096) & 0xFF);
    return Data;
}

void WriteFile(const QString &Path, const QByteArray &Data)
{
    QFile File(Path);
    // NewOnly makes the open fail if the path already exists, so a setup step never overwrites an
    // occupant by accident. QVERIFY returns only from this helper, but the failure is still
    // recorded against the running test.
    QVERIFY2(File.open(QIODevice::WriteOnly | QIODevice::NewOnly), qPrintable(Path));
    QCOMPARE(File.write(Data), qint64(Data.size()));
}

QByteArray ReadFile(const QString &Path)
{
    QFile File(Path);
    // A missing or unreadable file reads back as an empty array, which differs from every expected
    // content.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool IsLink(const QString &Path)
{
    struct stat Info = {};
    // lstat checks the link itself, so a dangling link still counts as a link.
    return ::lstat(QFile::encodeName(Path).constData(), &Info) == 0 && S_ISLNK(Info.st_mode);
}

void MakeLink(const QString &Target, const QString &Path)
{
    // symlink stores Target exactly as given, so a relative target resolves against the link's
    // folder and not against the working directory.
    QVERIFY(::symlink(QFile::encodeName(Target).constData(), QFile::encodeName(Path).constData()) == 0);
}

// Every name in Folder, hidden ones too: leftovers of a failed copy show here.
QStringList Entries(const QString &Folder)
{
    // Sorted by name, so the result can be compared with a literal list.
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Puts something of the given kind at Path: "file", a dangling "link", a "folder".
void Occupy(const QString &Path, const QString &Kind)
{
    // Any other Kind leaves Path free; the rows for a free name rely on this.
    if (Kind == "file")
        WriteFile(Path, "occupant");
    else if (Kind == "link")
        MakeLink(Path + ".nowhere", Path);
    else if (Kind == "folder")
        QVERIFY(QDir().mkdir(Path));
}

bool StillOccupied(const QString &Path, const QString &Kind)
{
    if (Kind == "file")
        return ReadFile(Path) == "occupant";
    if (Kind == "link")
        return IsLink(Path);
    // Only "folder" reaches this line.
    return QFileInfo(Path).isDir();
}

struct stat StatOf(const QString &Path)
{
    // Zero-initialised, so a failed lstat returns zeros instead of leftover stack values.
    struct stat Info = {};
    ::lstat(QFile::encodeName(Path).constData(), &Info);
    return Info;
}

} // namespace

class TestSafeFileOps : public QObject
{
    Q_OBJECT

private slots:
    void renameNeverReplaces_data()
    {
        QTest::addColumn<QString>("Occupant");
        QTest::addColumn<int>("Error");
        QTest::newRow("free name") << "" << 0;
        QTest::newRow("existing file") << "file" << int(EEXIST);
        QTest::newRow("dangling link") << "link" << int(EEXIST);
        QTest::newRow("existing folder") << "folder" << int(EEXIST);
    }

    void renameNeverReplaces()
    {
        QFETCH(QString, Occupant);
        QFETCH(int, Error);
        QTemporaryDir Dir;
        const QString From = Dir.filePath("a.txt");
        const QString To = Dir.filePath("b.txt");
        WriteFile(From, "source");
        Occupy(To, Occupant);

        // Every occupant, including a dangling link and a folder, must make the rename fail with
        // EEXIST and leave the occupant as it was.
        const TFileOpResult Result = TSafeFileOps::RenameNoReplace(From, To);
        QCOMPARE(Result.Error(), Error);
        QCOMPARE(Result.ErrorString().isEmpty(), Error == 0);
        // The source must still exist exactly when the rename failed.
        QCOMPARE(QFile::exists(From), Error != 0);
        if (!Occupant.isEmpty())
            QVERIFY(StillOccupied(To, Occupant));
    }

    void copyKeepsDataModeAndTimesAndLeavesNothingElse()
    {
        QTemporaryDir Dir;
        const QString From = Dir.filePath("photo.jpg");
        // The 17 extra bytes make the last read shorter than the ones before it.
        const QByteArray Data = Pattern(3 * 1024 * 1024 + 17);
        WriteFile(From, Data);
        QVERIFY(::chmod(QFile::encodeName(From).constData(), 0640) == 0);
        // The access and modification times differ and carry nanoseconds; only st_mtim is checked,
        // to the nanosecond.
        const struct timespec Times[2] = {{1000000000, 5}, {1200000000, 123456789}};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(From).constData(), Times, 0) == 0);

        QVERIFY(QDir(Dir.path()).mkdir("out"));
        const QString To = Dir.filePath("out/photo.jpg");
        QList<QPair<qint64, qint64>> Reports;
        TCopyControl Control;
        // Progress receives the bytes done and the total; the last report must be (size, size).
        Control.Progress = [&](qint64 Done, qint64 Total) { Reports.append({Done, Total}); };
        QVERIFY(TSafeFileOps::Copy(From, To, false, Control).Ok());

        QCOMPARE(ReadFile(To), Data);
        const struct stat Copied = StatOf(To);
        QCOMPARE(Copied.st_mode & 0777, mode_t(0640));
        QCOMPARE(qint64(Copied.st_mtim.tv_sec), qint64(1200000000));
        QCOMPARE(qint64(Copied.st_mtim.tv_nsec), qint64(123456789));
        // Only the final name remains in out, so any temporary file used during the copy is gone.
        QCOMPARE(Entries(Dir.filePath("out")), QStringList{"photo.jpg"});
        QVERIFY(!Reports.isEmpty());
        QCOMPARE(Reports.last(), qMakePair(qint64(Data.size()), qint64(Data.size())));
    }

    void copyOntoExistingNeedsOverwrite_data()
    {
        QTest::addColumn<QString>("Occupant");
        QTest::addColumn<bool>("Overwrite");
        QTest::newRow("file, keep") << "file" << false;
        QTest::newRow("dangling link, keep") << "link" << false;
        QTest::newRow("file, overwrite") << "file" << true;
        QTest::newRow("dangling link, overwrite") << "link" << true;
    }

    void copyOntoExistingNeedsOverwrite()
    {
        QFETCH(QString, Occupant);
        QFETCH(bool, Overwrite);
        QTemporaryDir Dir;
        const QString From = Dir.filePath("new.txt");
        const QString To = Dir.filePath("old.txt");
        WriteFile(From, "new content");
        Occupy(To, Occupant);

        const TFileOpResult Result = TSafeFileOps::Copy(From, To, Overwrite);
        // Without Overwrite, a plain file and a dangling link both count as occupied and give
        // EEXIST. With Overwrite, both are replaced by the new content.
        QCOMPARE(Result.Error(), Overwrite ? 0 : int(EEXIST));
        QVERIFY(Overwrite ? ReadFile(To) == "new content" : StillOccupied(To, Occupant));
        // The folder holds exactly the two names, with no temporary leftovers.
        QCOMPARE(Entries(Dir.path()), QStringList({"new.txt", "old.txt"}));
    }

    // A copy holds what the link shows; a move keeps a link only where it still
    // points at the same file, and a link to nothing never becomes a "success".
    void linksGiveTheirContent_data()
    {
        QTest::addColumn<bool>("IsMove");
        QTest::addColumn<bool>("OtherFileSystem");
        QTest::addColumn<QString>("LinkTarget"); // "@" is the test's folder
        QTest::addColumn<QString>("Expected");   // "content", "link" or "refused"
        QTest::newRow("copy of a relative link") << false << false << "photo.jpg" << "content";
        QTest::newRow("copy of an absolute link") << false << false << "@/photo.jpg" << "content";
        QTest::newRow("copy of a dangling link") << false << false << "gone.jpg" << "refused";
        QTest::newRow("move within the file system") << true << false << "@/photo.jpg" << "link";
        QTest::newRow("move elsewhere of a relative link") << true << true << "photo.jpg" << "content";
        QTest::newRow("move elsewhere of an absolute link") << true << true << "@/photo.jpg" << "link";
        QTest::newRow("move elsewhere of a dangling link") << true << true << "gone.jpg" << "refused";
    }

    void linksGiveTheirContent()
    {
        QFETCH(bool, IsMove);
        QFETCH(bool, OtherFileSystem);
        QFETCH(QString, LinkTarget);
        QFETCH(QString, Expected);
        TOtherFileSystem Other;
        if (OtherFileSystem && Other.Path().isEmpty())
            QSKIP(TOtherFileSystem::SkipReason());
        QTemporaryDir Dir;
        QVERIFY(QDir(Dir.path()).mkdir("album"));
        WriteFile(Dir.filePath("photo.jpg"), "picture");
        const QString Link = Dir.filePath("link.jpg");
        // QString::replace changes LinkTarget in place: "@" becomes the test folder's absolute
        // path, and every other target stays relative to the link's folder.
        MakeLink(LinkTarget.replace("@", Dir.path()), Link);
        // The destination is never the link's own folder, so a relative link kept as a link would
        // point at a file that is not there; the rows expect "content" for that case.
        const QString To = (OtherFileSystem ? Other.Path() : Dir.filePath("album")) + "/link.jpg";

        const TFileOpResult Result = IsMove ? TSafeFileOps::Move(Link, To, false) : TSafeFileOps::Copy(Link, To, false);
        // Only the "refused" rows fail.
        QCOMPARE(Result.Ok(), Expected != "refused");
        QCOMPARE(ReadFile(Dir.filePath("photo.jpg")), QByteArray("picture"));
        if (Expected == "refused") {
            // A refusal is recognised by its message text, and it must leave the source link in
            // place and nothing at To.
            QVERIFY2(Result.ErrorString().contains("link to nothing"), qPrintable(Result.ErrorString()));
            QVERIFY(IsLink(Link));
            QVERIFY(!TSafeFileOps::Exists(To));
            return;
        }
        // To is a link only in the "link" rows, but reading To must give the target's content in
        // every row.
        QCOMPARE(IsLink(To), Expected == "link");
        QCOMPARE(ReadFile(To), QByteArray("picture"));
        // A move removes the source link, while a copy keeps it.
        QCOMPARE(TSafeFileOps::Exists(Link), !IsMove);
        // The destination folder holds only link.jpg, with no temporary names left over.
        QCOMPARE(Entries(QFileInfo(To).path()), QStringList{"link.jpg"});
    }

    void copyOfAFolderIsRefused()
    {
        QTemporaryDir Dir;
        QVERIFY(QDir(Dir.path()).mkdir("folder"));
        // A folder given as the source is refused with EISDIR, and no destination is created.
        QCOMPARE(TSafeFileOps::Copy(Dir.filePath("folder"), Dir.filePath("copy"), false).Error(), int(EISDIR));
        QVERIFY(!TSafeFileOps::Exists(Dir.filePath("copy")));
    }

    void abortedCopyLeavesNoPartialFile()
    {
        QTemporaryDir Dir;
        const QString From = Dir.filePath("big.bin");
        const QByteArray Data = Pattern(4 * 1024 * 1024);
        WriteFile(From, Data);
        QVERIFY(QDir(Dir.path()).mkdir("out"));
        int Checks = 0;
        TCopyControl Control;
        // Abort returns false on its first two polls and true from the third on, so the copy is
        // cancelled partway through the 4 MiB.
        Control.Abort = [&] { return ++Checks > 2; };

        QCOMPARE(TSafeFileOps::Copy(From, Dir.filePath("out/big.bin"), false, Control).Error(), int(ECANCELED));
        // The cancelled copy must remove whatever it wrote, and the source must stay whole.
        QVERIFY(Entries(Dir.filePath("out")).isEmpty());
        QCOMPARE(ReadFile(From), Data);
    }

    void moveWithinFileSystemIsARename_data()
    {
        QTest::addColumn<bool>("Occupied");
        QTest::addColumn<bool>("Overwrite");
        QTest::addColumn<int>("Error");
        QTest::newRow("free") << false << false << 0;
        QTest::newRow("occupied") << true << false << int(EEXIST);
        QTest::newRow("occupied, overwrite") << true << true << 0;
    }

    void moveWithinFileSystemIsARename()
    {
        QFETCH(bool, Occupied);
        QFETCH(bool, Overwrite);
        QFETCH(int, Error);
        QTemporaryDir Dir;
        const QString From = Dir.filePath("a.txt");
        const QString To = Dir.filePath("b.txt");
        WriteFile(From, "moving");
        if (Occupied)
            WriteFile(To, "staying");
        // The inode is recorded to show that a move within one file system is a rename: the same
        // inode shows up under the new name.
        const ino_t Inode = StatOf(From).st_ino;

        // With Overwrite the occupied name is replaced; without it the move fails with EEXIST and
        // both files keep their contents.
        QCOMPARE(TSafeFileOps::Move(From, To, Overwrite).Error(), Error);
        if (Error == 0) {
            QCOMPARE(StatOf(To).st_ino, Inode);
            QVERIFY(!QFile::exists(From));
        } else {
            QCOMPARE(ReadFile(From), QByteArray("moving"));
            QCOMPARE(ReadFile(To), QByteArray("staying"));
        }
    }

    void moveAcrossFileSystems_data()
    {
        QTest::addColumn<QString>("Case");
        QTest::addColumn<int>("Error");
        QTest::newRow("free target") << "free" << 0;
        QTest::newRow("existing file") << "file" << int(EEXIST);
        QTest::newRow("dangling link") << "link" << int(EEXIST);
        QTest::newRow("existing file, overwrite") << "overwrite" << 0;
        QTest::newRow("source vanished") << "vanished" << int(ENOENT);
    }

    void moveAcrossFileSystems()
    {
        QFETCH(QString, Case);
        QFETCH(int, Error);
        TOtherFileSystem Other;
        if (Other.Path().isEmpty())
            QSKIP(TOtherFileSystem::SkipReason());
        QTemporaryDir Dir;
        const QString From = Dir.filePath("song.mp3");
        const QString To = Other.Path() + "/song.mp3";
        const QByteArray Data = Pattern(2 * 1024 * 1024 + 3);
        if (Case != "vanished")
            WriteFile(From, Data);
        // The "overwrite" row puts a plain file at To; "free" and "vanished" are not kinds that
        // Occupy knows, so To stays free in those rows.
        const QString Occupant = Case == "overwrite" ? QStringLiteral("file") : Case;
        Occupy(To, Occupant);

        const TFileOpResult Result = TSafeFileOps::Move(From, To, Case == "overwrite");
        QCOMPARE(Result.Error(), Error);
        // SourceLeftBehind is false in every row here, failures included;
        // sourceThatCannotBeRemovedIsReported covers the case where it is set.
        QVERIFY(!Result.SourceLeftBehind);
        if (Error == 0) {
            QCOMPARE(ReadFile(To), Data);
            QVERIFY(!TSafeFileOps::Exists(From));
        } else if (Case != "vanished") {
            QCOMPARE(ReadFile(From), Data);
            // A failed move leaves only the occupant on the other file system, with no temporary
            // copy beside it.
            QCOMPARE(Entries(Other.Path()), QStringList{"song.mp3"});
            QVERIFY(StillOccupied(To, Occupant));
        } else {
            // When the source has vanished, nothing at all is created on the other file system.
            QVERIFY(Entries(Other.Path()).isEmpty());
        }
    }

    void sourceThatCannotBeRemovedIsReported()
    {
        TScratchFileSystem Source;
        if (!Source.IsMounted())
            QSKIP(TScratchFileSystem::SkipReason());
        WriteFile(Source.Path() + "/doc.txt", "document");
        // The read-only source mount lets the copy land but makes removing the source fail. The
        // result is then not Ok, SourceLeftBehind is set, and both copies stay intact.
        QVERIFY(Source.MakeReadOnly());
        QTemporaryDir Dir;

        const TFileOpResult Result = TSafeFileOps::Move(Source.Path() + "/doc.txt", Dir.filePath("doc.txt"), false);
        QVERIFY(!Result.Ok());
        QVERIFY(Result.SourceLeftBehind);
        QVERIFY2(Result.ErrorString().contains("source could not be removed"), qPrintable(Result.ErrorString()));
        QCOMPARE(ReadFile(Dir.filePath("doc.txt")), QByteArray("document"));
        QCOMPARE(ReadFile(Source.Path() + "/doc.txt"), QByteArray("document"));
    }

    void destinationNotWritableKeepsTheSource_data()
    {
        QTest::addColumn<bool>("IsMove");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }

    void destinationNotWritableKeepsTheSource()
    {
        QFETCH(bool, IsMove);
        TScratchFileSystem Target;
        if (!Target.IsMounted())
            QSKIP(TScratchFileSystem::SkipReason());
        // Both the copy and the move must report EROFS and leave the source unchanged.
        QVERIFY(Target.MakeReadOnly());
        QTemporaryDir Dir;
        const QString From = Dir.filePath("a.txt");
        WriteFile(From, "keep me");

        const QString To = Target.Path() + "/a.txt";
        const TFileOpResult Result = IsMove ? TSafeFileOps::Move(From, To, false) : TSafeFileOps::Copy(From, To, false);
        QCOMPARE(Result.Error(), int(EROFS));
        QVERIFY(!Result.ErrorString().isEmpty());
        QCOMPARE(ReadFile(From), QByteArray("keep me"));
    }

    void destinationFullMidFileKeepsTheSource()
    {
        // The scratch file system holds 1 MiB while the file is 3 MiB, so it fills up partway
        // through the write; the partial destination must then be removed.
        TScratchFileSystem Small(1 << 20);
        if (!Small.IsMounted())
            QSKIP(TScratchFileSystem::SkipReason());
        QTemporaryDir Dir;
        const QString From = Dir.filePath("video.mkv");
        const QByteArray Data = Pattern(3 * 1024 * 1024);
        WriteFile(From, Data);

        QCOMPARE(TSafeFileOps::Move(From, Small.Path() + "/video.mkv", false).Error(), int(ENOSPC));
        QCOMPARE(ReadFile(From), Data);
        QVERIFY(Entries(Small.Path()).isEmpty());
    }

    // The process dies at some moment of a move to another file system; whenever it
    // does, one whole copy of the file is left, and never a partial one under its name.
    void killedMidMoveLosesNothing()
    {
        TOtherFileSystem Other;
        if (Other.Path().isEmpty())
            QSKIP(TOtherFileSystem::SkipReason());
        QTemporaryDir Dir;
        // The file is made large enough that the move spans the range of kill delays.
        const QByteArray Data = Pattern(24 * 1024 * 1024);
        const QByteArray Digest = QCryptographicHash::hash(Data, QCryptographicHash::Sha1);
        const auto IsWhole = [&](const QString &Path) {
            return QCryptographicHash::hash(ReadFile(Path), QCryptographicHash::Sha1) == Digest;
        };

        // The rising delays make the kill land at different stages of the move.
        for (int DelayMs : {0, 5, 15, 30, 60, 120, 400}) {
            const QString From = Dir.filePath("clip.bin");
            const QString To = Other.Path() + "/clip.bin";
            // Clearing both names lets each round start with nothing but a fresh source.
            QFile::remove(From);
            QFile::remove(To);
            WriteFile(From, Data);

            // The move runs in a forked child so that SIGKILL ends the move without ending the
            // test process. _exit skips the exit handlers the child inherited from its parent.
            const pid_t Child = ::fork();
            QVERIFY(Child >= 0);
            if (Child == 0) {
                // Slowed down per chunk so that the kill lands inside the copy.
                TCopyControl Control;
                // Abort never cancels; it only sleeps on every poll to slow the copy down.
                Control.Abort = [] { ::usleep(3000); return false; };
                ::_exit(TSafeFileOps::Move(From, To, false, Control).Ok() ? 0 : 1);
            }
            ::usleep(useconds_t(DelayMs) * 1000);
            ::kill(Child, SIGKILL);
            // waitpid reaps the child, so its file operations are finished before anything is
            // checked.
            int Status = 0;
            ::waitpid(Child, &Status, 0);

            const bool SourceThere = TSafeFileOps::Exists(From);
            const bool TargetThere = TSafeFileOps::Exists(To);
            // At least one of the two names must exist after the kill.
            QVERIFY2(SourceThere || TargetThere, qPrintable(QString("neither after %1 ms").arg(DelayMs)));
            // A source may still exist if the kill came before its removal; then either the source
            // is whole or the target already is.
            if (SourceThere)
                QVERIFY2(IsWhole(From) || (TargetThere && IsWhole(To)), qPrintable(QString::number(DelayMs)));
            // Any file under the target name must be whole, never partial.
            if (TargetThere)
                QVERIFY2(IsWhole(To), qPrintable(QString("partial target after %1 ms").arg(DelayMs)));
        }
    }

    void removeTreeRemovesLinksNotWhatTheyPointTo()
    {
        QTemporaryDir Dir;
        QVERIFY(QDir(Dir.path()).mkpath("outside"));
        WriteFile(Dir.filePath("outside/precious.txt"), "keep");
        QVERIFY(QDir(Dir.path()).mkpath("tree/sub/deeper"));
        WriteFile(Dir.filePath("tree/a.txt"), "a");
        WriteFile(Dir.filePath("tree/sub/deeper/b.txt"), "b");
        // The link points at a folder outside the tree, so the removal must delete the link and
        // must not descend through it.
        MakeLink(Dir.filePath("outside"), Dir.filePath("tree/sub/to-outside"));
        MakeLink(Dir.filePath("nowhere"), Dir.filePath("tree/dangling"));

        QVERIFY(TSafeFileOps::RemoveTree(Dir.filePath("tree")).Ok());
        QVERIFY(!TSafeFileOps::Exists(Dir.filePath("tree")));
        QCOMPARE(ReadFile(Dir.filePath("outside/precious.txt")), QByteArray("keep"));

        MakeLink(Dir.filePath("outside"), Dir.filePath("folder-link"));
        // Given a link to a folder, RemoveTree removes only the link and keeps what it points to;
        // a path that never existed also counts as success.
        QVERIFY(TSafeFileOps::RemoveTree(Dir.filePath("folder-link")).Ok());
        QVERIFY(QFile::exists(Dir.filePath("outside/precious.txt")));
        QVERIFY(TSafeFileOps::RemoveTree(Dir.filePath("never-was")).Ok());
    }

    void removeTreeStopsWhereItIsAborted()
    {
        QTemporaryDir Dir;
        QVERIFY(QDir(Dir.path()).mkpath("tree"));
        for (int I = 0; I < 10; ++I)
            WriteFile(Dir.filePath(QStringLiteral("tree/%1").arg(I)), "x");
        int Checks = 0;
        // Abort returns true from its fifth poll on; six of the ten files remain, so four removals
        // happened before the cancel.
        const TFileOpResult Result = TSafeFileOps::RemoveTree(Dir.filePath("tree"), [&Checks] { return ++Checks > 4; });
        QCOMPARE(Result.Error(), int(ECANCELED));
        QCOMPARE(QDir(Dir.filePath("tree")).entryList(QDir::Files).size(), 6);
    }

    void removeTreeStopsAtTheFirstFailure()
    {
        TScratchFileSystem Scratch;
        if (!Scratch.IsMounted())
            QSKIP(TScratchFileSystem::SkipReason());
        QVERIFY(QDir(Scratch.Path()).mkpath("tree/sub"));
        WriteFile(Scratch.Path() + "/tree/sub/a.txt", "a");
        // On the read-only mount, the first removal fails with EROFS, removal stops there and the
        // deep file remains.
        QVERIFY(Scratch.MakeReadOnly());

        const TFileOpResult Result = TSafeFileOps::RemoveTree(Scratch.Path() + "/tree");
        QCOMPARE(Result.Error(), int(EROFS));
        QVERIFY(QFile::exists(Scratch.Path() + "/tree/sub/a.txt"));
    }

    // A deletion stays on the mount of the folder that holds the item: whatever is
    // mounted inside (a bind mount of the same disk included) is left whole.
    void removeTreeNeverLeavesItsMount_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<QString>("MountAt");
        QTest::addColumn<QString>("Removed");
        QTest::newRow("tmpfs inside") << "tmpfs" << "tree/sub/phone" << "tree";
        QTest::newRow("bind mount of the same disk inside") << "bind" << "tree/sub/share" << "tree";
        QTest::newRow("the folder is itself a mount point") << "tmpfs" << "tree" << "tree";
        QTest::newRow("mount inside a folder in the trash") << "bind" << "Trash/files/tree/share" << "Trash/files/tree";
    }

    void removeTreeNeverLeavesItsMount()
    {
        QFETCH(QString, Kind);
        QFETCH(QString, MountAt);
        QFETCH(QString, Removed);
        QTemporaryDir Dir;
        QVERIFY(QDir(Dir.path()).mkpath(MountAt));
        QVERIFY(QDir(Dir.path()).mkpath("outside"));
        WriteFile(Dir.filePath("outside/precious.txt"), "keep");
        WriteFile(Dir.filePath(Removed + "/own.txt"), "own");
        // Tmpfs mounts a fresh file system at MountAt, while Bind mounts "outside" there, so the
        // same disk shows up inside the tree.
        TTestMount Mount = Kind == "tmpfs" ? TTestMount::Tmpfs(Dir.filePath(MountAt))
                                           : TTestMount::Bind(Dir.filePath("outside"), Dir.filePath(MountAt));
        if (!Mount.IsMounted())
            QSKIP(TTestMount::SkipReason());
        // With a bind mount this file lands in "outside"; with tmpfs it exists only on the mount.
        WriteFile(Dir.filePath(MountAt + "/mounted.txt"), "mounted");

        const TFileOpResult Result = TSafeFileOps::RemoveTree(Dir.filePath(Removed));
        // A mount anywhere inside the tree, or the removed folder being a mount point itself,
        // makes RemoveTree stop with EXDEV and name the mount's path in its message.
        QCOMPARE(Result.Error(), int(EXDEV));
        QVERIFY2(Result.ErrorString().contains(Dir.filePath(MountAt)), qPrintable(Result.ErrorString()));
        QCOMPARE(ReadFile(Dir.filePath(MountAt + "/mounted.txt")), QByteArray("mounted"));
        QCOMPARE(ReadFile(Dir.filePath("outside/precious.txt")), QByteArray("keep"));
        if (Kind == "bind")
            QCOMPARE(Entries(Dir.filePath("outside")), QStringList({"mounted.txt", "precious.txt"}));
    }

    void removeFileTakesTheLinkOnly()
    {
        QTemporaryDir Dir;
        WriteFile(Dir.filePath("target.txt"), "t");
        MakeLink(Dir.filePath("target.txt"), Dir.filePath("link"));
        // RemoveFile on a link deletes the link and keeps the target.
        QVERIFY(TSafeFileOps::RemoveFile(Dir.filePath("link")).Ok());
        QVERIFY(QFile::exists(Dir.filePath("target.txt")));
        QVERIFY(QDir(Dir.path()).mkdir("folder"));
        // RemoveFile refuses a folder with EISDIR.
        QCOMPARE(TSafeFileOps::RemoveFile(Dir.filePath("folder")).Error(), int(EISDIR));
    }

    void sameFolderIsDecidedByIdentity()
    {
        QTemporaryDir Dir;
        QVERIFY(QDir(Dir.path()).mkpath("real"));
        QVERIFY(QDir(Dir.path()).mkpath("other"));
        MakeLink(Dir.filePath("real"), Dir.filePath("alias"));
        // Folders are compared by identity, not by text: a link alias with a trailing slash and a
        // path through ".." both match, while a missing path matches nothing.
        QVERIFY(TSafeFileOps::IsSameFolder(Dir.filePath("real"), Dir.filePath("alias") + "/"));
        QVERIFY(TSafeFileOps::IsSameFolder(Dir.filePath("real"), Dir.filePath("other/../real")));
        QVERIFY(!TSafeFileOps::IsSameFolder(Dir.filePath("real"), Dir.filePath("other")));
        QVERIFY(!TSafeFileOps::IsSameFolder(Dir.filePath("real"), Dir.filePath("missing")));
    }

    void availableSpaceLooksAtTheNearestExistingFolder()
    {
        TScratchFileSystem Scratch(8 << 20);
        if (!Scratch.IsMounted())
            QSKIP(TScratchFileSystem::SkipReason());
        // The path does not exist yet, so the nearest existing ancestor, the scratch mount root,
        // is the one measured.
        const std::optional<qint64> Space = TSafeFileOps::AvailableSpace(Scratch.Path() + "/not/yet/there.txt");
        QVERIFY(Space.has_value());
        // The test expects the full 8 MiB of the empty scratch file system to be reported.
        QCOMPARE(*Space, qint64(8 << 20));
    }
};

QTEST_GUILESS_MAIN(TestSafeFileOps)
#include "tst_TSafeFileOps.moc"
