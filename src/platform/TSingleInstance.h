#pragma once

#include <QString>

// Tells the first running copy of the program from later ones. The first copy holds
// an exclusive flock() on a lock file in the user's runtime folder for its whole run;
// the kernel drops the lock when the process ends, however it ends, so a crashed copy
// never blocks the next start.
class TSingleInstance
{
public:
    // LockFileName empty: the program's lock file in the runtime folder.
    explicit TSingleInstance(const QString &LockFileName = QString());
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance &) = delete;
    TSingleInstance &operator=(const TSingleInstance &) = delete;

    // Takes the lock if no other process holds it; call once at start-up. Returns an
    // error text when the lock file cannot be created or locked at all, "" otherwise.
    QString Acquire();

    // True after Acquire when another process held the lock. A copy started while
    // another runs stays second for its whole life, even after the first one ends.
    bool IsSecondInstance() const { return fSecondInstance; }
    QString LockFileName() const { return fLockFileName; }

    static QString DefaultLockFileName();

private:
    QString fLockFileName;
    int fDescriptor = -1;
    bool fSecondInstance = false;
};
