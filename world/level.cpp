/*
 * Loads a level by running its records as commands. Init resets the state and calls Load, which
 * first recompiles the level's text if there is one and then opens the record file. RunRecords
 * cuts that into fixed-size records, and Execute looks each up in the command table, shifts its
 * position and calls the installed handler and the level's own function. Families must call
 * SetHandler before Init, because the records run inside it.
 */
#include "world/level.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/error.h"
#include "engine/path.h"
#include "engine/platform/store.h"
#include "services/gmusic.h"
#include "world/camera.h"

GLevel::State GLevel::state;

namespace {

// Ten 32-bit integers: the command number, then its nine arguments.
constexpr size_t kRecordBytes = 40;

// The families already told to be full in this level.
std::set<std::string>& ToldFull() {
  // Init empties this set, so a full family is reported once per level, not once per run.
  static std::set<std::string> told;
  return told;
}

// Record values are whatever the file holds; positions plus offsets wrap instead of overflowing.
int WrapAdd(int a, int b) {
  // Unsigned addition wraps by definition, where signed overflow would be undefined.
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t ReadLE32(const uint8_t* p) {
  // Each byte is widened to unsigned before its shift, so a high top byte never overflows an int;
  // four bytes of 255 give -1.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

// Reads up to `bytes`, fewer only at the end of the stream.
size_t ReadUpTo(plat::Stream& stream, uint8_t* buffer, size_t bytes) {
  size_t got = 0;
  // A short read does not end the loop, only a read of 0 does.
  while (got < bytes) {
    const size_t n = stream.Read(buffer + got, bytes - got);
    if (n == 0) break;
    got += n;
  }
  return got;
}

}  // namespace

void GLevel::Init(int number) {
  // The command table lies outside the state, so handlers installed earlier survive this reset.
  // The number must be set before Load, which builds its paths from it.
  state = {};
  state.levelNumber = number;
  ToldFull().clear();
  Load();
  if (number > 0) GMusic::Play("level" + std::to_string(number));
}

void GLevel::Free() {}

bool GLevel::RoomFor(size_t count, size_t limit, const char* what) {
  if (count < limit) return true;
  // The insert succeeds only for the first refusal under this name, which keeps the message from
  // repeating.
  if (ToldFull().insert(what).second)
    std::fprintf(stderr, "qex: level %d has more than %zu %s; the rest are left out\n",
                 state.levelNumber, limit, what);
  return false;
}

void GLevel::Tick() { ++state.levelTick; }

std::string GLevel::TextPath(int number) { return "_text/level" + std::to_string(number) + ".txt"; }

std::string GLevel::RecordPath(int number) {
  return "data/levels/level" + std::to_string(number) + ".dat";
}

void GLevel::Load() {
  const std::string textPath = TextPath(state.levelNumber);
  const std::string recordPath = RecordPath(state.levelNumber);
  // A text that cannot be read, or whose records cannot be written, is skipped: the level
  // plays its compiled records, and the player is told why the edit did not take effect.
  if (plat::FileType(textPath) == plat::FileKind::File) {
    // Done before the record file is opened, so an edited text takes effect in this same load.
    const int result = ConvertText(textPath, recordPath);
    if (result == kConvertNoSource)
      std::fprintf(stderr, "qex: %s cannot be read; level %d plays its compiled records\n",
                   textPath.c_str(), state.levelNumber);
    if (result == kConvertNoTarget)
      std::fprintf(stderr, "qex: %s cannot be written; level %d plays its compiled records\n",
                   recordPath.c_str(), state.levelNumber);
  }

  const std::unique_ptr<plat::Stream> stream = plat::OpenStream(LIBPath::Resolve(recordPath));
  // Without a record file no command runs and the level keeps the state Init gave it.
  if (!stream) return;
  const std::string tooLarge = plat::CheckSize(*stream, recordPath, plat::readlimit::kLevelRecords);
  if (!tooLarge.empty())
    LIBError::Report("Failed to load file:\n" + recordPath + "\n" + tooLarge, "GLevel.Load()");
  RunRecords(*stream);
}

void GLevel::RunRecords(plat::Stream& stream) {
  uint8_t record[kRecordBytes];
  for (;;) {
    const size_t got = ReadUpTo(stream, record, kRecordBytes);
    if (got == 0) break;
    // A cut-off last record still runs with its missing bytes as zero: 10 bytes supply the
    // command, the first argument and the low half of the second.
    std::fill(record + got, record + kRecordBytes, 0);
    std::array<int, 9> args;
    for (size_t i = 0; i < args.size(); ++i) args[i] = ReadLE32(record + 4 * (i + 1));
    Execute(ReadLE32(record), args);
    if (got < kRecordBytes) break;
  }
}

int GLevel::Execute(int command, const std::array<int, 9>& args) {
  // RunRecords ignores this result, so an unknown command is skipped and the records after it
  // still run.
  if (command < 0 || command >= kLevelCommandCount) return 0;
  const GLevelCommand& entry = gLevelCommandTable[command];
  GLevelCall call;
  call.command = command;
  call.args = args;
  call.fixed = entry.fixed;
  // A negative column means the command has no such coordinate. With offsetX at 100, an x of 20
  // reaches the handler as 120.
  if (entry.xArg >= 0) call.args[entry.xArg] = WrapAdd(call.args[entry.xArg], state.offsetX);
  if (entry.yArg >= 0) call.args[entry.yArg] = WrapAdd(call.args[entry.yArg], state.offsetY);
  // The handler runs first and sees the level state as it was before this record's own function
  // changes it.
  if (entry.handler != nullptr) entry.handler(call);
  if (entry.own != nullptr) entry.own(call);
  return 1;
}

void GLevel::SetHandler(int command, GLevelHandler handler) {
  if (command >= 0 && command < kLevelCommandCount) gLevelCommandTable[command].handler = handler;
}

GLevelHandler GLevel::Handler(int command) {
  if (command < 0 || command >= kLevelCommandCount) return nullptr;
  return gLevelCommandTable[command].handler;
}

void GLevel::OwnLevel(const GLevelCall& call) {
  state.levelType = call.args[0];
  state.levelWidth = static_cast<float>(call.args[1]);
  state.levelHeight = static_cast<float>(call.args[2]);
}

void GLevel::OwnOffset(const GLevelCall& call) {
  // Offsets add up instead of replacing each other: 100 followed by 50 leaves 150 for the records
  // after them.
  state.offsetX = WrapAdd(state.offsetX, call.args[0]);
  state.offsetY = WrapAdd(state.offsetY, call.args[1]);
}

// The player's start: the camera starts centred on it and follows from there.
void GLevel::OwnPlayer(const GLevelCall& call) {
  const float x = static_cast<float>(call.args[0]);
  const float y = static_cast<float>(call.args[1]);
  GCamera::targetX = x;
  GCamera::targetY = y;
  // CentreOn clamps to the level's size, so the record that sets the size has to come before this
  // one.
  GCamera::CentreOn(x, y);
}
