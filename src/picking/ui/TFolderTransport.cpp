#include "picking/ui/TFolderTransport.h"

#include "app/TMessageService.h"
#include "app/TPreferences.h"
#include "fileops/TCancelRequest.h"
#include "fileops/TConflictResolution.h"
#include "fileops/TFileOps.h"
#include "fileops/THistoryLog.h"
#include "fileops/TTransportWorker.h"
#include "fileops/ui/TfmMoveCopyConflict.h"
#include "fileops/ui/TfmProgress.h"
#include "platform/TSafeFileOps.h"
#include "preview/PathRoutines.h"
#include "profiles/TExtensionStore.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

namespace {

bool IsImageExtension(const TExtensionStore *Catalog, const QString &Ext)
{
    return Catalog && Catalog->GetExtTypeByExt(Ext) == etImage;
}

} // namespace

TFolderTransport::TFolderTransport(TFileOps &Ops, TPickerAgent &Agent, QWidget *Window, QObject *Parent)
    : QObject(Parent), fOps(Ops), fAgent(Agent), fWindow(Window), fThread(new QThread(this))
{
    fThread->setObjectName(QStringLiteral("Transport"));
    fProgressTimer.setInterval(50);
    connect(&fProgressTimer, &QTimer::timeout, this, &TFolderTransport::ShowProgress);
}

TFolderTransport::~TFolderTransport()
{
    TCancelRequest::Request();
    fThread->quit();
    fThread->wait();
    if (fRunning)
        TCancelRequest::BatchEnded();
}

void TFolderTransport::Start(const QString &Destination, bool Move, const TExtensionStore *Catalog)
{
    fRunning = true;
    fCatalog = Catalog;
    fOutcome = {};
    fSequence = fOps.GetNextSeq();
    fPlan = std::make_unique<TTransportPlan>(Destination, Move);
    fConflict = std::make_unique<TfmMoveCopyConflict>(fWindow);
    fAgent.SetTransportingStatus(true);
    TCancelRequest::Reset();
    // The whole command counts as one batch, so the idle processing keeps a Cancel
    // that comes between two runs of the worker.
    TCancelRequest::BatchStarted();
    fQueue = fAgent.PickedFiles();
    fFilesDone = 0;
    fProgress = new TfmProgress(fWindow);
    fProgress->SetOverall(int(fQueue.size()));
    fProgress->show();
    fProgressTimer.start();
    if (!fThread->isRunning())
        fThread->start();
    PlanNext();
}

void TFolderTransport::Cancel()
{
    if (fProgress)
        fProgress->btnCancelClick();
    else
        TCancelRequest::Request();
}

void TFolderTransport::PlanNext()
{
    while (!fQueue.isEmpty()) {
        if (TCancelRequest::IsRequested())
            break;
        const TStep Step = PlanFile(fQueue.last());
        if (Step == TStep::Wait)
            return;
        if (Step == TStep::Stop) {
            fQueue.clear();
            break;
        }
        fQueue.removeLast();
    }
    if (!fPlanned.isEmpty())
        return RunPlanned();
    if (TCancelRequest::IsRequested())
        AddToHistoryLog(QStringLiteral("Copy/Move operation canceled by user."), QStringLiteral("CANCEL"), true,
                        false);
    End();
}

TFolderTransport::TStep TFolderTransport::PlanFile(const TPickedFile &File)
{
    const QString &Source = File.Path;
    if (!IsExistingFile(Source)) {
        fOutcome.RemovedOutside = true;
        fAgent.RemovePickedFile(Source);
        return TStep::Next;
    }
    const QFileInfo Info(Source);
    if (TSafeFileOps::IsSameFolder(fPlan->Destination(), Info.path())) {
        TMessageService::Instance().Warn(QStringLiteral("The source and destination folders are the same"));
        return TStep::Stop;
    }
    QString Target = fPlan->Destination() + Info.fileName();
    bool Overwrite = false;
    if (fPlan->Taken(Target)) {
        // The dialog and the numbering must see the folder as it is now.
        if (!fPlanned.isEmpty()) {
            RunPlanned();
            return TStep::Wait;
        }
        const TAnswer Answer = SettleConflict(File, Target, Overwrite);
        if (Answer == TAnswer::Cancel)
            return TStep::Stop;
        if (Answer == TAnswer::No)
            return TStep::Next;
    }
    const qint64 Bytes = Info.size();
    if (!fPlan->HasRoomFor(Source, Bytes)) {
        if (!fPlanned.isEmpty()) {
            RunPlanned();
            return TStep::Wait;
        }
        TMessageService::Instance().Warn(
            QStringLiteral("There isn't enough space on the destination drive to continue with file copy/move "
                           "operations. Please free up some space..."));
        return TStep::Stop;
    }
    const int Index = fOps.AddOp(Source, Target, false, fPlan->Move() ? otMove : otCopy, fSequence, false, false,
                                 Overwrite);
    fPlanned.append(Index);
    fPickedPathOf.insert(Index, Source);
    fPlan->Plan(Source, Target, Bytes);
    fOutcome.MovedAny = fOutcome.MovedAny || fPlan->Move();
    return TStep::Next;
}

TFolderTransport::TAnswer TFolderTransport::SettleConflict(const TPickedFile &File, QString &Target,
                                                           bool &Overwrite)
{
    const QString FileName = QFileInfo(File.Path).fileName();
    const auto Taken = [this](const QString &Path) { return fPlan->Taken(Path); };
    if (TConflictResolution::SkipsDialog(fConflict->Options())) {
        Target = TConflictResolution::TargetWithoutDialog(fPlan->Destination(), FileName, Taken);
        return TAnswer::Yes;
    }
    fConflict->setWindowTitle(TConflictResolution::Caption(FileName));
    fConflict->SetOriginalName(FileName);
    for (;;) {
        fConflict->SetSourceName(File.Path);
        fConflict->SetDestName(Target);
        fConflict->SetSourceAndDestExt(File.Ext);
        fConflict->SetImageType(
            TConflictResolution::ImageTypeFor(File.Ext, IsImageExtension(fCatalog, File.Ext)));
        fConflict->FillFileInformation();
        const int Answer = fConflict->exec();
        if (Answer != caYes)
            return Answer == caNo ? TAnswer::No : TAnswer::Cancel;
        const TConflictResolution::TStep Step = TConflictResolution::AfterYes(
            fPlan->Destination(), FileName, fConflict->NewName(), fConflict->Options(), Taken);
        Target = Step.Target;
        if (Step.Action == TConflictResolution::TStep::Transport)
            return TAnswer::Yes;
        if (Step.Action == TConflictResolution::TStep::Overwrite) {
            Overwrite = true;
            return TAnswer::Yes;
        }
    }
}

void TFolderTransport::RunPlanned()
{
    auto *Worker = new TTransportWorker(fOps, fPlanned, false, true);
    fPlanned.clear();
    Worker->moveToThread(fThread);
    connect(Worker, &TTransportWorker::FileStarted, this, &TFolderTransport::OnFileStarted);
    connect(Worker, &TTransportWorker::FileProgress, this, [this](int Percent) { fPercent = Percent; });
    connect(Worker, &TTransportWorker::FileFinished, this, &TFolderTransport::OnFileFinished);
    connect(Worker, &TTransportWorker::Finished, this, &TFolderTransport::OnBatchFinished);
    connect(Worker, &TTransportWorker::Finished, Worker, &QObject::deleteLater);
    QMetaObject::invokeMethod(Worker, &TTransportWorker::Run, Qt::QueuedConnection);
}

void TFolderTransport::OnFileStarted(int Index, const QString &Name)
{
    Q_UNUSED(Index);
    fFileName = Name;
    fPercent = 0;
}

void TFolderTransport::OnFileFinished(int Index, bool Success)
{
    ++fFilesDone;
    if (!Success)
        fOutcome.Error = true;
    else if (fPlan->Move())
        fAgent.RemovePickedFile(fPickedPathOf.value(Index));
    fPickedPathOf.remove(Index);
}

void TFolderTransport::OnBatchFinished(bool Canceled, int Failures)
{
    Q_UNUSED(Canceled); // PlanNext sees the request itself and logs it
    fPlan->Clear();
    if (Failures > 0)
        fQueue.clear();
    // Otherwise a file that waited for this run is planned again.
    PlanNext();
}

void TFolderTransport::ShowProgress()
{
    if (!fProgress)
        return;
    if (fProgress->pbSingleLabel->text() != fFileName && !fFileName.isEmpty())
        fProgress->StartFile(fFileName);
    fProgress->pbSingle->setValue(fPercent);
    fProgress->pbOverall->setValue(std::min(fFilesDone, fProgress->pbOverall->maximum()));
}

void TFolderTransport::End()
{
    fProgressTimer.stop();
    if (fOutcome.Error) {
        TMessageService::Instance().Warn(
            TPreferences::Current().MaintainLog
                ? QStringLiteral("Error(s) occurred during the last file transport. Please review the history box "
                                 "at top right. If you double-click on the line in question, you may be able to "
                                 "see an error message pertaining to the problem.")
                : QStringLiteral("Error(s) occurred during the last file transport. Turning on the \"Maintain a "
                                 "log of file operations\" option in the Preferences dialog would allow us to be "
                                 "more specific in the future."));
    }
    delete fProgress;
    fConflict.reset();
    fAgent.SetTransportingStatus(false);
    TCancelRequest::BatchEnded();
    fRunning = false;
    emit Finished(fOutcome);
}
