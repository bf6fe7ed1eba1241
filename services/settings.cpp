/*
 * Holds the player's settings as static values and converts them to and from name=value lines.
 * Load passes the file through Parse, which hands each line to ParseLine; a line that is unknown
 * or not valid leaves its setting as it was. Serialize and ParseLine both walk kEntries for the
 * whole numbers, while the renderer and the language are text and handled separately. Loading only
 * changes the values: ApplySound has to be called for the volumes to reach the audio groups.
 */
#include "services/settings.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/audio.h"
#include "engine/platform/store.h"
#include "services/config.h"
#include "services/language.h"

int GSettings::fullscreen = 1;
int GSettings::musicVolume = GSettings::kMaxVolume;
int GSettings::effectsVolume = GSettings::kMaxVolume;
int GSettings::vsync = 1;
std::string GSettings::renderer = "auto";
int GSettings::screenShake = 1;
int GSettings::windowScale = 0;
int GSettings::windowWidth = 0;
int GSettings::windowHeight = 0;
std::string GSettings::language = "auto";

namespace {

// One whole-number setting: its name in the file, where its value lives and the range accepted on
// reading, both ends included.
struct Entry {
  const char* name;
  int* value;
  int low, high;
};

// In the order the file lists them.
const Entry kEntries[] = {
    {"fullscreen", &GSettings::fullscreen, 0, 1},
    {"music_volume", &GSettings::musicVolume, 0, GSettings::kMaxVolume},
    {"effects_volume", &GSettings::effectsVolume, 0, GSettings::kMaxVolume},
    {"vsync", &GSettings::vsync, 0, 1},
    {"screen_shake", &GSettings::screenShake, 0, 1},
    {"window_scale", &GSettings::windowScale, 0, GSettings::kMaxWindowScale},
    {"window_width", &GSettings::windowWidth, 0, GSettings::kMaxWindowSide},
    {"window_height", &GSettings::windowHeight, 0, GSettings::kMaxWindowSide},
};

constexpr const char* kRendererName = "renderer";
constexpr const char* kLanguageName = "language";

// "auto", or the code of a language the game has; the game's language follows it.
void SetLanguage(const std::string& code) {
  int index = GLanguage::kAuto;
  for (int i = 0; i < GLanguage::kCount; ++i)
    if (code == GLanguage::kLanguages[i].code) index = i;
  // kAuto also stands for a code that was not found, so the text tells the two apart: "de" gives
  // index 1, "auto" gives kAuto, and "xx" returns with both the setting and the game's choice
  // unchanged.
  if (index == GLanguage::kAuto && code != "auto") return;
  GSettings::language = code;
  GLanguage::choice = index;
}
constexpr size_t kMaxRendererName = 15;

// A renderer's name: a few lower-case letters and digits.
bool RendererNameValid(const std::string& name) {
  return !name.empty() && name.size() <= kMaxRendererName &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// A valid file is a few lines; never read more than this of another one.
constexpr size_t kMaxBytes = 4096;

// The whole text "value" as a number in [low, high]; false for anything else.
bool ParseValue(const std::string& text, int low, int high, int& out) {
  // Five digits at most keep v at 99999 or below, so the sum cannot overflow before the range is
  // checked.
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  // Written only after every check has passed, so a bad value leaves the setting alone.
  out = v;
  return true;
}

void ParseLine(const std::string& line) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  // Nothing is trimmed: "vsync=0" is taken, but "vsync = 0" has the name "vsync " and matches no
  // entry.
  const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
  for (const Entry& e : kEntries)
    if (name == e.name) ParseValue(value, e.low, e.high, *e.value);
  if (name == kRendererName && RendererNameValid(value)) GSettings::renderer = value;
  if (name == kLanguageName) SetLanguage(value);
}

}  // namespace

void GSettings::ApplySound() {
  // The cast comes before the division; dividing whole numbers would give 0 for every volume below
  // the maximum.
  plat::SetGroupVolume(plat::SoundGroup::Music, static_cast<float>(musicVolume) / kMaxVolume);
  plat::SetGroupVolume(plat::SoundGroup::Effects, static_cast<float>(effectsVolume) / kMaxVolume);
}

void GSettings::Defaults() {
  fullscreen = 1;
  musicVolume = effectsVolume = kMaxVolume;
  vsync = 1;
  renderer = "auto";
  screenShake = 1;
  windowScale = 0;
  windowWidth = windowHeight = 0;
  // Goes through SetLanguage so that GLanguage::choice is reset along with the text.
  SetLanguage("auto");
}

void GSettings::ChooseLanguage(int index) {
  // Any index outside the table, kAuto included, becomes "auto".
  SetLanguage(index >= 0 && index < GLanguage::kCount ? GLanguage::kLanguages[index].code : "auto");
}

std::string GSettings::Serialize() {
  // These comment lines hold no '=', so ParseLine drops them when the file is read back.
  std::string text =
      "# QEX: the window, the volumes (percent), vertical sync, screen shake, the renderer and "
      "the\n"
      "# language\n";
  for (const Entry& e : kEntries)
    text += std::string(e.name) + "=" + std::to_string(*e.value) + "\n";
  return text + kRendererName + "=" + renderer + "\n" + kLanguageName + "=" + language + "\n";
}

void GSettings::Parse(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline leaves the '\r' of a Windows line end in place, and with it no value would be valid.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ParseLine(line);
  }
}

void GSettings::Load() {
  const std::string path = GConfig::PathOf(kFileName);
  // Without a file the settings keep the values they already have.
  if (plat::FileType(path) != plat::FileKind::File) return;
  auto stream = plat::OpenStream(path);
  if (!stream) return;
  std::string text(kMaxBytes, '\0');
  // Cuts the buffer down to the bytes that were read, so the zeros after them are not parsed as
  // part of the last line.
  text.resize(stream->Read(text.data(), text.size()));
  Parse(text);
}

bool GSettings::Save() {
  const std::string text = Serialize();
  return GConfig::WritePlayerFile(kFileName, text.data(), text.size());
}
