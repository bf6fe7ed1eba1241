#include "game/autopilot_human.h"

#include <deque>

bool GAutopilotHuman::on = false;

namespace {

uint64_t seed = 1;

// What the screen showed at one tick, as the player read it.
struct Sight {
  int tick = 0;
  std::vector<GAutopilotThreat> threats;
};
std::deque<Sight> sights;

// The salts that keep the player's errors apart.
enum Salt : uint64_t { kAim = 1, kTap, kPlaceX, kPlaceY, kMotion };

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

uint64_t Hash(int tick, uint64_t salt) {
  return Mix(Mix(seed ^ Mix(static_cast<uint64_t>(static_cast<uint32_t>(tick)))) + salt);
}

// The threat as the player read it: a little off where it was, its motion a little off.
GAutopilotThreat Misread(const GAutopilotThreat& t, int tick, uint64_t index) {
  const uint64_t salt = index * 8;
  const double ex = GAutopilotHuman::kPlaceError * GAutopilotHuman::Noise(tick, salt + kPlaceX);
  const double ey = GAutopilotHuman::kPlaceError * GAutopilotHuman::Noise(tick, salt + kPlaceY);
  const double speed =
      1 + GAutopilotHuman::kMotionError * GAutopilotHuman::Noise(tick, salt + kMotion);
  GAutopilotThreat r = t;
  r.box.left += ex, r.box.right += ex, r.box.top += ey, r.box.bottom += ey;
  r.left *= speed, r.top *= speed, r.right *= speed, r.bottom *= speed;
  return r;
}

// The threat `ticks` later, if it went on as it moved.
GAutopilotThreat CarriedOn(GAutopilotThreat t, int ticks) {
  t.box.left += t.left * ticks, t.box.top += t.top * ticks;
  t.box.right += t.right * ticks, t.box.bottom += t.bottom * ticks;
  if (t.box.left > t.box.right) t.box.left = t.box.right = (t.box.left + t.box.right) / 2;
  if (t.box.top > t.box.bottom) t.box.top = t.box.bottom = (t.box.top + t.box.bottom) / 2;
  return t;
}

}  // namespace

void GAutopilotHuman::Seed(uint64_t s) { seed = s; }

void GAutopilotHuman::Reset() { sights.clear(); }

float GAutopilotHuman::Noise(int tick, uint64_t salt) {
  // The sum of four even draws, scaled to a spread of 1: near enough to a bell.
  const uint64_t h = Hash(tick, salt);
  float sum = 0;
  for (int i = 0; i < 4; ++i) sum += static_cast<float>((h >> (16 * i)) & 0xFFFF) / 65535.0f;
  return (sum - 2) * 1.7320508f;
}

std::vector<GAutopilotThreat> GAutopilotHuman::Perceive(
    int tick, const std::vector<GAutopilotThreat>& onScreen) {
  if (!sights.empty() && sights.back().tick >= tick) sights.clear();  // a new level
  Sight now{tick, {}};
  now.threats.reserve(onScreen.size());
  for (size_t i = 0; i < onScreen.size(); ++i) now.threats.push_back(Misread(onScreen[i], tick, i));
  sights.push_back(std::move(now));
  while (sights.size() > 1 && sights[1].tick <= tick - kReactionTicks) sights.pop_front();
  std::vector<GAutopilotThreat> known;
  const Sight& seen = sights.front();
  if (seen.tick > tick - kReactionTicks) return known;  // nothing seen long enough yet
  known.reserve(seen.threats.size());
  for (const GAutopilotThreat& t : seen.threats) known.push_back(CarriedOn(t, tick - seen.tick));
  return known;
}

float GAutopilotHuman::AimOffset(int tick) { return kAimError * Noise(tick / kAimHoldTicks, kAim); }

bool GAutopilotHuman::Decides(int tick) { return tick % kDecisionTicks == 0; }

int GAutopilotHuman::Fire(int tick, bool standardGun) {
  if (!standardGun) return 1;
  // One press in every kTapTicks ticks, on the first or second of them.
  const int period = tick / kTapTicks;
  const int press = period * kTapTicks + static_cast<int>(Hash(period, kTap) & 1);
  return tick == press ? 1 : 0;
}
