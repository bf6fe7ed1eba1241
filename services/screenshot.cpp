/*
 * Saves the back buffer as a numbered PNG when a screenshot was asked for. Request only sets a
 * flag; TakeIfRequested, run as the frame hook, finds the folder, picks a free name, grabs the
 * picture and shows a notice. The folder is worked out anew for each picture, from the
 * environment, then user-dirs.dirs, then fixed fallbacks under the home folder.
 */
#include "services/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/display.h"
#include "engine/platform/video.h"
#include "services/gfont.h"
#include "services/overlay.h"

bool GScreenshot::requested = false;
std::string GScreenshot::lastSaved;

namespace {

namespace fs = std::filesystem;

constexpr int kSavedLine = 168;
constexpr int kPngLevel = 5;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::string WithSlash(const std::string& path) {
  return !path.empty() && path.back() == '/' ? path : path + "/";
}

// A file that cannot be opened gives an empty text, in which PicturesFromUserDirs finds no folder.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string PicturesFolder(const std::string& home) {
  // Each candidate has to exist as a folder; one that is named but missing is passed over for the
  // next.
  if (const std::string env = Env("XDG_PICTURES_DIR"); IsFolder(env)) return env;
  const std::string config =
      Env("XDG_CONFIG_HOME").empty() ? home + "/.config" : Env("XDG_CONFIG_HOME");
  const std::string named =
      GScreenshot::PicturesFromUserDirs(ReadText(config + "/user-dirs.dirs"), home);
  if (IsFolder(named)) return named;
  if (IsFolder(home + "/Pictures")) return home + "/Pictures";
  return "";
}

}  // namespace

std::string GScreenshot::PicturesFromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The comparison with the key comes first, so back() is not reached on an empty line.
    if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // With home "/home/u", the value "$HOME/Bilder" becomes "/home/u/Bilder". A value that is
    // still not an absolute path gives "", and later lines are not tried.
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    return value.empty() || value[0] != '/' ? "" : value;
  }
  return "";
}

std::string GScreenshot::Folder() {
  const std::string home = Env("HOME");
  if (const std::string pictures = PicturesFolder(home); !pictures.empty())
    return WithSlash(pictures) + "qex/";
  const std::string data =
      Env("XDG_DATA_HOME").empty() ? home + "/.local/share" : Env("XDG_DATA_HOME");
  return WithSlash(data) + "qex/screenshots/";
}

std::string GScreenshot::NextFile(const std::string& folder) {
  for (int n = 1; n <= kMaxNumber; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "qex-%04d.png", n);
    std::error_code ec;
    // A number whose check fails is skipped like a taken one, since the file might exist.
    if (!fs::exists(folder + name, ec) && !ec) return folder + name;
  }
  return "";
}

void GScreenshot::Request() { requested = true; }

void GScreenshot::TakeIfRequested() {
  if (!requested) return;
  // Cleared before the work, so a save that fails is reported once and not tried again every
  // frame.
  requested = false;
  const std::string folder = Folder();
  std::error_code ec;
  // An error here is not looked at, because a folder that could not be made shows up as a failed
  // save below.
  fs::create_directories(folder, ec);
  const std::string path = NextFile(folder);
  const plat::Pixmap shot = plat::GrabBackBuffer(0, 0, Display::width, Display::height);
  if (path.empty() || !plat::SavePng(shot, path, kPngLevel)) {
    std::fprintf(stderr, "qex: could not save a screenshot in %s\n", folder.c_str());
    return;
  }
  lastSaved = path;
  GOverlay::Show(GFont::Line(kSavedLine) + " " + fs::path(path).filename().string());
}
