#include "support/TMainWindowFixture.h"

#include "app/TIdleProcessor.h"
#include "app/ui/TfmMain.h"
#include "common/TAppState.h"
#include "common/TClock.h"
#include "common/TDataFolder.h"
#include "common/TPreferences.h"

#include <QtTest>

namespace TMainWindowFixture {

void ResetAppState(bool SecondInstance)
{
    // Every field, so that nothing one window test did leaks into the next.
    TAppState &State = TAppState::Instance();
    State = TAppState();
    State.SecondInstance = SecondInstance;
    TPreferences::Current() = TPreferences();
    TClock::Reset();
    QVERIFY(TDataFolder::Establish().isEmpty());
}

std::unique_ptr<TfmMain> StartWindow(const TCommandLine &Line)
{
    auto Window = std::make_unique<TfmMain>();
    Window->OpenAtStart(Line);
    Window->show();
    [&] { QTRY_VERIFY(Window->Idle().FirstIdleDone()); }();
    return Window;
}

} // namespace TMainWindowFixture
