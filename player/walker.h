// The man on foot, the player's body in walker levels: he walks, jumps, falls, shoots sideways,
// rides lifts and carries the crystals home to the ship he landed in; with a mouse control
// method he follows a cursor. He touches the solid scenery through four sensors (his sides,
// feet and head) and everything else with the picture he shows. Also the landed ship, its
// take-off once the level is won, and the column of sparkles in which the man beams down.
//
// GPlayer holds his position, velocity, facing (`lean`, -1 or +1), frame and weapon; this class
// holds the rest and the pictures. The player's update calls these in its own order.
#pragma once

class LIBImage;

class GWalker {
 public:
  // The picture the man shows.
  enum Image { kWalkLeft, kWalkRight, kJump, kShoot, kDieLeft, kDieRight, kImageCount };
  // The sensor frames.
  enum Sensor { kLeftSide, kRightSide, kFeet, kHead };

  static constexpr float kStanding = 99;  // stepTime while he stands still

  // The man himself: a new game and a fresh life replace it whole.
  struct State {
    // 1 while standing; 0 and then -1, -2, ... counting the ticks in the air; -3 as a jump
    // starts.
    int ground = 0;
    int manImage = 0;
    float stepTime = 0;  // the walking cycle, [0, 16), or kStanding
    // The mouse control methods: the cursor's world x, its change in the last tick, and the
    // vertical mouse movement gathered so far.
    float cursorX = 0, cursorDX = 0, cursorPull = 0;
  };
  static State state;

  // The pictures of a walker level: Load fills them and Free drops them all.
  struct Pictures {
    LIBImage* images[kImageCount] = {};
    LIBImage* sensors = nullptr;
    LIBImage* baseImage = nullptr;
    LIBImage* cursorImage = nullptr;
  };
  static Pictures pictures;

  // The pictures, for a walker level; Free drops them.
  static void Load();
  static void Free();
  // The man's own state of a fresh life; the cursor starts on him.
  static void FreshLife();
  // Everything of the man back as the program starts it, for a new game.
  static void NewGame();
  // With a mouse control method: the raw axes move the cursor and become the man's controls.
  static void Steer(float& h, float& v);
  // One tick of walking, jumping, falling and shooting, and the take-off once the level is won.
  static void Move(float h, float v, int fire, int jump);
  // The enemies he touches (none while invulnerable or cheating).
  static int Collide();
  // The pickups (the result), then the crystals.
  static int Pickups();
  // He comes back where he fell.
  static void Respawn();
  // One tick of the death sequence: the body falls and settles.
  static void Dying();
  static void Draw();
  // The landed ship, rising during the take-off.
  static void DrawBase();
  static void BeamEffect();

  // What stands for him against enemies, pickups and crystals: the picture he shows.
  static const LIBImage* HitImage();
  // 1 when the sensor touches solid scenery with the man at (x, y).
  static int Senses(Sensor sensor, float x, float y);
  // The take-off countdown: ticks since the level was won (0: not won).
  static int TakeOffTicks();
};
