#pragma once

#include <QDateTime>
#include <QString>

// The three times of the file information panel as text. Created stays empty when
// the file system keeps no creation time.
struct TFileTimes
{
    QString Created;
    QString Modified;
    QString Accessed;

    // Reads the times of Path (links followed); false when it does not exist.
    static bool Read(const QString &Path, TFileTimes &Times);
    // Short date and time with seconds in the user's locale; midnight shows the date only.
    static QString Format(const QDateTime &Moment);
};
