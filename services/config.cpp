/*
 * Keeps the player's settings and score table in memory and moves them to and from a flat byte
 * file. Serialize and Parse walk the same fields in the same fixed order; the file has no tags or
 * version, so a change to one needs the same change in the other, and a new field belongs at the
 * end. Parse applies each field as it is read, so a file that stops early leaves the remaining
 * settings as they were, which is why defaults have to be in place before Load. Failed writes
 * leave their reason in a shared message that a later successful Save clears.
 */
#include "services/config.h"

#include <cstdio>
#include <fstream>

#include "engine/platform/folders.h"
#include "engine/platform/store.h"
#include "services/ginput.h"
#include "services/level_count.h"

int GConfig::highestLevel = 0;
GHighScore GConfig::highScores[GConfig::kHighScoreCount];
int GConfig::displayDepth = 32;
int GConfig::imageDepth = 32;
int GConfig::musicOn = 1;
int GConfig::difficultyEasy = 0;
int GConfig::cheatOn = 0;
int GConfig::cheatAvailable = 0;
int GConfig::windowed = 0;
std::string GConfig::saveProblem;
int GConfig::readOnly = 0;

namespace {

const GHighScore kDefaultTable[GConfig::kHighScoreCount] = {
    {1000000, "Tobek"}, {900000, "Rasko"}, {800000, "Milun"}, {700000, "Orvid"}, {600000, "Pella"},
    {500000, "Quint"},  {400000, "Sarno"}, {300000, "Ulbek"}, {200000, "Wenna"}, {100000, "Yoral"}};

class Writer {
 public:
  // Most significant byte first: 1000000 is 0x000F4240 and goes out as 00 0F 42 40. The unsigned
  // copy keeps the shifts well defined for negative values.
  void Int(int v) {
    const unsigned u = static_cast<unsigned>(v);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((u >> shift) & 0xFF);
  }
  // Writes no length; the caller has to put it in front, as Serialize does.
  void Text(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
  std::vector<unsigned char> bytes;
};

// Reads fields in order; the first read past the end fails and every later one fails too.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& b) : bytes_(b) {}
  bool Int(int& out) {
    // The subtraction cannot wrap below zero, because pos_ moves only after a check that enough
    // bytes remain.
    if (failed_ || bytes_.size() - pos_ < 4) return Fail();
    unsigned u = 0;
    for (int i = 0; i < 4; ++i) u = (u << 8) | bytes_[pos_++];
    out = static_cast<int>(u);
    return true;
  }
  bool Text(int length, std::string& out) {
    // Lengths from 0 to kMaxNameLength pass, and 0 gives an empty name. On failure `out` is left
    // untouched.
    if (failed_ || length < 0 || length > GConfig::kMaxNameLength ||
        bytes_.size() - pos_ < static_cast<size_t>(length))
      return Fail();
    out.assign(bytes_.begin() + pos_, bytes_.begin() + pos_ + length);
    pos_ += length;
    return true;
  }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  // Only a reference: the byte vector has to outlive the reader.
  const std::vector<unsigned char>& bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};

void ReadSwitch(int value, int& setting) {
  if (value == 0 || value == 1) setting = value;
}

}  // namespace

// Nothing is put between the two parts, so the folder has to end in its own separator, or be empty
// for the working folder.
std::string GConfig::PathOf(const std::string& name) { return plat::UserFolder() + name; }

void GConfig::DefaultHighScores() {
  for (int i = 0; i < kHighScoreCount; ++i) highScores[i] = kDefaultTable[i];
}

// Leaves windowed, readOnly and saveProblem alone, since they do not come from config.dat. A key
// slot of 0 means that no key is set.
void GConfig::Defaults() {
  GInput::controlMethod = 2;
  GInput::defaultKeys = 1;
  for (int& k : GInput::keySlots) k = 0;
  highestLevel = 0;
  DefaultHighScores();
  displayDepth = imageDepth = 32;
  musicOn = 1;
  difficultyEasy = 0;
  cheatOn = 0;
  cheatAvailable = 0;
}

// The two depths move together: only displayDepth is written to the file, and Parse restores both
// from it through here.
void GConfig::SetDepth(int depth) { displayDepth = imageDepth = depth; }

std::vector<unsigned char> GConfig::Serialize() {
  Writer w;
  w.Int(GInput::controlMethod);
  w.Int(highestLevel);
  for (const GHighScore& e : highScores) {
    w.Int(e.score);
    // Parse gives up at a name longer than kMaxNameLength, so a longer one here would cost every
    // field after it on the next Load.
    w.Int(static_cast<int>(e.name.size()));
    w.Text(e.name);
  }
  w.Int(displayDepth);
  w.Int(musicOn);
  w.Int(GInput::defaultKeys);
  for (int k : GInput::keySlots) w.Int(k);
  w.Int(difficultyEasy);
  w.Int(cheatOn);
  return w.bytes;
}

void GConfig::Parse(const std::vector<unsigned char>& bytes) {
  Reader r(bytes);
  // Switches and the depth go through this variable so that they can be checked before they
  // replace a setting.
  int v = 0;
  if (!r.Int(v)) return;
  GInput::SetControlMethod(v);
  if (!r.Int(highestLevel)) return;
  for (GHighScore& e : highScores) {
    int score = 0, length = 0;
    std::string name;
    if (!r.Int(score)) return;
    e.score = score;
    if (!r.Int(length) || !r.Text(length, name)) return;
    e.name = name;
  }
  if (!r.Int(v)) return;
  // Only the two depths the game has pictures for: any other value (a corrupt file) would name
  // sky pictures that do not exist and end the game at its first level.
  if (v == 16 || v == 32) SetDepth(v);
  // The switches pick menu lines by their value: anything but 0 or 1 keeps the default.
  if (!r.Int(v)) return;
  ReadSwitch(v, musicOn);
  if (!r.Int(GInput::defaultKeys)) return;
  for (int& k : GInput::keySlots)
    if (!r.Int(k)) return;
  if (!r.Int(v)) return;
  ReadSwitch(v, difficultyEasy);
  // The last field needs no early return, as nothing is read after it.
  if (r.Int(v)) ReadSwitch(v, cheatOn);
}

void GConfig::Load() {
  // Only a plain file: a named pipe would block the start, a device never end.
  const std::string path = PathOf(kFileName);
  if (plat::FileType(path) != plat::FileKind::File) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  // A valid file is a few kilobytes at most; never read more than this of a corrupt one.
  constexpr size_t kMaxBytes = 1 << 16;
  std::vector<unsigned char> bytes(kMaxBytes);
  in.read(reinterpret_cast<char*>(bytes.data()), kMaxBytes);
  // A file shorter than the buffer ends the read early; gcount tells how much arrived. Without the
  // cut, Parse would take the zero bytes behind it for real fields.
  bytes.resize(static_cast<size_t>(in.gcount()));
  Parse(bytes);
}

// Success does not clear saveProblem, because this also serves files other than the settings; only
// Save clears it.
bool GConfig::WritePlayerFile(const std::string& name, const void* data, size_t size) {
  const std::string path = PathOf(name);
  std::string reason;
  if (plat::WriteFileAtomic(path, data, size, &reason)) return true;
  std::fprintf(stderr, "qex: could not save the settings to %s: %s\n", path.c_str(),
               reason.c_str());
  saveProblem = "Save failed: " + reason;
  return false;
}

bool GConfig::Save() {
  // Reports success, so callers do not treat the skipped write as a failure.
  if (readOnly != 0) return true;  // a replay being watched saves nothing
  const std::vector<unsigned char> bytes = Serialize();
  if (!WritePlayerFile(kFileName, bytes.data(), bytes.size())) return false;
  saveProblem.clear();
  return true;
}

void GConfig::CheckSaveFolder() {
  const std::string folder = plat::UserFolder();
  if (plat::FolderWritable(folder)) return;
  std::fprintf(stderr, "qex: the settings cannot be saved in %s\n",
               folder.empty() ? "the working folder" : folder.c_str());
  saveProblem = "Settings cannot be saved in this folder";
}

// Has to follow Load, whose Parse would otherwise put the saved highestLevel back over this one.
// Without the file nothing changes.
void GConfig::CheckCheatFile() {
  if (plat::FileType(PathOf(kCheatFileName)) == plat::FileKind::File) {
    cheatAvailable = 1;
    highestLevel = kLastLevel;
  }
}
