// The level dump: a level loaded as the game loads it, written as one JSON object for the
// developer tools that plan a flight or a walk (scripts/lander-pilot, scripts/route-report), so
// they ask the game where things are instead of reading level files and pictures themselves.
//
//   {"level":5,"levelType":2,"width":640,"height":4600,"start":{"x":320,"y":111},
//    "objects":[{"command":"ground","kind":"rock","x":96,"y":300,"args":[7,96,300,12,40,...]},..],
//    "solids":[{"family":"scenery","x":96,"y":300,"runs":[y,x0,x1,...]},
//              {"family":"pad","kind":"refuel","x":140,"y":1780,"runs":[...]},
//              {"family":"enemy","kind":"gunpod","x":52,"y":900,"runs":[...]}]}
//
// "objects" are the level's records in file order: the command, the keyword of its first
// argument where it has one, its position with the placement offset added, and all nine
// arguments as the family receives them. "solids" are the pixels the game's collision tests
// find solid as the level starts: every solid scenery object, every pad's deck and base, and
// every enemy's pictures in all their frames; "runs" are the world pixels [x0, x1) of row y,
// three numbers a run, row by row from the top.
#pragma once

#include <string>

// Loads the level (the platform started headless) and writes its dump to `path`, whole or not
// at all. 0 on success, 1 with a message on stderr.
int DumpLevel(int number, const std::string& path);

// The dump of the level loaded now.
std::string LevelDumpJson(int number);
