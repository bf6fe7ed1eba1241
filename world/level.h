// The level: its state (number, type, size, tick clock, placement offset) and the level files
// that create a level's objects.
//
// A level file is a flat list of 40-byte records, ten little-endian 32-bit integers each: a
// command number and the nine arguments A1..A9. Records run in file order. The text form
// ("_text/levelN.txt", one command a line) compiles to the record form; when it is present on
// disk at load time it is compiled over "data/levels/levelN.dat" first, so an edited text file
// takes effect the next time the level starts.
//
// Most commands create objects of other families. Each such family installs its handler for its
// commands with SetHandler when it starts (its Init); a command whose family has no handler
// creates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/level_tables.h"

namespace plat {
class Stream;
}

class GLevel {
 public:
  // The running level: Init replaces it whole before the level file runs.
  struct State {
    int levelNumber = 0;
    int levelType = kLevelMenu;  // 0 menu, 1 shooter, 2 lander, 3 walker
    float levelWidth = 640;
    float levelHeight = 480;
    int levelTick = 0;  // logic ticks since the level started
    int offsetX = 0;    // placement offset added to the positions of later records
    int offsetY = 0;
  };
  static State state;

  // Resets the level state, loads the level's file and, for a level above 0, starts its music
  // track "level" + number.
  static void Init(int number);
  // The objects the commands created belong to their own families, which free them.
  static void Free();
  static void Tick();
  // Compiles a present text form, then runs every record of the level's record file.
  static void Load();
  // Runs every record of a record stream in order; a record cut short by the end of the stream
  // is completed with zero bytes and still runs.
  static void RunRecords(plat::Stream& stream);

  // Compiles a text level file into a record file, written whole or not at all. Unknown
  // command, level type or layer prefix keywords are fatal reports. Returns
  // kConvertOk, kConvertNoSource (the text file cannot be read) or kConvertNoTarget (the record
  // file cannot be written).
  enum { kConvertOk = 0, kConvertNoSource = 1, kConvertNoTarget = 2 };
  static int ConvertText(const std::string& textPath, const std::string& recordPath);
  // The records of a level text, ten integers a line, the same way ConvertText compiles it.
  static std::vector<int32_t> CompileText(const std::string& text);

  // The keyword's number in the level type table / the command table as decimal text; a
  // keyword that is not in the table is a fatal report.
  static std::string TypeNumber(const std::string& keyword);
  static std::string CommandNumber(const std::string& keyword);
  // The value of one text field: blanks, an optional sign, then "$" hex digits, "%" binary
  // digits or decimal digits, up to the first character that does not fit ("12x" is 12, no
  // digits is 0). Values wrap to 32 bits.
  static int32_t FieldValue(const std::string& field);

  // Runs one command with its nine arguments A1..A9; returns 0 when the command number is not
  // in the command table (the record is ignored), else 1.
  static int Execute(int command, const std::array<int, 9>& args);

  // The command-line level compiler: compiles src into out. Returns 0 on success; 1 with a
  // message on stderr when src cannot be read or out cannot be written. Bad keywords end the
  // program through the fatal report.
  static int CompileFile(const std::string& src, const std::string& out);

  // Installs a family's handler for a command (nullptr removes it); out-of-range numbers are
  // ignored.
  static void SetHandler(int command, GLevelHandler handler);
  static GLevelHandler Handler(int command);

  // The level's own part of a command, as listed in the command table.
  static void OwnLevel(const GLevelCall& call);
  static void OwnOffset(const GLevelCall& call);
  static void OwnPlayer(const GLevelCall& call);

  // Level files bound what they create: true while a family holding `count` of `what` has room
  // for one more of at most `limit`. Past it the record is left out, which is told on stderr
  // once per family and level.
  static bool RoomFor(size_t count, size_t limit, const char* what);

  static std::string TextPath(int number);    // "_text/levelN.txt"
  static std::string RecordPath(int number);  // "data/levels/levelN.dat"
};
