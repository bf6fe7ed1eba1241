// Where the program finds its installed data and keeps the player's files. Run from a build tree
// (no installed data folder beside the program) the player's files stay in the working folder.
// An installed program reads its music from the installed data folder and keeps the player's
// files in the user's data folder ($XDG_DATA_HOME/qex, through SDL's pref path). On Windows the
// program's own folder is its data folder, and the player's files stay in the working folder
// unless it cannot be written (then %APPDATA%\qex, SDL's pref path again).
#pragma once

#include <string>

namespace plat {

// The folder the program file sits in, with a trailing slash; "" when unknown.
std::string ProgramFolder();
// The installed data folder (share/qex beside the program's bin folder) with a trailing slash;
// "" when the program does not run from an installation.
std::string InstalledDataFolder();
// The folder of the player's files with a trailing slash: "" (the working folder) unless the
// program is installed.
std::string UserFolder();

}  // namespace plat
