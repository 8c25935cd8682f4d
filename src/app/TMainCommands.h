#pragma once

#include <QKeySequence>
#include <QList>

// Every command of the main menu and the tool bars, described once. The window
// builds its actions from this table; TCommandStates decides which are enabled.
namespace TMainCommands {

enum class TCommand {
    // Tool-bar actions (they also sit in the menus).
    actMove, actCopy, actDelete, actRename, actCancel, actGoUp,
    // File
    OpenaCommandWindowintheCurrentDirectory1, mniLaunch2nd, Exit1,
    // Edit
    mniPreferences, mniEmptyRecycleBin, mniRefresh, SelectAll, UnselectAll,
    mniCheckAllSelected, mniSelectForDragDrop, mniEditProfile, mniUndo,
    // Format
    mniDefaultEncoding, mniUnicode8Encoding, mniUnicode16Encoding,
    mniUnicode16BigEndianEncoding, mniWordWrap,
    // Playback
    mniRepeatMedia, mniPlayPause, mniCreatePlaylist,
    // Help
    mniCreateSampleProfile, mniWhatsNew, mniEULA, mniQuickStartGuide, mniAbout,
    Count
};

enum class TMenu { File, Edit, Format, Playback, RecentFolders, Help, None, Count = None };

enum class TGroup {
    AnyTime,      // usable from the first moment, like Exit
    AfterStartup, // works on files or profiles, so it waits until they are loaded
    Cancel,       // stays enabled while a picking or editing view is busy
};

enum class TCheck { None, Check, Radio };

struct TInfo
{
    const char *Name;    // objectName of the action
    const char *Caption; // with its '&' accelerator
    const char *Hint;
    QKeyCombination Shortcut;
    TGroup Group;
    TCheck Check;
    bool StartsChecked;
};

const TInfo &Info(TCommand Command);

// The commands of one menu, in menu order; a Count entry marks a separator.
const QList<TCommand> &MenuItems(TMenu Menu);
const char *MenuName(TMenu Menu);
const char *MenuCaption(TMenu Menu);

// The commands of the two tool bars.
const QList<TCommand> &TopToolBar();
const QList<TCommand> &SecondaryToolBar();

constexpr int CommandCount = static_cast<int>(TCommand::Count);
constexpr int MenuCount = static_cast<int>(TMenu::Count);

} // namespace TMainCommands
