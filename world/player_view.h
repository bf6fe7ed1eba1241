// Where the player stands, as the world's scenery and messages see him. The player stands above
// the world in the build and gives his own function when his family starts up; until then there
// is no player to see (dead, without a body, at the origin).
#pragma once

class LIBImage;

struct GPlayerView {
  float x = 0, y = 0;
  bool alive = false;
  const LIBImage* body = nullptr;  // the drawn body of the level type (null: no body)

  using WhereFn = GPlayerView (*)();
  static WhereFn where;

  static GPlayerView Where() { return where != nullptr ? where() : GPlayerView{}; }
};
