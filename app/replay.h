// Replays: the record of one game, enough to play it again exactly and to prove that it still
// plays the same. A replay holds the seed, the start level and the settings that change the
// rules; the controls every logic tick read (after the control method mapped them, so every
// method replays alike) with the developer keys that change the flow; and every 30 ticks a
// checksum of each part of the game's state (game/game_state.h).
//
// --record FILE records every game of the session into FILE (the last one wins); --replay FILE
// plays one back, paced by the timer and drawn; --replay FILE --verify runs the logic only,
// one tick per step, and stops at the first checksum that differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/tick_controls.h"
#include "world/replay_hooks.h"

struct QexOptions;

// What one logic tick read: its controls and the developer keys.
struct GReplayTick : GTickControls {
  GFlowKeys keys;
};

// The file. Little-endian throughout:
//   "QEXREPLY", u32 version, u64 seed, i32 start level, i32 difficulty easy, i32 cheat on,
//   i32 control method, i32 image depth, (from version 2) i32 screen shake, u8 part count, per part
//   u8 length + name, u32 tick count, per tick f32 axis x, f32 axis y, u8 flags (1 fire, 2 jump, 4
//   F1, 8 F5), i16 pointer x, i16 pointer y; u32 check count (tick count / 30), per check one u64
//   per part (after ticks 30, 60, ...); last one u64 per part for the state the game ended in.
struct GReplayFile {
  static constexpr char kMagic[9] = "QEXREPLY";
  static constexpr uint32_t kVersion = 2;
  static constexpr uint32_t kFirstVersion = 1;  // still read: it always shook the screen
  static constexpr int kCheckEvery = 30;
  static constexpr uint32_t kMaxTicks = 30u * 60 * 60 * 10;  // ten hours of play
  static constexpr size_t kMaxNameLength = 32;

  uint64_t seed = 0;
  int startLevel = 1;
  int difficultyEasy = 0, cheatOn = 0, controlMethod = 0, imageDepth = 32, screenShake = 1;
  uint32_t version = kVersion;     // as read; Serialize writes kVersion
  std::vector<std::string> parts;  // the names of the checksummed parts, in file order
  std::vector<GReplayTick> ticks;
  std::vector<std::vector<uint64_t>> checks;  // checks[k]: after tick 30 (k + 1)
  std::vector<uint64_t> final;                // when the game ended

  std::vector<uint8_t> Serialize() const;
  // "" when the bytes are a whole, well-formed replay (then `out` holds it), else the reason.
  static std::string Parse(const std::vector<uint8_t>& bytes, GReplayFile& out);
};

class GReplay {
 public:
  // From the command line, before the program starts: begins recording, or loads the replay
  // and makes the options play its start level with its seed (--verify runs headless); the
  // game's replay hooks are these from then on. Returns "" or why the replay cannot be played.
  static std::string Setup(QexOptions& options);
  // Reads a replay file whole: "" (then `out` holds it) or why it cannot be read.
  static std::string Read(const std::string& path, GReplayFile& out);
  // --tapes DIR: every DIR/levelN.qrp (N = 1 to 13) that exists becomes the autopilot's tape
  // for level N. "" (also for no folder given) or why a tape cannot be used.
  static std::string LoadTapes(const std::string& folder);

  static bool Recording();
  // Playing back or verifying: the controls come from the replay.
  static bool Playing();
  static bool Verifying();

  // The game loop's hooks. BeginGame before the first level starts: seeds the generator and,
  // when playing, takes the replay's settings (never saved to the settings file).
  static void BeginGame(int startLevel);
  // After the controls of a tick were read: recording keeps them and `keys`; playing puts the
  // recorded controls into GInput and the recorded keys into `keys`.
  static void TickInput(GFlowKeys& keys);
  // After the tick's update: the checksums every 30 ticks, kept or compared.
  static void TickDone();
  // Playing: the last recorded tick has been played.
  static bool Finished();
  // Playing: a checksum differed.
  static bool Failed();
  // When the game is over, before its level is freed: recording writes the file; verifying
  // compares the final state and reports.
  static void EndGame();
  // Non-zero after a desync or a replay that could not be written.
  static int ExitCode();
  // Back to no replay at all, the game played live (tests).
  static void Reset();
};
