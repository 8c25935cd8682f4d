#pragma once

#include "fileops/TConflictAsker.h"
#include "fileops/TMessageBoxAsker.h"

#include <QObject>
#include <QPointer>

class QWidget;
class TExtensionStore;
class TFileOps;
class TJobTracker;
class TPickerAgent;
class TTransportJob;
class TfmMoveCopyConflict;
class TfmProgress;

// Binds one move or copy of the picked files (a TTransportJob) to the window:
// the progress window, the name-conflict dialog, the boxes the worker asks for
// (a missing folder, a failed file) and the picked files, which lose what moved
// away or vanished once the command is over.
class TFolderTransport : public QObject, private TConflictAsker
{
    Q_OBJECT

public:
    struct TOutcome
    {
        bool MovedAny = false;
        bool RemovedOutside = false;
    };

    TFolderTransport(TFileOps &Ops, TPickerAgent &Agent, TJobTracker &Jobs, QWidget *Window,
                     QObject *Parent = nullptr);

    // Destination ends with "/"; Catalog tells which files are pictures.
    void Start(const QString &Destination, bool Move, const TExtensionStore *Catalog);
    bool Running() const { return fJob != nullptr; }
    // The Cancel command while the batch runs.
    void Cancel();

signals:
    void Finished(const TFolderTransport::TOutcome &Outcome);

private:
    void Ask(const TConflictQuestion &Question) override;
    void Answered(int Answer);
    void JobFinished();

    TFileOps &fOps;
    TPickerAgent &fAgent;
    TJobTracker &fJobs;
    QWidget *fWindow;
    TMessageBoxAsker fBoxes;
    TTransportJob *fJob = nullptr; // a child, freed once it has finished
    // One of each per command, children of the window, freed when it ends.
    QPointer<TfmMoveCopyConflict> fConflict;
    QPointer<TfmProgress> fProgress;
};
