#pragma once

// What album mode plays on through the rest of the folder.
enum TAlbumMode : int { amAudio = 0, amVideo = 1, amBoth = 2, amNone = 3 };

// The user's preferences: the preferences dialog loads and saves them, the two
// menu items and the mute button change their own, the logic reads them. The
// defaults are what a first start shows.
struct TPreferences
{
    // General behaviour
    bool UseRecycle = true;
    bool ConfirmDelete = true;
    bool MaintainLog = true;
    bool ConsiderFinalDirOnly = false;
    bool TrapMediaKeys = false;
    // Preview behaviour
    bool TreatAsText = false;
    bool LoadDefTextHandlerOnDBLClick = false;
    bool DisplaySVGCode = false;
    TAlbumMode AlbumMode = amNone;
    // Additional features
    bool DarkMode = false;
    // Check marks of the menu items and the mute button
    bool WordWrap = false;
    bool RepeatMedia = false;
    bool Muted = false;

    bool operator==(const TPreferences &Other) const;
    bool operator!=(const TPreferences &Other) const { return !(*this == Other); }

    // The preferences in force for this run.
    static TPreferences &Current();
};
