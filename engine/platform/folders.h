// Where the program finds its installed data and keeps the player's files. Run from a build tree
// (no installed data folder beside the program) the player's files stay in the working folder.
// An installed program reads its music from the installed data folder and keeps the player's
// files in the user's data folder ($XDG_DATA_HOME/qex). On Windows the program's own folder is
// its data folder, and the player's files stay in the working folder unless it cannot be
// written (then %APPDATA%\qex, SDL's pref path).
#pragma once

#include <string>

namespace plat {

// The folder the program file sits in, with a trailing slash; "" when unknown.
std::string ProgramFolder();
// The installed data folder (share/qex beside the program's bin folder) with a trailing slash;
// "" when the program does not run from an installation.
std::string InstalledDataFolder();
// The folder of the player's files with a trailing slash: "" (the working folder) unless the
// program is installed; then $XDG_DATA_HOME/qex/, made when missing.
std::string UserFolder();
// The user's data folder with a trailing slash, by the XDG rule: $XDG_DATA_HOME when it is an
// absolute path (an empty or relative one is ignored), else .local/share in the home folder
// ($HOME, else the account's); "" when no home folder is known.
std::string UserDataHome(const char* xdgDataHome, const char* home, const char* accountHome);

}  // namespace plat
