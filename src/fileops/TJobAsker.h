#pragma once

#include "fileops/TJobQuestion.h"

class TFileJob;

// Puts a job's question to the user without waiting for the answer: called on
// the job's thread, it hands the chosen button to Job.AnswerQuestion() once the
// user has given it.
class TJobAsker
{
public:
    virtual ~TJobAsker() = default;
    virtual void Ask(TFileJob &Job, const TJobQuestion &Question) = 0;
};
