// The view's place in the level and the conversion of world positions to interpolated screen
// positions. Per level type the view stays centred (menu), climbs at a constant rate
// (shooter) or follows the player with smoothing (lander, walker).
#pragma once

class GCamera {
 public:
  // Where the view is: a level start (Init) replaces it whole.
  struct State {
    float cameraX = 0, cameraY = 0;    // world position of the view's top-left corner
    float cameraDX = 0, cameraDY = 0;  // how far the view moved in the last tick
  };
  static State state;
  static float scrollStep;  // upward scroll per tick in shooter levels (1, 5 on the cheat)

  // The point the view follows in lander and walker levels: the player's world position. The
  // level's "player" record sets it to the start; the player keeps it current by installing
  // targetSource, which Update asks first.
  static float targetX, targetY;
  using TargetSource = void (*)(float& x, float& y);
  static TargetSource targetSource;

  static void Init();
  static void Free();
  static void CentreOn(float x, float y);
  // Nothing while the player has turned screen shake off (a setting of the game, so replays
  // keep it).
  static void Shake(float amount);
  static int shakeOn;
  static void Update();
  // In place: world position to the interpolated screen position.
  static void ToScreen(float& x, float& y);

 private:
  static void Clamp();
};
