// The ships of the first worlds' shooter levels: the weapon pod, the formation ships (rollship,
// fighter, ringship) and the big floaters (rock monster, tentacle ship, vine ship).
#include <algorithm>
#include <cmath>

#include "effects/pickup.h"
#include "enemies/creature_kit.h"
#include "enemies/enemy.h"
#include "engine/draw_params.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "services/gsound.h"
#include "world/camera.h"
#include "world/level.h"

namespace {

int Sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool Chance(float p) { return Rnd(0, 1) < p; }

// Below the view by more than the margin.
bool BelowView(float y, float margin, float viewH) {
  return y > GCamera::state.cameraY + viewH + margin;
}

}  // namespace

// ---- weaponpod: a spinning pod that carries a weapon pickup ----

class GEnemyWeaponpod : public GEnemyPictured<GEnemyWeaponpod> {
 public:
  static constexpr Pic kPicture = Pic::kWeaponpod;
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kCog, 3, 0.25f}, {Chunk::kGirder, 2, 0.25f}}};
  int pickupKind = 0, dir = 0, orbit = 0;

  void Setup(const GParams& p) override {
    score = 500;
    pickupKind = Param(p, 0);
    dir = Param(p, 1);
    orbit = 0;
  }
  void Update() override {
    if (wave == nullptr) score = 0;  // only pods of a wave score
    if (dir == 0) {
      y += 5, angle += 8;
    } else {
      angle += 8.0f * Sign(static_cast<float>(dir));
      orbit == 0 ? Approach() : Circle();
    }
    frame = (age / 4) % 2;
    const float left = GCamera::state.cameraX;
    if (x < left - 256 || x > left + ViewW() + 256 || BelowView(y, 64, ViewH())) Remove(this);
  }
  void OnDestroy() override {
    if (wave == nullptr && pickupKind != 0) GPickup::Create(pickupKind, x, y);
    creature::Effects(*this, kDeath);
  }

 private:
  float Step() const { return 10.0f * static_cast<float>(dir); }
  // Drops into the view, then flies sideways until it reaches the middle.
  void Approach() {
    if (y < GCamera::state.cameraY + 90) {
      y += 10;
    } else if (std::fabs(x - static_cast<float>(static_cast<int>(ViewW()) / 2)) <= 18) {
      orbit = OrbitStep(), homeX = x, homeY = y + 110;
    } else {
      x += Step(), y += GCamera::state.cameraDY;
    }
  }
  // One circle of radius 110 from the top, then on sideways.
  void Circle() {
    if (orbit > -360 && orbit < 360) {
      homeY += GCamera::state.cameraDY;
      x = homeX + 110 * Sin(orbit);
      y = homeY - 110 * Cos(orbit);
      orbit += OrbitStep();
    } else {
      x += Step(), y += GCamera::state.cameraDY;
    }
  }
  int OrbitStep() const { return static_cast<int>(std::clamp(6LL * dir, -360LL, 360LL)); }
};

// ---- rollship: drops into view, then crosses the screen sideways, rolling ----

class GEnemyRollship : public GEnemyPictured<GEnemyRollship> {
 public:
  static constexpr Pic kPicture = Pic::kRollship;
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kRock, 4, 0.25f}, {Chunk::kPlate, 2, 0.25f}}};
  float triggerY = 0;
  int dir = 0, rolling = 0;

  void Setup(const GParams& p) override {
    score = 500;
    triggerY = static_cast<float>(Param(p, 0));
    dir = Param(p, 1) != 0 ? Param(p, 1) : -1;
    x = GLevel::state.levelWidth / 2 - 400.0f * static_cast<float>(dir);
    rolling = 0;
    angle = dir > 0 ? 180 : 0;
  }
  void Update() override {
    if (rolling == 0) {
      y += 3;
      if (y >= GCamera::state.cameraY + triggerY) rolling = 1;
    } else {
      x += 10.0f * static_cast<float>(dir), y += GCamera::state.cameraDY;
    }
    frame = (age / 2) % 15;
    const float left = GCamera::state.cameraX;
    if ((dir < 0 && x < left - 128) || (dir > 0 && x > left + ViewW() + 128)) Remove(this);
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- fighter: dives down the screen, swerving, and may drop one beam ----

class GEnemyFighter : public GEnemyPictured<GEnemyFighter> {
 public:
  static constexpr Pic kPicture = Pic::kFighter;
  static inline const creature::Burst kDeath = {Boom::kBang,
                                                {{}},
                                                {{Chunk::kGirder, 2, 0.25f},
                                                 {Chunk::kCog, 2, 0.25f},
                                                 {Chunk::kRock, 1, 0.25f},
                                                 {Chunk::kPlate, 1, 0.25f}}};
  float drift = 0, vy = 0, bank = 0;
  int fireAge = 0;

  static void LoadImages(const GParams& p) {
    GEnemyPictured::LoadImages(p);
    LoadKind("beam");
  }
  void Setup(const GParams& p) override {
    score = 500;
    drift = static_cast<float>(Param(p, 0));
    fireAge = Param(p, 1);
    vy = 6, bank = 0;
    frame = 2;
  }
  void Update() override {
    bank += 0.05f * Sign(drift);
    x += drift * std::fabs(bank);
    y += 6;
    frame = static_cast<int>(std::max(0.0f, std::min(4.0f, 2.5f - bank)));
    if (fireAge > 0 && age == fireAge) SpawnChild("beam", x + dx, y + 60, {11});
    if (BelowView(y, 64, ViewH())) Remove(this);
  }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- ringship: sways left and right while flying down ----

class GEnemyRingship : public GEnemyPictured<GEnemyRingship> {
 public:
  static constexpr Pic kPicture = Pic::kRingship;
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kCog, 3, 0.25f}, {Chunk::kGirder, 2, 0.25f}}};
  float phaseDir = 0;

  void Setup(const GParams& p) override {
    score = 500;
    phaseDir = Param(p, 0) != 0 ? static_cast<float>(Param(p, 0)) : -1;
    frame = 2;
  }
  void Update() override {
    x = homeX + 96 * Sin(5.0 * age * phaseDir);
    y += 4;
    frame = static_cast<int>(std::max(0.0f, std::min(4.0f, (x - homeX) / 24 + 2)));
    if (BelowView(y, 64, ViewH())) Remove(this);
  }
  bool Rotates() const override { return false; }
  void OnDestroy() override { creature::Effects(*this, kDeath); }
};

// ---- the floaters: drift into the upper screen, bob about for a while, then sink ----

// Kind::kChild names the projectile it spits; Kind::kCrack is its burst when its hit points
// come down to Kind::kCrackAt, Kind::kDeath its death.
template <typename Kind>
class GFloater : public GEnemyPictured<Kind> {
 public:
  float vx = 0, vy = 0;
  int phase = 0;

  static void LoadImages(const GParams& p) {
    GEnemyPictured<Kind>::LoadImages(p);
    GEnemy::LoadKind(Kind::kChild);
  }
  bool Rotates() const override { return false; }
  int OnHit() override {
    if (this->hp == Kind::kCrackAt) creature::Effects(*this, Kind::kCrack);
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, Kind::kDeath); }

 protected:
  void Start(int points, int hitPoints, int startFrame) {
    this->score = points, this->hp = hitPoints, this->frame = startFrame;
    vx = vy = 0, phase = 0;
  }
  // Damped drift with the view.
  void Glide() {
    vx *= 0.95f, vy *= 0.95f;
    this->x += vx;
    this->y += vy + GCamera::state.cameraDY;
  }
  // Sinks until near the top of the view, bobs for 240 ticks, then sinks out of view.
  void Bob() {
    if (phase == 0) {
      vy += 0.2f;
      if (std::fabs(this->y - (GCamera::state.cameraY + 80)) < 10) phase = 1;
      return;
    }
    phase += 1;
    if (phase < 240) {
      vx += 0.3f * GEnemy::Cos(3.0 * phase);
      vy += 0.2f * GEnemy::Cos(4.0 * phase);
    } else {
      vy += 0.2f;
    }
  }
  void LeaveBelow() {
    if (BelowView(this->y, 128, GEnemy::ViewH())) GEnemy::Remove(this);
  }
};

// ---- rockmonster: a rock face that spits meteors ----

class GEnemyRockmonster : public GFloater<GEnemyRockmonster> {
 public:
  static constexpr Pic kPicture = Pic::kRockmonster;
  static constexpr const char* kChild = "meteor";
  static constexpr int kCrackAt = 13;
  static inline const creature::Burst kCrack = {Boom::kPop, {}, {{Chunk::kRock, 3, 0.25f}}};
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kRock, 8, 0.4f}}, {7, 24, -24, 24}};
  // A puff of smoke about the meteor it spits.
  static inline const creature::Burst kSpitSmoke = {
      Boom::kPop, {}, {}, {7, 16, -16, 16, 2, {0, 32}}};
  int spit = 0;

  void Setup(const GParams& p) override {
    (void)p;
    Start(1500, 25, 0);
    spit = 0;
  }
  void Update() override {
    Glide();
    if (spit == 0 && age % 20 == 0 && Chance(0.5f)) {
      spit = 1;
      GSound::PlayRoar(x, y, 3, 0);
    }
    if (spit > 0) Spit();
    Bob();
    LeaveBelow();
  }

 private:
  // The mouth opens over nine ticks and lets a meteor go as it shuts.
  void Spit() {
    spit = (spit + 1) % 9;
    if (spit == 0) {
      SpawnChild(kChild, x, y + 32, {3, 0, 8});
      creature::Effects(*this, kSpitSmoke);
    }
    frame = std::clamp(spit / 3, 0, 2);
  }
};

// ---- tentacleship: hovers, waves its arms and fires pairs of beams ----

class GEnemyTentacleship : public GEnemy {
 public:
  static constexpr int kArms = 7;
  static inline const creature::Burst kFirstDamage = {
      Boom::kPop, {}, {{Chunk::kRock, 2, 0.25f}, {Chunk::kShard, 3, 1}}};
  static inline const creature::Burst kSecondDamage = {
      Boom::kPop, {}, {{Chunk::kGirder, 2, 0.25f}, {Chunk::kShard, 3, 1}}};
  static inline const creature::Burst kDeath = {Boom::kBang, {{}}, {{Chunk::kGirder, 8, 0.33f}}};
  static inline LIBImage* body = nullptr;
  static inline LIBImage* domes = nullptr;
  static inline LIBImage* arms[kArms] = {};
  float speed = 0;
  int phase = 0, fireTimer = 0, armFrame = 0;

  static void LoadImages(const GParams& p) {
    (void)p;
    body = LoadPicture(PicturePath(Pic::kTentacleship), plat::imageflags::kFiltered);
    domes = LoadPicture(PicturePath(Pic::kTentacleshipdomes), plat::imageflags::kFiltered);
    for (int n = 1; n <= kArms; ++n) {
      LIBImage* arm =
          LoadPicture(PicturePath(Pic::kTentacleshiparms, n), plat::imageflags::kFiltered, false);
      if (arm != nullptr) arm->SetHandle(85, 45);
      arms[n - 1] = arm;
    }
    LoadKind("beam");
  }
  static void FreeImages() {
    body = domes = nullptr;
    for (LIBImage*& arm : arms) arm = nullptr;
  }

  void Setup(const GParams& p) override {
    score = 2500, hp = 45;
    speed = Param(p, 0) != 0 ? -3 : 3;
    phase = fireTimer = armFrame = 0;
    frame = 0;
  }
  void Update() override {
    if (age == 1 && speed < 0) y = GCamera::state.cameraY + ViewH() + 128;  // enters from below
    WaveArms();
    Move();
    const float top = GCamera::state.cameraY;
    if ((speed < 0 && y < top - 64) || (speed > 0 && y > top + ViewH() + 64)) Remove(this);
  }
  void Draw(float sx, float sy, float drawAngle) override {
    (void)drawAngle;
    if (age <= 1) return;
    const int health = std::clamp(4 * hp + 56, 0, 255);
    DrawImage(body, sx, sy, frame, DrawParams{}.Tinted(255, health, 64));  // reddens as it is hurt
    DrawImage(domes, sx, sy, 0, DrawParams{}.Tinted(224, 224, 224));
    DrawImage(arms[std::clamp(armFrame, 0, kArms - 1)], sx, sy, 0, DrawParams{});
  }
  int Shapes(GEnemyShape out[kMaxShapes]) const override {
    out[0] = GEnemyShape{body, x, y, frame, 0};
    out[1] = GEnemyShape{domes, x, y, 0, 0};
    out[2] = GEnemyShape{arms[std::clamp(armFrame, 0, kArms - 1)], x, y, 0, 0};
    return 3;
  }
  int OnHit() override {
    if (hp == 30) frame = 1, creature::Effects(*this, kFirstDamage);
    if (hp == 15) frame = 2, creature::Effects(*this, kSecondDamage);
    return 0;
  }
  void OnDestroy() override { creature::Effects(*this, kDeath); }

 private:
  void WaveArms() {
    if (fireTimer < 1) {
      armFrame = phase < 1 ? std::clamp((age % 30) / 3, 0, 6) : 6;
      return;
    }
    fireTimer = (fireTimer + 1) % 21;
    if (fireTimer == 18) {
      fireTimer = 0;
      SpawnChild("beam", x + dx - 57, y + 64, {11});
      SpawnChild("beam", x + dx + 35, y + 64, {11});
    }
    armFrame = std::clamp(fireTimer / 3, 0, 6);
  }
  // Flies to 100 pixels below the top of the view, sways there for 360 ticks, then moves on.
  void Move() {
    if (phase < 1) {
      if (phase == 0 && std::fabs(y - (GCamera::state.cameraY + 100)) < 4) phase = 1;
      y += speed + GCamera::state.cameraDY;
      return;
    }
    phase += 1;
    if (phase > 360) phase = -1;
    if (fireTimer == 0 && Chance(0.04f)) fireTimer = 1;
    x = homeX + 50 * Sin(2.0 * phase);
    y += GCamera::state.cameraDY;
  }
};

// ---- vineship: floats in like the rock monster and spits twirls ----

class GEnemyVineship : public GFloater<GEnemyVineship> {
 public:
  static constexpr Pic kPicture = Pic::kVineship;
  static constexpr const char* kChild = "twirl";
  static constexpr int kCrackAt = 15;
  static inline const creature::Burst kCrack = {
      Boom::kPop, {}, {{Chunk::kPanel, 4, 0.25f}}, {7, 24, -32, 32}};
  static inline const creature::Burst kDeath = {
      Boom::kBang, {{}}, {{Chunk::kPanel, 7, 0.35f}, {Chunk::kRock, 2, 0.25f}}, {7, 24, -32, 32}};
  int fire = 0;

  void Setup(const GParams& p) override {
    (void)p;
    Start(1500, 30, 1);
    fire = 0;
  }
  void Update() override {
    Glide();
    Bob();
    if (phase > 0) {
      frame = static_cast<int>(std::max(0.0f, std::min(2.0f, std::floor(0.5f * vx + 1.5f))));
      if (fire == 0 && age % 25 == 0 && Chance(0.5f)) fire = 1;
    }
    if (fire > 0) Spit();
    LeaveBelow();
  }

 private:
  // Twenty ticks from opening to the shot, the mouth frames 3, 4, 3, 5 meanwhile.
  void Spit() {
    fire = (fire + 1) % 20;
    if (fire == 0) {
      SpawnChild(kChild, x + vx, y + vy + 56, {0});
    } else {
      frame = fire < 4 ? 3 : fire < 12 ? 4 : fire < 16 ? 3 : 5;
    }
  }
};

namespace {

// The kinds of this file, as rows of the enemy kind table.
const GEnemyKind kRows[] = {
    GEnemyKind::Of<GEnemyWeaponpod>("weaponpod"),
    GEnemyKind::Of<GEnemyRollship>("rollship"),
    GEnemyKind::Of<GEnemyFighter>("fighter"),
    GEnemyKind::Of<GEnemyRingship>("ringship"),
    GEnemyKind::Of<GEnemyRockmonster>("rockmonster"),
    GEnemyKind::Of<GEnemyTentacleship>("tentacleship"),
    GEnemyKind::Of<GEnemyVineship>("vineship"),
};

}  // namespace

const GEnemyKindGroup kFirstWorldShips = kRows;
