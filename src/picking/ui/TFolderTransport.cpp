/*
 * Runs one move or copy of the agent's picked files as a TTransportJob bound to the window. Start
 * builds the request, has the tracker follow the job and opens the progress window. The job's
 * conflict questions arrive in Ask, and the dialog's answer returns to the job through Answered.
 * JobFinished drops moved and vanished paths from the picked files, warns on failure, frees both
 * windows and emits the outcome. Start needs no job running.
 */
#include "picking/ui/TFolderTransport.h"

#include "common/PathRoutines.h"
#include "common/TMessageService.h"
#include "fileops/TConflictResolution.h"
#include "fileops/TJobTracker.h"
#include "fileops/TTransportJob.h"
#include "fileops/ui/TfmMoveCopyConflict.h"
#include "fileops/ui/TfmProgress.h"
#include "picking/TPickerAgent.h"
#include "profiles/TExtensionStore.h"

namespace {

TTransportRequest RequestFor(const QList<TPickedFile> &Picked, const QString &Destination, bool Move,
                             const TExtensionStore *Catalog)
{
    TTransportRequest Request;
    Request.Destination = Destination;
    Request.Move = Move;
    Request.Files.reserve(Picked.size());
    for (const TPickedFile &File : Picked) {
        Request.Files.append({File.Path, File.Ext});
        // Each extension's type is looked up once; without a catalog ExtTypes stays empty.
        if (Catalog && !Request.ExtTypes.contains(File.Ext))
            Request.ExtTypes.insert(File.Ext, Catalog->GetExtTypeByExt(File.Ext));
    }
    return Request;
}

} // namespace

TFolderTransport::TFolderTransport(TFileOps &Ops, TPickerAgent &Agent, TJobTracker &Jobs, QWidget *Window,
                                   QObject *Parent)
    : QObject(Parent), fOps(Ops), fAgent(Agent), fJobs(Jobs), fWindow(Window)
{
}

void TFolderTransport::Start(const QString &Destination, bool Move, const TExtensionStore *Catalog)
{
    Q_ASSERT(!fJob);
    fJob = new TTransportJob(fOps, RequestFor(fAgent.PickedFiles(), Destination, Move, Catalog), *this, fBoxes,
                             this);
    fJobs.Track(*fJob, TJobTracker::TScope::Window);
    connect(fJob, &TFileJob::Finished, this, &TFolderTransport::JobFinished);
    fProgress = new TfmProgress(fWindow);
    fProgress->Follow(*fJob, fJob->Files());
    fProgress->show();
    fJob->Start();
}

void TFolderTransport::Cancel()
{
    // While the progress window exists, Cancel goes through its own cancel handler; only without
    // it is the job cancelled directly.
    if (fProgress)
        fProgress->btnCancelClick();
    else if (fJob)
        fJob->Cancel();
}

void TFolderTransport::Ask(const TConflictQuestion &Question)
{
    // The dialog is made once per command and reused for every question; its finished signal
    // carries the chosen answer.
    if (!fConflict) {
        fConflict = new TfmMoveCopyConflict(fWindow);
        connect(fConflict, &QDialog::finished, this, &TFolderTransport::Answered);
    }
    // When Question.Again is set, the title and original name from the earlier question stay as
    // they were.
    if (!Question.Again) {
        fConflict->setWindowTitle(TConflictResolution::Caption(Question.FileName));
        fConflict->SetOriginalName(Question.FileName);
    }
    fConflict->Options() = Question.Options;
    fConflict->SetSourceName(Question.Source);
    fConflict->SetDestName(Question.Target);
    fConflict->SetSourceAndDestExt(Question.Ext);
    fConflict->SetImageType(Question.ImageType);
    fConflict->SetMediaPair(Question.MediaPair);
    fConflict->FillFileInformation();
    // open() shows the dialog without blocking; the answer comes back later through the finished
    // signal into Answered.
    fConflict->open();
}

void TFolderTransport::Answered(int Answer)
{
    if (fJob)
        fJob->Answer({TConflictAnswer(Answer), fConflict->NewName(), fConflict->Options()});
}

void TFolderTransport::JobFinished()
{
    // fJob is cleared first so Running is already false while the outcome is handled; deleteLater
    // keeps Job readable until control returns to the event loop.
    TTransportJob *Job = fJob;
    fJob = nullptr;
    Job->deleteLater();
    // Once, not per file: nothing reads the picked files while they go.
    QSet<QString> Gone = Job->MovedSources();
    for (const QString &Path : Job->Vanished())
        Gone.insert(Path);
    fAgent.RemovePickedFiles(Gone);
    if (!Job->Result().Ok())
        TMessageService::Instance().Warn(Job->ErrorString());
    delete fProgress;
    delete fConflict;
    emit Finished({Job->MovedAny(), !Job->Vanished().isEmpty()});
}
