#pragma once

#include <QApplication>

// The program's application object: an error that escapes an event handler ends
// here and goes to the crash reporter instead of ending the program unexplained.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &Argc, char **Argv);

    bool notify(QObject *Receiver, QEvent *Event) override;
};
