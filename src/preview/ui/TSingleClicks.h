#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// Tells single left clicks on a widget from double clicks: a click counts once
// the double-click interval has passed without a second one, and a double click
// counts as nothing, so that it cannot toggle something twice.
class TSingleClicks : public QObject
{
    Q_OBJECT

public:
    explicit TSingleClicks(QWidget &Watched, QObject *Parent = nullptr);

signals:
    void Clicked();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QTimer fPending;
    // The release that ends a double click is no click of its own.
    bool fEndOfDouble = false;
};
