#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh home folder inside the test's temporary home, for a test case that needs
// a clean slate of its own: HOME and XDG_* point into it while the object lives.
class TTempHome
{
public:
    TTempHome();
    ~TTempHome();
    TTempHome(const TTempHome &) = delete;
    TTempHome &operator=(const TTempHome &) = delete;

    QString Path() const { return fDir.path(); }
    QString Documents() const { return fDir.path() + QStringLiteral("/Documents"); }

private:
    QTemporaryDir fDir;
    QList<QPair<QByteArray, QByteArray>> fSaved;
};
