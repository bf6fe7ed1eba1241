// The collision pictures of the player's world (the lander's hull and touchdown foot, the
// crystals, the pads) are drawn on one mask colour, which becomes transparent when they load.
#pragma once

#include "engine/platform/video.h"

// Runs `load` with the collision pictures' mask colour in force and puts the previous mask
// colour back; returns what `load` returned.
template <typename Load>
auto LoadOnMaskColour(Load load) {
  int r = 0, g = 0, b = 0;
  plat::GetMaskColor(&r, &g, &b);
  plat::SetMaskColor(255, 0, 114);
  auto* image = load();
  plat::SetMaskColor(r, g, b);
  return image;
}
