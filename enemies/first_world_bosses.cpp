// The bosses of the first worlds' shooter levels. The rock fortress swings a gun on top of its
// rock and keeps a hangar at its upper left that launches fighters; it cannot be shot below
// 100 hit points while the hangar stands. The leaf giant sways from side to side, carries a
// launcher on its shoulder that sprays leaves, and reaches down with a vine hand. Each boss
// creates its companion part at set-up; the part follows it, and dies with it. Killing a boss
// completes the level.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "effects/smoke.h"
#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "player/player.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level_end.h"

namespace {

using creature::Shower;
using creature::Spot;
using creature::Wear;

// A big picture in tiles with its handle at the middle of its bottom edge.
LIBImage* LoadStanding(const std::string& path) {
  LIBImage* image = LIBImage::LoadTiledImage(path, plat::imageflags::kFiltered);
  if (image != nullptr) image->SetHandle(static_cast<float>(image->width / 2), image->height);
  return image;
}
// A picture drawn from its top-left corner.
LIBImage* LoadCornered(const std::string& path, bool tiled) {
  LIBImage* image = tiled ? LIBImage::LoadTiledImage(path, plat::imageflags::kFiltered)
                          : LoadPicture(path, plat::imageflags::kFiltered, false);
  if (image != nullptr) image->SetHandle(0, 0);
  return image;
}

template <int N>
void LoadSeries(LIBImage* (&images)[N], Pic pictures, LIBImage* (*load)(const std::string&)) {
  for (int n = 1; n <= N; ++n) images[n - 1] = load(PicturePath(pictures, n));
}
template <int N>
void Forget(LIBImage* (&images)[N]) {
  for (LIBImage*& image : images) image = nullptr;
}
// Picture `frame` of a series (its last one past the end).
template <int N>
const LIBImage* Pick(LIBImage* const (&images)[N], int frame) {
  return images[std::clamp(frame, 0, N - 1)];
}

// What every part of a boss shares: the hit flash, the damage stages with their bursts, the
// smoke of a damaged part, the entry from above and the weapon pods a boss lets fall.
class GBossPart : public GEnemy {
 public:
  static constexpr int kFlashTicks = 3;
  int flash = 0;

  // The part's picture of its damage stage, drawn (with the flash) and tested unturned.
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    creature::DrawLit(Image(), sx, sy, ImageFrame(), flash > 0);
  }
  bool Rotates() const override { return false; }
  int ImageFrame() const override { return 0; }
  // The hit flash and, when the hit points reach a stage exactly, its picture and burst.
  int OnHit() override {
    flash = kFlashTicks;
    creature::Crack(*this, Damage());
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, Damage().death); }

 protected:
  virtual const Wear& Damage() const = 0;
  void Fade() { flash = std::max(0, flash - 1); }
  // Every other tick two puffs from each vent the damage has opened.
  void Smoke() const { creature::Smoke(*this, Damage().vents, 2); }
  // Spawns the companion part at the boss's own position.
  std::shared_ptr<GEnemy> SpawnPart(const char* keyword) {
    GEnemy* part = Spawn(KindOf(keyword), Pixel(x), Pixel(y), {0}, nullptr, 1);
    return part != nullptr ? part->shared_from_this() : nullptr;
  }
  // The boss is done: its part dies in the update pass (with its own effects and score) and
  // the level is complete.
  void Defeated(const std::shared_ptr<GEnemy>& part) {
    GBossPart::OnDestroy();
    if (part) part->hp = 0;
    GLevelEnd::LevelComplete(GPlayer::x, GPlayer::y);
  }
};

// A part that rides on its boss at a fixed offset. It finds the boss at set-up as the first
// enemy of the boss's kind and keeps to where the boss was last seen once it is gone.
class GBossCompanion : public GBossPart {
 public:
  std::weak_ptr<GEnemy> boss;

 protected:
  void Join(const char* bossKeyword, Spot offset) {
    const int kind = KindOf(bossKeyword);
    GEnemy* found = state.list.Find([&](GEnemy& e) { return e.kind == kind && !e.gone; });
    if (found != nullptr) boss = found->Weak();
    Follow(offset);
  }
  void Follow(Spot offset) {
    const std::shared_ptr<GEnemy> b = boss.lock();
    if (!b || b->gone) return;
    x = b->x + offset.dx, y = b->y + offset.dy;
  }
  // Whether the boss still waits ahead of the view.
  bool BossWaiting() const {
    const std::shared_ptr<GEnemy> b = boss.lock();
    return b && !b->gone && b->active == 0;
  }
};

// A boss: it enters from above (Kind::kApproach sets how fast), then fights; it smokes where
// it is damaged and lets weapon pods carrying Kind::kPodPickup fall in.
template <typename Kind>
class GBoss : public GBossPart {
 public:
  int entry = 0;
  float phase = 0;

  void Update() override {
    Fade();
    y += GCamera::state.cameraDY;
    // The entry slows as it arrives, by at most 8 pixels a tick.
    if (!creature::Descend(*this, entry, Kind::kApproach, 8)) static_cast<Kind*>(this)->Fight();
    Smoke();
    creature::ReleasePod(*this, Kind::kPodPickup, 750, 450);  // every 750 ticks from age 450
  }
};

}  // namespace

// ---- rockboss: a rock fortress with a swinging gun; shielded below 100 while its hangar stands

namespace {

std::vector<Shower> FortressDebris(float scale) {
  return {{Chunk::kPlate, 6, scale, {-100, -200}}, {Chunk::kPlate, 6, scale, {100, -200}},
          {Chunk::kRock, 6, scale, {0, -100}},     {Chunk::kGirder, 6, scale, {-150, -230}},
          {Chunk::kGirder, 6, scale, {150, -230}}, {Chunk::kGirder, 6, scale, {-80, -50}},
          {Chunk::kGirder, 6, scale, {80, -50}}};
}
const Wear kFortressWear = {
    {{200, 1}, {100, 2}},
    {Boom::kBang, {{-100, -128}, {100, -128}}, FortressDebris(0.4f)},
    {Boom::kRumble, {{0, -200}, {-100, -128}, {100, -128}}, FortressDebris(0.5f)},
    {{200, {-145, -235}, -1},
     {200, {155, -155}, 1},
     {100, {-145, -135}, -1},
     {100, {-45, -50}, -1},
     {100, {95, -55}, 1},
     {100, {115, -75}, 1},
     {100, {140, -230}, 1}}};
constexpr Spot kFortressGun = {10, -215};
constexpr int kShieldBelow = 100;

}  // namespace

class GEnemyRockboss : public GBoss<GEnemyRockboss> {
 public:
  static constexpr float kApproach = 0.05f;
  static constexpr int kPodPickup = 3;
  static inline LIBImage* fortress[3] = {};
  static inline LIBImage* gun = nullptr;
  std::shared_ptr<GEnemy> hangar;
  int fireCount = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    LoadSeries(fortress, Pic::kRockboss, LoadStanding);
    gun = LIBImage::LoadTiledImage(PicturePath(Pic::kMeteorgun), plat::imageflags::kFiltered);
    if (gun != nullptr) gun->SetHandle(31, 31);
    LoadKind("bullet");
    LoadKind("weaponpod");
  }
  static void FreeImages() {
    Forget(fortress);
    gun = nullptr;
  }

  void Setup(const GParams& p) override {
    (void)p;
    score = 20000, hp = 300, frame = 0;
    entry = 120, phase = 0, fireCount = 0, flash = 0;
    hangar = SpawnPart("rockbosshangar");
  }
  void Draw(float sx, float sy, float drawAngle) override {
    GBossPart::Draw(sx, sy, drawAngle);
    creature::DrawLit(gun, sx + kFortressGun.dx, sy + kFortressGun.dy, 0, flash > 0,
                      DrawParams{}.Turned(drawAngle));
  }
  const LIBImage* Image() const override { return Pick(fortress, frame); }
  // Ramming always counts; shots only while it has 100 hit points or its hangar is down.
  int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation, float scaleX,
               float scaleY) override {
    const bool ram = other != nullptr && other == GPlayer::collisionImage;
    if (!ram && hp < kShieldBelow && hangar && hangar->hp > 0) return 0;
    return GEnemy::Collides(other, ox, oy, oFrame, rotation, scaleX, scaleY);
  }
  void OnDestroy() override { Defeated(hangar); }

 protected:
  const Wear& Damage() const override { return kFortressWear; }

 private:
  friend class GBoss<GEnemyRockboss>;
  // Sways and bobs, swings the gun, and fires bursts during two thirds of every 90 ticks.
  void Fight() {
    phase += 1;
    x = homeX + 50 * Sin(2 * phase);
    y += Sin(3 * phase);
    angle += 2.7f * Cos(2 * phase);
    fireCount += 1;
    const int inCycle = fireCount % 90;
    if (fireCount % 6 != 0 || (inCycle >= 31 && inCycle <= 59)) return;
    const float s = Sin(angle), c = Cos(angle);
    SpawnChild("bullet", x + kFortressGun.dx - 85 * s, y + kFortressGun.dy + 85 * c,
               {-static_cast<int>(12 * s), static_cast<int>(12 * c)});
  }
};

// ---- rockbosshangar: hangs at the fortress's upper left and launches its fighters ----

namespace {

std::vector<Shower> HangarDebris(float scale) {
  return {{Chunk::kGirder, 6, scale, {90, 150}},
          {Chunk::kPlate, 6, scale, {90, 230}},
          {Chunk::kPlate, 6, scale, {90, 320}}};
}
const Wear kHangarWear = {
    {{200, 1}, {100, 2}},
    {Boom::kBang, {{90, 170}, {90, 290}}, HangarDebris(0.4f), {}, {320, 380}},
    {Boom::kBlast, {{90, 170}, {90, 230}, {90, 290}}, HangarDebris(0.4f), {}, {320, 380}},
    {{200, {95, 115}, -1},
     {200, {50, 265}, -1},
     {100, {50, 165}, -1},
     {100, {100, 220}, -1},
     {100, {115, 325}, -1}}};
constexpr Spot kHangarOnBoss = {-320, -380};
constexpr Spot kHangarBay = {85, 200};  // where a fighter leaves the hangar
constexpr int kLaunchCycle = 180, kLaunchAt = 90;

}  // namespace

class GEnemyRockbosshangar : public GBossCompanion {
 public:
  static inline LIBImage* hall[3] = {};
  static inline LIBImage* roof[3] = {};
  static inline LIBImage* fighter = nullptr;
  int launch = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    const auto tiled = [](const std::string& path) { return LoadCornered(path, true); };
    LoadSeries(hall, Pic::kRockbosshangar, tiled);
    LoadSeries(roof, Pic::kRockbosshangarroof, tiled);
    fighter = LoadPicture(PicturePath(Pic::kRockbossship), plat::imageflags::kFiltered);
    LoadKind("rockbossship");
  }
  static void FreeImages() {
    Forget(hall);
    Forget(roof);
    fighter = nullptr;
  }

  void Setup(const GParams& p) override {
    (void)p;
    score = 0, hp = 300, frame = 0, layer = 1;
    active = 1;  // it rides on its boss from the start, even in a shooter level
    launch = 0, flash = 0;
    Join("rockboss", kHangarOnBoss);
  }
  void Update() override {
    Fade();
    Follow(kHangarOnBoss);
    // The launch clock runs from the moment the fortress takes part: fighters sent out while
    // it still waited above the view would all wake together when the view arrives.
    if (BossWaiting()) age = 0;
    if (age > kLaunchCycle) {
      launch = (launch + 1) % kLaunchCycle;
      if (launch == kLaunchAt)
        SpawnChild("rockbossship", x + kHangarBay.dx, y + kHangarBay.dy, {0});
    }
    Smoke();
  }
  void Draw(float sx, float sy, float drawAngle) override {
    GBossPart::Draw(sx, sy, drawAngle);
    if (launch < kLaunchAt) {  // the next fighter is lowered out of the hangar
      const float lowered = static_cast<float>(2 * (kLaunchAt - launch));
      DrawImage(fighter, sx + kHangarBay.dx, sy + kHangarBay.dy - lowered, 0, DrawParams{});
    }
    creature::DrawLit(Pick(roof, frame), sx, sy, 0, flash > 0);
  }
  const LIBImage* Image() const override { return Pick(hall, frame); }

 protected:
  const Wear& Damage() const override { return kHangarWear; }
};

// ---- rockbossship: a fighter that drops out of the hangar and loops away ----

class GEnemyRockbossship : public GEnemyPictured<GEnemyRockbossship> {
 public:
  static constexpr Pic kPicture = Pic::kRockbossship;
  static inline const creature::Burst kDeath = {
      Boom::kBang,
      {{}},
      {{Chunk::kGirder, 2, 0.25f}, {Chunk::kPlate, 2, 0.25f}, {Chunk::kRock, 2, 0.25f}}};
  float speed = 0;

  void Setup(const GParams& p) override {
    (void)p;
    score = 0, frame = 0;
    speed = 8, angle = 0;
  }
  void Update() override {
    speed += 0.2f;
    if (age > 8) angle -= 2.5f;  // it starts straight down and turns into a loop
    const float s = Sin(angle), c = Cos(angle);
    x -= speed * s;
    y += speed * c;
    if (age % 2 == 0) GSmoke::Create(GSmoke::kEngine, x + 48 * s, y - 48 * c, 0, 0);
    GSound::PlayThrust();
    if (OffView(80)) Remove(this);
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- vinehand: a vine that lashes down with a grabbing hand and pulls back ----

namespace {

constexpr int kStalkLength = 70;  // one segment of the stalk
constexpr float kLash = 10;       // pixels a tick, down and back
constexpr float kReach = 200;

}  // namespace

class GEnemyVinehand : public GEnemy {
 public:
  static inline LIBImage* stalk = nullptr;
  static inline LIBImage* hand = nullptr;
  int fixed = 0, state = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    stalk = LoadPicture(PicturePath(Pic::kVinestalk), plat::imageflags::kFiltered, false);
    if (stalk != nullptr) stalk->SetHandle(9, kStalkLength);
    hand = LoadPicture(PicturePath(Pic::kVinehand), plat::imageflags::kFiltered, false);
    if (hand != nullptr) hand->SetHandle(48, 1);
  }
  static void FreeImages() { stalk = hand = nullptr; }

  void Setup(const GParams& p) override {
    indestructible = 1;
    fixed = Param(p, 0);
    if (fixed != 0) layer = 1;
    state = 0, frame = 0;
  }
  void Update() override {
    y += GCamera::state.cameraDY;
    if (state == 0) {
      y += kLash;
      const float bottom = fixed != 0 ? homeY + kReach : GCamera::state.cameraY + kReach;
      if (y > bottom) {
        state = 1;
        GSound::PlayWhip(x, y);
      }
    } else {
      state = std::min(state + 1, 1 << 20);
      y -= kLash;
      if (Home()) Remove(this);
    }
    frame = std::clamp(state / 2, 0, 3);  // the hand closes as it pulls back
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    GEnemyShape shapes[kMaxShapes];
    const int n = Shapes(shapes);
    for (int i = 0; i < n; ++i) {
      const GEnemyShape& s = shapes[i];
      DrawImage(s.image, sx + s.x - x, sy + s.y - y, s.frame, DrawParams{});
    }
  }
  // The stalk segments out so far (a fixed vine grows out of its spawn point), then the hand.
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    int n = 0;
    const float grown = y - homeY;
    if (fixed == 0 || grown > 2 * kStalkLength - 10)
      out[n++] = {stalk, x, y - 2 * kStalkLength, 0, 0};
    if (fixed == 0 || grown > kStalkLength - 10) out[n++] = {stalk, x, y - kStalkLength, 1, 0};
    out[n++] = {stalk, x, y, 2, 0};
    out[n++] = {hand, x, y, frame, 0};
    return n;
  }

 private:
  // A fixed vine is done once back at its spawn point, a loose one once well out of view.
  bool Home() const {
    if (fixed != 0) return y <= homeY;
    return y < GCamera::state.cameraY - 100 || y > GCamera::state.cameraY + ViewH() + kReach;
  }
};

// ---- leafboss: a giant that sways, reaches down with a vine hand, hides behind its launcher

namespace {

std::vector<Shower> GiantDebris(float scale) {
  return {{Chunk::kPanel, 6, scale, {-50, -135}},
          {Chunk::kPanel, 6, scale, {40, -160}},
          {Chunk::kRock, 4, scale, {0, -70}},
          {Chunk::kCog, 4, scale, {0, -50}}};
}
const Wear kGiantWear = {
    {{300, 1}, {200, 2}, {100, 3}},
    {Boom::kBang, {{0, -128}}, GiantDebris(0.3f)},
    {Boom::kRumble, {{0, -192}, {0, -64}}, GiantDebris(0.4f)},
    {{300, {40, -130}, 1}, {200, {-10, -95}, -1}, {100, {-70, -140}, -1}, {100, {20, -40}, 1}}};
constexpr Spot kVineRoot = {20, -120};
constexpr int kAttackTicks = 120, kSwayUntil = 50, kLashAt = 100;

}  // namespace

class GEnemyLeafboss : public GBoss<GEnemyLeafboss> {
 public:
  static constexpr float kApproach = 0.25f;
  static constexpr int kPodPickup = 6;
  static inline LIBImage* giant[4] = {};
  std::shared_ptr<GEnemy> launcher;
  std::weak_ptr<GEnemy> hand;
  int attack = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    LoadSeries(giant, Pic::kLeafboss, LoadStanding);
    LoadKind("vinehand");
    LoadKind("weaponpod");
  }
  static void FreeImages() { Forget(giant); }

  void Setup(const GParams& p) override {
    (void)p;
    score = 20000, hp = 400, frame = 0;
    entry = 60, phase = 0, attack = 0, flash = 0;
    launcher = SpawnPart("leafbosslauncher");
    hand.reset();
  }
  const LIBImage* Image() const override { return Pick(giant, frame); }
  // A vine hand still out goes with the giant.
  void OnDestroy() override {
    if (const std::shared_ptr<GEnemy> h = hand.lock()) Remove(h.get());
    Defeated(launcher);
  }

 protected:
  const Wear& Damage() const override { return kGiantWear; }

 private:
  friend class GBoss<GEnemyLeafboss>;
  // Sways (standing still for the first 70 ticks of an attack); now and then an attack starts,
  // and 20 ticks into it the vine hand lashes down.
  void Fight() {
    if (attack < kSwayUntil) {
      phase += 1;
      x = homeX + 220 * Sin(2 * phase);
      y += 2.5f * Sin(3 * phase);
    }
    attack = std::max(0, attack - 1);
    if (attack == 0 && age % 10 == 0 && creature::Chance(0.33f)) attack = kAttackTicks;
    if (attack == kLashAt) {
      GEnemy* vine = SpawnChild("vinehand", x + kVineRoot.dx, y + kVineRoot.dy, {1});
      if (vine != nullptr) hand = vine->Weak();
    }
  }
};

// ---- leafbosslauncher: a pod on the giant's shoulder that sprays leaves ----

namespace {

std::vector<Shower> PodDebris(float scale) {
  return {{Chunk::kRock, 4, scale, {30, 30}},
          {Chunk::kRock, 4, scale, {30, 60}},
          {Chunk::kRock, 4, scale, {30, 90}},
          {Chunk::kRock, 4, scale, {30, 120}}};
}
const Wear kPodWear = {{{150, 1}, {100, 2}, {50, 3}},
                       {Boom::kBang, {{30, 75}}, PodDebris(0.3f), {}, {30, 150}},
                       {Boom::kBlast, {{30, 50}, {30, 100}}, PodDebris(0.4f), {}, {30, 150}},
                       {{150, {15, 110}, 1},
                        {150, {35, 50}, 1},
                        {100, {10, 45}, 1},
                        {100, {50, 120}, 1},
                        {50, {40, 25}, 1},
                        {50, {20, 125}, 1},
                        {50, {30, 135}, 1}}};
constexpr Spot kPodOnGiant = {80, -230};
constexpr Spot kPodMouth = {30, 155};

}  // namespace

class GEnemyLeafbosslauncher : public GBossCompanion {
 public:
  static inline LIBImage* pod = nullptr;

  static void LoadImages(const GParams& p) {
    (void)p;
    pod = LoadCornered(PicturePath(Pic::kLeafbosslauncher), false);
    LoadKind("leaf");
  }
  static void FreeImages() { pod = nullptr; }

  void Setup(const GParams& p) override {
    (void)p;
    score = 10000, hp = 200, frame = 0;
    active = 1;  // it rides on its boss from the start, even in a shooter level
    flash = 0;
    Join("leafboss", kPodOnGiant);
  }
  void Update() override {
    Fade();
    Follow(kPodOnGiant);
    if (y > GCamera::state.cameraY - 32 && age % 120 < 40 && age % 3 == 0) Throw();
    Smoke();
  }
  const LIBImage* Image() const override { return pod; }
  int ImageFrame() const override { return frame; }

 protected:
  const Wear& Damage() const override { return kPodWear; }

 private:
  void Throw() {
    const float spread = Rnd(-10, 10);
    const int vx = Rand(-4, 4);
    const int vy = Rand(4, 8);
    SpawnChild("leaf", x + kPodMouth.dx + spread, y + kPodMouth.dy, {vx, vy});
    GSound::PlayThrust();
  }
};

// ---- leaf: a spinning leaf thrown by the launcher ----

class GEnemyLeaf : public GEnemyNumbered<GEnemyLeaf, 4> {
 public:
  static constexpr Pic kPictures = Pic::kLeaf;
  float vx = 0, vy = 0, spin = 0;

  // Turned about a point a third of the way in from the top-left corner.
  static void LoadImages(const GParams& p) {
    (void)p;
    for (int n = 1; n <= 4; ++n) {
      LIBImage* leaf = LoadPicture(PicturePath(kPictures, n), plat::imageflags::kFiltered, false);
      if (leaf != nullptr) leaf->SetHandle(leaf->width / 3.0f, leaf->height / 3.0f);
      pictures[n - 1] = leaf;
    }
  }

  void Setup(const GParams& p) override {
    hp = 1;
    vx = static_cast<float>(Param(p, 0));
    vy = static_cast<float>(Param(p, 1));
    dx = vx, dy = vy;
    frame = Rand(0, 3);
    angle = static_cast<float>(Rand(0, 360));
    spin = Rnd(-15, 15);
  }
  void Update() override {
    angle += spin;
    x += vx, y += vy;
    if (PastLeadingEdge()) Remove(this);
  }
  const LIBImage* Image() const override { return Picture(frame); }
  int ImageFrame() const override { return 0; }
  void OnDestroy() override {
    creature::Throw(Chunk::kPanel, x, y, 3, 0.15f);
    const float svx = Rnd(-1, 1);
    const float svy = Rnd(-1, 1);
    GSmoke::Create(GSmoke::kEngine, x, y, svx, svy);
  }

 private:
  // More than 32 pixels beyond a view edge it moves towards (a still axis tests nothing).
  bool PastLeadingEdge() const {
    const float left = GCamera::state.cameraX, top = GCamera::state.cameraY;
    if (vx < 0 && x < left - 32) return true;
    if (vx > 0 && x > left + ViewW() + 32) return true;
    if (vy < 0 && y < top - 32) return true;
    return vy > 0 && y > top + ViewH() + 32;
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyRockboss>("rockboss"),
    GEnemyKind::Of<GEnemyRockbosshangar>("rockbosshangar"),
    GEnemyKind::Of<GEnemyRockbossship>("rockbossship"),
    GEnemyKind::Of<GEnemyVinehand>("vinehand"),
    GEnemyKind::Of<GEnemyLeafboss>("leafboss"),
    GEnemyKind::Of<GEnemyLeafbosslauncher>("leafbosslauncher"),
    GEnemyKind::Of<GEnemyLeaf>("leaf"),
};

}  // namespace

const GEnemyKindGroup kFirstWorldBosses = kRows;
