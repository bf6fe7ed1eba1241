// A level for enemy tests: a headless 640x480 view at (0, 1000), an empty enemy family, and
// every enemy picture of the manifest written as a solid disc into the working folder (so the
// kinds load them from disk, whatever the embedded store holds). ProbeEnemy is a plain enemy
// that counts what the family does to it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/debris.h"
#include "effects/explosion.h"
#include "effects/pickup.h"
#include "effects/smoke.h"
#include "enemies/enemy.h"
#include "enemies/wave.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "game/game.h"
#include "manifest/pictures.h"
#include "player/player.h"
#include "player/shot.h"
#include "support/headless.h"
#include "support/temp_dir.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/message.h"
#include "world/scenery.h"

namespace enemytest {

inline plat::Pixmap Disc(int w, int h) {
  plat::Pixmap pm;
  pm.width = w, pm.height = h;
  pm.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  const float rx = w / 2.0f, ry = h / 2.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f - rx) / rx, v = (y + 0.5f - ry) / ry;
      pm.At(x, y)[3] = u * u + v * v <= 1 ? 255 : 0;
    }
  return pm;
}

// A solid w x h disc as a cached picture with its handle in the middle.
inline LIBImage* DiscImage(int w, int h) {
  LIBImage::Handle handle;
  handle.image = plat::Image::FromPixmap(Disc(w, h), 0);
  LIBImage* image = LIBImage::RegisterImage(std::move(handle), "", LIBImage::kSingle);
  image->MidHandle();
  return image;
}

// An enemy that records the hits it takes and the draws it gets.
class ProbeEnemy : public GEnemy {
 public:
  static inline LIBImage* image = nullptr;
  int hits = 0;
  int deaths = 0;  // OnDestroy calls
  std::vector<std::array<float, 3>> draws;
  std::function<void(ProbeEnemy&)> onUpdate;

  const LIBImage* Image() const override { return image; }
  int OnHit() override { return ++hits; }
  void OnDestroy() override { ++deaths; }
  void Draw(float sx, float sy, float a) override { draws.push_back({sx, sy, a}); }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

// Solid ground below groundY: touched by any picture whose box reaches it.
class FlatGround : public GScenery {
 public:
  explicit FlatGround(float groundY) : groundY_(groundY) { solid = 1; }
  int Collides(const LIBImage* other, float ox, float oy, int otherFrame, float rotation,
               float scaleX, float scaleY) override {
    (void)otherFrame;
    const GBox box = GScenery::ImageBox(other, ox, oy, rotation, scaleX, scaleY);
    return !box.Empty() && box.bottom >= groundY_ ? 1 : 0;
  }
  GBox TouchBox() const override { return GBox::All(); }

  // Puts such ground into the scenery family.
  static void Add(float groundY) {
    GScenery::state.list.Append(std::make_shared<FlatGround>(groundY));
  }

 private:
  float groundY_;
};

class EnemyFixture : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    qextest::OpenHeadlessDisplay();
    dir_ = std::make_unique<TempWorkDir>();
    for (const GPicture& p : kPictureManifest) {
      if (std::string(p.pattern).rfind("data/enemies/", 0) != 0) continue;
      for (const std::string& path : manifest::Paths(p)) {
        const int w = p.cellW > 0 ? p.cellW * p.frames : 32, h = p.cellH > 0 ? p.cellH : 32;
        TempWorkDir::Write(path, {});
        plat::SavePng(p.cellW > 0 ? Strip(p.cellW, p.cellH, p.frames) : Disc(w, h), path, 1);
      }
    }
  }
  static void TearDownTestSuite() {
    for (LIBImage* image : std::vector<LIBImage*>(LIBImage::Cached()))
      if (image->path.rfind("data/enemies/", 0) == 0) image->Release();
    dir_.reset();
  }

 protected:
  void SetUp() override {
    GGame::InitFamilies(1);
    GLevelEnd::Reset();  // no level end counting down
    GLevel::state.levelType = kLevelShooter;
    GLevel::state.levelTick = 0;
    GLevel::state.levelWidth = 640;
    GCamera::state.cameraX = 0, GCamera::state.cameraY = 1000;
    GCamera::state.cameraDX = GCamera::state.cameraDY = 0;
    GTimer::tween = 0;
    GPlayer::x = 320, GPlayer::y = 1400;
    probe_ = DiscImage(8, 8);
    ProbeEnemy::image = DiscImage(32, 32);
    savedBullet_ = GShot::state.bulletImage;
  }
  void TearDown() override {
    GLevelEnd::Reset();
    GGame::End();
    GShot::state.bulletImage = savedBullet_;
    probe_->Release();
    ProbeEnemy::image->Release();
  }

  static void ClearEffects() {
    GMessage::Free();  // the score pop-ups of kills
    GPickup::state.list.Clear();
    GExplosion::state.list.Clear();
    GDebris::state.list.Clear();
    GSmoke::state.list.Clear();
  }

  // An empty enemy family again (between the cases of a table).
  static void Restart() {
    GEnemy::Free();
    GEnemy::Init();
  }
  static GEnemy* Spawn(const char* kind, float x, float y, const GParams& params = {}) {
    return GEnemy::Spawn(GEnemy::KindOf(kind), static_cast<int>(x), static_cast<int>(y), params,
                         nullptr, 1);
  }
  // An active probe enemy at (x, y) with that many hit points.
  static ProbeEnemy* AddProbe(float x, float y, int hp = 1) {
    auto e = std::make_shared<ProbeEnemy>();
    e->x = e->homeX = x, e->y = e->homeY = y;
    e->hp = hp;
    e->active = 1;
    return GEnemy::state.list.Append(std::move(e));
  }
  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      GEnemy::UpdateAll();
      ++GLevel::state.levelTick;
    }
  }
  static bool Listed(const GEnemy* e) { return GEnemy::state.list.Share(e) != nullptr; }
  static int CountKind(const char* kind) {
    const int k = GEnemy::KindOf(kind);
    int n = 0;
    GEnemy::state.list.Each([&](GEnemy& e) { n += e.kind == k; });
    return n;
  }
  static GEnemy* FirstOfKind(const char* kind) {
    const int k = GEnemy::KindOf(kind);
    return GEnemy::state.list.Find([&](GEnemy& e) { return e.kind == k; });
  }
  // The probe image hits whatever lies at (x, y).
  int HitAt(float x, float y, int damage = 1) const {
    return GEnemy::HitAll(damage, probe_, x, y, 0, 0, 1, 1);
  }

  LIBImage* probe_ = nullptr;

 private:
  static plat::Pixmap Strip(int cw, int ch, int frames) {
    plat::Pixmap pm;
    pm.width = cw * frames, pm.height = ch;
    pm.rgba.assign(static_cast<size_t>(pm.width) * ch * 4, 0);
    const plat::Pixmap cell = Disc(cw, ch);
    for (int f = 0; f < frames; ++f)
      for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) std::copy_n(cell.At(x, y), 4, pm.At(f * cw + x, y));
    return pm;
  }

  static inline std::unique_ptr<TempWorkDir> dir_;
  LIBImage* savedBullet_ = nullptr;
};

// Enemies of a walker level, where everything takes part at once (no waiting for the view).
class AllAtOnceFixture : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    GLevel::state.levelType = kLevelWalker;
  }
};

}  // namespace enemytest
