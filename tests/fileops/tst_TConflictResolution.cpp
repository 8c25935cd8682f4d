/*
 * Tests pure helpers for placing a file in a folder where its name is already taken. They cover
 * the coupling of the option checkboxes, the preview type chosen by extension, checking a typed
 * new name, numbered names, the step taken after the user says yes, and the batch target when the
 * dialog is skipped. File existence is passed in as a function, so In() fakes the folder contents
 * and the disk is never touched.
 */
#include "fileops/TConflictResolution.h"

#include <QSet>
#include <QtTest>

using TStep = TConflictResolution::TStep;

// Lets TStep::TAction be a column type in settlesAYes.
Q_DECLARE_METATYPE(TStep::TAction)

namespace {

// Ends in a slash because targets are compared as Folder + name, so In() must build its paths the
// same way.
const QString Folder = QStringLiteral("/dest/");

// Returns a predicate over full paths that is true only for the listed names under Folder; any
// other path reports absent.
TConflictResolution::TExistsFunction In(const QStringList &Names)
{
    // Built once and captured by value, so the predicate owns its set and does not depend on
    // Names.
    const QSet<QString> Paths = [&] {
        QSet<QString> Result;
        for (const QString &Name : Names)
            Result.insert(Folder + Name);
        return Result;
    }();
    return [Paths](const QString &Path) { return Paths.contains(Path); };
}

} // namespace

class TestConflictResolution : public QObject
{
    Q_OBJECT

private slots:
    // "Do this for all" can be set only while Append is on. Overwrite pushes Append out, and "for
    // all" goes with it.
    void checkBoxesStayConsistent()
    {
        TConflictOptions Options;
        Options.SetDoThisForAll(true); // not without Append
        QVERIFY(!Options.DoThisForAll());
        QVERIFY(!Options.DoThisForAllEnabled());

        Options.SetAppend(true);
        Options.SetDoThisForAll(true);
        QVERIFY(Options.DoThisForAllEnabled());
        QVERIFY(Options.DoThisForAll());

        // Overwrite pushes Append out, and "for all" with it.
        Options.SetOverwrite(true);
        QVERIFY(Options.Overwrite());
        QVERIFY(!Options.Append());
        QVERIFY(!Options.DoThisForAll());
        QVERIFY(!Options.DoThisForAllEnabled());

        // Append returns when Overwrite is turned off, because it was on before, but "for all"
        // does not return.
        Options.SetOverwrite(false);
        QVERIFY(Options.Append());
        QVERIFY(!Options.DoThisForAll());

        Options.SetAppend(false);
        QVERIFY(!Options.Append() && !Options.Overwrite());
        Options.SetOverwrite(true);
        // Append was already off before Overwrite was set, so after ClearOverwrite neither option
        // is on.
        Options.ClearOverwrite();
        QVERIFY(!Options.Overwrite());
        QVERIFY(!Options.Append());
    }

    void choosesThePreviewByExtension_data()
    {
        QTest::addColumn<QString>("Ext");
        QTest::addColumn<bool>("CatalogImage");
        QTest::addColumn<int>("Type");
        // Flagged WEBP, GIF and PCX get their own preview types and other flagged images get
        // itTheRest. Unflagged HEIC, JXL and CR3 also get itTheRest, while unflagged lower-case
        // gif, MP3 and (NOEXT) get itNotAnImage.
        QTest::newRow("webp") << QStringLiteral("WEBP") << true << int(itWebP);
        QTest::newRow("gif") << QStringLiteral("GIF") << true << int(itGIF);
        QTest::newRow("pcx") << QStringLiteral("PCX") << true << int(itPCX);
        QTest::newRow("jpg") << QStringLiteral("JPG") << true << int(itTheRest);
        QTest::newRow("gif text of another case") << QStringLiteral("gif") << false << int(itNotAnImage);
        QTest::newRow("mp3") << QStringLiteral("MP3") << false << int(itNotAnImage);
        QTest::newRow("heic, which the catalog leaves unsettled") << QStringLiteral("HEIC") << false << int(itTheRest);
        QTest::newRow("jpeg xl") << QStringLiteral("JXL") << false << int(itTheRest);
        QTest::newRow("camera raw") << QStringLiteral("CR3") << false << int(itTheRest);
        QTest::newRow("no extension") << QStringLiteral("(NOEXT)") << false << int(itNotAnImage);
    }

    void choosesThePreviewByExtension()
    {
        QFETCH(QString, Ext);
        QFETCH(bool, CatalogImage);
        QFETCH(int, Type);
        QCOMPARE(int(TConflictResolution::ImageTypeFor(Ext, CatalogImage)), Type);
    }

    void checksTheTypedName_data()
    {
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<QString>("Original");
        QTest::addColumn<QString>("Message"); // empty: accepted
        QTest::addColumn<QString>("Corrected");

        const QString Chars = QStringLiteral("Invalid characters used");
        const QString Ext = QStringLiteral("You cannot change the extension here. Please do it "
                                           "outside of the file/copy operation");
        const QString NotAName = QStringLiteral("The new name is not a valid file name");
        const QString Photo = QStringLiteral("photo.jpg");
        // Each é takes two bytes in UTF-8, so 150 of them plus ".jpg" come to 304 bytes, which the
        // check rejects as too long.
        const QString Long = QString(150, QChar(0xE9)) + QStringLiteral(".jpg"); // 304 bytes

        QTest::newRow("new name") << QStringLiteral("beach.jpg") << Photo << QString() << QString();
        QTest::newRow("extension case") << QStringLiteral("photo.JPG") << Photo << QString() << QString();
        // A rejected name comes back corrected. A changed extension reverts to the original name,
        // a dropped one is added back (beach becomes beach.jpg), and an added one is removed
        // (NOTES.txt becomes NOTES).
        QTest::newRow("other extension") << QStringLiteral("photo.png") << Photo << Ext << Photo;
        QTest::newRow("extension dropped") << QStringLiteral("beach") << Photo << Ext
                                           << QStringLiteral("beach.jpg");
        QTest::newRow("extension added") << QStringLiteral("NOTES.txt") << QStringLiteral("README")
                                         << Ext << QStringLiteral("NOTES");
        // Bad characters and invalid names give the original name as the correction.
        QTest::newRow("question mark") << QStringLiteral("why?.jpg") << Photo << Chars << Photo;
        QTest::newRow("slash") << QStringLiteral("../escape.jpg") << Photo << Chars << Photo;
        QTest::newRow("line break") << QStringLiteral("a\nb.jpg") << Photo << Chars << Photo;
        QTest::newRow("empty") << QStringLiteral("   ") << Photo << NotAName << Photo;
        QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("README") << NotAName
                             << QStringLiteral("README");
        QTest::newRow("dot dot") << QStringLiteral("..") << Photo << NotAName << Photo;
        QTest::newRow("too long") << Long << Photo << NotAName << Photo;
        // A Linux file may carry characters typed names may not; its own name always passes.
        QTest::newRow("own name") << QStringLiteral("why?.txt") << QStringLiteral("why?.txt")
                                  << QString() << QString();
    }

    void checksTheTypedName()
    {
        QFETCH(QString, Typed);
        QFETCH(QString, Original);
        QFETCH(QString, Message);
        QFETCH(QString, Corrected);
        const auto Check = TConflictResolution::CheckNewName(Typed, Original);
        // Accepted is true in exactly the rows whose Message is empty.
        QCOMPARE(Check.Accepted, Message.isEmpty());
        QCOMPARE(Check.Message, Message);
        QCOMPARE(Check.Corrected, Corrected);
    }

    void numbersNames_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<int>("Counter");
        QTest::addColumn<QString>("Numbered");
        // The counter is padded to four digits and goes before the last extension only; longer
        // counters such as 12345 are kept whole.
        QTest::newRow("first") << QStringLiteral("photo.jpg") << 1 << QStringLiteral("photo_0001.jpg");
        QTest::newRow("five digits") << QStringLiteral("photo.jpg") << 12345 << QStringLiteral("photo_12345.jpg");
        QTest::newRow("no extension") << QStringLiteral("README") << 2 << QStringLiteral("README_0002");
        QTest::newRow("last extension") << QStringLiteral("a.tar.gz") << 10 << QStringLiteral("a.tar_0010.gz");
    }

    void numbersNames()
    {
        QFETCH(QString, Name);
        QFETCH(int, Counter);
        QFETCH(QString, Numbered);
        QCOMPARE(TConflictResolution::NumberedName(Name, Counter), Numbered);
    }

    void settlesAYes_data()
    {
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<bool>("Append");
        QTest::addColumn<bool>("Overwrite");
        QTest::addColumn<QStringList>("Existing");
        QTest::addColumn<TStep::TAction>("Action");
        QTest::addColumn<QString>("Target");

        const QString Photo = QStringLiteral("photo.jpg");
        const QStringList Taken{Photo, QStringLiteral("photo_0001.jpg"), QStringLiteral("beach.jpg")};
        // An unchanged name with no option set gives the user nothing new, so the dialog asks
        // again.
        QTest::newRow("nothing changed") << Photo << false << false << Taken << TStep::AskAgain << Photo;
        // Append skips the taken photo_0001.jpg and lands on photo_0002.jpg.
        QTest::newRow("next free number") << Photo << true << false << Taken << TStep::Transport
                                          << QStringLiteral("photo_0002.jpg");
        QTest::newRow("free new name") << QStringLiteral("sea.jpg") << false << false << Taken
                                       << TStep::Transport << QStringLiteral("sea.jpg");
        QTest::newRow("taken new name") << QStringLiteral("beach.jpg") << false << false << Taken
                                        << TStep::AskAgain << QStringLiteral("beach.jpg");
        // The typed name is trimmed first. beach.jpg is taken, so Append numbers it from 1.
        QTest::newRow("taken new name numbered") << QStringLiteral(" beach.jpg ") << true << false << Taken
                                                 << TStep::Transport << QStringLiteral("beach_0001.jpg");
        QTest::newRow("overwrite") << Photo << false << true << Taken << TStep::Overwrite << Photo;
        // Overwrite with nothing left at the target turns into a plain transport.
        QTest::newRow("overwrite, target gone") << Photo << false << true << QStringList()
                                                << TStep::Transport << Photo;
        // The existence check is case-sensitive, so Photo.jpg counts as free.
        QTest::newRow("case is a new name") << QStringLiteral("Photo.jpg") << false << false << Taken
                                            << TStep::Transport << QStringLiteral("Photo.jpg");
        // The slash makes the typed name invalid, so its correction, the original name, is used
        // and the target stays in Folder.
        QTest::newRow("never leaves the folder") << QStringLiteral("../photo.jpg") << false << false
                                                 << QStringList() << TStep::Transport << Photo;
        // 125 two-byte é plus ".jpg" make 254 bytes. Adding "_0001" would reach 259, too long, so
        // the dialog asks again; a free Longest is kept as typed.
        const QString Longest = QString(125, QChar(0xE9)) + QStringLiteral(".jpg");
        QTest::newRow("numbered name too long") << Longest << true << false << QStringList{Longest}
                                                << TStep::AskAgain << Longest;
        QTest::newRow("free new name, append") << QStringLiteral("sea.jpg") << true << false << Taken
                                               << TStep::Transport << QStringLiteral("sea.jpg");
        QTest::newRow("longest free name, append") << Longest << true << false << Taken << TStep::Transport
                                                   << Longest;
    }

    void settlesAYes()
    {
        QFETCH(QString, Typed);
        QFETCH(bool, Append);
        QFETCH(bool, Overwrite);
        QFETCH(QStringList, Existing);
        QFETCH(TStep::TAction, Action);
        QFETCH(QString, Target);

        TConflictOptions Options;
        Options.SetAppend(Append);
        if (Overwrite)
            Options.SetOverwrite(true);
        const TStep Step = TConflictResolution::AfterYes(Folder, QStringLiteral("photo.jpg"), Typed,
                                                         Options, In(Existing));
        QCOMPARE(Step.Action, Action);
        QCOMPARE(Step.Target, Folder + Target);
        // AfterYes turns Overwrite off in every row, so an overwrite applies to one file only.
        QVERIFY(!Options.Overwrite());
    }

    void doThisForAllNumbersEachFileFromOne()
    {
        TConflictOptions Options;
        Options.SetAppend(true);
        Options.SetDoThisForAll(true);
        // With Append and "for all" set, the dialog is skipped. Each file gets its own first free
        // number counted from 1: a becomes a_0002 because a_0001 is taken, b becomes b_0001, and a
        // free c is kept as is.
        QVERIFY(TConflictResolution::SkipsDialog(Options));
        const auto Exists = In({QStringLiteral("a.jpg"), QStringLiteral("a_0001.jpg"), QStringLiteral("b.jpg")});
        QCOMPARE(TConflictResolution::TargetWithoutDialog(Folder, QStringLiteral("a.jpg"), Exists),
                 Folder + QStringLiteral("a_0002.jpg"));
        QCOMPARE(TConflictResolution::TargetWithoutDialog(Folder, QStringLiteral("b.jpg"), Exists),
                 Folder + QStringLiteral("b_0001.jpg"));
        QCOMPARE(TConflictResolution::TargetWithoutDialog(Folder, QStringLiteral("c.jpg"), Exists),
                 Folder + QStringLiteral("c.jpg"));
    }
};

QTEST_GUILESS_MAIN(TestConflictResolution)
#include "tst_TConflictResolution.moc"
