#pragma once

#include "platform/TCopyControl.h"

class THistoryWriter;
class TRecycler;

// What the execution of a file operation works with besides its record.
struct TOpContext
{
    THistoryWriter *Log = nullptr;
    TRecycler *Recycler = nullptr;
    TCopyControl Copy;
};
