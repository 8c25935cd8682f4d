#pragma once

#include "platform/TFolderWatcher.h"

// A folder watcher the test drives: it records what it was asked to watch,
// refuses when told to, and sends only the events the test emits through it.
class TStandInWatcher : public TFolderWatcher
{
    Q_OBJECT

public:
    explicit TStandInWatcher(bool Refuses) : fRefuses(Refuses) {}

    bool Watch(const QStringList &Folders, QString *Why = nullptr) override
    {
        Asked.append(Folders);
        Watched = fRefuses ? QStringList() : Folders;
        if (fRefuses && Why)
            *Why = QStringLiteral("the system's limit of watched folders is reached");
        return !fRefuses;
    }
    void Clear() override { Watched.clear(); }

    QList<QStringList> Asked;
    QStringList Watched;

private:
    bool fRefuses;
};
