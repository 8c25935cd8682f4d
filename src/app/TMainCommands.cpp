/*
 * Holds the fixed description of the main window's commands and menus. A table, kept in the order
 * of TCommand, gives each command's object name, caption, hint, shortcut, enable group and check
 * kind. A list of menus gives each menu's name, caption and items. Lookups index these arrays by
 * the enum's number through at(), so an index outside an array throws std::out_of_range. Menus and
 * toolbars are handed out as references to statics that live until the program ends.
 */
#include "app/TMainCommands.h"

#include <array>

namespace TMainCommands {

namespace {

// A default-constructed combination, used in the table for commands that have no shortcut of their
// own.
constexpr QKeyCombination NoKey{};
// Takes the key first with no modifier by default, and passes the arguments to QKeyCombination,
// whose constructor wants the modifiers first.
constexpr QKeyCombination Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier)
{
    return QKeyCombination(M, K);
}
constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;

using G = TGroup;
using C = TCheck;

// In the order of TCommand.
const std::array<TInfo, CommandCount> Table = {{
    {"actMove", "&Move (F7)", "", Key(Qt::Key_F7), G::AfterStartup, C::None, false},
    {"actCopy", "&Copy (F8)", "Copy selected items", Key(Qt::Key_F8), G::AfterStartup, C::None, false},
    // Del belongs to the file list, so that it never deletes from the address bar.
    {"actDelete", "&Delete (Del)", "Delete selected items", NoKey, G::AfterStartup, C::None, false},
    {"actRename", "&Rename (F2)", "Rename the selected item", Key(Qt::Key_F2), G::AfterStartup, C::None, false},
    // Escape is handled by the window, which knows whether a picker is showing.
    {"actCancel", "C&ancel (Esc)", "Cancel the current operation", NoKey, G::Cancel, C::None, false},
    {"actGoUp", "&Go Up (S-A-Bkspc)", "Go to the parent folder of the currently selected folder",
     Key(Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier), G::AfterStartup, C::None, false},
    {"OpenaCommandWindowintheCurrentDirectory1", "Open a Command &Window in the Current Directory", "",
     Key(Qt::Key_W, CtrlAlt), G::AfterStartup, C::None, false},
    {"mniLaunch2nd", "&Launch Another Instance of Tidymoor", "", NoKey, G::AnyTime, C::None, false},
    {"Exit1", "&Exit", "", NoKey, G::AnyTime, C::None, false},
    {"mniPreferences", "&Preferences...", "", NoKey, G::AnyTime, C::None, false},
    {"mniEmptyRecycleBin", "E&mpty Recycle Bin", "", Key(Qt::Key_R, CtrlAlt), G::AfterStartup, C::None, false},
    {"mniRefresh", "Re&fresh", "", Key(Qt::Key_F5), G::AfterStartup, C::None, false},
    {"SelectAll", "&Select All", "", Key(Qt::Key_A, Qt::ControlModifier), G::AfterStartup, C::None, false},
    {"UnselectAll", "&Unselect/Uncheck  All", "", Key(Qt::Key_U, Qt::ControlModifier), G::AfterStartup, C::None, false},
    {"mniCheckAllSelected", "&Check All Selected", "", Key(Qt::Key_A, CtrlAlt), G::AfterStartup, C::None, false},
    {"mniSelectForDragDrop", "Select All Checked (For &Drag and Drop)", "", Key(Qt::Key_C, CtrlAlt),
     G::AfterStartup, C::None, false},
    {"mniEditProfile", "Add/&Edit a Profile...", "", Key(Qt::Key_P, CtrlAlt), G::AfterStartup, C::None, false},
    {"mniUndo", "&Undo", "", Key(Qt::Key_Z, Qt::ControlModifier), G::AfterStartup, C::None, false},
    {"mniDefaultEncoding", "Default Encoding", "", NoKey, G::AnyTime, C::Radio, false},
    {"mniUnicode8Encoding", "UTF-8 Unicode Encoding", "", NoKey, G::AnyTime, C::Radio, true},
    {"mniUnicode16Encoding", "UTF-16 Unicode Encoding", "", NoKey, G::AnyTime, C::Radio, false},
    {"mniUnicode16BigEndianEncoding", "UTF-16 Big Endian Encoding", "", NoKey, G::AnyTime, C::Radio, false},
    {"mniWordWrap", "Use &Word Wrap", "", NoKey, G::AnyTime, C::Check, false},
    {"mniRepeatMedia", "Repeat &Media", "", NoKey, G::AnyTime, C::Check, false},
    {"mniPlayPause", "&Play / Pause", "", Key(Qt::Key_F12), G::AfterStartup, C::None, false},
    {"mniCreatePlaylist", "&Create M3U Music Playlist", "", NoKey, G::AfterStartup, C::None, false},
    {"mniCreateSampleProfile", "&Create a sample profile", "", NoKey, G::AfterStartup, C::None, false},
    {"mniWhatsNew", "&What's New?...", "", NoKey, G::AnyTime, C::None, false},
    {"mniEULA", "&End User License Agreement...", "", NoKey, G::AnyTime, C::None, false},
    {"mniQuickStartGuide", "&Quick Start Guide...", "", Key(Qt::Key_F1), G::AnyTime, C::None, false},
    {"mniAbout", "&About...", "", NoKey, G::AnyTime, C::None, false},
}};

using T = TCommand;
// The enum's Count value is not a row of the command table, so anyone walking MenuItems has to
// test for Separator before calling Info on an item.
constexpr T Separator = T::Count;

// One menu: its object name, its caption with the '&' mnemonic, and its items, where Separator
// marks a divider.
struct TMenuInfo
{
    const char *Name;
    const char *Caption;
    QList<TCommand> Items;
};

// The list is built on the first call, so a caller that runs during static initialization still
// finds it constructed. Its entries must stay in the order of TMenu, because MenuInfo indexes it
// by the enum's number.
const std::array<TMenuInfo, MenuCount> &Menus()
{
    static const std::array<TMenuInfo, MenuCount> List = {{
        {"mnuFile", "&File",
         {T::actMove, T::actCopy, T::actDelete, T::actGoUp, Separator,
          T::OpenaCommandWindowintheCurrentDirectory1, T::mniLaunch2nd, Separator, T::Exit1}},
        {"mnuEdit", "&Edit",
         {T::mniPreferences, Separator, T::mniEmptyRecycleBin, T::mniRefresh, Separator, T::SelectAll,
          T::UnselectAll, T::mniCheckAllSelected, T::mniSelectForDragDrop, Separator, T::actRename,
          T::mniEditProfile, Separator, T::mniUndo}},
        {"mnuFormat", "Forma&t",
         {T::mniDefaultEncoding, T::mniUnicode8Encoding, T::mniUnicode16Encoding,
          T::mniUnicode16BigEndianEncoding, Separator, T::mniWordWrap}},
        {"mnuPlayback", "&Playback", {T::mniRepeatMedia, T::mniPlayPause, Separator, T::mniCreatePlaylist}},
        // The recent folders fill this menu at run time.
        {"mniMRU", "&Recent Folders", {}},
        {"mnuHelp", "&Help",
         {T::mniCreateSampleProfile, Separator, T::mniWhatsNew, T::mniEULA, T::mniQuickStartGuide,
          Separator, T::mniAbout}},
    }};
    return List;
}

const TMenuInfo &MenuInfo(TMenu Menu)
{
    // at() throws for a menu number of MenuCount or more instead of reading past the array.
    return Menus().at(static_cast<size_t>(Menu));
}

} // namespace

const TInfo &Info(TCommand Command)
{
    // The position in Table is the command's number, so adding a command means adding its row at
    // the same place as in TCommand.
    return Table.at(static_cast<size_t>(Command));
}

// The reference points into static data and stays valid for the rest of the run; the menu of
// recent folders gives an empty list here.
const QList<TCommand> &MenuItems(TMenu Menu)
{
    return MenuInfo(Menu).Items;
}

const char *MenuName(TMenu Menu)
{
    return MenuInfo(Menu).Name;
}

const char *MenuCaption(TMenu Menu)
{
    return MenuInfo(Menu).Caption;
}

const QList<TCommand> &TopToolBar()
{
    // Built once on first use; the order of the list is the order of the toolbar's buttons.
    static const QList<TCommand> List = {T::actMove, T::actCopy, T::actDelete, T::actRename};
    return List;
}

const QList<TCommand> &SecondaryToolBar()
{
    // Holds only Cancel and Go Up. Cancel is in the Cancel group, so it stays enabled while the
    // window is busy.
    static const QList<TCommand> List = {T::actCancel, T::actGoUp};
    return List;
}

} // namespace TMainCommands
