#pragma once

class QWidget;
class TAddressBar;
class TCheckCounter;
class TFileInfoPanel;
class TFileListView;
class TPlacesCombo;

// The controls of the browsing pane, built into the two panels of the main window
// that hold them: the places box, the file list and the information panel into the
// folder-list panel, the address bar and the counter into the strip above it.
struct TBrowsingWidgets
{
    TPlacesCombo *jamDrives = nullptr;
    TFileListView *jamFiles = nullptr;
    TFileInfoPanel *pnlFileInfo = nullptr;
    TAddressBar *edtFullFileName = nullptr;
    TCheckCounter *pnlCheckCount = nullptr;

    static TBrowsingWidgets Build(QWidget *MasterFolderList, QWidget *AddrBarAndCheckCount);
};
