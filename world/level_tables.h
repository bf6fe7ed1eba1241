// The tables behind the level files: the keyword lists that the text form of a level compiles
// to numbers (level types, parallax layer prefixes, scenery kinds, enemy kinds) and the command
// table that says, per command number, its keyword, which arguments take the placement offset,
// and which family runs it.
//
// The kind and prefix lists live here in full so that level records always compile to the
// numbers the game stores, whether or not the family behind a keyword is built yet.
#pragma once

#include <array>
#include <string>

#include "manifest/pictures.h"

// ASCII lower case, as every keyword comparison of the level files uses it.
std::string LowerKeyword(const std::string& s);

// A fixed list of lower-case keywords; a keyword's number is its index.
struct GKeywordTable {
  const char* const* words;
  int count;
  // The fatal message (followed by the keyword) for a keyword that is not in the list, or
  // nullptr when such a keyword simply compiles to 0.
  const char* missingMessage;

  // Index of the first entry equal to the lower-cased word, or -1.
  int Find(const std::string& word) const;
  // The number as decimal text for the text form: a missing keyword is "0" or a fatal report.
  std::string Number(const std::string& word) const;
};

extern const GKeywordTable kLevelTypeTable;    // 4 entries: "menu", "shooter", ...
extern const GKeywordTable kLayerPrefixTable;  // 51 entries: "enemy1" ... "trees3"
extern const Pic kLayerPictures[];             // the pictures of each layer prefix, in its order
extern const GKeywordTable kSceneryKindTable;  // kSceneryKindNames
extern const GKeywordTable kEnemyKindTable;    // kEnemyKindNames

// Level type numbers.
enum GLevelType { kLevelMenu = 0, kLevelShooter = 1, kLevelLander = 2, kLevelWalker = 3 };

// Command numbers (the index in the command table).
enum GLevelCommandNumber {
  kCmdNone,
  kCmdLevel,
  kCmdOffset,
  kCmdMessage,
  kCmdPlayer,
  kCmdCrystal,
  kCmdRefuel,
  kCmdPad,
  kCmdSky,
  kCmdStars,
  kCmdPlanet,
  kCmdLayer,
  kCmdFrontlayer,
  kCmdFar,
  kCmdBack,
  kCmdGround,
  kCmdFront,
  kCmdWave,
  kCmdEnemy,
  kCmdWeapon,
  kCmdBonus,
  kCmdSnow,
  kLevelCommandCount
};

// One command as it runs: the nine arguments A1..A9 of its record with the placement offset
// already added where the command takes it, and the command's two fixed values from the table
// (depth and solid flag of the scenery commands, the front flag of the layer commands, the pad
// type of "refuel" and "pad", the pickup kind of "bonus"; 0 elsewhere).
struct GLevelCall {
  int command = 0;
  std::array<int, 9> args{};
  std::array<int, 2> fixed{};
};
using GLevelHandler = void (*)(const GLevelCall& call);

struct GLevelCommand {
  const char* keyword;
  const GKeywordTable* field1;  // keyword list of A1 in the text form, or nullptr
  int xArg, yArg;               // 0-based argument that gets offsetX / offsetY, or -1
  std::array<int, 2> fixed;     // handed to the handler in GLevelCall::fixed
  // What the level itself does for the command ("level", "offset", the camera part of
  // "player"); runs after the family's handler.
  GLevelHandler own;
  // The owning family's handler, installed by that family (GLevel::SetHandler) when it starts;
  // null while the family does not exist, and the record then creates nothing.
  GLevelHandler handler;
};

// The command table, indexed by command number.
extern std::array<GLevelCommand, kLevelCommandCount> gLevelCommandTable;
extern const GKeywordTable kLevelCommandTable;  // the command keywords, in table order
