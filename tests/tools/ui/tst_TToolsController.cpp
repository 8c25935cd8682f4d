/*
 * Tests TToolsController with a counting dialog presenter and a fake shell whose busy flag the
 * test sets. init installs a fresh presenter and binds dialog settings to new ini storage, so
 * every case starts with nothing shown yet. One case checks that the licence and What's New appear
 * only until the licence is accepted. The other checks that an update notice is held while the
 * shell is busy and shown once it is quiet.
 */
#include "platform/TIniStorage.h"
#include "tools/DialogGenerator.h"
#include "tools/TDialogPresenter.h"
#include "tools/TUpdateCheck.h"
#include "tools/ui/TToolsController.h"

#include <QWidget>
#include <QtTest>

namespace {

class TCountingPresenter final : public TDialogPresenter
{
public:
    QStringList Captions;
    bool Accept = true;

    TDialogAnswer Present(const TDialogView &View) override
    {
        Captions.append(View.Caption);
        // The first field follows Accept and the second is always false, so each presentation is
        // answered the same way.
        return {Accept, false};
    }
};

// A window that is busy while Busy says so and has no playlist to offer.
class TFakeShell final : public TToolsShell
{
public:
    bool IsBusy = false;

    bool Busy() const override { return IsBusy; }
    QList<TPlaylistBuilder::TItem> GatherPlaylistItems() override { return {}; }
};

} // namespace

class tst_TToolsController : public QObject
{
    Q_OBJECT

    TIniStorage fSettings;
    TCountingPresenter *fPresenter = nullptr;

private slots:
    void init()
    {
        auto Presenter = std::make_unique<TCountingPresenter>();
        // A raw pointer is kept before ownership moves into Install, so the case can read the
        // recorded captions.
        fPresenter = Presenter.get();
        TDialogPresenter::Install(std::move(Presenter));
        fSettings = TIniStorage();
        BindDialogSettings(&fSettings, {});
    }

    void FirstIdleDocumentsAndDecline()
    {
        QWidget Window;
        TUpdateCheck Check{QUrl()};
        TFakeShell Shell;
        TToolsController Tools(Shell, &Check, &Window);
        fPresenter->Accept = false;
        QVERIFY(!Tools.ShowLicenceAgreement());
        fPresenter->Accept = true;
        QVERIFY(Tools.ShowLicenceAgreement());
        Tools.ShowWhatsNew();
        QVERIFY(Tools.ShowLicenceAgreement());
        Tools.ShowWhatsNew();
        // Trace: the declined licence adds one caption and the accepted licence adds a second. The
        // first What's New adds a third. The second licence call and the second What's New add
        // nothing.
        QCOMPARE(fPresenter->Captions.size(), 3); // declined, accepted, What's New; then nothing
        QVERIFY(fPresenter->Captions.at(2).startsWith(QStringLiteral("Tidymoor - What's New?")));
    }

    void UpdateNoticeWaitsUntilTheWindowIsQuiet()
    {
        QWidget Window;
        Window.show();
        TFakeShell Shell;
        Shell.IsBusy = true;
        TUpdateCheck Check{QUrl()};
        TToolsController Tools(Shell, &Check, &Window);
        // Emitting Finished(true) directly reports a newer version without any network request.
        emit Check.Finished(true);
        QVERIFY(Tools.UpdateNoticeWaiting());
        QVERIFY(fPresenter->Captions.isEmpty());
        Shell.IsBusy = false;
        // QTRY_VERIFY keeps processing events until the controller sees the quiet shell and
        // presents the waiting notice.
        QTRY_VERIFY(!Tools.UpdateNoticeWaiting());
        QCOMPARE(fPresenter->Captions.size(), 1);
        QVERIFY(fPresenter->Captions.at(0).startsWith(QStringLiteral("Tidymoor - Update Availability Notice")));

        // A false result must show nothing; the short wait lets any queued work run before
        // counting.
        emit Check.Finished(false);
        QTest::qWait(50);
        QCOMPARE(fPresenter->Captions.size(), 1);
    }
};

QTEST_MAIN(tst_TToolsController)
#include "tst_TToolsController.moc"
