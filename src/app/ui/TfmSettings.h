#pragma once

#include "common/TPreferences.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class TStateUpdater;

// "Tidymoor - Preferences": shows the preferences and hands them back. It has
// no Cancel: whatever is changed applies when it closes, also by Esc.
class TfmSettings : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSettings(TStateUpdater &StateUpdater, QWidget *Parent = nullptr);

    // Shows the dialog modally, makes its settings the current preferences and
    // saves them when something changed (a failed save is shown).
    void Execute();

    void LoadFrom(const TPreferences &Preferences);
    TPreferences Preferences() const;

    bool UpdateININeeded() const { return fUpdateININeeded; }
    bool RedrawOfCurrentItemNeeded() const { return fRedrawOfCurrentItemNeeded; }

    QTabWidget *pgcSettings = nullptr;
    QCheckBox *cbUseRecycle = nullptr;
    QCheckBox *cbConfirmDelete = nullptr;
    QCheckBox *cbMaintainLog = nullptr;
    QCheckBox *cbConsiderFinalDirOnly = nullptr;
    QCheckBox *cbTrapMediaKeys = nullptr;
    QPushButton *btnReset = nullptr;
    QCheckBox *cbTreatAsText = nullptr;
    QCheckBox *cbLoadDefTextHandlerOnDBLClick = nullptr;
    QCheckBox *cbDisplaySVGCode = nullptr;
    QGroupBox *rgAlbumMode = nullptr;
    QCheckBox *cbDarkMode = nullptr;
    QPushButton *btnOk = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    QWidget *BuildGeneralTab();
    QWidget *BuildPreviewTab();
    QWidget *BuildFeaturesTab();
    QCheckBox *AddCheckBox(const char *Name, const QString &Caption, int Tag);
    void BuildAlbumModeGroup();

    void FormShow();
    void cbUseRecycleClick(QObject *Sender);
    void rgAlbumModeClick();
    void btnResetClick();

    TStateUpdater &fStateUpdater;
    QButtonGroup *fAlbumModeButtons = nullptr;
    TPreferences fLoaded;
    bool fUpdateININeeded = false;
    bool fRedrawOfCurrentItemNeeded = false;
};
