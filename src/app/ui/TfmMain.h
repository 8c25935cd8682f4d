#pragma once

#include <QMainWindow>

// The main window. It owns the long-lived objects and wires them together; the
// behaviour itself lives in the subsystem folders.
class TfmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfmMain(QWidget *Parent = nullptr);
};
