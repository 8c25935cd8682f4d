#pragma once

#include <QtGlobal>

#include <functional>

// What a copy reports while it runs and how it can be stopped.
struct TCopyControl
{
    // Bytes copied so far and the file's size; called at most every
    // ProgressInterval milliseconds and once when the file is complete.
    std::function<void(qint64 Done, qint64 Total)> Progress;
    // Checked before every chunk; true abandons the copy (the partial copy is
    // removed, the source kept).
    std::function<bool()> Abort;

    static constexpr int ProgressInterval = 50;
};
