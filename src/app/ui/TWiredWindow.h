#pragma once

#include <QString>
#include <QWidget>

class TIdleProcessor;
class TMainActions;
class TWorkingPanels;

// What the wiring needs of the main window: its commands, its panels and the few
// view changes the controllers ask for. The window implements it, so the wiring
// never depends on the window class itself.
class TWiredWindow
{
public:
    virtual ~TWiredWindow() = default;

    // The window as the parent of dialogs and the context of connections.
    virtual QWidget *Widget() = 0;
    virtual TMainActions &Actions() const = 0;
    virtual TWorkingPanels &WorkingPanels() const = 0;
    virtual TIdleProcessor &Idle() const = 0;
    // The panels showing in the left (working) and the right (preview) area.
    virtual QWidget *LeftPanelShowing() const = 0;
    virtual QWidget *RightPanelShowing() const = 0;
    virtual void SetVisiblePanelForPicking(QWidget *WantedPanel) = 0;
    virtual void SetVisiblePanelForPreview(QWidget *WantedPanel) = 0;
    virtual void UpdateFormCaption(const QString &Status) = 0;
    virtual void ChangeMenuAndButtonStatus(bool Busy) = 0;
    // The check mark of Playback > "Repeat Media".
    virtual bool RepeatMedia() const = 0;
    // Frees the key buttons of a button area; CallerName only goes into the log.
    virtual void RemoveComponents(QWidget *FlowPanel, const QString &CallerName) = 0;
};
