/*
 * Tests when DialogGenerator presents a document or notice and what it records in the settings
 * file. Licences and release notes show once per version key, notices show until the don't-show
 * tick, date-mode notices show three days apart, and missing or unreadable documents are reported.
 * DocumentKey and GetPositionOfNthOccurence are checked from tables. A scripted presenter records
 * every view and answers from a queue. One ini file in the home folder is bound for the whole run;
 * init empties it, installs fresh services and fixes the clock, and Restart reloads the file so
 * only what was flushed counts.
 */
#include "common/TClock.h"
#include "platform/TIniStorage.h"
#include "support/TScriptedMessageService.h"
#include "tools/DialogGenerator.h"
#include "tools/TDialogPresenter.h"
#include "tools/TNotices.h"
#include "tools/TVersionInfo.h"

#include <QtTest>

namespace {

// Answers the document dialog from a script and keeps what it was asked to show.
class TScriptedPresenter final : public TDialogPresenter
{
public:
    // Every view, in the order presented.
    QList<TDialogView> Shown;
    // Taken from the front. Once empty, a default answer is returned, which the first test expects
    // DialogGenerator to take as acceptance.
    QList<TDialogAnswer> Answers;

    TDialogAnswer Present(const TDialogView &View) override
    {
        Shown.append(View);
        return Answers.isEmpty() ? TDialogAnswer{} : Answers.takeFirst();
    }
};

const QString EulaCaption = QStringLiteral("Tidymoor - End User License Agreement & Privacy Policy");
// A document name of the form Section=Key names its settings entry; this one is read back as
// section Notices, key UpdateAvailable.
const QString UpdateKey = QStringLiteral("Notices=UpdateAvailable");

TIniStorage &Settings()
{
    // One storage for the whole run, created on first use and bound once in initTestCase.
    static TIniStorage File;
    return File;
}

} // namespace

class tst_DialogGenerator : public QObject
{
    Q_OBJECT

    TScriptedPresenter *fPresenter = nullptr;

    bool Show(const QString &DocName, TDialogOptions Options, const QString &Text = QStringLiteral("notice"))
    {
        return DialogGenerator(QStringLiteral("Tidymoor - Test"), DocName, Text, Options);
    }

    // What a fresh start of the program would read from the settings file.
    void Restart() { QVERIFY(Settings().Reload().Ok()); }

private slots:
    void initTestCase()
    {
        QVERIFY(Settings().SetFileName(QDir::homePath() + QStringLiteral("/Tidymoor.ini")).Ok());
        // The flush callback is what lets marks survive Restart, which rereads the file from disk.
        BindDialogSettings(&Settings(), [] { Settings().Flush(); });
    }

    void init()
    {
        auto Presenter = std::make_unique<TScriptedPresenter>();
        // Kept before the move, since Install takes ownership; the tests read Shown and set
        // Answers through this pointer.
        fPresenter = Presenter.get();
        TDialogPresenter::Install(std::move(Presenter));
        TScriptedMessageService::InstallNew();
        // Erasing every section and flushing empties the file on disk too, so Restart cannot bring
        // back marks from another test.
        for (const QString &Section : Settings().Sections())
            Settings().EraseSection(Section);
        QVERIFY(Settings().Flush().Ok());
        // A fixed day that the date rows count from.
        TClock::SetFixed(QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
    }

    void cleanup() { TClock::Reset(); }

    void DocumentsShowOncePerVersionAcrossRestarts()
    {
        QVERIFY(Show(QStringLiteral("EULA"), TDialogOption::AcceptMode));
        QVERIFY(Show(QStringLiteral("WHATSNEW"), TDialogOption::ShowLink));
        QCOMPARE(fPresenter->Shown.size(), 2);
        QCOMPARE(fPresenter->Shown[0].Buttons, TDialogView::TButtons::AcceptDecline);
        QVERIFY(fPresenter->Shown[0].DocumentRtf.startsWith("{\\rtf1"));
        QVERIFY(fPresenter->Shown[1].ShowLink);

        // After a reload, the recorded marks keep both documents from being presented again.
        Restart();
        QVERIFY(Show(QStringLiteral("EULA"), TDialogOption::AcceptMode));
        QVERIFY(Show(QStringLiteral("WHATSNEW"), TDialogOption::ShowLink));
        QCOMPARE(fPresenter->Shown.size(), 2);

        // The menu shows them whenever asked.
        QVERIFY(Show(QStringLiteral("EULA"), TDialogOption::ForceShow));
        QCOMPARE(fPresenter->Shown.size(), 3);
        QCOMPARE(fPresenter->Shown[2].Buttons, TDialogView::TButtons::Ok);
    }

    void NewMinorVersionShowsTheLicenceAgainAndDropsTheOldMark()
    {
        // Seeds an old licence mark and a release-notes mark for another release. The new licence
        // key replaces the old licence mark, and the other mark stays.
        Settings().WriteBool(QStringLiteral("DocsShown"), QStringLiteral("0.0-EULA"), true);
        Settings().WriteBool(QStringLiteral("DocsShown"), QStringLiteral("0.0.9-WHATSNEW"), true);
        QVERIFY(Show(QStringLiteral("EULA"), TDialogOption::AcceptMode));
        QCOMPARE(fPresenter->Shown.size(), 1);
        Restart();
        const QString Current = DocumentKey(QStringLiteral("EULA"), TVersionInfo::ProductVersion());
        QCOMPARE(Settings().Keys(QStringLiteral("DocsShown")),
                 QStringList({QStringLiteral("0.0.9-WHATSNEW"), Current}));
    }

    void DecliningTheLicenceRecordsNothing()
    {
        // A declining answer: Show returns false and nothing is marked.
        fPresenter->Answers = {{false, false}};
        QVERIFY(!Show(QStringLiteral("EULA"), TDialogOption::AcceptMode));
        Restart();
        QVERIFY(!Settings().SectionExists(QStringLiteral("DocsShown")));
    }

    void AboutIsNeverMarkedAndCarriesTheHeader()
    {
        // ABOUT is forced and writes no DocsShown mark even though it is shown.
        QVERIFY(Show(QStringLiteral("ABOUT"), TDialogOption::ForceShow | TDialogOption::ShowLink
                                                  | TDialogOption::ShowAppHeader));
        QVERIFY(!Settings().SectionExists(QStringLiteral("DocsShown")));
        const QString Header = fPresenter->Shown.at(0).Header;
        QVERIFY2(Header.startsWith(QStringLiteral("Tidymoor is a 64-bit app, running on ")), qPrintable(Header));
        QVERIFY(Header.endsWith(QStringLiteral("The app version is ") + TVersionInfo::ProductVersion()
                                + QLatin1Char('\n')));
    }

    void NoticeComesBackUntilDontShowIsTicked()
    {
        const QString Key = QStringLiteral("Warnings=SelVsCheckedShown");
        QVERIFY(Show(Key, TDialogOption::ShowDontShow));
        QVERIFY(Show(Key, TDialogOption::ShowDontShow));
        QCOMPARE(fPresenter->Shown.size(), 2);
        QCOMPARE(fPresenter->Shown[0].Text, QStringLiteral("notice"));
        QVERIFY(fPresenter->Shown[0].ShowDontShow);

        // This answer ticks the box. The third showing records Warnings/SelVsCheckedShown, and
        // after a reload the notice is not presented, although Show still returns true.
        fPresenter->Answers = {{true, true}};
        QVERIFY(Show(Key, TDialogOption::ShowDontShow));
        Restart();
        QVERIFY(Show(Key, TDialogOption::ShowDontShow));
        QCOMPARE(fPresenter->Shown.size(), 3);
        QVERIFY(Settings().ReadBool(QStringLiteral("Warnings"), QStringLiteral("SelVsCheckedShown"), false));
    }

    void LargeFileQuestionAnsweredCancelRecordsNothing()
    {
        // An answer the test treats as Cancel with the tick: the question returns false and stores
        // nothing, so it will be asked again.
        fPresenter->Answers = {{false, true}};
        QVERIFY(!TNotices::LgFileSizeLoadWarning());
        QCOMPARE(fPresenter->Shown.at(0).Buttons, TDialogView::TButtons::OkCancel);
        QVERIFY(fPresenter->Shown.at(0).ShowDontShow);
        QVERIFY(!Settings().SectionExists(QStringLiteral("Warnings")));

        fPresenter->Answers = {{true, true}};
        // Ok with the tick is recorded, so the next call returns true without presenting anything.
        QVERIFY(TNotices::LgFileSizeLoadWarning());
        QVERIFY(TNotices::LgFileSizeLoadWarning()); // answered Ok once and for all
        QCOMPARE(fPresenter->Shown.size(), 2);
    }

    void DateNoticeWaitsThreeDays_data()
    {
        QTest::addColumn<QString>("Stored");
        QTest::addColumn<bool>("Shown");
        // Rows set the stored day relative to the fixed clock. Two days either way hides the
        // notice, three days either way shows it, and an unreadable or impossible value counts as
        // never shown.
        QTest::newRow("never shown") << QString() << true;
        QTest::newRow("today") << "2026-05-10" << false;
        QTest::newRow("two days ago") << "2026-05-08" << false;
        QTest::newRow("three days ago") << "2026-05-07" << true;
        QTest::newRow("clock set back two days") << "2026-05-12" << false;
        QTest::newRow("clock set back three days") << "2026-05-13" << true;
        QTest::newRow("hand-edited, not a date") << "10/05/2026" << true;
        QTest::newRow("impossible date") << "2026-02-30" << true;
    }

    void DateNoticeWaitsThreeDays()
    {
        QFETCH(QString, Stored);
        QFETCH(bool, Shown);
        // An empty row writes no entry, as before the first showing.
        if (!Stored.isEmpty())
            Settings().WriteString(QStringLiteral("Notices"), QStringLiteral("UpdateAvailable"), Stored);
        // Show returns true whether or not the notice is presented.
        QVERIFY(Show(UpdateKey, TDialogOption::ShowAppHeader | TDialogOption::DateMode));
        QCOMPARE(fPresenter->Shown.size(), Shown ? 1 : 0);
        // Each showing stores today's day in the same year-month-day form.
        if (Shown)
            QCOMPARE(Settings().ReadString(QStringLiteral("Notices"), QStringLiteral("UpdateAvailable")),
                     QStringLiteral("2026-05-10"));
    }

    void UpdateNoticeShowsOnceInThreeDaysAcrossRestarts()
    {
        TNotices::UpdateAvailableNotice();
        // Each showing stores the day and restarts the three-day wait. The reload each day means
        // only the flushed entry decides.
        for (int Day = 1; Day <= 6; ++Day) {
            TClock::SetFixed(QDateTime(QDate(2026, 5, 10 + Day), QTime(23, 0)));
            Restart();
            TNotices::UpdateAvailableNotice();
        }
        QCOMPARE(fPresenter->Shown.size(), 3); // days 10, 13 and 16
        QVERIFY(fPresenter->Shown.at(0).Text.startsWith(QStringLiteral("There's an update to Tidymoor available!")));
        // The update notice carries the app header.
        QVERIFY(!fPresenter->Shown.at(0).Header.isEmpty());
    }

    void MissingDocumentIsReported()
    {
        // A fresh message service here, so Messages holds only this test's reports.
        TScriptedMessageService &Messages = TScriptedMessageService::InstallNew();
        QVERIFY(!Show(QStringLiteral("NOSUCHDOC"), TDialogOption::ForceShow));
        QVERIFY(fPresenter->Shown.isEmpty());
        QCOMPARE(Messages.Texts().size(), 1);
        QVERIFY(Messages.Texts().at(0).startsWith(
            QStringLiteral("(DialogGenerator) There was a problem displaying a dialog. Error: ")));
        // An empty document name also returns false.
        QVERIFY(!Show(QString(), TDialogOption::ForceShow));
    }

    void UnreadableDocumentIsReportedAndNotAccepted()
    {
        TScriptedMessageService &Messages = TScriptedMessageService::InstallNew();
        // A three-value answer whose last value is false, which this test names an unreadable
        // document. It is reported once and not accepted, even though the first two values are
        // true.
        fPresenter->Answers = {{true, true, false}};
        QVERIFY(!Show(QStringLiteral("EULA"), TDialogOption::AcceptMode | TDialogOption::ShowDontShow));
        QCOMPARE(Messages.Texts(), QStringList{QStringLiteral("(DialogGenerator) There was a problem displaying a "
                                                              "dialog. Error: the built-in document \"EULA\" cannot "
                                                              "be read")});
        Restart();
        // No mark is stored for it.
        QVERIFY(!Settings().SectionExists(QStringLiteral("DocsShown")));
    }

    void DocumentKeys_data()
    {
        QTest::addColumn<QString>("DocName");
        QTest::addColumn<QString>("Version");
        QTest::addColumn<QString>("Key");
        // The licence key keeps two version parts, release notes three and ABOUT all four; a
        // version with fewer parts is used whole.
        QTest::newRow("licence per minor version") << "EULA" << "3.2.1.0" << "3.2-EULA";
        QTest::newRow("what's new per release") << "WHATSNEW" << "3.2.1.0" << "3.2.1-WHATSNEW";
        QTest::newRow("about per build") << "ABOUT" << "3.2.1.0" << "3.2.1.0-ABOUT";
        QTest::newRow("short version keeps it whole") << "EULA" << "3" << "3-EULA";
    }

    void DocumentKeys()
    {
        QFETCH(QString, DocName);
        QFETCH(QString, Version);
        QFETCH(QString, Key);
        QCOMPARE(DocumentKey(DocName, Version), Key);
    }

    void NthOccurence_data()
    {
        QTest::addColumn<QString>("Find");
        QTest::addColumn<QString>("Text");
        QTest::addColumn<int>("N");
        QTest::addColumn<int>("Position");
        QTest::newRow("first") << "." << "3.2.1.0" << 1 << 2;
        QTest::newRow("third") << "." << "3.2.1.0" << 3 << 6;
        QTest::newRow("too few") << "." << "3.2.1.0" << 4 << 0;
        QTest::newRow("no overlap") << "aa" << "aaaa" << 2 << 3;
        QTest::newRow("N is zero") << "." << "3.2" << 0 << 0;
        QTest::newRow("N below zero") << "." << "3.2" << -1 << 0;
        QTest::newRow("empty find") << "" << "3.2" << 1 << 0;
        QTest::newRow("empty text") << "." << "" << 1 << 0;
    }

    void NthOccurence()
    {
        QFETCH(QString, Find);
        QFETCH(QString, Text);
        QFETCH(int, N);
        QFETCH(int, Position);
        QCOMPARE(GetPositionOfNthOccurence(Find, Text, N), Position);
    }
};

// No GUI application is needed, since the presenter answers from its script.
QTEST_GUILESS_MAIN(tst_DialogGenerator)
#include "tst_DialogGenerator.moc"
