/*
 * Lets a worker ask the user something and block on a wait condition while the question is posted
 * to the job's thread. Answer, Dismiss or Close wakes it, and serial numbers pair each answer with
 * its question.
 */
#include "fileops/TJobMessages.h"

#include "fileops/TFileJob.h"
#include "fileops/TJobAsker.h"

#include <QMutexLocker>
#include <QThread>

TJobMessages::TJobMessages(TFileJob &Job, TJobAsker *Asker)
    : fJob(Job), fAsker(Asker)
{
}

TMessageService::Button TJobMessages::Ask(const QString &Text, Buttons Choices, Button Default, Icon Kind,
                                          const QString &Title)
{
    QMutexLocker Locked(&fLock);
    if (fClosed || !fAsker)
        return Dismissed(Choices, Default);
    // Waiting on the job's own thread would hold back the answer for good.
    Q_ASSERT(QThread::currentThread() != fJob.thread());
    // The new serial makes any answer to an earlier question fail the check in Answer.
    const TJobQuestion Question{Text, Choices, Default, Kind, Title, ++fSerial};
    fAnswer.reset();
    fDismissed = false;
    fWaiting = true;
    // The question is copied into the lambda, which runs later on fJob's thread; the wait below
    // releases fLock so that Answer can take it.
    QMetaObject::invokeMethod(&fJob, [this, Question] { fAsker->Ask(fJob, Question); }, Qt::QueuedConnection);
    while (!Settled())
        fSettled.wait(&fLock);
    fWaiting = false;
    return fAnswer.value_or(Dismissed(Choices, Default));
}

void TJobMessages::Answer(quint64 Serial, Button Chosen)
{
    QMutexLocker Locked(&fLock);
    // Ignores answers that arrive when no question is waiting, that are meant for another serial,
    // or that come after the question is already settled.
    if (!fWaiting || Serial != fSerial || Settled())
        return;
    fAnswer = Chosen;
    fSettled.wakeAll();
}

void TJobMessages::Dismiss()
{
    QMutexLocker Locked(&fLock);
    // Unlike Close, which stays in force, a Dismiss with no question waiting has no effect.
    if (!fWaiting)
        return;
    fDismissed = true;
    fSettled.wakeAll();
}

void TJobMessages::Close()
{
    QMutexLocker Locked(&fLock);
    fClosed = true;
    fSettled.wakeAll();
}
