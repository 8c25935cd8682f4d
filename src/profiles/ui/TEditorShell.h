#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What the profile editor asks of the main window.
class TEditorShell
{
public:
    virtual ~TEditorShell() = default;
    // Files are being picked for a move or a copy.
    virtual bool MovingOrCopying() const = 0;
    virtual QStringList RecentFolders() const = 0;
    // Frees the rows of a flow panel before they are built again.
    virtual void RemoveRows(QWidget *FlowPanel) = 0;
    // Opens Folder in the file manager; an error text, empty when it started.
    virtual QString OpenFolder(const QString &Folder) = 0;
};
