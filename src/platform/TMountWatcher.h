#pragma once

#include "platform/TFd.h"

#include <QObject>

class QSocketNotifier;

// Tells when something was mounted or unmounted: the kernel marks the mount table
// with an exceptional condition whenever it changes.
class TMountWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TMountWatcher(QObject *Parent = nullptr);
    ~TMountWatcher() override;

    bool IsWatching() const { return fFd.IsValid(); }

signals:
    void MountsChanged();

private:
    void Changed();

    TFd fFd;
    QSocketNotifier *fNotifier = nullptr;
};
