#include "picking/ui/TFolderTransport.h"

#include "common/PathRoutines.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "fileops/TConflictResolution.h"
#include "fileops/TFileOps.h"
#include "fileops/THistoryLog.h"
#include "fileops/TTransportWorker.h"
#include "fileops/ui/TfmMoveCopyConflict.h"
#include "fileops/ui/TfmProgress.h"
#include "platform/TSafeFileOps.h"
#include "profiles/TExtensionStore.h"

#include <QFileInfo>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QThread>

namespace {

TExtType TypeOf(const TExtensionStore *Catalog, const QString &Ext)
{
    return Catalog ? Catalog->GetExtTypeByExt(Ext) : etNotSet;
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
    fCancel.Request();
    fThread->quit();
    fThread->wait();
    delete fConflict;
    delete fProgress;
}

void TFolderTransport::Start(const QString &Destination, bool Move, const TExtensionStore *Catalog)
{
    fRunning = true;
    fCatalog = Catalog;
    fOutcome = {};
    fFailed = false;
    fStop.store(false);
    fRunsInFlight = 0;
    fWaiting = false;
    fSequence = fOps.GetNextSeq();
    fCheckedFolder.clear();
    fQueue = fAgent.PickedFiles();
    fPlan = std::make_unique<TTransportPlan>(Destination, Move, fQueue.size());
    delete fConflict; // one dialog per command, made at its first clash
    fAgent.SetTransportingStatus(true);
    fCancel.Reset();
    fFilesDone = 0;
    fProgress = new TfmProgress(fWindow);
    fProgress->SetOverall(int(fQueue.size()));
    connect(fProgress, &TfmProgress::CancelClicked, this, [this] { fCancel.Request(); });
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
        fCancel.Request();
}

void TFolderTransport::PlanNext()
{
    // A slice at a time, so that the window takes clicks (Cancel) meanwhile; the
    // worker carries out the previous slice in the meantime.
    constexpr int Slice = 256;
    fPlanQueued = false;
    fWaiting = false;
    for (int Planned = 0; Planned < Slice && !fQueue.isEmpty();) {
        if (fCancel.IsRequested() || fStop.load()) {
            fQueue.clear();
            break;
        }
        const TStep Step = PlanFile(fQueue.last());
        if (Step == TStep::Wait) {
            fWaiting = true;
            break;
        }
        if (Step == TStep::Stop) {
            fQueue.clear();
            break;
        }
        fQueue.removeLast();
        ++Planned;
    }
    if (!fPlanned.isEmpty())
        RunPlanned();
    if (fWaiting)
        return; // a finished run plans again
    if (!fQueue.isEmpty()) {
        fPlanQueued = true;
        QMetaObject::invokeMethod(this, &TFolderTransport::PlanNext, Qt::QueuedConnection);
        return;
    }
    if (fRunsInFlight > 0)
        return; // the last run ends the command
    if (fCancel.IsRequested())
        AddToHistoryLog(QStringLiteral("Copy/Move operation canceled by user."), QStringLiteral("CANCEL"), true,
                        false);
    End();
}

TFolderTransport::TStep TFolderTransport::WaitForRuns()
{
    if (fRunsInFlight == 0 && fPlanned.isEmpty())
        return TStep::Next;
    fPlan->Refresh();
    return TStep::Wait;
}

TFolderTransport::TStep TFolderTransport::PlanFile(const TPickedFile &File)
{
    const QString &Source = File.Path;
    const qsizetype Slash = Source.lastIndexOf(QLatin1Char('/'));
    const QString Folder = Source.left(Slash + 1);
    const QString FileName = Source.mid(Slash + 1);
    const TTransportPlan::TSource Inspected = fPlan->InspectIn(Folder, FileName);
    if (!Inspected.IsFile) {
        fOutcome.RemovedOutside = true;
        fAgent.RemovePickedFile(Source);
        return TStep::Next;
    }
    if (Folder != fCheckedFolder) {
        if (TSafeFileOps::IsSameFolder(fPlan->Destination(), Folder)) {
            TMessageService::Instance().Warn(QStringLiteral("The source and destination folders are the same"));
            return TStep::Stop;
        }
        fCheckedFolder = Folder;
    }
    QString Target = fPlan->Destination() + FileName;
    bool Overwrite = false;
    if (fPlan->Taken(Target)) {
        // The dialog and the numbering must see the folder as it is.
        if (WaitForRuns() == TStep::Wait)
            return TStep::Wait;
        const TAnswer Answer = SettleConflict(File, Target, Overwrite);
        if (Answer == TAnswer::Cancel)
            return TStep::Stop;
        if (Answer == TAnswer::No)
            return TStep::Next;
    }
    if (!fPlan->HasRoomFor(Inspected)) {
        if (WaitForRuns() == TStep::Wait)
            return TStep::Wait;
        fPlan->Refresh();
        if (!fPlan->HasRoomFor(Inspected)) {
            TMessageService::Instance().Warn(
                QStringLiteral("There isn't enough space on the destination drive to continue with file copy/move "
                               "operations. Please free up some space..."));
            return TStep::Stop;
        }
    }
    const int Index = fOps.AddOp(Source, Target, false, fPlan->Move() ? otMove : otCopy, fSequence, false, false,
                                 Overwrite, Inspected.Stamp);
    fPlanned.append(Index);
    fPlan->Plan(Inspected, Target);
    fOutcome.MovedAny = fOutcome.MovedAny || fPlan->Move();
    return TStep::Next;
}

TFolderTransport::TAnswer TFolderTransport::SettleConflict(const TPickedFile &File, QString &Target,
                                                           bool &Overwrite)
{
    const QString FileName = QFileInfo(File.Path).fileName();
    const auto Taken = [this](const QString &Path) { return fPlan->Taken(Path); };
    if (!fConflict)
        fConflict = new TfmMoveCopyConflict(fWindow);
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
        const TExtType Type = TypeOf(fCatalog, File.Ext);
        fConflict->SetImageType(TConflictResolution::ImageTypeFor(File.Ext, Type == etImage));
        fConflict->SetMediaPair(Type == etAudio || Type == etVideo);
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
    Worker->SetStopFlag(&fStop);
    Worker->SetCancelFlag(&fCancel);
    fPlanned.clear();
    ++fRunsInFlight;
    Worker->moveToThread(fThread);
    // Per-file news stays on the worker thread; the progress timer shows it.
    connect(Worker, &TTransportWorker::FileStarted, this, &TFolderTransport::OnFileStarted, Qt::DirectConnection);
    connect(Worker, &TTransportWorker::FileProgress, this, &TFolderTransport::OnFileProgress, Qt::DirectConnection);
    connect(Worker, &TTransportWorker::FileFinished, this, &TFolderTransport::OnFileFinished, Qt::DirectConnection);
    connect(Worker, &TTransportWorker::Finished, this, &TFolderTransport::OnBatchFinished);
    connect(Worker, &TTransportWorker::Finished, Worker, &QObject::deleteLater);
    QMetaObject::invokeMethod(Worker, &TTransportWorker::Run, Qt::QueuedConnection);
}

void TFolderTransport::OnFileStarted(int Index, const QString &Name)
{
    Q_UNUSED(Index);
    QMutexLocker Locked(&fStateLock);
    fFileName = Name;
    fPercent = 0;
}

void TFolderTransport::OnFileProgress(int Percent)
{
    QMutexLocker Locked(&fStateLock);
    fPercent = Percent;
}

void TFolderTransport::OnFileFinished(int Index, bool Success)
{
    QMutexLocker Locked(&fStateLock);
    ++fFilesDone;
    if (!Success)
        fFailed = true;
    else if (fPlan->Move())
        fMoved.append(Index);
}

void TFolderTransport::OnBatchFinished(bool Canceled, int Failures)
{
    Q_UNUSED(Canceled); // PlanNext sees the request itself and logs it
    Q_UNUSED(Failures); // fStop carries it to the other runs
    --fRunsInFlight;
    {
        QMutexLocker Locked(&fStateLock);
        fOutcome.Error = fOutcome.Error || fFailed;
    }
    if (fStop.load() || fCancel.IsRequested())
        fQueue.clear();
    if (fRunsInFlight == 0 && !fPlanQueued)
        PlanNext();
}

void TFolderTransport::ShowProgress()
{
    if (!fProgress)
        return;
    QMutexLocker Locked(&fStateLock);
    if (!fFileName.isEmpty() && fProgress->pbSingleLabel->toolTip() != fFileName) {
        fProgress->StartFile(fFileName);
        fProgress->pbSingleLabel->setToolTip(fFileName);
    }
    fProgress->pbSingle->setValue(fPercent);
    fProgress->pbOverall->setValue(std::min(fFilesDone, fProgress->pbOverall->maximum()));
}

void TFolderTransport::End()
{
    fProgressTimer.stop();
    // Once, not per run: nothing reads the picked files while they go.
    QList<int> MovedRecords;
    {
        QMutexLocker Locked(&fStateLock);
        MovedRecords.swap(fMoved);
    }
    QSet<QString> Moved;
    Moved.reserve(MovedRecords.size());
    for (const int Index : std::as_const(MovedRecords))
        Moved.insert(fOps.Item(Index).SourcePath()); // the picked path, as planned
    // The plan holds the last source folder open: a drive the files came from
    // must be free to unmount once the command is over.
    fPlan.reset();
    fAgent.RemovePickedFiles(Moved);
    FlushHistoryLog(); // whoever hears of the end finds every line of the command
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
    delete fConflict;
    fAgent.SetTransportingStatus(false);
    fRunning = false;
    emit Finished(fOutcome);
}
