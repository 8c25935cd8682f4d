#pragma once

#include "fileops/TDeleteCommand.h"

#include <functional>

// The delete walk's view for a test: each call does what the test sets, if anything.
class TTestDeleteView final : public TDeleteCommand::TView
{
public:
    std::function<void(const QString &Path)> OnShowItem;
    std::function<void()> OnSmartRefresh;
    std::function<bool()> OnStopPlayback;

    void ShowItem(const QString &Path) override
    {
        if (OnShowItem)
            OnShowItem(Path);
    }
    void SmartRefresh() override
    {
        if (OnSmartRefresh)
            OnSmartRefresh();
    }
    void SetBusy(bool) override {}
    bool StopPlayback() override { return !OnStopPlayback || OnStopPlayback(); }
};
