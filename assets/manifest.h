// The picture manifest: every picture of the enemy and scenery families, stated once with its
// path, cell size and frame count. The asset generator draws exactly these, the game's loaders
// take the cell geometry from here, and the asset tests check the files against it.
//
// A pattern may hold "{n}" (numbered 1..count1), "{m}" (1..count2) and "{D}" (the 16- and
// 32-bit variants of a picture). A cell width of 0 means a single picture of any size; else the
// file is one row of `frames` cells of cellW x cellH.
#pragma once

#include <string>
#include <vector>

struct GPicture {
  const char* pattern;
  int count1, count2;
  int cellW, cellH, frames;
};

// clang-format off
inline const GPicture kPictureManifest[] = {
    // enemy projectiles
    {"data/enemies/bullet.png", 0, 0, 0, 0, 1},
    {"data/enemies/beam.png", 0, 0, 0, 0, 1},
    {"data/enemies/rocket.png", 0, 0, 0, 0, 1},
    {"data/enemies/twirl.png", 0, 0, 0, 0, 1},
    {"data/enemies/seed.png", 0, 0, 0, 0, 1},
    // ships and rocks of the first worlds
    {"data/enemies/weaponpod.png", 0, 0, 48, 47, 2},
    {"data/enemies/meteor{n}.png", 4, 0, 0, 0, 1},
    {"data/enemies/island{n}.png", 5, 0, 0, 0, 1},
    {"data/enemies/meteorgunrock.png", 0, 0, 0, 0, 1},
    {"data/enemies/meteorgun.png", 0, 0, 0, 0, 1},
    {"data/enemies/rollship.png", 0, 0, 51, 48, 15},
    {"data/enemies/fighter.png", 0, 0, 64, 55, 5},
    {"data/enemies/ringship.png", 0, 0, 64, 64, 5},
    {"data/enemies/rockmonster.png", 0, 0, 192, 72, 3},
    {"data/enemies/tentacleship.png", 0, 0, 67, 74, 3},
    {"data/enemies/tentacleshipdomes.png", 0, 0, 0, 0, 1},
    {"data/enemies/tentacleshiparms{n}.png", 7, 0, 0, 0, 1},
    {"data/enemies/vineship.png", 0, 0, 84, 128, 6},
    // bosses of the first worlds
    {"data/enemies/rockboss{n}.png", 3, 0, 0, 0, 1},
    {"data/enemies/rockbosshangar{n}.png", 3, 0, 0, 0, 1},
    {"data/enemies/rockbosshangarroof{n}.png", 3, 0, 0, 0, 1},
    {"data/enemies/rockbossship.png", 0, 0, 0, 0, 1},
    {"data/enemies/vinestalk.png", 0, 0, 19, 70, 3},
    {"data/enemies/vinehand.png", 0, 0, 100, 120, 4},
    {"data/enemies/leafboss{n}.png", 4, 0, 0, 0, 1},
    {"data/enemies/leafbosslauncher.png", 0, 0, 60, 151, 4},
    {"data/enemies/leaf{n}.png", 4, 0, 0, 0, 1},
    // walker and jungle creatures
    {"data/enemies/steam_mask.png", 0, 0, 0, 0, 1},
    {"data/enemies/boulder{n}.png", 4, 0, 0, 0, 1},
    {"data/enemies/spear{n}.png", 4, 0, 0, 0, 1},
    {"data/enemies/monkey.png", 0, 0, 48, 56, 3},
    {"data/enemies/coconut.png", 0, 0, 0, 0, 1},
    {"data/enemies/bug.png", 0, 0, 69, 21, 2},
    {"data/enemies/bugwings.png", 0, 0, 32, 67, 6},
    {"data/enemies/parrot.png", 0, 0, 78, 46, 12},
    {"data/enemies/bigparrot{n}.png", 3, 0, 0, 0, 1},
    {"data/enemies/egg.png", 0, 0, 0, 0, 1},
    {"data/enemies/worm.png", 0, 0, 85, 74, 9},
    {"data/enemies/troop1.png", 0, 0, 48, 68, 6},
    {"data/enemies/troop2.png", 0, 0, 48, 68, 6},
    {"data/enemies/troop3.png", 0, 0, 64, 68, 4},
    {"data/enemies/tentacle1.png", 0, 0, 85, 114, 6},
    {"data/enemies/tentacle2.png", 0, 0, 85, 114, 6},
    // guns and wall creatures of the first worlds (the green heads are drawn with the final
    // battle's head; their fourth picture is its roar)
    {"data/enemies/junglegun.png", 0, 0, 0, 0, 1},
    {"data/enemies/treelauncher{n}.png", 2, 0, 0, 0, 1},
    {"data/enemies/sidetentacle.png", 0, 0, 248, 64, 4},
    {"data/enemies/greenhead{n}.png", 4, 0, 0, 0, 1},
    // lander guards and shooter hazards
    {"data/enemies/copter.png", 0, 0, 60, 50, 5},
    {"data/enemies/copterblade.png", 0, 0, 96, 24, 4},
    {"data/enemies/gunpod{n}.png", 2, 0, 83, 85, 5},
    {"data/enemies/gunpodbullet.png", 0, 0, 38, 30, 2},
    {"data/enemies/ice{n}.png", 7, 0, 0, 0, 1},
    {"data/enemies/railgun.png", 0, 0, 0, 0, 1},
    {"data/enemies/mine.png", 0, 0, 0, 0, 1},
    {"data/enemies/minefrag.png", 0, 0, 0, 0, 1},
    // terrain and static scenery
    {"data/scenery/side{n}.png", 6, 0, 0, 0, 1},
    {"data/scenery/meteororbit{n}.png", 3, 0, 0, 0, 1},
    {"data/scenery/spacestation{n}.png", 2, 0, 0, 0, 1},
    {"data/scenery/floor{n}-{D}.png", 8, 0, 0, 0, 1},
    {"data/scenery/rock{n}-{D}.png", 58, 0, 0, 0, 1},
    {"data/scenery/bridge{n}-{m}.png", 6, 3, 0, 0, 1},
    {"data/scenery/vine{n}.png", 12, 0, 0, 0, 1},
    {"data/scenery/cactus1.png", 0, 0, 32, 32, 4},
    {"data/scenery/cactus2.png", 0, 0, 102, 102, 4},
    {"data/scenery/cactus3-{n}.png", 4, 0, 0, 0, 1},
    {"data/scenery/mushroom{n}-{m}.png", 5, 3, 0, 0, 1},
    {"data/scenery/grass{n}.png", 2, 0, 0, 0, 1},
    {"data/scenery/tree{n}-{m}.png", 25, 2, 0, 0, 1},
    {"data/scenery/bigbridge{n}.png", 5, 0, 0, 0, 1},
    {"data/scenery/ruin{n}.png", 15, 0, 0, 0, 1},
    {"data/scenery/igloo{n}.png", 2, 0, 0, 0, 1},
    {"data/scenery/girder{n}.png", 1, 0, 0, 0, 1},
    {"data/scenery/crate{n}-{m}.png", 4, 2, 0, 0, 1},
    {"data/scenery/fruit{n}.png", 5, 0, 0, 0, 1},
    {"data/scenery/tower.png", 0, 0, 0, 0, 1},
    // interactive scenery
    {"data/scenery/lift{n}.png", 4, 0, 0, 0, 1},
    {"data/scenery/stickwheel{n}.png", 4, 0, 0, 0, 1},
    {"data/scenery/geyser.png", 0, 0, 0, 0, 1},
    {"data/scenery/hut.png", 0, 0, 0, 0, 1},
    {"data/scenery/hutdoor.png", 0, 0, 58, 77, 3},
    {"data/scenery/vinegate.png", 0, 0, 0, 0, 1},
    {"data/scenery/rail.png", 0, 0, 0, 0, 1},
    {"data/enemies/railguntop.png", 0, 0, 0, 0, 1},
    {"data/scenery/pipe.png", 0, 0, 83, 102, 2},
    {"data/scenery/barracks.png", 0, 0, 0, 0, 1},
    {"data/scenery/face.png", 0, 0, 0, 0, 1},
    {"data/scenery/chickenbox.png", 0, 0, 64, 43, 2},
    {"data/scenery/chickenboxlid.png", 0, 0, 16, 44, 2},
    {"data/scenery/volcano.png", 0, 0, 0, 0, 1},
    {"data/scenery/volcanolava{n}.png", 4, 0, 0, 0, 1},
    // snow world enemies
    {"data/enemies/bship{n}.png", 4, 0, 0, 0, 1},
    {"data/enemies/snowboss{n}.png", 4, 0, 0, 0, 1},
    {"data/enemies/domeship.png", 0, 0, 85, 71, 5},
    {"data/enemies/cannon.png", 0, 0, 151, 79, 2},
    {"data/enemies/cannonball.png", 0, 0, 0, 0, 1},
    {"data/enemies/snowgun.png", 0, 0, 0, 0, 1},
    {"data/scenery/plunger{n}.png", 2, 0, 0, 0, 1},
    {"data/enemies/hsteam_mask.png", 0, 0, 0, 0, 1},
    {"data/enemies/eskimo.png", 0, 0, 66, 114, 4},
    {"data/enemies/hook.png", 0, 0, 0, 0, 1},
    {"data/enemies/penguin1.png", 0, 0, 64, 128, 7},
    {"data/enemies/penguin2.png", 0, 0, 64, 128, 7},
    {"data/enemies/campfire.png", 0, 0, 128, 128, 4},
    {"data/enemies/landmine.png", 0, 0, 32, 17, 2},
    {"data/enemies/landmine_mask.png", 0, 0, 0, 0, 1},
    // odd world shooter enemies
    {"data/enemies/weirdboss{n}.png", 4, 0, 0, 0, 1},
    {"data/enemies/weirdbossarm1.png", 0, 0, 85, 210, 3},
    {"data/enemies/weirdbossarm2.png", 0, 0, 85, 210, 3},
    {"data/enemies/blob.png", 0, 0, 128, 60, 4},
    {"data/enemies/fship1.png", 0, 0, 85, 70, 5},
    {"data/enemies/fship2.png", 0, 0, 85, 70, 5},
    {"data/enemies/eyeball.png", 0, 0, 96, 82, 3},
    {"data/enemies/sidehand.png", 0, 0, 237, 87, 2},
    {"data/enemies/sidespike.png", 0, 0, 0, 0, 1},
    {"data/enemies/sidespikebase.png", 0, 0, 0, 0, 1},
    // the final battle
    {"data/enemies/greenarm{n}.png", 4, 0, 0, 0, 1},
    // odd world lander and walker enemies
    {"data/enemies/pogo.png", 0, 0, 128, 85, 5},
    {"data/enemies/angel.png", 0, 0, 72, 96, 4},
    {"data/enemies/spider.png", 0, 0, 0, 0, 1},
    {"data/enemies/dancer.png", 0, 0, 64, 98, 5},
    {"data/enemies/hand1.png", 0, 0, 256, 128, 2},
    {"data/enemies/hand2.png", 0, 0, 256, 128, 2},
    {"data/enemies/chicken.png", 0, 0, 64, 32, 8},
    {"data/enemies/fish.png", 0, 0, 64, 32, 2},
    {"data/enemies/balloon.png", 0, 0, 0, 0, 1},
    {"data/enemies/ballooneye.png", 0, 0, 0, 0, 1},
    {"data/enemies/teacup{n}.png", 2, 0, 0, 0, 1},
    {"data/enemies/teapot{n}.png", 2, 0, 0, 0, 1},
    {"data/enemies/tea.png", 0, 0, 0, 0, 1},
};
// clang-format on

namespace manifest {

inline std::string Replace(std::string s, const std::string& token, const std::string& value) {
  const size_t at = s.find(token);
  if (at != std::string::npos) s.replace(at, token.size(), value);
  return s;
}

// The path of one picture of an entry: number n (1-based), number m, depth 16 or 32.
inline std::string PathOf(const GPicture& p, int n, int m, int depth) {
  std::string s = Replace(p.pattern, "{n}", std::to_string(n));
  s = Replace(s, "{m}", std::to_string(m));
  return Replace(s, "{D}", std::to_string(depth));
}

// Every path an entry stands for.
inline std::vector<std::string> Paths(const GPicture& p) {
  std::vector<std::string> out;
  const std::string pattern = p.pattern;
  const int ns = pattern.find("{n}") != std::string::npos ? p.count1 : 1;
  const int ms = pattern.find("{m}") != std::string::npos ? p.count2 : 1;
  const bool depths = pattern.find("{D}") != std::string::npos;
  for (int n = 1; n <= ns; ++n)
    for (int m = 1; m <= ms; ++m) {
      out.push_back(PathOf(p, n, m, depths ? 16 : 0));
      if (depths) out.push_back(PathOf(p, n, m, 32));
    }
  return out;
}

// The entry a path belongs to, or null.
inline const GPicture* Find(const std::string& path) {
  for (const GPicture& p : kPictureManifest)
    for (const std::string& candidate : Paths(p))
      if (candidate == path) return &p;
  return nullptr;
}

}  // namespace manifest
