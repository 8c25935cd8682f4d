/*
 * Maps each main-window command to a freedesktop.org icon name and turns that name into an icon:
 * ForCommand asks the user's theme first and falls back to the bundled SVG stored under the same
 * name in the resources, so every named icon needs a matching file there. Commands that get no
 * name from ThemeName get a null icon. Application loads the program's icon from the resources by
 * the application id.
 */
#include "app/ui/TIcons.h"

#include <QString>

namespace TIcons {

using T = TMainCommands::TCommand;

const char *ThemeName(TMainCommands::TCommand Command)
{
    switch (Command) {
    case T::actMove: return "edit-cut"; // moving is cutting from here and pasting there
    case T::actCopy: return "edit-copy";
    case T::actDelete: return "edit-delete";
    case T::actRename: return "edit-rename";
    case T::actCancel: return "process-stop";
    case T::actGoUp: return "go-up";
    case T::OpenaCommandWindowintheCurrentDirectory1: return "utilities-terminal";
    case T::mniLaunch2nd: return "window-new";
    case T::Exit1: return "application-exit";
    case T::mniPreferences: return "preferences-system";
    case T::mniEmptyRecycleBin: return "user-trash";
    case T::mniRefresh: return "view-refresh";
    case T::SelectAll: return "edit-select-all";
    case T::mniEditProfile: return "document-properties";
    case T::mniUndo: return "edit-undo";
    case T::mniPlayPause: return "media-playback-start";
    case T::mniCreatePlaylist: return "document-new";
    case T::mniQuickStartGuide: return "help-contents";
    case T::mniAbout: return "help-about";
    // Every command not listed, such as the checkable ones, lands here, and ForCommand then
    // returns a null icon.
    default: return nullptr;
    }
}

QIcon ForCommand(TMainCommands::TCommand Command)
{
    const char *Name = ThemeName(Command);
    if (!Name)
        return {};
    const QString Theme = QString::fromLatin1(Name);
    // For example actCopy gives "edit-copy", so the theme's edit-copy icon is used, or
    // ":/icons/actions/edit-copy.svg" when the theme lacks it.
    return QIcon::fromTheme(Theme, QIcon(QStringLiteral(":/icons/actions/%1.svg").arg(Theme)));
}

QIcon Application()
{
    // TIDYMOOR_APP_ID must expand to a string literal, because it is joined to the path at compile
    // time.
    return QIcon(QStringLiteral(":/icons/app/" TIDYMOOR_APP_ID ".svg"));
}

} // namespace TIcons
