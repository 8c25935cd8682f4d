#pragma once

#include "app/TMainCommands.h"

#include <QIcon>

// The icons of the program and of its commands: the user's icon theme first, by the
// freedesktop.org names, and our own drawing of the same name where the theme
// has none. Checkable items and commands without an obvious picture have none.
namespace TIcons {

// The freedesktop.org icon name of the command, or nullptr.
const char *ThemeName(TMainCommands::TCommand Command);

// The command's icon; a null icon when it has none.
QIcon ForCommand(TMainCommands::TCommand Command);

// The application's own icon, also used as the window icon.
QIcon Application();

} // namespace TIcons
