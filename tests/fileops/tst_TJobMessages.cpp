#include "fileops/TFileJob.h"
#include "fileops/TJobAsker.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

using TButton = TMessageService::Button;

namespace {

// Keeps the questions it is given for the test to answer.
class THoldingAsker final : public TJobAsker
{
public:
    QList<TJobQuestion> Asked;
    QList<QThread *> Threads;

    void Ask(TFileJob &, const TJobQuestion &Question) override
    {
        Asked.append(Question);
        Threads.append(QThread::currentThread());
    }
};

// Asks Questions boxes on its worker, one after the other, and notes each answer.
class TAskingJob final : public TFileJob
{
public:
    TAskingJob(TJobAsker &Asker, QList<TButton> &Answers)
        : TFileJob(Asker), fAnswers(Answers)
    {
    }
    ~TAskingJob() override { StopWorker(); }

    int Questions = 1;
    TMessageService::Buttons Choices = TMessageService::Yes | TMessageService::No | TMessageService::Cancel;

protected:
    void Work() override
    {
        for (int I = 0; I < Questions; ++I)
            fAnswers.append(Messages().Ask(QStringLiteral("question %1").arg(I), Choices, TMessageService::No,
                                           TMessageService::Icon::Warning));
    }

private:
    QList<TButton> &fAnswers;
};

} // namespace

class TestJobMessages : public QObject
{
    Q_OBJECT

private slots:
    // The question reaches the asker on the job's thread while the worker waits;
    // an answer that names an earlier question is not taken for the current one.
    void theWorkerWaitsForTheAnswerToItsOwnQuestion()
    {
        THoldingAsker Asker;
        QList<TButton> Answers;
        TAskingJob Job(Asker, Answers);
        Job.Questions = 2;
        QSignalSpy Finished(&Job, &TFileJob::Finished);
        Job.Start();

        QTRY_COMPARE(Asker.Asked.size(), 1);
        const TJobQuestion First = Asker.Asked.first();
        QCOMPARE(First.Text, QStringLiteral("question 0"));
        QCOMPARE(First.Choices, Job.Choices);
        QCOMPARE(First.Default, TMessageService::No);
        QVERIFY(First.Kind == TMessageService::Icon::Warning);
        QCOMPARE(Asker.Threads.first(), QThread::currentThread());
        QVERIFY(Job.Running());

        Job.AnswerQuestion(First.Serial, TMessageService::Yes);
        QTRY_COMPARE(Asker.Asked.size(), 2);
        Job.AnswerQuestion(First.Serial, TMessageService::Yes); // late, for the first question
        Job.AnswerQuestion(Asker.Asked.last().Serial, TMessageService::Cancel);

        QVERIFY(Finished.wait(20000));
        QCOMPARE(Answers, (QList<TButton>{TMessageService::Yes, TMessageService::Cancel}));
    }

    // Cancel ends the waiting question as a box closed without a button would.
    void cancelEndsTheWaitingQuestion_data()
    {
        QTest::addColumn<int>("Choices");
        QTest::addColumn<int>("Answer");
        QTest::newRow("with Cancel") << int(TMessageService::Yes | TMessageService::No | TMessageService::Cancel)
                                     << int(TMessageService::Cancel);
        QTest::newRow("without Cancel") << int(TMessageService::Yes | TMessageService::No) << int(TMessageService::No);
    }

    void cancelEndsTheWaitingQuestion()
    {
        QFETCH(int, Choices);
        QFETCH(int, Answer);
        THoldingAsker Asker;
        QList<TButton> Answers;
        TAskingJob Job(Asker, Answers);
        Job.Choices = TMessageService::Buttons(Choices);
        QSignalSpy Finished(&Job, &TFileJob::Finished);
        Job.Start();
        QTRY_COMPARE(Asker.Asked.size(), 1);

        Job.Cancel();

        QVERIFY(Finished.wait(20000));
        QCOMPARE(Answers, QList<TButton>{TButton(Answer)});
        Job.AnswerQuestion(Asker.Asked.first().Serial, TMessageService::Yes); // too late: nothing waits
        QCOMPARE(Answers.size(), 1);
    }

    // A job that goes away while it asks does not wait for an answer that cannot come.
    void aJobDestroyedWhileAskingEndsItsWorker()
    {
        THoldingAsker Asker;
        QList<TButton> Answers;
        auto Job = std::make_unique<TAskingJob>(Asker, Answers);
        Job->Questions = 3;
        Job->Start();
        QTRY_COMPARE(Asker.Asked.size(), 1);

        Job.reset();

        QCOMPARE(Answers, QList<TButton>(3, TMessageService::Cancel));
        QCOMPARE(Asker.Asked.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestJobMessages)
#include "tst_TJobMessages.moc"
