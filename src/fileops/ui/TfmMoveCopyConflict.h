#pragma once

#include "fileops/TConflictAnswer.h"
#include "fileops/TConflictOptions.h"
#include "fileops/TImageType.h"

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTimer;
class TConflictPreviewSide;

// Asks what to do with an incoming file whose name is taken in the destination
// folder. It shows both files side by side and validates the new name; the
// caller fills it in before each showing, opens it and reads the answer (the
// result it finishes with is a TConflictAnswer) and the choices. One instance
// serves a whole command, so the check boxes carry over from one conflict to the next.
class TfmMoveCopyConflict : public QDialog
{
    Q_OBJECT

public:
    explicit TfmMoveCopyConflict(QWidget *Parent = nullptr);

    TImageType ImageType() const { return fImageType; }
    void SetImageType(TImageType Value) { fImageType = Value; }
    QString OriginalName() const { return fOriginalName; }
    // Also puts the name into the new-name edit.
    void SetOriginalName(const QString &Value);
    QString SourceName() const { return fSourceName; }
    void SetSourceName(const QString &Value) { fSourceName = Value; }
    QString DestName() const { return fDestName; }
    void SetDestName(const QString &Value) { fDestName = Value; }
    QString SourceAndDestExt() const { return fSourceAndDestExt; }
    void SetSourceAndDestExt(const QString &Value) { fSourceAndDestExt = Value; }
    // The files are audio or video: they play side by side when media playback is available.
    void SetMediaPair(bool Value) { fMediaPair = Value; }

    // Fills the dates and sizes of SourceName (left) and DestName (right); a time
    // that cannot be read shows "n/a".
    void FillFileInformation();

    QString NewName() const;
    TConflictOptions &Options() { return fOptions; }

    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget *BuildFileInformation();
    QWidget *BuildBottomBar();
    QLineEdit *AddInformationEdit(QFormLayout *Form, const QString &Label, const QString &Name);
    QCheckBox *AddCheckBox(const QString &Name, const QString &Text);
    QPushButton *AddButton(const QString &Name, const QString &Text);
    void FillSide(const QString &File, QLineEdit *const Edits[4]);

    void Timer1Timer();
    void cbAppend0000Click(QCheckBox *Sender);
    void ShowOptions();
    // Checks the typed name; false when it was refused and corrected.
    bool ledNewNameExit();
    void btnYesClick();
    void ShowNoHandler(TConflictPreviewSide *Side, const QString &File);
    void ShowLoadFailure(TConflictPreviewSide *Side, const QString &File);

    TImageType fImageType = itNotAnImage;
    QString fOriginalName;
    QString fSourceName;
    QString fDestName;
    QString fSourceAndDestExt;
    bool fMediaPair = false;
    TConflictOptions fOptions;

    TConflictPreviewSide *fLeft;
    TConflictPreviewSide *fRight;
    QLineEdit *fInfoLeft[4] = {};
    QLineEdit *fInfoRight[4] = {};
    QCheckBox *cbAppend0000 = nullptr;
    QCheckBox *cbDoThisForAll = nullptr;
    QCheckBox *cbOverwrite = nullptr;
    QLineEdit *ledNewName = nullptr;
    QPushButton *btnYes = nullptr;
    bool fNameCorrected = false;
    QTimer *Timer1;
};
