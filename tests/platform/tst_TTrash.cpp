/*
 * Tests TTrash end to end on real folders under a temporary home: moving items into the home trash
 * or a volume's trash, listing them, restoring, erasing and emptying. init makes a new TTempHome
 * with a work folder and pins TClock so that deletion dates are known; cleanup undoes both, so no
 * two cases share a trash. Each TTrash is built from a TMountTable, either a default one or
 * OnlyVolume for a given volume top, and cases needing a second file system skip when
 * TOtherFileSystem has none. Refusals are checked by comparing Snapshot output or file contents
 * before and after, so a refused call must leave every file as it was.
 */
#include "common/TClock.h"
#include "platform/TSafeFileOps.h"
#include "platform/TTrash.h"
#include "support/TOtherFileSystem.h"
#include "support/TScratchFileSystem.h"
#include "support/TTempHome.h"
#include "support/TTestTree.h"
#include "support/TTrashFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace TTestTree;
using namespace TTrashFixture;

namespace {

bool Exists(const QString &Path)
{
    return TSafeFileOps::Exists(Path);
}

} // namespace

class TestTrash : public QObject
{
    Q_OBJECT

private:
    // A fresh home (and so a fresh home trash) for every case.
    std::unique_ptr<TTempHome> fHome;
    // Created by init inside the case's home.
    QString Work() const { return fHome->Path() + QStringLiteral("/work"); }

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous home, if any, before the new one is used.
        fHome = std::make_unique<TTempHome>();
        QVERIFY(QDir().mkpath(Work()));
        // Each case starts at this same moment, which the DeletionDate checks compare against.
        TClock::SetFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    }
    void cleanup()
    {
        // The real clock is back before the next case or any other code runs.
        TClock::Reset();
        fHome.reset();
    }

    void trashAndRestoreByteForByte_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<bool>("OnVolume");
        // A percent sign, ampersand, hash, spaces and a non-ASCII letter must all survive
        // percent-encoding in the information file.
        const QString Odd = QStringLiteral("50% off & more #1 é.txt");
        const QString Long = QString(120, QChar(0xE9)) + QStringLiteral(".txt"); // 244 bytes in UTF-8
        // Four names on the home side and four on another volume give eight rows.
        for (bool OnVolume : {false, true}) {
            const char *Where = OnVolume ? "volume" : "home";
            QTest::addRow("%s file", Where) << QStringLiteral("report.txt") << OnVolume;
            QTest::addRow("%s folder", Where) << QStringLiteral("album") << OnVolume;
            QTest::addRow("%s odd name", Where) << Odd << OnVolume;
            QTest::addRow("%s long name", Where) << Long << OnVolume;
        }
    }
    void trashAndRestoreByteForByte()
    {
        QFETCH(QString, Name);
        QFETCH(bool, OnVolume);
        TOtherFileSystem Volume;
        // Volume rows need a second file system; home rows run without one.
        if (OnVolume && Volume.Path().isEmpty())
            QSKIP(TOtherFileSystem::SkipReason());
        // On the volume the item sits in "deep", so its stored relative path has a folder part.
        const QString Folder = OnVolume ? Volume.Path() + QStringLiteral("/deep") : Work();
        const QString Path = Folder + QLatin1Char('/') + Name;
        QByteArray Binary;
        // char(I * 7) cycles through bytes; since 7 is odd, each run of 256 holds every byte
        // value, nulls and high bytes included.
        for (int I = 0; I < 70000; ++I)
            Binary.append(char(I * 7));
        if (Name == QLatin1String("album")) {
            Write(Path + QStringLiteral("/a.bin"), Binary);
            Write(Path + QStringLiteral("/sub/b.txt"), "inner");
        } else {
            Write(Path, Binary);
        }
        // Taken before trashing, so the restore can be checked name by name and byte by byte.
        const QStringList Before = Snapshot(Folder);
        const TTrash Trash(OnlyVolume(Volume.Path()));

        const TTrashResult Result = Trash.MoveToTrash(Path);
        QVERIFY2(Result.Ok(), qPrintable(Result.ErrorString()));
        QVERIFY(!Exists(Path));
        QVERIFY(Exists(Result.Item.FilesPath()));
        QCOMPARE(Result.Item.OriginalPath, Path);
        QCOMPARE(Result.Item.TrashDir, OnVolume ? VolumeTrash(Volume.Path())
                                                : TTrash::HomeTrashPath());
        // Whichever trash is used, its folder must have mode 0700.
        QCOMPARE(ModeOf(Result.Item.TrashDir), 0700);

        // The information file names the item as other programs expect: percent-encoded,
        // absolute in the home trash and relative to the volume's top elsewhere.
        const QByteArray Info = Read(Result.Item.InfoPath());
        // encodeName gives the bytes the file system holds, and toPercentEncoding("/") escapes all
        // of them but letters, digits, "-._~" and the slashes.
        const QByteArray Stored = QFile::encodeName(OnVolume ? QStringLiteral("deep/") + Name : Path);
        QVERIFY2(Info.startsWith("[Trash Info]\nPath=" + Stored.toPercentEncoding("/") + '\n'), Info.constData());
        QVERIFY(Info.contains("\nDeletionDate=2026-03-14T09:26:53\n"));

        const QList<TTrashItem> Items = Trash.Items();
        QCOMPARE(Items.size(), 1);
        QCOMPARE(Items[0].OriginalPath, Path);
        QCOMPARE(Items[0].DeletionDate, TClock::Now());
        // Size is -1 for a folder and the byte count for a file.
        QCOMPARE(Items[0].Size, Result.Item.IsDir ? -1 : qint64(Binary.size()));

        // ExpectationOf records the item as trashed, so Restore can check that the trashed entry
        // is still that item.
        const TResult Restored = Trash.Restore(Result.Item.FilesPath(), ExpectationOf(Result.Item));
        QVERIFY2(Restored.Ok(), qPrintable(Restored.ErrorString()));
        QCOMPARE(Snapshot(Folder), Before);
        QVERIFY(Trash.Items().isEmpty());
        // Restoring removes the information file as well.
        QVERIFY(!Exists(Result.Item.InfoPath()));
    }

    void samePathTrashedTwiceRestoresEachItemAndNeverOverwrites()
    {
        // Braces, not parentheses: with parentheses this line would declare a function returning
        // TTrash.
        const TTrash Trash{TMountTable()};
        const QString Path = Work() + QStringLiteral("/notes.txt");
        Write(Path, "first");
        const TTrashResult First = Trash.MoveToTrash(Path);
        Write(Path, "second");
        const TTrashResult Second = Trash.MoveToTrash(Path);
        QVERIFY(First.Ok() && Second.Ok());
        // Trashing the same path twice must give two names, so the first item is not replaced.
        QVERIFY(First.Item.Name != Second.Item.Name);
        QCOMPARE(Trash.Items().size(), 2);

        QVERIFY(Trash.Restore(Second.Item.FilesPath(), ExpectationOf(Second.Item)).Ok());
        QCOMPARE(Read(Path), QByteArray("second"));

        // The first one finds its name taken: refused, and both stay whole.
        QVERIFY(!Trash.Restore(First.Item.FilesPath(), ExpectationOf(First.Item)).Ok());
        QCOMPARE(Read(Path), QByteArray("second"));
        QCOMPARE(Read(First.Item.FilesPath()), QByteArray("first"));

        // Once the name is free the first item restores with its own content.
        QVERIFY(QFile::remove(Path));
        QVERIFY(Trash.Restore(First.Item.FilesPath(), ExpectationOf(First.Item)).Ok());
        QCOMPARE(Read(Path), QByteArray("first"));
    }

    // After the trash was emptied its names are free again: an item trashed later
    // may get the very name an undo still holds. The undo must not bring that back.
    void restoreRefusesAnItemThatReusedTheName_data()
    {
        QTest::addColumn<QString>("Second");  // where the second item comes from; empty: not trashed
        QTest::addColumn<int>("Minutes");     // when, after the first
        QTest::addColumn<QString>("Reason");
        // No second item: the recorded item is still there and restores.
        QTest::newRow("the recorded item") << "" << 0 << "";
        // Same path but five minutes later: the deletion date differs from the recorded one.
        QTest::newRow("same path, deleted later") << "x.txt" << 5 << "another time";
        // Same path and same second: the refusal still names it as another file.
        QTest::newRow("same path, same second") << "x.txt" << 0 << "another file";
        // Same name, but its original path lies in another folder.
        QTest::newRow("same name from another folder") << "other/x.txt" << 0 << "came from elsewhere";
    }

    void restoreRefusesAnItemThatReusedTheName()
    {
        QFETCH(QString, Second);
        QFETCH(int, Minutes);
        QFETCH(QString, Reason);
        const TTrash Trash{TMountTable()};
        const QString Path = Work() + QStringLiteral("/x.txt");
        Write(Path, "first");
        const TTrashResult First = Trash.MoveToTrash(Path);
        QVERIFY(First.Ok());
        const TTrashExpectation Recorded = ExpectationOf(First.Item);
        if (!Second.isEmpty()) {
            // Emptying frees every name, so the later item can take the first one's name.
            QVERIFY(Trash.Empty().Ok());
            Write(Work() + QLatin1Char('/') + Second, "second");
            // Advances the pinned clock by Minutes × 60 seconds; zero keeps the same second.
            TClock::SetFixed(TClock::Now().addSecs(60 * Minutes));
            const TTrashResult Later = Trash.MoveToTrash(Work() + QLatin1Char('/') + Second);
            // The case only tests anything if the later item really took the first one's name.
            QCOMPARE(Later.Item.FilesPath(), First.Item.FilesPath());
        }

        const TResult Restored = Trash.Restore(First.Item.FilesPath(), Recorded);
        QCOMPARE(Restored.Ok(), Reason.isEmpty());
        QVERIFY2(Restored.ErrorString().contains(Reason), qPrintable(Restored.ErrorString()));
        if (Second.isEmpty()) {
            QCOMPARE(Read(Path), QByteArray("first"));
            return;
        }
        // A refused restore leaves the later item in the trash and creates nothing at either
        // original path.
        QVERIFY(!Exists(Path));
        QVERIFY(!Exists(Work() + QStringLiteral("/other/x.txt")));
        QCOMPARE(Read(First.Item.FilesPath()), QByteArray("second"));
    }

    void restoreRecreatesMissingFolders()
    {
        const TTrash Trash{TMountTable()};
        const QString Path = Work() + QStringLiteral("/a/b/c.txt");
        Write(Path, "deep");
        const TTrashResult Result = Trash.MoveToTrash(Path);
        QVERIFY(Result.Ok());
        // Removes a and b, so the restore must make both folders again.
        QVERIFY(QDir(Work() + QStringLiteral("/a")).removeRecursively());
        QVERIFY(Trash.Restore(Result.Item.FilesPath(), ExpectationOf(Result.Item)).Ok());
        QCOMPARE(Read(Path), QByteArray("deep"));
    }

    void badTrashInfoIsRefused_data()
    {
        QTest::addColumn<QByteArray>("Info");
        // Each path, were it wrongly accepted, would land inside the work folder.
        QTest::addRow("relative path") << QByteArray("[Trash Info]\nPath=%r/x.txt\n");
        // "/sub/../x.txt" would end at x.txt in the work folder, so ".." must be refused, not
        // resolved.
        QTest::addRow("parent folder") << QByteArray("[Trash Info]\nPath=%1/sub/../x.txt\n");
        // %00 decodes to a NUL byte, which no path may hold.
        QTest::addRow("encoded NUL") << QByteArray("[Trash Info]\nPath=%1/x%00.txt\n");
        QTest::addRow("no path") << QByteArray("[Trash Info]\nDeletionDate=2026-01-01T00:00:00\n");
        QTest::addRow("path in another group") << QByteArray("[Other]\nPath=%1/x.txt\n[Trash Info]\n");
        // Restoring here would overwrite "mine".
        QTest::addRow("target exists") << QByteArray("[Trash Info]\nPath=%1/exists.txt\n");
    }
    void badTrashInfoIsRefused()
    {
        QFETCH(QByteArray, Info);
        const TTrash Trash{TMountTable()};
        Write(Work() + QStringLiteral("/exists.txt"), "mine");
        const QString TrashDir = TTrash::HomeTrashPath();
        const QByteArray Folder = QFile::encodeName(Work());
        // %1 is replaced first, so the %r that follows is untouched by it; Folder.mid(1) drops the
        // leading slash.
        PlantItem(TrashDir, QStringLiteral("x.txt"), Info.replace("%1", Folder).replace("%r", Folder.mid(1)));
        const QStringList Before = Snapshot(Work());

        QVERIFY(!Trash.Restore(TrashDir + QStringLiteral("/files/x.txt"), FromPath(Work() + QStringLiteral("/x.txt"))).Ok());
        // The planted item stays in the trash and the work folder is unchanged.
        QCOMPARE(Read(TrashDir + QStringLiteral("/files/x.txt")), QByteArray("planted"));
        QCOMPARE(Snapshot(Work()), Before);
    }

    void relativePathsBelongToTheVolume()
    {
        TOtherFileSystem Volume;
        if (Volume.Path().isEmpty())
            QSKIP(TOtherFileSystem::SkipReason());
        const TTrash Trash(OnlyVolume(Volume.Path()));
        const QString TrashDir = VolumeTrash(Volume.Path());
        PlantItem(TrashDir, QStringLiteral("y"), "[Trash Info]\nPath=sub/y\n");
        // value(0) gives a default item on an empty list, so a missing item fails this compare
        // instead of crashing.
        QCOMPARE(Trash.Items().value(0).OriginalPath, Volume.Path() + QStringLiteral("/sub/y"));
        // The relative path resolves against the volume top, and the missing "sub" folder is made
        // on restore.
        QVERIFY(Trash.Restore(TrashDir + QStringLiteral("/files/y"), FromPath(Volume.Path() + QStringLiteral("/sub/y"))).Ok());
        QCOMPARE(Read(Volume.Path() + QStringLiteral("/sub/y")), QByteArray("planted"));
    }

    void sharedVolumeTrashOnlyWhenStickyAndReal_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<bool>("UsesShared");
        // The shared .Trash at the volume top is used only when it is a real folder with the
        // sticky bit; otherwise the per-user volume trash is.
        QTest::addRow("sticky folder") << QStringLiteral("sticky") << true;
        QTest::addRow("folder without the sticky bit") << QStringLiteral("plain") << false;
        QTest::addRow("link to a sticky folder") << QStringLiteral("link") << false;
    }
    void sharedVolumeTrashOnlyWhenStickyAndReal()
    {
        QFETCH(QString, Kind);
        QFETCH(bool, UsesShared);
        TOtherFileSystem Volume;
        if (Volume.Path().isEmpty())
            QSKIP(TOtherFileSystem::SkipReason());
        const QString Shared = Volume.Path() + QStringLiteral("/.Trash");
        // In the link row the sticky folder lies elsewhere and .Trash is a link to it.
        const QString Real = Kind == QLatin1String("link") ? Volume.Path() + QStringLiteral("/elsewhere") : Shared;
        QVERIFY(QDir().mkpath(Real));
        // 01777 sets the sticky bit with all rights; 0777 has no sticky bit.
        QCOMPARE(chmod(QFile::encodeName(Real).constData(), Kind == QLatin1String("plain") ? 0777 : 01777), 0);
        if (Real != Shared)
            QVERIFY(QFile::link(Real, Shared));
        const QString Path = Volume.Path() + QStringLiteral("/a.txt");
        Write(Path, "a");

        const TTrashResult Result = TTrash(OnlyVolume(Volume.Path())).MoveToTrash(Path);
        QVERIFY2(Result.Ok(), qPrintable(Result.ErrorString()));
        QCOMPARE(Result.Item.TrashDir,
                 UsesShared ? Shared + QLatin1Char('/') + QString::number(getuid()) : VolumeTrash(Volume.Path()));
        QCOMPARE(ModeOf(Result.Item.TrashDir), 0700);
    }

    void linksAreTrashedAndDeletedAsLinks()
    {
        const TTrash Trash{TMountTable()};
        const QString Target = Work() + QStringLiteral("/target");
        Write(Target + QStringLiteral("/keep.txt"), "keep");
        const QString Link = Work() + QStringLiteral("/link");
        const QString Dangling = Work() + QStringLiteral("/dangling");
        QVERIFY(QFile::link(Target, Link));
        QVERIFY(QFile::link(Work() + QStringLiteral("/nowhere"), Dangling));

        // A link to a folder and a dangling link must both be moved and erased as links.
        for (const QString &Path : {Link, Dangling}) {
            const TTrashResult Result = Trash.MoveToTrash(Path);
            QVERIFY2(Result.Ok(), qPrintable(Result.ErrorString()));
            QVERIFY(IsLink(Result.Item.FilesPath()));
            // IsDir is false even though the link points to a folder.
            QVERIFY(!Result.Item.IsDir);
            QVERIFY(Trash.Erase(Result.Item.FilesPath()).Ok());
            QVERIFY(!Exists(Result.Item.FilesPath()));
            QVERIFY(!Exists(Result.Item.InfoPath()));
        }
        // Erasing the link leaves the folder it pointed to untouched.
        QCOMPARE(Read(Target + QStringLiteral("/keep.txt")), QByteArray("keep"));

        // Trashed through a trailing slash, the link still goes, not the folder.
        QVERIFY(QFile::link(Target, Link));
        // A trailing slash would make path lookup follow the link to the folder.
        const TTrashResult Result = Trash.MoveToTrash(Link + QLatin1Char('/'));
        QVERIFY(Result.Ok());
        QVERIFY(IsLink(Result.Item.FilesPath()));
        QVERIFY(Trash.Restore(Result.Item.FilesPath(), ExpectationOf(Result.Item)).Ok());
        QVERIFY(IsLink(Link));
    }

    void emptyingNeverFollowsLinks()
    {
        const TTrash Trash{TMountTable()};
        const QString Outside = Work() + QStringLiteral("/outside");
        Write(Outside + QStringLiteral("/precious.txt"), "precious");
        const QString Folder = Work() + QStringLiteral("/folder");
        Write(Folder + QStringLiteral("/own.txt"), "own");
        // These links inside the trashed folder point outside the trash; emptying must remove the
        // links, not what they point to.
        QVERIFY(QFile::link(Outside, Folder + QStringLiteral("/to-folder")));
        QVERIFY(QFile::link(Outside + QStringLiteral("/precious.txt"), Folder + QStringLiteral("/to-file")));
        QVERIFY(Trash.MoveToTrash(Folder).Ok());
        Write(Work() + QStringLiteral("/loose.txt"), "loose");
        QVERIFY(Trash.MoveToTrash(Work() + QStringLiteral("/loose.txt")).Ok());
        // A leftover information file and a stray item are emptied as well.
        PlantItem(TTrash::HomeTrashPath(), QStringLiteral("stray"), QByteArray());
        // Leaves an information file with no item under files.
        QVERIFY(QFile::remove(TTrash::HomeTrashPath() + QStringLiteral("/files/stray")));

        QVERIFY(Trash.Empty().Ok());
        QVERIFY(Trash.Items().isEmpty());
        QVERIFY(QDir(TTrash::HomeTrashPath() + QStringLiteral("/files")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        QVERIFY(QDir(TTrash::HomeTrashPath() + QStringLiteral("/info")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        // Only the untouched precious.txt remains outside.
        QCOMPARE(Snapshot(Outside), QStringList{"precious.txt=precious"});
    }

    void plantedVolumeTrashIsNeverListedOrEmptied()
    {
        const QString Victim = Work() + QStringLiteral("/victim");
        // Victim is laid out like a trash, with an item and its information file.
        PlantItem(Victim, QStringLiteral("precious"), "[Trash Info]\nPath=precious\n");
        // The volume trash of a work folder taken as a volume top is a link to Victim.
        QVERIFY(QFile::link(Victim, VolumeTrash(Work())));
        const TTrash Trash(OnlyVolume(Work()));

        QVERIFY(Trash.Items().isEmpty());
        // Emptying succeeds but must not reach through the link into Victim.
        QVERIFY(Trash.Empty().Ok());
        QCOMPARE(Read(Victim + QStringLiteral("/files/precious")), QByteArray("planted"));
    }

    void plantedVolumeTrashNeverTakesAnItem()
    {
        TOtherFileSystem Volume;
        if (Volume.Path().isEmpty())
            QSKIP(TOtherFileSystem::SkipReason());
        const QString Elsewhere = Volume.Path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(Elsewhere));
        // The volume trash is a link; moving an item must fail instead of following it.
        QVERIFY(QFile::link(Elsewhere, VolumeTrash(Volume.Path())));
        const QString Path = Volume.Path() + QStringLiteral("/a.txt");
        Write(Path, "a");

        const TTrashResult Result = TTrash(OnlyVolume(Volume.Path())).MoveToTrash(Path);
        QVERIFY(!Result.Ok());
        QVERIFY(Result.TrashUnavailable);
        QCOMPARE(Read(Path), QByteArray("a"));
        // Nothing was written through the link.
        QVERIFY(QDir(Elsewhere).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    void homeTrashIsCreatedWhenItsFoldersAreMissing_data()
    {
        QTest::addColumn<bool>("ViaXdgDataHome");
        QTest::addRow("XDG_DATA_HOME names a missing folder") << true;
        QTest::addRow("~/.local/share is missing") << false;
    }
    void homeTrashIsCreatedWhenItsFoldersAreMissing()
    {
        QFETCH(bool, ViaXdgDataHome);
        // The case's TTempHome puts both variables back afterwards.
        const QString Home = Work() + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(Home));
        // A new home with nothing under it, so every trash folder must be made.
        qputenv("HOME", QFile::encodeName(Home));
        if (ViaXdgDataHome)
            qputenv("XDG_DATA_HOME", QFile::encodeName(Home + QStringLiteral("/data/share")));
        else
            qunsetenv("XDG_DATA_HOME");
        // With XDG_DATA_HOME set the trash is its Trash folder; without it,
        // $HOME/.local/share/Trash.
        const QString Expected = Home + (ViaXdgDataHome ? QStringLiteral("/data/share/Trash") : QStringLiteral("/.local/share/Trash"));

        Write(Home + QStringLiteral("/file.txt"), "x");
        const TTrashResult Result = TTrash{TMountTable()}.MoveToTrash(Home + QStringLiteral("/file.txt"));

        QVERIFY2(Result.Ok(), qPrintable(Result.ErrorString()));
        QCOMPARE(Result.Item.TrashDir, Expected);
        // Walks up from files until Home; with XDG_DATA_HOME that checks files, Trash, share and
        // data, each of mode 0700.
        for (QString Folder = Expected + QStringLiteral("/files"); Folder != Home; Folder = QFileInfo(Folder).path())
            QCOMPARE(ModeOf(Folder), 0700);
        QCOMPARE(ModeOf(Expected + QStringLiteral("/info")), 0700);
        QCOMPARE(Read(Result.Item.FilesPath()), QByteArray("x"));
    }

    void failureIsReportedAndNothingIsLost_data()
    {
        QTest::addColumn<bool>("ReadOnly");
        QTest::addRow("a file where the trash belongs") << false;
        QTest::addRow("read-only volume") << true;
    }
    void failureIsReportedAndNothingIsLost()
    {
        QFETCH(bool, ReadOnly);
        TScratchFileSystem Mounted;
        TOtherFileSystem Other;
        // The read-only row uses the scratch file system; the other row uses the second volume.
        const QString Top = ReadOnly ? Mounted.Path() : Other.Path();
        if (ReadOnly && !Mounted.IsMounted())
            QSKIP(TScratchFileSystem::SkipReason());
        if (Top.isEmpty())
            QSKIP(TOtherFileSystem::SkipReason());
        const QString Path = Top + QStringLiteral("/keep.txt");
        Write(Path, "keep");
        if (ReadOnly)
            QVERIFY(Mounted.MakeReadOnly());
        else
            Write(VolumeTrash(Top), "in the way");
        const TTrash Trash(OnlyVolume(Top));

        const TTrashResult Result = Trash.MoveToTrash(Path);
        QVERIFY(!Result.Ok());
        QVERIFY(Result.TrashUnavailable);
        QVERIFY2(Result.ErrorString().contains(Path), qPrintable(Result.ErrorString()));
        QCOMPARE(Result.Error(), ReadOnly ? int(EROFS) : int(ENOTDIR)); // the system's reason comes along
        QCOMPARE(Read(Path), QByteArray("keep"));
        // Only keep.txt, plus the blocking file in the other row: no trash folder or item was left
        // behind.
        QCOMPARE(QDir(Top).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                 ReadOnly ? 1 : 2);

        // A missing item fails with ENOENT and is not a trash problem, so TrashUnavailable stays
        // false.
        const TTrashResult Missing = Trash.MoveToTrash(Top + QStringLiteral("/missing"));
        QVERIFY(!Missing.Ok());
        QCOMPARE(Missing.Error(), int(ENOENT));
        QVERIFY(!Missing.TrashUnavailable);
    }

    // Nothing falls back silently: on the home trash's own volume no other trash
    // takes the item, so the caller asks the user.
    void aBrokenHomeTrashIsReportedNotPassedOver()
    {
        const QString Info = TTrash::HomeTrashPath() + QStringLiteral("/info");
        // A file where the home trash's info folder belongs breaks the home trash.
        Write(Info, "not a folder");
        TMountTable Volume; // the test's home is the top of its volume
        struct stat Status;
        QCOMPARE(stat(QFile::encodeName(fHome->Path()).constData(), &Status), 0);
        // Names the home as the top of its device's volume, so a volume trash there would be a
        // candidate.
        Volume.Add(Status.st_dev, fHome->Path());
        const QString Path = Work() + QStringLiteral("/photo.jpg");
        Write(Path, "photo");

        const TTrashResult Result = TTrash(Volume).MoveToTrash(Path);
        QVERIFY(!Result.Ok());
        QVERIFY(Result.TrashUnavailable);
        QCOMPARE(Read(Path), QByteArray("photo"));
        // No volume trash was made at the home's top instead.
        QVERIFY(!Exists(VolumeTrash(fHome->Path())));
        QCOMPARE(Read(Info), QByteArray("not a folder"));
    }

    void onlyItemsOfOurTrashesAreTouched()
    {
        const TTrash Trash{TMountTable()};
        // Its path ends in "/files/", like an item's, yet it lies in no trash.
        const QString Outside = Work() + QStringLiteral("/files/victim.txt");
        Write(Outside, "victim");
        // Erase and Restore refuse a path outside the trashes and leave the file as it was.
        QVERIFY(!Trash.Erase(Outside).Ok());
        QVERIFY(!Trash.Restore(Outside, FromPath(Outside)).Ok());
        QCOMPARE(Read(Outside), QByteArray("victim"));
    }
};

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_TTrash.moc"
