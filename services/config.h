// The settings and the high-score table, kept in "config.dat", and the "cheat.dat" switch, both in
// the folder of the player's files (the working folder, or the user's data folder of an
// installed game). Every integer of the file is 32-bit big-endian; names are Latin-1 bytes
// with their length in front.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct GHighScore {
  int score = 0;
  std::string name;
};

class GConfig {
 public:
  static constexpr int kHighScoreCount = 10;
  static constexpr const char* kFileName = "config.dat";
  static constexpr const char* kCheatFileName = "cheat.dat";
  // A longer name in the file means the file is corrupt; reading stops there.
  static constexpr int kMaxNameLength = 256;

  static int highestLevel;
  static GHighScore highScores[kHighScoreCount];
  static int displayDepth;
  static int imageDepth;
  static int musicOn;
  static int difficultyEasy;
  static int cheatOn;
  static int cheatAvailable;
  static int windowed;  // not in config.dat: the command line or settings.ini chooses
  static int readOnly;  // 1: Save writes nothing (a replay is being watched)
  // Why the settings cannot be saved, for the title screen; "" while saving works.
  static std::string saveProblem;

  // The path of one of the player's files: `name` in the folder of the player's files.
  static std::string PathOf(const std::string& name);

  // Restores every setting to its start value (the table to its default names and scores).
  static void Defaults();
  static void DefaultHighScores();
  // Reads config.dat if it exists; a missing, short or corrupt file keeps what it cannot read.
  static void Load();
  // Writes config.dat through a new file renamed over the old one: a failure leaves the old
  // file as it was, is told on stderr and is kept in saveProblem. False on failure.
  static bool Save();
  // Writes one of the player's files (never half-written); a failure is told on stderr and kept
  // in saveProblem. False on failure.
  static bool WritePlayerFile(const std::string& name, const void* data, size_t size);
  // Sets saveProblem when the folder of the player's files cannot take new files.
  static void CheckSaveFolder();
  // After Load: a plain file "cheat.dat" opens every level for this run.
  static void CheckCheatFile();
  static void SetDepth(int depth);

  // The file's bytes from the current settings, and the reverse.
  static std::vector<unsigned char> Serialize();
  static void Parse(const std::vector<unsigned char>& bytes);
};
