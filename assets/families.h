// The families of generated assets. Each writes its own files through the Out it is given;
// families are independent of each other and may run in parallel. (The music tracks register
// one family each, "music_title" ... "music_level13", from assets/music.cpp.)
// The scenery pictures register "rocks_a", "rocks_b", "terrain", "space", "floaters", "plants",
// "trees_a", "trees_b", "buildings" and "machines" from assets/scenery/.
#pragma once

#include "gen.h"

namespace gen {

void GenInterface(Out& out);  // data/interface
void GenFont(Out& out);       // data/font
void GenText(Out& out);       // localised (text table, publisher logo)
void GenSky(Out& out);        // data/sky
void GenLayers(Out& out);     // data/layers
void GenPlayer(Out& out);     // ship, lander, man, base ship (data/gfx)
void GenShots(Out& out);      // player shots (data/gfx)
void GenEffects(Out& out);    // explosions, shards, debris, smoke (data/gfx)
void GenPickups(Out& out);    // coins, weapons, crystals, pads (data/gfx)
void GenEnemies(Out& out);    // data/enemies
void GenSounds(Out& out);     // data/sound
void GenIcon(Out& out);       // data/interface/icon.png, the program's icon

// The title's "QEX" with its orbit ring, 440 x 180 (owned by the caller).
cairo_surface_t* TitleArt();

}  // namespace gen
