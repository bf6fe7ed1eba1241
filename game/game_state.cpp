/*
 * Turns the live game into a list of 64-bit fingerprints, one per part. Hashes() walks the table
 * in Parts(), whose functions read the static state of their families and feed chosen fields into
 * a GStateHash, by way of HashOf for plain values and HashList for object lists. Nothing here
 * changes the game. The order of fields, objects and parts is part of the result, so hashes
 * compare only between builds that agree on it.
 */
#include "game/game_state.h"

#include <cstring>

#include "effects/pickup.h"
#include "enemies/enemy.h"
#include "enemies/wave.h"
#include "engine/random.h"
#include "player/crystal.h"
#include "player/pad.h"
#include "player/player.h"
#include "player/shot.h"
#include "player/walker.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/scenery.h"

// Feeds the eight bytes lowest first, taken by shifts, so the machine's byte order does not
// matter: 0x0102 goes in as 02, 01 and six zeros. The multiplication is meant to wrap.
GStateHash& GStateHash::Add(uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    hash_ ^= (v >> (8 * i)) & 0xFF;
    hash_ *= 0x100000001b3ULL;
  }
  return *this;
}

// The four bytes of the float are widened to eight, the upper ones zero. Values that compare equal
// can still hash apart: 0.0 and -0.0 differ in the sign bit.
GStateHash& GStateHash::Add(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return Add(static_cast<uint64_t>(bits));
}

namespace {

// A family's list: its length, then each object by `add`.
template <typename T, typename F>
uint64_t HashList(const GList<T>& list, F add) {
  GStateHash h;
  // With the length first, even an empty list moves the hash off its starting value.
  h.Add(list.Count());
  list.Each([&](const T& item) { add(h, item); });
  return h.Value();
}

template <typename... T>
uint64_t HashOf(const T&... values) {
  // The type of each argument picks the Add overload; an int is sign-extended, so -1 goes in as
  // eight 0xFF bytes.
  return GStateHash().AddAll(values...).Value();
}

uint64_t HashLevel() {
  return HashOf(GLevel::state.levelNumber, GLevel::state.levelType, GLevel::state.levelWidth,
                GLevel::state.levelHeight, GLevel::state.levelTick, GLevel::state.offsetX,
                GLevel::state.offsetY, GLevelEnd::state.levelCompleteTicks,
                GLevelEnd::state.gameOverTicks, GLevelEnd::state.endTicks);
}

uint64_t HashCamera() {
  return HashOf(GCamera::state.cameraX, GCamera::state.cameraY, GCamera::state.cameraDX,
                GCamera::state.cameraDY, GCamera::scrollStep, GCamera::targetX, GCamera::targetY);
}

uint64_t HashPlayer() {
  // Which bodies it has, not where their pictures happen to live in memory.
  const int body = GPlayer::bodyImage != nullptr ? 1 : 0;
  const int collision = GPlayer::collisionImage != nullptr ? 1 : 0;
  return HashOf(GPlayer::score, GPlayer::lives, GPlayer::shields, GPlayer::alive,
                GPlayer::deathTime, GPlayer::invulnerable, GPlayer::startX, GPlayer::startY,
                GPlayer::x, GPlayer::y, GPlayer::vx, GPlayer::vy, GPlayer::lean, GPlayer::frame,
                GPlayer::started, GPlayer::weapon, GPlayer::weaponTime, GPlayer::fireCooldown,
                GPlayer::fireHeld, GPlayer::ramDamage, GPlayer::fuel, GPlayer::lowFuel, body,
                collision, GWalker::state.ground, GWalker::state.manImage, GWalker::state.stepTime,
                GWalker::state.cursorX, GWalker::state.cursorDX, GWalker::state.cursorPull);
}

uint64_t HashEnemies() {
  // Inactive enemies are hashed too, as long as they are in the list.
  return HashList(GEnemy::state.list, [](GStateHash& h, const GEnemy& e) {
    h.AddAll(e.kind, e.x, e.y, e.angle, e.hp, e.active);
  });
}

uint64_t HashShots() {
  return HashList(GShot::state.list, [](GStateHash& h, const GShot& s) {
    h.AddAll(s.type, s.x, s.y, s.vx, s.vy, s.damage, s.age);
  });
}

uint64_t HashPickups() {
  return HashList(GPickup::state.list, [](GStateHash& h, const GPickup& p) {
    h.AddAll(p.kind, p.x, p.y, p.vx, p.vy, p.hidden);
  });
}

uint64_t HashScenery() {
  return HashList(GScenery::state.list,
                  [](GStateHash& h, const GScenery& s) { h.AddAll(s.x, s.y, s.angle); });
}

uint64_t HashWaves() {
  return HashList(GWave::state.list, [](GStateHash& h, const GWave& w) {
    // Members count by number, not by identity; the cast to int settles the overload whatever type
    // size() has.
    h.AddAll(w.kind, w.x, w.y, w.pattern, w.size, w.killed, static_cast<int>(w.members.size()));
  });
}

uint64_t HashCrystals() {
  GStateHash h;
  // The list is folded into a hash of its own and enters here as a single value, followed by the
  // slots. A null carried or flying crystal goes in as index -1.
  h.Add(HashList(GCrystal::state.list, [](GStateHash& part, const GCrystal& c) {
    part.AddAll(c.number, c.x, c.y, c.vx, c.vy, c.homeX, c.homeY);
  }));
  for (int r : GCrystal::state.returned) h.Add(r);
  // Which crystals are carried and flying, not where they live in memory.
  h.AddAll(GCrystal::state.allReturned, GCrystal::IndexOf(GCrystal::state.carried),
           GCrystal::IndexOf(GCrystal::state.flying));
  return h.Value();
}

uint64_t HashPads() {
  GStateHash h;
  h.Add(HashList(GPad::state.list,
                 [](GStateHash& part, const GPad& p) { part.AddAll(p.type, p.x, p.y); }));
  h.AddAll(GPad::LastPadIndex(), GPad::state.animTick);
  return h.Value();
}

uint64_t HashRandom() {
  // Two runs that have drawn a different number of random values normally part here, even while
  // their objects still agree.
  const RndState s = GetRndState();
  return HashOf(s.state, s.inc);
}

}  // namespace

const std::vector<GStatePart>& GGameState::Parts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<GStatePart> parts = {
      {"level", HashLevel},     {"camera", HashCamera}, {"player", HashPlayer},
      {"enemies", HashEnemies}, {"shots", HashShots},   {"pickups", HashPickups},
      {"scenery", HashScenery}, {"waves", HashWaves},   {"crystals", HashCrystals},
      {"pads", HashPads},       {"random", HashRandom},
  };
  return parts;
}

std::vector<uint64_t> GGameState::Hashes() {
  std::vector<uint64_t> out;
  // Entry i belongs to Parts()[i], which is how a differing hash is traced to a name.
  for (const GStatePart& part : Parts()) out.push_back(part.hash());
  return out;
}
