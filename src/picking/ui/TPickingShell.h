#pragma once

class QWidget;

// What the pickers ask of the window besides TShell: which panel its working half shows.
class TPickingShell
{
public:
    virtual ~TPickingShell() = default;
    virtual QWidget *LeftPanelShowing() const = 0;
};
