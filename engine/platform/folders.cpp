#include "engine/platform/folders.h"

#include <SDL.h>

#include <cstdio>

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

std::string FindUserFolder() {
  if (kPortable ? FolderWritable("") : InstalledDataFolder().empty()) return "";
  const std::string pref = TakeSdlString(SDL_GetPrefPath("", "qex"));
  if (pref.empty())
    std::fprintf(stderr, "qex: no user data folder (%s); using the working folder\n",
                 SDL_GetError());
  return pref;
}

}  // namespace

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
