#pragma once

#include "common/TMessageService.h"

#include <QString>

// Message boxes for code that may run on a worker thread: the box is shown by the
// main thread while the caller waits for the answer. The main thread must keep
// its event loop running while a batch runs (it does: it shows the progress).
class TMainThreadMessages
{
public:
    static TMessageService::Button Ask(const QString &Text, TMessageService::Buttons Choices,
                                       TMessageService::Button Default);
    static void Warn(const QString &Text);
};
