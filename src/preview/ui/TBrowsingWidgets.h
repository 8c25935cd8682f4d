#pragma once

class QLineEdit;
class QSpinBox;
class QWidget;
class TFileInfoPanel;
class TFileListView;
class TPlacesCombo;

// The controls of the browsing pane, built into the two panels of the main window
// that hold them: the places box and the file list into pnlNewButSlowFiles, the
// information boxes into pnlFileInfo (both inside the folder-list panel), and the
// address bar and the counter in the strip above. Panels and controls that the
// window already has are used; missing ones are made.
struct TBrowsingWidgets
{
    TPlacesCombo *jamDrives = nullptr;
    TFileListView *jamFiles = nullptr;
    TFileInfoPanel *pnlFileInfo = nullptr;
    QLineEdit *edtFullFileName = nullptr;
    QSpinBox *nboxCheckCount = nullptr;

    static TBrowsingWidgets Build(QWidget *MasterFolderList, QWidget *AddrBarAndCheckCount);
};
