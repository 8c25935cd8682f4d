#pragma once

#include <QLineEdit>

// The address bar: shows the folder of the list; a folder typed into it is opened
// with Enter, and a double-click opens it in the file manager.
class TAddressBar : public QLineEdit
{
    Q_OBJECT

public:
    explicit TAddressBar(QWidget *Parent = nullptr);

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
};
