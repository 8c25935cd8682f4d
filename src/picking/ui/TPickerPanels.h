#pragma once

class QLabel;
class QWidget;
class TFlowPanel;

// The panels of the left area that picking drives. The window builds them and
// lends them; picking neither owns nor lays them out.
struct TPickerPanels
{
    QWidget *pnlMasterFolderList = nullptr;
    QWidget *pnlEditProfile = nullptr;

    QWidget *pnlProfileSelector = nullptr;
    QLabel *lblMoveCopyOnProfilePicker = nullptr;
    TFlowPanel *floProfileSelector = nullptr;

    QWidget *pnlFolderSelector = nullptr;
    QLabel *lblMoveCopyOnFolderPicker = nullptr;
    QLabel *pnlActiveProfile = nullptr;
    TFlowPanel *floFolderSelector = nullptr;
};
