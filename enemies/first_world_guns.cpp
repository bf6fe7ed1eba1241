// The guns and wall creatures of the first worlds: the turret that aims at a nearby player,
// the tree that launches homing rockets, the tentacle that lashes out of a side wall, and the
// two great green heads that lunge in from the side of the view. All but the turret are
// obstacles that cannot be destroyed.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "player/player.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_tables.h"

namespace {

// |v| kept well inside the int range, so counters that run up to it and down past its
// negative never overflow.
int Magnitude(int v) { return static_cast<int>(std::min(std::llabs(v), 1LL << 30)); }

// The signed turn from `from` to `to` in degrees, in [-180, 180).
float TurnBetween(float to, float from) {
  float d = std::fmod(to - from + 180, 360.0f);
  if (d < 0) d += 360;
  return d - 180;
}

}  // namespace

// ---- junglegun: a turret that turns towards a nearby player and fires every 30 ticks ----

class GEnemyJunglegun : public GEnemy {
 public:
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kPanel, 4, 0.25f}, {Chunk::kPlate, 2, 0.25f}}};
  static inline LIBImage* picture = nullptr;
  float rangeX = 0, rangeY = 0, restAngle = 0;
  int cooldown = 0, limited = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LoadPicture(PicturePath(Pic::kJunglegun), plat::imageflags::kFiltered, false);
    if (picture != nullptr) picture->SetHandle(25, 25);  // the turret's pivot
    LoadKind("bullet");
  }
  static void FreeImages() { picture = nullptr; }

  // Angle 0 points the barrel down, 90 to the left, 180 up.
  void Setup(const GParams& p) override {
    score = 2000, hp = 8;
    rangeX = Param(p, 0) != 0 ? std::fabs(static_cast<float>(Param(p, 0))) : 300;
    rangeY = Param(p, 1) != 0 ? std::fabs(static_cast<float>(Param(p, 1))) : 220;
    restAngle = static_cast<float>(Param(p, 2)) + 180;
    limited = Param(p, 3) != 0 ? 1 : 0;
    angle = restAngle;
    cooldown = 0;
  }
  void Update() override {
    float ex = GPlayer::x - x, ey = GPlayer::y - y;
    if (GLevel::state.levelType == kLevelWalker) ey -= 35;  // the man's body, not his feet
    float target = restAngle;
    cooldown = std::max(0, cooldown - 1);
    if (std::fabs(ex) < rangeX && std::fabs(ey) < rangeY) {
      if (ey == 0) ey = 0.1f;
      target = std::fmod(Atan2(-ex, ey) + 720, 360.0f);
      if (cooldown == 0) Fire();
    }
    if (limited) target = std::clamp(target, 91.0f, 269.0f);  // the barrel stays up
    angle += std::clamp(TurnBetween(target, std::fmod(angle + 720, 360.0f)), -1.5f, 1.5f);
  }
  const LIBImage* Image() const override { return picture; }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  // A bullet from the muzzle, 45 pixels out along the barrel.
  void Fire() {
    cooldown = 30;
    const float s = Sin(angle), c = Cos(angle);
    SpawnChild("bullet", x - 45 * s, y + 45 * c,
               {-static_cast<int>(7 * s), static_cast<int>(7 * c)});
  }
};

// ---- treelauncher: a tree that sends up a homing rocket when the player comes near ----

class GEnemyTreelauncher : public GEnemy {
 public:
  static inline LIBImage* crown = nullptr;  // behind the rocket
  static inline LIBImage* trunk = nullptr;  // in front of it, and what is solid
  static inline LIBImage* rocket = nullptr;
  static constexpr int kLaunch = 10;  // the tick of its timer on which the rocket flies off
  float rangeX = 0, rangeY = 0;
  int period = 0, timer = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    crown = creature::LoadBottomCentred(PicturePath(Pic::kTreelauncher, 1), true);
    trunk = creature::LoadBottomCentred(PicturePath(Pic::kTreelauncher, 2), true);
    rocket = LoadPicture(PicturePath(Pic::kRocket), plat::imageflags::kFiltered);
    LoadKind("rocket");
  }
  static void FreeImages() { crown = trunk = rocket = nullptr; }

  void Setup(const GParams& p) override {
    indestructible = 1;
    rangeX = Param(p, 0) != 0 ? static_cast<float>(Param(p, 0)) : 240;
    rangeY = Param(p, 1) != 0 ? static_cast<float>(Param(p, 1)) : 240;
    // A shorter period would end before the rocket is away, and the tree would never fire.
    period = std::max(kLaunch - 1, Param(p, 2) != 0 ? Magnitude(Param(p, 2)) : 120);
    timer = 0;
  }
  // Waits for the player above it (or a little below its foot); a rocket rises out of the
  // crown for nine ticks and flies off on the tenth; then it rests until `period` is over.
  void Update() override {
    if (timer == 0) {
      const float ex = GPlayer::x - x, ey = GPlayer::y - y;
      if (std::fabs(ex) < rangeX && ey > -rangeY && ey < 0.2f * rangeY) timer = 1;
      return;
    }
    timer += 1;
    if (timer == kLaunch) SpawnChild("rocket", x - 12, y - 75, {0, -6, 1});
    if (timer > period) timer = 0;
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    DrawImage(crown, sx - 15, sy - 57, 0, DrawParams{});
    if (timer > 0 && timer < kLaunch)
      DrawImage(rocket, sx - 12, sy - 50 - 2.5f * timer, 0, DrawParams{});
    DrawImage(trunk, sx, sy, 0, DrawParams{});
  }
  const LIBImage* Image() const override { return trunk; }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
};

// ---- sidetentacle: grows out of a side wall and lashes every three seconds ----

class GEnemySidetentacle : public GEnemyPictured<GEnemySidetentacle> {
 public:
  float speed = 0;
  int side = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    picture = LoadPicture(PicturePath(Pic::kSidetentacle), plat::imageflags::kFiltered, false);
    if (picture != nullptr) picture->SetHandle(0, 32);  // the wall end
  }

  // Side 0 hangs on the left wall pointing right, side 1 on the right wall pointing left.
  void Setup(const GParams& p) override {
    indestructible = 1;
    side = std::clamp(Param(p, 0), 0, 1);
    speed = static_cast<float>(Param(p, 1)) / 10;
    angle = 180.0f * side;
    frame = 0;
  }
  void Update() override {
    const float top = GCamera::state.cameraY;
    if (GCamera::state.cameraDY != 0 && y >= top - 256 && y <= top + ViewH() + 256) y += speed;
    const int c = age % 90;
    if (c == 15) GSound::PlaySuck(GCamera::state.cameraX + 320, y);
    // The lash: frames 1, 2, 3, 2, 1, 0 for five ticks each, then at rest.
    frame = c < 30 ? std::clamp(std::abs((c / 5 + 3) % 6 - 2), 0, 3) : 0;
    if (y > top + ViewH() + 128) Remove(this);
  }
};

// ---- the green heads: a long neck out of the side of the view with snapping jaws ----

// What both heads share: the three jaw pictures (shut, half open, open) standing on the
// neck, the lean in over the view from its side, the snapping jaw and the roars.
class GGreenHead : public GEnemy {
 public:
  static constexpr int kFrames = 3;
  static inline LIBImage* pictures[kFrames] = {};
  int side = 0;  // -1 out of the left edge, 1 out of the right

  static void LoadImages(const GParams& p) {
    (void)p;
    for (int n = 1; n <= kFrames; ++n)
      pictures[n - 1] = creature::LoadBottomCentred(PicturePath(Pic::kGreenhead, n), true);
  }
  static void FreeImages() {
    for (LIBImage*& picture : pictures) picture = nullptr;
  }
  const LIBImage* Image() const override { return pictures[std::clamp(frame, 0, kFrames - 1)]; }
  int ImageFrame() const override { return 0; }

 protected:
  void Start(int p0) {
    indestructible = 1;
    side = p0 != 0 ? p0 : -1;
    angle = -50.0f * static_cast<float>(side);
    frame = 0;
  }
  // The jaw snaps open every 40 ticks and shuts over the next four.
  void Snap() { frame = std::clamp(2 - (age / 2) % 20, 0, 2); }
  // Roar 1 as it comes, 2 as it goes; heard along the middle of the view at its height.
  void Roar(int variant) const { GSound::PlayRoar(ViewW() / 2, y, variant, 0); }
  float Step() const { return side < 0 ? -14.0f : 14.0f; }
};

// Slides in as it passes down the view and withdraws for good once anything touches it.
class GEnemyGreenhead : public GGreenHead {
 public:
  int retreat = 0;

  void Setup(const GParams& p) override {
    Start(Param(p, 0));
    x = ViewW() / 2 + 540.0f * static_cast<float>(side);  // off screen
    retreat = 0;
  }
  void Update() override {
    const float top = GCamera::state.cameraY;
    y += 2;
    if (retreat == 0) {
      if (y > top + 150) x = side < 0 ? std::min(-40.0f, x + 14) : std::max(ViewW() + 40, x - 14);
      if (y > top + 150 && y < top + 170) Roar(1);
    } else {
      x += Step();
    }
    Snap();
    if (y > top + ViewH() + 200) Remove(this);
  }
  // A shot or the player's body that touches it drives it back, once it is near the view.
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    const int hit = GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
    if (hit != 0 && retreat == 0 && x >= -40 && x <= ViewW() + 40) {
      retreat = 1;
      Roar(2);
    }
    return hit;
  }
};

// Lunges out from its place when the player comes near, holds, withdraws, and may lunge again.
class GEnemyGreenhead2 : public GGreenHead {
 public:
  int holdTime = 0, repeat = 0, state = 0;  // state 0 waits, > 0 lunges, < 0 withdraws
  float rangeX = 0, rangeY = 0;

  void Setup(const GParams& p) override {
    Start(Param(p, 0));
    rangeX = Param(p, 1) != 0 ? static_cast<float>(Param(p, 1)) : 256;
    rangeY = Param(p, 2) != 0 ? static_cast<float>(Param(p, 2)) : 256;
    holdTime = Param(p, 3) != 0 ? Magnitude(Param(p, 3)) : 90;
    repeat = Param(p, 4);
    state = 0;
  }
  void Update() override {
    if (state == 0) {
      Wait();
    } else if (state > 0) {
      Lunge();
    } else if (!Withdraw()) {
      return;
    }
    Snap();
  }

 private:
  void Wait() {
    const float ex = GPlayer::x - x, ey = GPlayer::y - y;
    if (std::fabs(ex) < rangeX && ey > -rangeY && ey < rangeY / 3) {
      Roar(1);
      state = 1;
    }
  }
  // Out to 180 pixels from its place, held there until `holdTime`.
  void Lunge() {
    x = side < 0 ? std::min(homeX + 180, x + 14) : std::max(homeX - 180, x - 14);
    state += 1;
    if (state >= holdTime) {
      state = -1;
      Roar(2);
    }
  }
  // Back to its place, then a rest as long as the hold; false once it has gone for good.
  bool Withdraw() {
    if (std::fabs(x - homeX) > 14) {
      x += Step();
      return true;
    }
    state -= 1;
    if (state >= -holdTime) return true;
    if (repeat == 0) {
      Remove(this);
      return false;
    }
    state = 0;
    return true;
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyJunglegun>("junglegun"),
    GEnemyKind::Of<GEnemyTreelauncher>("treelauncher"),
    GEnemyKind::Of<GEnemySidetentacle>("sidetentacle"),
    GEnemyKind::Of<GEnemyGreenhead>("greenhead"),
    GEnemyKind::Of<GEnemyGreenhead2>("greenhead2"),
};

}  // namespace

const GEnemyKindGroup kFirstWorldGuns = kRows;
