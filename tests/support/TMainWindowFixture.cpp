/*
 * Brings the run's state back to a fresh start and starts the real main window, waiting until its
 * first idle pass is done.
 */
#include "support/TMainWindowFixture.h"

#include "app/TIdleProcessor.h"
#include "app/ui/TfmMain.h"
#include "common/TAppState.h"
#include "common/TDataFolder.h"

#include <QtTest>

namespace TMainWindowFixture {

void ResetAppState(bool SecondInstance)
{
    TAppState &State = TAppState::Instance();
    State.SecondInstance = SecondInstance;
    State.StartupFinished = false;
    State.VLCAvailable = false;
    QVERIFY(TDataFolder::Establish().isEmpty());
}

std::unique_ptr<TfmMain> StartWindow()
{
    auto Window = std::make_unique<TfmMain>();
    Window->show();
    // QTRY_VERIFY returns from the enclosing function when it fails, so the lambda confines that
    // return and the window is still handed back.
    [&] { QTRY_VERIFY(Window->Idle().FirstIdleDone()); }();
    return Window;
}

} // namespace TMainWindowFixture
