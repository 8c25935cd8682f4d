#pragma once

#include "picking/ui/TPickerPanels.h"

#include <QWidget>

class QComboBox;
class QLabel;
class TFlowPanel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

// The left area of the main window (pnlBottomLeft): one of four working panels
// at a time, browsing, profile picking, folder picking or profile editing. Which
// one shows, and what leaving a panel frees, is the main window's business.
class TWorkingPanels : public QWidget
{
    Q_OBJECT

public:
    explicit TWorkingPanels(QWidget *Parent = nullptr);

    QList<QWidget *> Panels() const;
    // The control that takes the focus when the panel is entered.
    QWidget *FirstControl(QWidget *Panel) const;
    void BringToFront(QWidget *Panel);
    // What picking drives of this area.
    TPickerPanels PickerPanels() const;

    QWidget *const pnlMasterFolderList;
    QWidget *const pnlNewButSlowFiles; // the drive box and the file list
    QWidget *const pnlFileInfo;

    QWidget *const pnlProfileSelector;
    QLabel *const lblMoveCopyOnProfilePicker;
    TFlowPanel *const floProfileSelector;

    QWidget *const pnlFolderSelector;
    QLabel *const lblMoveCopyOnFolderPicker;
    QLabel *const pnlActiveProfile;
    QWidget *const pnlFolderPickerMain;
    TFlowPanel *const floFolderSelector;

    QWidget *const pnlEditProfile;
    QLabel *const lblEditProfile;
    QWidget *const pnlEditProfileMain;
    QLineEdit *const edtProfileName;
    QComboBox *const cboxKeys;
    QPushButton *const btnAddExtension;
    QPushButton *const btnAddFolder;
    QPushButton *const btnDone;
    QPushButton *const btnDelProfile;
    QWidget *const floExtensions;
    QWidget *const floFolders;
    int EditedProfile = -1; // number of the profile in the editor; -1 for none

private:
    void BuildBrowsing();
    void BuildPicker(QWidget *Panel, QWidget *Heading, TFlowPanel *Buttons, const QString &Choose,
                     const QString &HowTo);
    void BuildEditor();
    QWidget *BuildEditorCommands();
    QWidget *ScrolledRows(const char *PanelName, const char *ScrollerName, QWidget *Rows);

    QStackedLayout *fStack;
};
