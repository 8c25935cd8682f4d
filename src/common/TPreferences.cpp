/*
 * Equality compares all preferences at once through a tuple of references.
 */
#include "common/TPreferences.h"

#include <tuple>

namespace {

auto Fields(const TPreferences &P)
{
    // A field left out of this list is ignored by == and !=.
    return std::tie(P.UseRecycle, P.ConfirmDelete, P.MaintainLog, P.ConsiderFinalDirOnly, P.TrapMediaKeys,
                    P.TreatAsText, P.LoadDefTextHandlerOnDBLClick, P.DisplaySVGCode, P.AlbumMode,
                    P.DarkMode, P.WordWrap, P.RepeatMedia, P.Muted);
}

} // namespace

bool TPreferences::operator==(const TPreferences &Other) const
{
    return Fields(*this) == Fields(Other);
}

TPreferences &TPreferences::Current()
{
    static TPreferences Preferences;
    return Preferences;
}
