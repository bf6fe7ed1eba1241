// How many levels the game has: four worlds of three, then the final battle. The game, the
// level select, the options, the replay tapes and the cheat file all count to this one.
#pragma once

constexpr int kLastLevel = 13;
// The highest level reached, as saved, never goes above the first level of the last world.
constexpr int kHighestOpenLevel = kLastLevel - 1;
