/*
 * Turns the keywords of a level text into the numbers that level records store, and holds the row
 * of facts for each command. A keyword list is a plain array wrapped in a GKeywordTable, whose
 * Number gives a word's position as decimal text. The text compiler looks up the command word in
 * kLevelCommandTable, then indexes gLevelCommandTable with the result to find the keyword list, if
 * there is one, for the next field. Since the numbers are positions, the order of these arrays is
 * part of the record format.
 */
#include "world/level_tables.h"

#include <iterator>

#include "engine/error.h"
#include "world/enemy_kind_names.h"
#include "world/level.h"
#include "world/scenery_kind_names.h"

namespace {

// The order must match GLevelType: "lander" at index 2 is kLevelLander.
const char* const kLevelTypes[] = {"menu", "shooter", "lander", "walker"};

// New prefixes belong at the end. One put in the middle would shift the numbers after it, and
// records compiled earlier would then name other layers; "enemy6" therefore stands at 41, not
// beside "enemy5" at 4.
const char* const kLayerPrefixes[] = {
    "enemy1",       "enemy2",       "enemy3",       "enemy4",       "enemy5",    "beam1",
    "launch1",      "launch2",      "meteor1",      "meteor2",      "meteor3",   "meteor4",
    "island1",      "island2",      "island3",      "cloud1",       "cloud2",    "cloud3",
    "cloud4",       "cloudred1",    "cloudred2",    "cloudred3",    "cloudred4", "mars1",
    "mars2",        "mars3",        "mars4",        "jungle1",      "jungle2",   "jungle3",
    "jungle4",      "spaceman1",    "ufo1",         "trees1",       "mine1",     "mine2",
    "snow1",        "snow2",        "snow3",        "snow4",        "trees2",    "enemy6",
    "cloudyellow1", "cloudyellow2", "cloudyellow3", "cloudyellow4", "odd1",      "odd2",
    "odd3",         "odd4",         "trees3"};

// Taking the array by reference lets N be deduced; a plain pointer would not compile here, so a
// wrong length cannot slip through.
template <size_t N>
constexpr int Count(const char* const (&)[N]) {
  return static_cast<int>(N);
}

static_assert(Count(kLevelTypes) == 4, "four level types");
// Catches a dropped or doubled word when the list is edited, but not two words that changed
// places.
static_assert(Count(kLayerPrefixes) == 51, "51 layer prefixes");

}  // namespace

// Runs parallel to kLayerPrefixes, so one prefix number indexes both: 12 is "island1" and
// kLayerIsland1.
const Pic kLayerPictures[] = {
    Pic::kLayerEnemy1,       Pic::kLayerEnemy2,       Pic::kLayerEnemy3,
    Pic::kLayerEnemy4,       Pic::kLayerEnemy5,       Pic::kLayerBeam1,
    Pic::kLayerLaunch1,      Pic::kLayerLaunch2,      Pic::kLayerMeteor1,
    Pic::kLayerMeteor2,      Pic::kLayerMeteor3,      Pic::kLayerMeteor4,
    Pic::kLayerIsland1,      Pic::kLayerIsland2,      Pic::kLayerIsland3,
    Pic::kLayerCloud1,       Pic::kLayerCloud2,       Pic::kLayerCloud3,
    Pic::kLayerCloud4,       Pic::kLayerCloudRed1,    Pic::kLayerCloudRed2,
    Pic::kLayerCloudRed3,    Pic::kLayerCloudRed4,    Pic::kLayerMars1,
    Pic::kLayerMars2,        Pic::kLayerMars3,        Pic::kLayerMars4,
    Pic::kLayerJungle1,      Pic::kLayerJungle2,      Pic::kLayerJungle3,
    Pic::kLayerJungle4,      Pic::kLayerSpaceman1,    Pic::kLayerUfo1,
    Pic::kLayerTrees1,       Pic::kLayerMine1,        Pic::kLayerMine2,
    Pic::kLayerSnow1,        Pic::kLayerSnow2,        Pic::kLayerSnow3,
    Pic::kLayerSnow4,        Pic::kLayerTrees2,       Pic::kLayerEnemy6,
    Pic::kLayerCloudYellow1, Pic::kLayerCloudYellow2, Pic::kLayerCloudYellow3,
    Pic::kLayerCloudYellow4, Pic::kLayerOdd1,         Pic::kLayerOdd2,
    Pic::kLayerOdd3,         Pic::kLayerOdd4,         Pic::kLayerTrees3};
// Compares lengths only; the matching order has to be kept by hand.
static_assert(std::size(kLayerPictures) == std::size(kLayerPrefixes), "pictures for every prefix");

// Changes only the bytes A to Z, whatever the locale; other bytes pass through as they are.
std::string LowerKeyword(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Matches whole words without trimming, so the caller strips blanks first. With a duplicate entry
// the lower index wins.
int GKeywordTable::Find(const std::string& word) const {
  const std::string key = LowerKeyword(word);
  for (int i = 0; i < count; ++i) {
    if (LowerKeyword(words[i]) == key) return i;
  }
  return -1;
}

// The result is text because the compiler puts it in place of the field and reads it back with
// FieldValue: "Lander" becomes "2". Digits are looked up as a word too, so a level type written as
// "2" counts as missing.
std::string GKeywordTable::Number(const std::string& word) const {
  const int index = Find(word);
  if (index >= 0) return std::to_string(index);
  if (missingMessage != nullptr) LIBError::Report(missingMessage + LowerKeyword(word), "");
  return "0";
}

const GKeywordTable kLevelTypeTable = {kLevelTypes, Count(kLevelTypes),
                                       "Level type doesn't exist:\n"};
const GKeywordTable kLayerPrefixTable = {kLayerPrefixes, Count(kLayerPrefixes),
                                         "Layer prefix doesn't exist:\n"};
// With no message, an unknown kind compiles to 0, the same number as the first name in the list.
const GKeywordTable kSceneryKindTable = {kSceneryKindNames, Count(kSceneryKindNames), nullptr};
const GKeywordTable kEnemyKindTable = {kEnemyKindNames, Count(kEnemyKindNames), nullptr};

// keyword, field 1, x argument, y argument, fixed values, own part, family handler.
std::array<GLevelCommand, kLevelCommandCount> gLevelCommandTable = {{
    {"none", nullptr, -1, -1, {0, 0}, nullptr, nullptr},
    {"level", &kLevelTypeTable, -1, -1, {0, 0}, &GLevel::OwnLevel, nullptr},
    {"offset", nullptr, -1, -1, {0, 0}, &GLevel::OwnOffset, nullptr},
    {"message", nullptr, 0, 1, {0, 0}, nullptr, nullptr},
    {"player", nullptr, 0, 1, {0, 0}, &GLevel::OwnPlayer, nullptr},
    {"crystal", nullptr, 1, 2, {0, 0}, nullptr, nullptr},
    {"refuel", nullptr, 0, 1, {1, 0}, nullptr, nullptr},
    {"pad", nullptr, 0, 1, {2, 0}, nullptr, nullptr},
    {"sky", nullptr, -1, -1, {0, 0}, nullptr, nullptr},
    {"stars", nullptr, -1, -1, {0, 0}, nullptr, nullptr},
    {"planet", nullptr, -1, -1, {0, 0}, nullptr, nullptr},
    {"layer", &kLayerPrefixTable, -1, 1, {0, 0}, nullptr, nullptr},
    {"frontlayer", &kLayerPrefixTable, -1, 1, {1, 0}, nullptr, nullptr},
    {"far", &kSceneryKindTable, 1, 2, {0, 0}, nullptr, nullptr},
    {"back", &kSceneryKindTable, 1, 2, {1, 0}, nullptr, nullptr},
    {"ground", &kSceneryKindTable, 1, 2, {1, 1}, nullptr, nullptr},
    {"front", &kSceneryKindTable, 1, 2, {2, 0}, nullptr, nullptr},
    {"wave", &kEnemyKindTable, 1, 2, {0, 0}, nullptr, nullptr},
    {"enemy", &kEnemyKindTable, 1, 2, {0, 0}, nullptr, nullptr},
    {"weapon", nullptr, 1, 2, {0, 0}, nullptr, nullptr},
    {"bonus", nullptr, 0, 1, {20, 0}, nullptr, nullptr},
    {"snow", nullptr, -1, -1, {0, 0}, nullptr, nullptr},
}};

namespace {

// Every command number needs its row in the table: a row left out would leave a null keyword,
// which Find cannot turn into a string.
std::array<const char*, kLevelCommandCount> CommandWords() {
  std::array<const char*, kLevelCommandCount> words{};
  for (int i = 0; i < kLevelCommandCount; ++i) words[i] = gLevelCommandTable[i].keyword;
  return words;
}

// Filled during static initialisation, which runs from top to bottom within a source file, so this
// has to stay below gLevelCommandTable.
const std::array<const char*, kLevelCommandCount> kCommandWords = CommandWords();

}  // namespace

const GKeywordTable kLevelCommandTable = {kCommandWords.data(), kLevelCommandCount,
                                          "Level command doesn't exist:\n"};
