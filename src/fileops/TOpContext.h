#pragma once

#include "platform/TCopyControl.h"

class THistoryWriter;
class TMessageService;
class TRecycler;

// What the execution of a file operation works with besides its record.
struct TOpContext
{
    THistoryWriter *Log = nullptr;
    TRecycler *Recycler = nullptr;
    // Who is asked whether to make a missing folder and warned of failures; with
    // nobody, a missing folder is not made and failures are only logged.
    TMessageService *Messages = nullptr;
    TCopyControl Copy;
};
