#pragma once

#include "platform/TCopyControl.h"

#include <QString>

#include <functional>

class TRecycler;

// Writes one line of the history log: text, category, success, always-log, error text.
using THistoryWriter = std::function<void(const QString &Text, const QString &Category, bool Success,
                                          bool AlwaysLog, const QString &ErrorText)>;

// What the execution of a file operation works with besides its record.
struct TOpContext
{
    THistoryWriter Log;
    TRecycler *Recycler = nullptr;
    TCopyControl Copy;
};
