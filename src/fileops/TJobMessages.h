#pragma once

#include "common/TMessageService.h"

#include <QMutex>
#include <QWaitCondition>

#include <optional>

class TFileJob;
class TJobAsker;

// The message service of a job's worker. A box the worker asks for goes to the
// job's asker on the job's thread, and the worker waits for the answer; that
// thread keeps running its event loop meanwhile. Dismiss (the job's Cancel) ends
// the waiting question as a box closed without a button; once closed, every
// question ends so without being asked.
class TJobMessages final : public TMessageService
{
public:
    // Without an asker nothing is asked: every question ends as dismissed.
    TJobMessages(TFileJob &Job, TJobAsker *Asker);

    using TMessageService::Ask;
    // On the worker only.
    Button Ask(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title) override;

    // On the job's thread: the user's answer to question Serial; a late answer is ignored.
    void Answer(quint64 Serial, Button Chosen);
    void Dismiss();
    void Close();

private:
    bool Settled() const { return fAnswer || fDismissed || fClosed; }

    TFileJob &fJob;
    TJobAsker *const fAsker;
    QMutex fLock;
    QWaitCondition fSettled;
    quint64 fSerial = 0; // of the last question asked
    bool fWaiting = false;
    std::optional<Button> fAnswer;
    bool fDismissed = false;
    bool fClosed = false;
};
