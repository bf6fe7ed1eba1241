// The high-score table over the menu background. After a game it is called with the final
// score: a score that beats an entry goes into the table and the player types a name; any
// other score is shown below the table. Called with -1 it only shows the table. The table
// itself lives in GConfig and is saved with the settings.
#pragma once

#include <string>

class GHighScores {
 public:
  static constexpr int kNameLength = 14;
  static constexpr int kIdleLimit = 600;  // ticks: 20 seconds
  static constexpr const char* kUnknownName = "UNKNOWN";

  // 0, or -1 when the window was closed.
  static int Run(int score);

  // The parts of Run.
  static void Setup(int score);
  static void Update();
  static void Draw();

  // Puts the score into the table below every entry it does not beat (entry 10 drops out)
  // with an empty name. Returns its place 0-9, or -1 when it beats no entry.
  static int InsertScore(int score);
  // The typed name as the table keeps it: only drawable characters and spaces, its first 14
  // characters, no spaces at either end.
  static std::string TidyName(const std::string& typed);
  // One tick of typing: at most one typed character, then the erase keys.
  static void TypeName();
  // Ends the name entry: an empty name becomes "UNKNOWN".
  static void CommitName();
  // The pad's letter picker, one tick: the stick up or down changes the letter at the end of
  // the name, right adds it, left (or B) removes the last letter. True when A or Start ended
  // the entry (the letter being picked, if it was changed, is kept).
  static bool PickLetter();
  // The letter the picker shows now.
  static char PickedLetter();

  static int entryIndex;   // the row being named, -1 when none
  static int playerScore;  // -1 when there is none to show below the table
  static std::string name;
  static int idleTicks;
  static int pickIndex;  // into the picker's letters
  static int picking;    // the player moved the picker since its last letter was added
  static int padEnded;   // A or Start ended the entry in the last tick
  static int latchX, latchY;

 private:
  static int LeaveRequested();
};
