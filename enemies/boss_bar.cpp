#include "enemies/boss_bar.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "engine/display.h"
#include "engine/platform/video.h"
#include "player/hud.h"

namespace {

// The enemies a boss bar counts. A leader is the boss itself: the fight is on while one takes
// part. The others are parts that fight beside it; their hit points count only then.
struct BossKind {
  const char* keyword;
  bool leads;
};
const BossKind kBossKinds[] = {
    {"rockboss", true}, {"rockbosshangar", false}, {"leafboss", true},  {"leafbosslauncher", false},
    {"snowboss", true}, {"weirdboss", true},       {"finalboss", true},
};
constexpr int kBossKindCount = static_cast<int>(std::size(kBossKinds));
int gKindNumbers[kBossKindCount] = {};

const BossKind* BossKindOf(int kind) {
  for (int i = 0; i < kBossKindCount; ++i) {
    if (gKindNumbers[i] == kind) return &kBossKinds[i];
  }
  return nullptr;
}

// The hit points of the bosses and their parts, and whether a boss takes part.
struct Tally {
  int hp = 0;
  bool led = false;
};
Tally Count() {
  Tally t;
  int parts = 0;
  GEnemy::state.list.Each([&](const GEnemy& e) {
    const BossKind* k = e.gone != 0 ? nullptr : BossKindOf(e.kind);
    if (k == nullptr) return;
    if (k->leads) {
      if (e.active == 0) return;  // still waiting ahead of the view
      t.led = true;
      t.hp += std::max(0, e.hp);
    } else {
      parts += std::max(0, e.hp);
    }
  });
  if (t.led) t.hp += parts;
  return t;
}

// The trail drains the whole bar in three seconds at the most.
constexpr float kTrailTicks = 90;

// Colours of the bar.
struct Rgb {
  int r, g, b;
};
constexpr Rgb kBacking{0, 0, 0}, kFrame{210, 210, 220}, kTrail{255, 225, 140},
    kFillColour{220, 40, 30}, kFillLight{255, 120, 90}, kFlash{255, 255, 255};

constexpr float kFlashAlpha = 0.6f;

void Box(const Rgb& c, float alpha, float x, float y, float w, float h, bool filled) {
  if (w <= 0) return;
  plat::SetColor(c.r, c.g, c.b);
  plat::SetAlpha(alpha);
  plat::DrawRect(x, y, w, h, filled);
}

}  // namespace

GBossBar::State GBossBar::state_;

void GBossBar::Init() {
  for (int i = 0; i < kBossKindCount; ++i) gKindNumbers[i] = GEnemy::KindOf(kBossKinds[i].keyword);
  state_ = {};
}

void GBossBar::Update() {
  State& s = state_;
  s.flash = std::max(0, s.flash - 1);
  const Tally t = Count();
  if (t.led) {
    if (!s.fighting) s.full = 0, s.trail = static_cast<float>(t.hp);
    s.fighting = true;
    s.linger = kLingerTicks;
    s.full = std::max(s.full, t.hp);
  } else if (s.fighting && --s.linger <= 0) {
    s.fighting = false;
  }
  const int hp = t.led ? t.hp : 0;
  if (s.fighting && hp < s.shown) s.flash = kFlashTicks;
  if (s.fighting) s.shown = hp;
  s.trail = std::max(static_cast<float>(s.shown), std::min(s.trail, static_cast<float>(s.full)) -
                                                      static_cast<float>(s.full) / kTrailTicks);
  s.visibility = std::clamp(s.visibility + (s.fighting ? 1 : -1), 0, kFadeTicks);
}

float GBossBar::Fill() {
  const State& s = state_;
  return s.full > 0
             ? std::clamp(static_cast<float>(s.shown) / static_cast<float>(s.full), 0.0f, 1.0f)
             : 0.0f;
}

float GBossBar::Left() { return static_cast<float>(Display::width / 2) - kWidth / 2; }
float GBossBar::Top() { return static_cast<float>(GHud::kTop) + 12; }

void GBossBar::Draw() {
  const State& s = state_;
  if (s.visibility <= 0 || s.full <= 0) return;
  const float a = static_cast<float>(s.visibility) / kFadeTicks;
  const float x = Left(), y = Top();
  plat::SetBlend(plat::blend::kAlpha);
  Box(kBacking, 0.55f * a, x - 3, y - 3, kWidth + 6, kHeight + 6, true);
  Box(kFrame, a, x - 1, y - 1, kWidth + 2, kHeight + 2, false);
  Box(kTrail, 0.8f * a, x, y, kWidth * std::min(1.0f, s.trail / static_cast<float>(s.full)),
      kHeight, true);
  const float fill = kWidth * Fill();
  Box(kFillColour, a, x, y, fill, kHeight, true);
  Box(kFillLight, a, x, y, fill, 2, true);
  // A hit lights the bar as it lights the boss, fading over the flash's ticks.
  if (s.flash > 0) Box(kFlash, kFlashAlpha * a * s.flash / kFlashTicks, x, y, fill, kHeight, true);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
}
