/*
 * Checks how TSystemCritical turns calls to SetIsCritical into Inhibit and UnInhibit calls on a
 * TSleepInhibitor, using a fake that records each call. The fake either answers an Inhibit at once
 * or keeps its handler in TCalls::Pending, so a test can grant a cookie later. It can also answer
 * with no cookie to model a failed request. The tests cover repeated states, answers that arrive
 * after the state changed back, failure, destruction, and replacing the installed instance.
 */
#include "preview/TSystemCritical.h"

#include <QtTest>

namespace {
// Records the calls and answers Inhibit when the test says so, like a bus would.
struct TCalls
{
    // Counts Inhibit calls. The tests use it to see whether a request was sent again or merged.
    int Inhibits = 0;
    // The cookies handed back, in order.
    QList<quint32> UnInhibited;
    // Handlers of requests not answered yet. A test calls one with a cookie to grant the request
    // late.
    QList<TSleepInhibitor::TCookieHandler> Pending;
};

class TFakeInhibitor final : public TSleepInhibitor
{
public:
    TFakeInhibitor(TCalls &Calls, bool AnswerAtOnce, std::optional<quint32> Answer)
        : fCalls(Calls), fAnswerAtOnce(AnswerAtOnce), fAnswer(Answer) {}

    void Inhibit(TCookieHandler Done) override
    {
        ++fCalls.Inhibits;
        // Answering inside Inhibit models a bus that replies before the call returns.
        if (fAnswerAtOnce)
            Done(fAnswer);
        else
            fCalls.Pending.append(std::move(Done));
    }
    void UnInhibit(quint32 Cookie) override { fCalls.UnInhibited.append(Cookie); }

private:
    TCalls &fCalls;
    bool fAnswerAtOnce;
    std::optional<quint32> fAnswer;
};

std::unique_ptr<TSystemCritical> Make(TCalls &Calls, bool AnswerAtOnce = true,
                                      std::optional<quint32> Answer = 7)
{
    // Unless a test says otherwise, every request is granted at once with cookie 7.
    return std::make_unique<TSystemCritical>(
        std::make_unique<TFakeInhibitor>(Calls, AnswerAtOnce, Answer));
}
} // namespace

class TestSystemCritical : public QObject
{
    Q_OBJECT

private slots:
    void onlyChangesReachTheInhibitor()
    {
        TCalls Calls;
        auto Critical = Make(Calls);
        QVERIFY(!Critical->IsCritical());
        Critical->SetIsCritical(false);
        Critical->SetIsCritical(true);
        // Setting the same state twice sends nothing new, so only one Inhibit is counted.
        Critical->SetIsCritical(true);
        QCOMPARE(Calls.Inhibits, 1);
        QVERIFY(Critical->IsCritical());
        Critical->SetIsCritical(false);
        Critical->SetIsCritical(false);
        QCOMPARE(Calls.UnInhibited, QList<quint32>({7}));
        Critical->SetIsCritical(true);
        QCOMPARE(Calls.Inhibits, 2);
    }

    void requestGrantedAfterPlaybackStoppedIsHandedBack()
    {
        TCalls Calls;
        auto Critical = Make(Calls, false);
        Critical->SetIsCritical(true);
        // The request is still pending, so there is no cookie to hand back yet.
        Critical->SetIsCritical(false);
        QVERIFY(Calls.UnInhibited.isEmpty());
        // The cookie arrives after playback stopped, so it must be released at once.
        Calls.Pending.takeFirst()(11);
        QCOMPARE(Calls.UnInhibited, QList<quint32>({11}));
    }

    void onOffOnWhileARequestIsOnItsWayAsksOnceAndKeepsTheCookie()
    {
        TCalls Calls;
        auto Critical = Make(Calls, false);
        Critical->SetIsCritical(true);
        Critical->SetIsCritical(false);
        // Switching back on while the first request is still pending reuses it instead of asking
        // again.
        Critical->SetIsCritical(true);
        QCOMPARE(Calls.Inhibits, 1);
        // State is on again when cookie 12 arrives, so the cookie is kept, not released.
        Calls.Pending.takeFirst()(12);
        QVERIFY(Calls.UnInhibited.isEmpty());
        Critical->SetIsCritical(false);
        QCOMPARE(Calls.UnInhibited, QList<quint32>({12}));
    }

    void failedRequestIsQuietAndTriedAgainNextTime()
    {
        TCalls Calls;
        auto Critical = Make(Calls, true, std::nullopt);
        Critical->SetIsCritical(true);
        // The failed request is silent: the object still reports the state it was asked for.
        QVERIFY(Critical->IsCritical());
        Critical->SetIsCritical(false);
        // With no cookie granted, nothing is handed back when switching off.
        QVERIFY(Calls.UnInhibited.isEmpty());
        Critical->SetIsCritical(true);
        // A later switch on asks again, so the count reaches two.
        QCOMPARE(Calls.Inhibits, 2);
    }

    void endingOrReplacingTheObjectSwitchesItOff()
    {
        TCalls Calls;
        auto Critical = Make(Calls);
        Critical->SetIsCritical(true);
        // Destroying an object that holds a cookie releases it.
        Critical.reset();
        QCOMPARE(Calls.UnInhibited, QList<quint32>({7}));

        TCalls Installed;
        TSystemCritical::Install(Make(Installed));
        TSystemCritical::Instance().SetIsCritical(true);
        // Replacing the installed instance switches the old one off, so its cookie 7 is released.
        TSystemCritical::Install(nullptr);
        QCOMPARE(Installed.UnInhibited, QList<quint32>({7}));
        QVERIFY(!TSystemCritical::Instance().IsCritical());
        TSystemCritical::Instance().SetIsCritical(true); // the stand-in only keeps state
        QVERIFY(TSystemCritical::Instance().IsCritical());
    }
};

QTEST_GUILESS_MAIN(TestSystemCritical)
#include "tst_TSystemCritical.moc"
