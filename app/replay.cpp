/*
 * Records a game as its seed, settings and the inputs of every tick, and plays it back while
 * comparing hashes of the game's state. Setup puts the one shared session into a mode and hangs
 * sessionHooks on GGame, through which the game reaches it: BeginGame first, then TickInput before
 * and TickDone after each tick, and EndGame last. A recording grows in session.file and is written
 * at EndGame; a playback reads its inputs and hashes from the same place. GReplayFile's Serialize
 * and Parse turn that file into bytes and back, and LoadTapes uses the same reader to give the
 * autopilot its tapes.
 */
#include "app/replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/options.h"
#include "engine/platform/store.h"
#include "engine/random.h"
#include "game/autopilot.h"
#include "game/game.h"
#include "game/game_state.h"
#include "services/config.h"
#include "services/ginput.h"
#include "services/level_count.h"
#include "services/settings.h"
#include "world/camera.h"

namespace {

// Two floats, a byte of flags and two 16-bit pointer positions, 13 bytes in all. It has to agree
// with WriteTick and ReadTick, because ReadTicks divides the bytes left by it and then reads
// without further checks.
constexpr size_t kTickBytes = 4 + 4 + 1 + 2 + 2;
// One bit each in a tick's flag byte, so fire with fast scroll is 1 + 8 = 9. The values are part
// of the file format.
constexpr int kFire = 1, kJump = 2, kLevelCompleteKey = 4, kFastScroll = 8;
constexpr int kAllFlags = kFire | kJump | kLevelCompleteKey | kFastScroll;
// GReplayFile::kMagic has to be exactly this long: Serialize writes this many of its characters
// and ReadHeader compares as many.
constexpr size_t kMagicBytes = 8;
// Has to equal the number of rows in kSettings; a larger value would leave rows with null pointers
// at the end of the table.
constexpr size_t kSettingCount = 5;
// The header as this program writes it: magic, version, seed, start level, the settings and
// the part count.
constexpr size_t kHeaderBytes = kMagicBytes + 4 + 8 + 4 + kSettingCount * 4 + 1;
// The largest well-formed file: every count at its bound.
constexpr size_t kMaxPartBytes = GGameState::kMaxParts * (1 + GReplayFile::kMaxNameLength);
// One set of hashes for every kCheckEvery ticks, and one more for the final state.
constexpr size_t kMaxChecks = GReplayFile::kMaxTicks / GReplayFile::kCheckEvery + 1;
// The header comes to 8 + 4 + 8 + 4 + 20 + 1 = 45 bytes; the two fours are the tick count and the
// checksum count, and a hash takes 8 bytes. Load stops reading beyond this size.
constexpr size_t kMaxFileBytes = kHeaderBytes + kMaxPartBytes + 4 +
                                 GReplayFile::kMaxTicks * kTickBytes + 4 +
                                 kMaxChecks * GGameState::kMaxParts * 8;

class Writer {
 public:
  // Lowest byte first, whatever the machine's own order: Bits(0x0102, 2) appends 02 and then 01.
  // Bits of v above the given width are dropped.
  void Bits(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Widening with the sign first keeps negative numbers intact at any width: Int(-2, 2) appends FE
  // FF, which Int16 reads back as -2.
  void Int(int v, int bytes) { Bits(static_cast<uint64_t>(static_cast<int64_t>(v)), bytes); }
  // Stores the exact bit pattern, so playback gets the very value that was recorded, with no
  // rounding through text.
  void Float(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Bits(bits, 4);
  }
  std::vector<uint8_t> out;
};

// Reads what the caller has made sure is there (Has).
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  // Subtracting cannot overflow, as at_ + n could with a huge n. It relies on at_ never passing
  // the end, which holds as long as callers ask before they read.
  bool Has(size_t n) const { return bytes_.size() - at_ >= n; }
  size_t Left() const { return bytes_.size() - at_; }
  uint64_t Bits(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += static_cast<size_t>(bytes);
    return v;
  }
  // The cast through the unsigned type of the same width brings the sign back: FE FF FF FF becomes
  // -2.
  int Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Bits(4))); }
  int Int16() { return static_cast<int16_t>(static_cast<uint16_t>(Bits(2))); }
  float Float() {
    const uint32_t bits = static_cast<uint32_t>(Bits(4));
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::string Text(size_t n) {
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return s;
  }

 private:
  // A reference, so the bytes have to outlive the reader.
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

// The texts begin with "it" because callers put the file's name in front of them.
std::string Truncated(const std::string& what) { return "it is truncated (" + what + ")"; }
std::string Corrupt(const std::string& what) { return "it is corrupt (" + what + ")"; }

// Keeps a position within the 16 bits WriteTick stores: 40000 becomes 32767, where plain
// truncation would read back as -25536.
int ClampPointer(int v) { return std::clamp(v, -32768, 32767); }

// NaN and the infinities fail; -1 and 1 themselves pass.
bool GoodAxis(float v) { return std::isfinite(v) && std::fabs(v) <= 1.0f; }

// Lower-case letters, digits and underscores only, which also keeps control characters from a file
// out of the messages Desync prints.
bool GoodName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// One row drives the writing, reading and checking of a setting. The order of the rows is the
// order in the file, so a new setting goes at the end with a new version in since.
struct Setting {
  const char* name;
  int GReplayFile::*field;
  bool (*good)(int);
  uint32_t since;  // the first format version that holds it; older files keep the default
};
bool Flag(int v) { return v == 0 || v == 1; }
// Refuses a number outside the known methods before StartPlayedGame can hand it to GInput.
bool Method(int v) { return v >= 0 && v < GInput::kMethodCount; }
bool Depth(int v) { return v == 16 || v == 32; }
// The settings that change the rules, in file order.
const Setting kSettings[kSettingCount] = {
    {"difficulty easy", &GReplayFile::difficultyEasy, Flag, 1},
    {"cheat on", &GReplayFile::cheatOn, Flag, 1},
    {"control method", &GReplayFile::controlMethod, Method, 1},
    {"image depth", &GReplayFile::imageDepth, Depth, 1},
    {"screen shake", &GReplayFile::screenShake, Flag, 2}};

// The header's bytes after the version in a file of that version.
size_t HeaderRest(uint32_t version) {
  size_t settings = 0;
  for (const Setting& s : kSettings) settings += s.since <= version ? 1 : 0;
  // The seed, the start level, the settings and the part count. Version 1 has four settings and
  // gives 29 bytes; version 2 adds the screen shake and gives 33.
  return 8 + 4 + settings * 4 + 1;
}

void WriteTick(Writer& w, const GReplayTick& t) {
  w.Float(t.axisX);
  w.Float(t.axisY);
  // Any value but 0 becomes a set bit and is read back as 1.
  const int flags = (t.fire != 0 ? kFire : 0) | (t.jump != 0 ? kJump : 0) |
                    (t.keys.levelComplete != 0 ? kLevelCompleteKey : 0) |
                    (t.keys.fastScroll != 0 ? kFastScroll : 0);
  w.Int(flags, 1);
  w.Int(ClampPointer(t.pointerX), 2);
  w.Int(ClampPointer(t.pointerY), 2);
}

// "" or why tick `number` (1-based) is not well-formed.
std::string ReadTick(Reader& r, GReplayTick& t, size_t number) {
  // All 13 bytes are read before anything is judged; the caller has made sure that they are there.
  t.axisX = r.Float();
  t.axisY = r.Float();
  const int flags = static_cast<int>(r.Bits(1));
  t.pointerX = r.Int16();
  t.pointerY = r.Int16();
  if (!GoodAxis(t.axisX) || !GoodAxis(t.axisY) || (flags & ~kAllFlags) != 0)
    return Corrupt("the inputs of tick " + std::to_string(number));
  t.fire = (flags & kFire) != 0 ? 1 : 0;
  t.jump = (flags & kJump) != 0 ? 1 : 0;
  t.keys.levelComplete = (flags & kLevelCompleteKey) != 0 ? 1 : 0;
  t.keys.fastScroll = (flags & kFastScroll) != 0 ? 1 : 0;
  return "";
}

// Writes no count of its own: the reader knows it from the number of state parts.
void WriteHashes(Writer& w, const std::vector<uint64_t>& hashes) {
  for (const uint64_t h : hashes) w.Bits(h, 8);
}

std::vector<uint64_t> ReadHashes(Reader& r, size_t count) {
  std::vector<uint64_t> out(count);
  for (uint64_t& h : out) h = r.Bits(8);
  return out;
}

// Tests that bytes are present before each read, since Reader itself does not. On an error f is
// left half filled, and Parse throws it away.
std::string ReadHeader(Reader& r, GReplayFile& f) {
  if (!r.Has(kMagicBytes) || r.Text(kMagicBytes) != GReplayFile::kMagic)
    return "it is not a replay (it does not start with " + std::string(GReplayFile::kMagic) + ")";
  if (!r.Has(4)) return Truncated("the header is cut short");
  f.version = static_cast<uint32_t>(r.Bits(4));
  if (f.version < GReplayFile::kFirstVersion || f.version > GReplayFile::kVersion)
    return "it has format version " + std::to_string(f.version) + "; this program plays versions " +
           std::to_string(GReplayFile::kFirstVersion) + " to " +
           std::to_string(GReplayFile::kVersion);
  // One test covers everything up to and including the part count, so the reads down to there need
  // none.
  if (!r.Has(HeaderRest(f.version))) return Truncated("the header is cut short");
  f.seed = r.Bits(8);
  f.startLevel = r.Int32();
  if (f.startLevel < 1 || f.startLevel > kLastLevel)
    return Corrupt("start level " + std::to_string(f.startLevel));
  for (const Setting& s : kSettings) {
    // A version 1 file has no bytes for the screen shake; reading them anyway would shift all that
    // follows.
    if (s.since > f.version) continue;
    f.*s.field = r.Int32();
    if (!s.good(f.*s.field)) return Corrupt(std::string(s.name) + " " + std::to_string(f.*s.field));
  }
  const size_t partCount = r.Bits(1);
  if (partCount < 1 || partCount > GGameState::kMaxParts)
    return Corrupt(std::to_string(partCount) + " state parts");
  f.parts.clear();
  for (size_t i = 0; i < partCount; ++i) {
    if (!r.Has(1)) return Truncated("the part names are cut short");
    const size_t length = r.Bits(1);
    if (!r.Has(length)) return Truncated("the part names are cut short");
    // The length byte allows up to 255 characters, and Has has already found them present, so
    // reading the name before judging its length stays within the file.
    f.parts.push_back(r.Text(length));
    if (length > GReplayFile::kMaxNameLength || !GoodName(f.parts.back()))
      return Corrupt("state part name " + std::to_string(i + 1));
  }
  return "";
}

std::string ReadTicks(Reader& r, GReplayFile& f) {
  if (!r.Has(4)) return Truncated("the tick count is missing");
  const uint32_t count = static_cast<uint32_t>(r.Bits(4));
  if (count > GReplayFile::kMaxTicks) return Corrupt(std::to_string(count) + " ticks");
  // Makes room only for ticks whose bytes are there, so a false count cannot claim a lot of
  // memory. With a count of 100 and 39 bytes left, three ticks fit and the message names tick 4.
  f.ticks.assign(std::min<size_t>(count, r.Left() / kTickBytes), GReplayTick{});
  if (f.ticks.size() < count)
    return Truncated("it ends in the inputs of tick " + std::to_string(f.ticks.size() + 1));
  for (size_t i = 0; i < count; ++i) {
    const std::string error = ReadTick(r, f.ticks[i], i + 1);
    if (!error.empty()) return error;
  }
  return "";
}

std::string ReadChecks(Reader& r, GReplayFile& f) {
  if (!r.Has(4)) return Truncated("the checksums are missing");
  const uint32_t count = static_cast<uint32_t>(r.Bits(4));
  // TickDone stores hashes only at full multiples of kCheckEvery, so the division rounds down: one
  // tick more than two full stretches still gives two sets.
  const size_t expected = f.ticks.size() / GReplayFile::kCheckEvery;
  if (count != expected)
    return Corrupt(std::to_string(count) + " checksums for " + std::to_string(f.ticks.size()) +
                   " ticks");
  const size_t parts = f.parts.size();
  // The extra set is the final state's, which the count does not include.
  if (!r.Has((count + 1) * parts * 8)) return Truncated("the checksums are cut short");
  f.checks.clear();
  for (size_t k = 0; k < count; ++k) f.checks.push_back(ReadHashes(r, parts));
  f.final = ReadHashes(r, parts);
  // The file has to end exactly here; bytes left over mean that it is not what Serialize writes.
  if (r.Left() != 0) return Corrupt(std::to_string(r.Left()) + " bytes after its end");
  return "";
}

// The replay's state and the file it is played from or recorded into.
enum class Mode { kOff, kRecord, kPlay, kVerify };
struct Session {
  Mode mode = Mode::kOff;
  // The file to write when recording, or the one being played.
  std::string path;
  bool firstSeeded = false;  // the next game starts from the --seed value
  uint64_t firstSeed = 0;
  GReplayFile file;
  std::vector<int> partIndex;  // per part of the file: its index in GGameState::Parts(), or -1
  size_t tick = 0;             // ticks of the game so far
  bool tooLong = false;        // recording: more ticks than a replay holds
  size_t compared = 0;         // checksums compared with the state while playing
  bool failed = false;
  // BeginGame does not clear it, so one failed game decides the program's exit code even if later
  // ones go well.
  int exitCode = 0;
};
Session session;

// In the order of GGameState::Parts(), which the hashes have to follow too: recorded hashes are
// matched to these names by position.
std::vector<std::string> PartNames() {
  std::vector<std::string> names;
  for (const GStatePart& part : GGameState::Parts()) names.push_back(part.name);
  return names;
}

// Sets failed, which keeps TickDone and EndGame from comparing any further, so a game reports only
// its first difference.
void Desync(size_t tick, const std::string& part, const std::string& detail = "") {
  session.failed = true;
  session.exitCode = 1;
  std::fprintf(stderr, "replay: desync at tick %zu in %s%s\n", tick, part.c_str(), detail.c_str());
}

// Compares the state now with the recorded hashes; parts this program does not know are
// passed over.
void Compare(const std::vector<uint64_t>& recorded) {
  const std::vector<uint64_t> now = GGameState::Hashes();
  for (size_t i = 0; i < recorded.size(); ++i) {
    const int index = session.partIndex[i];
    if (index < 0) continue;
    // Counted before the comparison, so 0 at the end means that no part was known to this program.
    ++session.compared;
    if (now[static_cast<size_t>(index)] != recorded[i]) {
      Desync(session.tick, session.file.parts[i]);
      // One difference tends to spread to the other parts, so only the first in file order is
      // named.
      return;
    }
  }
}

std::string Load(const std::string& path, GReplayFile& file) {
  // A named pipe or a device would hold the start until something writes to it, or forever.
  if (plat::FileType(path) != plat::FileKind::File)
    return plat::PathExists(path) ? "it is not a regular file" : "it does not exist";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "it cannot be read";
  // In pieces, so that a short file costs little and an endless one stops at the bound.
  std::vector<uint8_t> bytes;
  char piece[1 << 16];
  // The last read fails on a short piece, yet gcount still holds its bytes. A file of 70000 bytes
  // comes as 65536 and then 4464, and the next read yields 0 and ends the loop.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    bytes.insert(bytes.end(), piece, piece + in.gcount());
    if (bytes.size() > kMaxFileBytes) return "it is too long to be a replay";
  }
  return GReplayFile::Parse(bytes, file);
}

void StartRecordedGame(int startLevel) {
  GReplayFile& f = session.file;
  // Drops the ticks and hashes of the game before, so the file written at EndGame holds one game
  // only.
  f = GReplayFile{};
  // Every game starts from a seed of its own, so the replay needs nothing that ran before it.
  f.seed = session.firstSeeded ? session.firstSeed
                               : (static_cast<uint64_t>(RndBits()) << 32 | RndBits());
  // The --seed value serves the first game; later ones draw a seed from the running generator.
  session.firstSeeded = false;
  f.startLevel = startLevel;
  f.difficultyEasy = GConfig::difficultyEasy;
  f.cheatOn = GConfig::cheatOn;
  f.controlMethod = GInput::controlMethod;
  f.imageDepth = GConfig::imageDepth;
  f.screenShake = GSettings::screenShake;
  f.parts = PartNames();
  session.tooLong = false;
}

// Replaces the player's settings with the recorded ones. Nothing here puts them back; after a
// played game PlayAndScore returns the exit code and the program ends.
void StartPlayedGame() {
  const GReplayFile& f = session.file;
  GConfig::readOnly = 1;
  GConfig::difficultyEasy = f.difficultyEasy;
  GConfig::cheatOn = f.cheatOn;
  GInput::SetControlMethod(f.controlMethod);
  GConfig::imageDepth = f.imageDepth;
  // Goes to the camera and not into GSettings, where the recorder read it, so the player's own
  // choice stays as it is.
  GCamera::shakeOn = f.screenShake;
  // Nothing is heard while verifying, and the music files need not be there.
  if (session.mode == Mode::kVerify) GConfig::musicOn = 0;
}

void WriteRecording() {
  // A recording cut off at the limit would not replay to the game's end, so nothing is written and
  // the run counts as failed.
  if (session.tooLong) {
    std::fprintf(stderr, "qex: the game was too long to record into %s\n", session.path.c_str());
    session.exitCode = 1;
    return;
  }
  // Has to be taken while the state still stands as the last tick left it, because playback
  // compares it after its own last tick.
  session.file.final = GGameState::Hashes();
  const std::vector<uint8_t> bytes = session.file.Serialize();
  std::string why;
  if (!plat::WriteFileAtomic(session.path, bytes.data(), bytes.size(), &why)) {
    std::fprintf(stderr, "qex: cannot write the replay %s: %s\n", session.path.c_str(),
                 why.c_str());
    session.exitCode = 1;
  }
}

void FinishPlayedGame() {
  const size_t recorded = session.file.ticks.size();
  // Fewer ticks played than recorded means that the game ended sooner. The final hashes belong to
  // a later moment then and are not compared.
  if (session.tick < recorded) {
    // Only a verify run has no viewer who could have ended the game early.
    if (session.mode == Mode::kVerify)
      Desync(session.tick, "level",
             ": the game ended there, the replay goes on to tick " + std::to_string(recorded));
  } else {
    Compare(session.file.final);
  }
  // An ordinary playback says nothing on success; only a verify run prints its result.
  if (session.failed || session.mode != Mode::kVerify) return;
  // A replay whose state parts this program does not know proves nothing.
  if (session.compared == 0) {
    session.failed = true;
    session.exitCode = 1;
    std::fprintf(stderr,
                 "replay: nothing verified: none of the replay's state parts is one "
                 "this program knows\n");
    return;
  }
  std::printf("replay: %zu ticks verified (%zu checksums)\n", session.tick, session.compared);
}

}  // namespace

std::vector<uint8_t> GReplayFile::Serialize() const {
  Writer w;
  for (size_t i = 0; i < kMagicBytes; ++i) w.Bits(static_cast<uint8_t>(kMagic[i]), 1);
  // Writes the newest version, not the version field, and with it every setting. A version 1 file
  // that was read and serialized again would come out in the newest format.
  w.Bits(kVersion, 4);
  w.Bits(seed, 8);
  w.Int(startLevel, 4);
  for (const Setting& s : kSettings) w.Int(this->*s.field, 4);
  // Counts and lengths take one byte here, so more than 255 would wrap around. Parse accepts 1 to
  // kMaxParts.
  w.Bits(parts.size(), 1);
  for (const std::string& name : parts) {
    w.Bits(name.size(), 1);
    for (const char c : name) w.Bits(static_cast<uint8_t>(c), 1);
  }
  w.Bits(ticks.size(), 4);
  for (const GReplayTick& t : ticks) WriteTick(w, t);
  w.Bits(checks.size(), 4);
  for (const std::vector<uint64_t>& check : checks) WriteHashes(w, check);
  WriteHashes(w, final);
  return w.out;
}

// Reads into a local file and moves it out only when every step has passed, so out is untouched
// after an error.
std::string GReplayFile::Parse(const std::vector<uint8_t>& bytes, GReplayFile& out) {
  Reader r(bytes);
  GReplayFile f;
  // The order is fixed by the file and by need: ReadChecks uses the parts and ticks the first two
  // have read.
  for (auto step : {ReadHeader, ReadTicks, ReadChecks}) {
    const std::string error = step(r, f);
    if (!error.empty()) return error;
  }
  out = std::move(f);
  return "";
}

std::string GReplay::Read(const std::string& path, GReplayFile& out) { return Load(path, out); }

std::string GReplay::LoadTapes(const std::string& folder) {
  // Comes before the test for an empty folder, so a run without --tapes has none left over.
  GAutopilot::ClearTapes();
  if (folder.empty()) return "";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return "no tape folder " + folder;
  for (int level = 1; level <= kLastLevel; ++level) {
    const std::string path = folder + "/level" + std::to_string(level) + ".qrp";
    // A missing tape is no error and its level goes without; a tape that is there but broken stops
    // the start.
    if (!std::filesystem::exists(path, error)) continue;
    GReplayFile file;
    const std::string why = Read(path, file);
    if (!why.empty()) return "the tape " + path + " cannot be used: " + why;
    // The name promises a level: a level3.qrp recorded from level 4 is refused.
    if (file.startLevel != level)
      return "the tape " + path + " starts at level " + std::to_string(file.startLevel);
    // Only the inputs go to the autopilot; the tape's seed, settings and hashes are dropped here.
    GAutopilot::SetTape(level, {file.ticks.begin(), file.ticks.end()});
  }
  return "";
}

namespace {

// The session as the game sees it.
class SessionHooks final : public GReplayHooks {
 public:
  bool Playing() const override { return GReplay::Playing(); }
  bool Verifying() const override { return GReplay::Verifying(); }
  bool Finished() const override { return GReplay::Finished(); }
  bool Failed() const override { return GReplay::Failed(); }
  void BeginGame(int startLevel) override { GReplay::BeginGame(startLevel); }
  void TickInput(GFlowKeys& keys) override { GReplay::TickInput(keys); }
  void TickDone() override { GReplay::TickDone(); }
  void EndGame() override { GReplay::EndGame(); }
};

// Lives as long as the program, so the pointer GGame holds to it stays valid.
SessionHooks sessionHooks;

}  // namespace

// Changes options when a replay is given, so callers must read seed, level and headless only
// afterwards. CheckCombination has already refused --record together with --replay.
std::string GReplay::Setup(QexOptions& options) {
  Reset();
  // Set even when nothing is recorded or played; in mode kOff the hooks store and compare nothing.
  GGame::replay = &sessionHooks;
  if (!options.record.empty()) {
    session.mode = Mode::kRecord;
    session.path = options.record;
    session.firstSeeded = options.seeded;
    session.firstSeed = options.seed;
  }
  if (options.replay.empty()) return "";
  const std::string error = Load(options.replay, session.file);
  if (!error.empty()) return "cannot play the replay " + options.replay + ": " + error;
  session.mode = options.verify ? Mode::kVerify : Mode::kPlay;
  session.path = options.replay;
  const std::vector<std::string> known = PartNames();
  for (const std::string& name : session.file.parts) {
    const auto it = std::find(known.begin(), known.end(), name);
    // Position i in the file's list gets the place of that name in this program, or -1, which
    // Compare skips. Parts may therefore stand in another order than when they were recorded.
    session.partIndex.push_back(it == known.end() ? -1 : static_cast<int>(it - known.begin()));
  }
  options.seeded = true;
  options.seed = session.file.seed;
  options.level = session.file.startLevel;
  if (options.verify) options.headless = true;
  return "";
}

bool GReplay::Recording() { return session.mode == Mode::kRecord; }
bool GReplay::Playing() { return session.mode == Mode::kPlay || session.mode == Mode::kVerify; }
bool GReplay::Verifying() { return session.mode == Mode::kVerify; }

void GReplay::BeginGame(int startLevel) {
  session.tick = 0;
  session.failed = false;
  if (Recording()) StartRecordedGame(startLevel);
  if (Playing()) StartPlayedGame();
  // Comes last, because StartRecordedGame may draw the new seed from the generator that this call
  // restarts.
  if (Recording() || Playing()) SeedRnd(session.file.seed);
}

// Recording stores the controls and keys as they are; playing overwrites them. Once the recorded
// ticks are used up, both are left alone.
void GReplay::TickInput(GFlowKeys& keys) {
  GReplayFile& f = session.file;
  if (Recording()) {
    if (f.ticks.size() >= GReplayFile::kMaxTicks) {
      session.tooLong = true;
      return;
    }
    f.ticks.push_back(GReplayTick{GTickControls::Current(), keys});
    ++session.tick;
  } else if (Playing() && session.tick < f.ticks.size()) {
    // Takes the input at the old index and then counts, so tick is 1 while the first tick runs,
    // which is the number Desync reports.
    const GReplayTick& t = f.ticks[session.tick++];
    t.Apply();
    keys = t.keys;
  }
}

void GReplay::TickDone() {
  // The test for 0 is needed: 0 is a multiple of anything, and the index below would wrap around
  // to a huge number.
  if (session.tick == 0 || session.tick % GReplayFile::kCheckEvery != 0) return;
  // The hashes after the first kCheckEvery ticks have index 0, those after twice as many index 1.
  const size_t k = session.tick / GReplayFile::kCheckEvery - 1;
  if (Recording() && !session.tooLong) session.file.checks.push_back(GGameState::Hashes());
  if (Playing() && !session.failed && k < session.file.checks.size())
    Compare(session.file.checks[k]);
}

// True as soon as the last input has been handed out, and at once for a replay without ticks.
bool GReplay::Finished() { return Playing() && session.tick >= session.file.ticks.size(); }
bool GReplay::Failed() { return session.failed; }

void GReplay::EndGame() {
  if (Recording()) WriteRecording();
  // A game that has already failed was reported by Desync and gets no second message.
  if (Playing() && !session.failed) FinishPlayedGame();
}

int GReplay::ExitCode() { return session.exitCode; }

// Also takes the hooks off GGame, so Setup has to hang them there again after calling this.
void GReplay::Reset() {
  session = Session{};
  GGame::replay = nullptr;
}
