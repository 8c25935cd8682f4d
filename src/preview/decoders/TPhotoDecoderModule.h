#pragma once

#include <QString>

struct TPhotoDecoderTable;

// Finds and loads the photo decoder module once, on first use, from any thread.
// It lives beside the program as installed (and as built) and is never unloaded.
class TPhotoDecoderModule
{
public:
    // Null when the module is missing, cannot be loaded or belongs to another build.
    static const TPhotoDecoderTable *Table();
    // Why Table() is null; empty when the module loaded.
    static QString LoadError();
    // Loads the module and readies its libraries on a worker, so that the first
    // photo's decision on the UI thread does not wait for them. Once per run.
    static void LoadAhead();
    static bool LoadStarted();
};
