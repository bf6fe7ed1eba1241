#include "engine/platform/folders.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/os.h"
#include "engine/platform/store.h"

#ifndef QEX_DATA_FROM_BIN
#define QEX_DATA_FROM_BIN "../share/qex"
#endif

namespace plat {
namespace {

// The Windows game runs from the folder it was unpacked to, its music beside qex.exe; the
// player's files stay in the working folder when it can be written, else go to the user's
// roaming application data.
#ifdef _WIN32
constexpr bool kPortable = true;
#else
constexpr bool kPortable = false;
#endif

// SDL hands out strings that the caller frees.
std::string TakeSdlString(char* s) {
  if (s == nullptr) return "";
  std::string out = s;
  SDL_free(s);
  return out;
}

std::string FindInstalledDataFolder() {
  const std::string program = ProgramFolder();
  if (program.empty()) return "";
  const std::string data = kPortable ? program : program + QEX_DATA_FROM_BIN + "/";
  return FileType(data) == FileKind::Folder ? data : "";
}

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Windows: %APPDATA%\qex, through SDL.
std::string RoamingFolder() {
  const std::string pref = TakeSdlString(SDL_GetPrefPath("", "qex"));
  if (pref.empty())
    std::fprintf(stderr, "qex: no user data folder (%s); using the working folder\n",
                 SDL_GetError());
  return pref;
}

// Elsewhere: qex in the XDG data folder, made for the owner only when missing.
std::string XdgFolder() {
  const std::string account = os::AccountHome();
  const std::string base =
      UserDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), account.c_str());
  if (!base.empty() && os::MakeFolders(base + "qex")) return base + "qex/";
  std::fprintf(stderr, "qex: no user data folder (%s); using the working folder\n",
               base.empty() ? "no home folder is known" : std::strerror(errno));
  return "";
}

std::string FindUserFolder() {
  if (kPortable ? FolderWritable("") : InstalledDataFolder().empty()) return "";
  return kPortable ? RoamingFolder() : XdgFolder();
}

}  // namespace

std::string UserDataHome(const char* xdgDataHome, const char* home, const char* accountHome) {
  if (Absolute(xdgDataHome)) return std::string(xdgDataHome) + "/";
  const char* h = Absolute(home) ? home : Absolute(accountHome) ? accountHome : nullptr;
  return h ? std::string(h) + "/.local/share/" : "";
}

std::string ProgramFolder() {
  static const std::string folder = TakeSdlString(SDL_GetBasePath());
  return folder;
}

std::string InstalledDataFolder() {
  static const std::string folder = FindInstalledDataFolder();
  return folder;
}

std::string UserFolder() {
  static const std::string folder = FindUserFolder();
  return folder;
}

}  // namespace plat
