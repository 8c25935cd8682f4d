#pragma once

#include <QString>

// The text of the main window's title bar.
class TFormCaption
{
public:
    bool SecondInstance = false;
    bool StartupFinished = false;
    int AlbumMode = 3; // 0 Audio, 1 Video, 2 Both, 3 None
    QString Status;

    QString Text() const;
};
