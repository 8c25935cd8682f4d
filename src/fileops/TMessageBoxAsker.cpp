/*
 * Opens the box without waiting for it, with Job as context; the chosen button goes back to the
 * job together with the question's serial.
 */
#include "fileops/TMessageBoxAsker.h"

#include "fileops/TFileJob.h"

void TMessageBoxAsker::Ask(TFileJob &Job, const TJobQuestion &Question)
{
    const quint64 Serial = Question.Serial;
    const auto Answered = [&Job, Serial](TMessageService::Button Chosen) { Job.AnswerQuestion(Serial, Chosen); };
    TMessageService::Instance().Open(Question.Text, Question.Choices, Question.Default, Question.Kind,
                                     Question.Title, Job, Answered);
}
