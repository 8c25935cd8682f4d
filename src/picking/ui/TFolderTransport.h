#pragma once

#include "picking/TPickerAgent.h"
#include "picking/TTransportPlan.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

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
    // Settles a clash at Target; false when the file is not to be transported.
    TAnswer SettleConflict(const TPickedFile &File, QString &Target, bool &Overwrite);
    void RunPlanned();
    void OnFileStarted(int Index, const QString &Name);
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
    std::unique_ptr<TfmMoveCopyConflict> fConflict;
    QPointer<TfmProgress> fProgress;
    QList<TPickedFile> fQueue; // the files still to go, the next one last
    QList<int> fPlanned;       // records ready for the worker
    QHash<int, QString> fPickedPathOf;
    int fSequence = 0;
    bool fRunning = false;
    TOutcome fOutcome;
    // What the progress window shows next; applied at most every 50 ms.
    QString fFileName;
    int fPercent = 0;
    int fFilesDone = 0;
    QTimer fProgressTimer;
};
