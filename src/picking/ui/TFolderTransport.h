#pragma once

#include "fileops/TCancelFlag.h"
#include "picking/TPickerAgent.h"
#include "picking/TTransportPlan.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>

class QThread;
class TExtensionStore;
class TFileOps;
class TfmMoveCopyConflict;
class TfmProgress;

// One move or copy of the picked files into a folder, as one transaction. The
// main thread settles name clashes and free space file by file and hands runs of
// ready operations to a worker thread, so the window stays responsive and Cancel
// stops the batch before its next file.
class TFolderTransport : public QObject
{
    Q_OBJECT

public:
    struct TOutcome
    {
        bool MovedAny = false;
        bool RemovedOutside = false;
        bool Error = false;
    };

    TFolderTransport(TFileOps &Ops, TPickerAgent &Agent, QWidget *Window, QObject *Parent = nullptr);
    ~TFolderTransport() override;

    // Destination ends with "/"; Catalog tells which files are pictures.
    void Start(const QString &Destination, bool Move, const TExtensionStore *Catalog);
    bool Running() const { return fRunning; }
    // The Cancel command while the batch runs.
    void Cancel();

signals:
    void Finished(const TFolderTransport::TOutcome &Outcome);

private:
    enum class TAnswer { Yes, No, Cancel };
    enum class TStep { Next, Wait, Stop };

    void PlanNext();
    TStep PlanFile(const TPickedFile &File);
    // The dialog and the free-space check wait until every handed-over run is done.
    TStep WaitForRuns();
    // Settles a clash at Target with the user: Yes (Target and Overwrite set), No (skip the file) or Cancel.
    TAnswer SettleConflict(const TPickedFile &File, QString &Target, bool &Overwrite);
    void RunPlanned();
    // Called on the worker thread: they only note what the main thread shows.
    void OnFileStarted(int Index, const QString &Name);
    void OnFileProgress(int Percent);
    void OnFileFinished(int Index, bool Success);
    void OnBatchFinished(bool Canceled, int Failures);
    void ShowProgress();
    void End();

    TFileOps &fOps;
    TPickerAgent &fAgent;
    const TExtensionStore *fCatalog = nullptr;
    QWidget *fWindow;
    QThread *fThread;
    std::unique_ptr<TTransportPlan> fPlan;
    // Children of the window; whoever goes first frees them.
    QPointer<TfmMoveCopyConflict> fConflict;
    QPointer<TfmProgress> fProgress;
    QList<TPickedFile> fQueue; // the files still to go, the next one last
    QList<int> fPlanned;       // records ready for the worker
    int fRunsInFlight = 0;
    bool fWaiting = false;     // a file waits for the runs in flight
    bool fPlanQueued = false;
    QString fCheckedFolder;    // the last source folder found to differ from the destination
    std::atomic<bool> fStop{false};
    TCancelFlag fCancel;
    int fSequence = 0;
    bool fRunning = false;
    TOutcome fOutcome;


    // Shared with the worker thread, under fStateLock.
    QMutex fStateLock;
    QList<int> fMoved; // records whose files leave the picked list at the end
    bool fFailed = false;
    QString fFileName;
    int fPercent = 0;
    int fFilesDone = 0;
    QTimer fProgressTimer;
};
