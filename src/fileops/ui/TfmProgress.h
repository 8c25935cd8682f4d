#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class TFileJob;

// The progress window of a batch of file operations: the current file with its
// own bar, the overall bar, and Cancel, which asks the batch to stop before its
// next file. Shown without blocking; also serves as a wait box with Cancel
// disabled for work that cannot be stopped.
class TfmProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TfmProgress(QWidget *Parent = nullptr);

    QLabel *pbSingleLabel;
    QProgressBar *pbSingle;
    QLabel *pbOverallLabel;
    QProgressBar *pbOverall;
    QPushButton *btnCancel;

    // Sets pbOverall's range and puts it at its minimum.
    void SetOverall(int Maximum);
    // Moves pbOverall on by one.
    void StepOverall();
    // The file now in work: its name above pbSingle, which starts at 0 of 100.
    void StartFile(const QString &Name);

    // Shows Job's progress over Files files; Cancel cancels Job.
    void Follow(TFileJob &Job, int Files);

    // Enables or disables Cancel (a wait box cannot be canceled).
    void SetCancelable(bool Cancelable);

    void btnCancelClick();

signals:
    // Cancel, Escape or the window manager's close: the command should stop.
    void CancelClicked();

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    // A job's news comes file by file; the window shows the latest of it once a frame.
    void ShowLater();
    void ShowNews();

    QTimer fNewsTimer;
    QString fNewsFile;
    int fNewsPercent = 0;
    int fNewsDone = 0;
};

