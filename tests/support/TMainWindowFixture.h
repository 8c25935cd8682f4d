#pragma once

#include "app/TCommandLine.h"

#include <memory>

class TfmMain;

// The real main window in the test's temporary home, started as the user sees it.
namespace TMainWindowFixture {

// Puts the run's state back to a fresh start's and lays out the data folder.
void ResetAppState(bool SecondInstance = false);
// Builds and shows the window, started with Line, and waits until its start-up has finished.
std::unique_ptr<TfmMain> StartWindow(const TCommandLine &Line = {});

} // namespace TMainWindowFixture
