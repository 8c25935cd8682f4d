#pragma once

#include "fileops/TFileJob.h"
#include "platform/TTrash.h"

// Emptying the trash as a job: a full trash takes a while to delete, and the
// window stays responsive meanwhile.
class TEmptyTrashJob : public TFileJob
{
    Q_OBJECT

public:
    explicit TEmptyTrashJob(const TTrash &Trash, QObject *Parent = nullptr)
        : TFileJob(Parent)
        , fTrash(Trash)
    {
    }
    ~TEmptyTrashJob() override { StopWorker(); }

protected:
    void Work() override { SetResult(fTrash.Empty()); }

private:
    const TTrash fTrash;
};
