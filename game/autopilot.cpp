#include "game/autopilot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "effects/pickup.h"
#include "enemies/enemy.h"
#include "engine/display.h"
#include "game/autopilot_human.h"
#include "player/player.h"
#include "services/ginput.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"
#include "world/level_tables.h"
#include "world/scenery.h"

bool GAutopilot::on = false;
bool GAutopilot::wholeGame = false;

namespace {

// The ship as the player flies it: its movement rule, its bounds in the view and its guns.
constexpr float kShipSpeedX = 15, kShipSpeedY = 10.5f;
constexpr float kSideBound = 32, kTopBound = 80, kBottomBound = 40;
constexpr float kGunX = 1, kGunSpread = 19, kGunY = -31;  // guns at (x + 1 -+ 19, y - 31)
constexpr float kShotSpeed = 18;                          // how fast the standard shots climb
constexpr int kStandardGun = 4;
constexpr float kShipHalfW = 31, kShipHalfH = 38;  // the ship's cell, when it has no mask

// How a plan is weighed: the ship is flown kLookAhead ticks ahead with the plan's controls,
// the threats keep their last tick's motion. A touch costs kHitCost at the first tick and less
// at later ones (the prediction gets worse with time); a threat closer than kNearDistance
// costs up to kNearCost; the ship's mask grown by kWallMargin touching solid scenery costs
// kWallCost. At the end of the look-ahead each view width off the goal costs kAimCost and
// each view height above the lowest place kLowCost: low in the view there is more time to
// see what comes.
constexpr int kLookAhead = 12;
constexpr float kHitCost = 1000;
constexpr float kNearDistance = 48, kNearCost = 40;
constexpr float kWallMargin = 1.35f, kWallCost = 20;
constexpr float kAimCost = 6, kLowCost = 2;
// A box larger than this across or down describes no body the ship could fly around.
constexpr double kMaxThreatSize = 1000;
// An edge of a threat's box moves no further than this in a tick.
constexpr double kMaxEdgeStep = 64;
// The enemies worth aiming at are this far above the ship at least.
constexpr float kAheadMargin = 40;

// The pickups worth flying to in the ship: the coin and the ship's own power-ups (the others
// are the man's weapons, which the ship cannot fire).
constexpr int kShipPickups[] = {GPickup::kBonus, 3, 4, 6};

struct Ship {
  float x = 0, y = 0, vx = 0, vy = 0;
};

using Threat = GAutopilotThreat;

// The threats' boxes of the last tick, to see how they move.
struct SeenBox {
  const GEnemy* enemy;
  int kind;  // a new enemy in the place of a gone one is not taken for it
  GBox box;
};
std::vector<SeenBox> seen;
int seenTick = -1;

// What the plans are weighed against, taken once per tick.
struct Scene {
  Ship ship;
  GBox shipBox;                                                // at (ship.x, ship.y)
  float left = 0, top = 0, width = 1, height = 1, scroll = 0;  // the view
  int invulnerable = 0;
  std::vector<Threat> threats;
  // A threat nearer than nearDistance worries the pilot; one within margin touches.
  float nearDistance = kNearDistance;
  double margin = 0;
  bool hasGoal = false;
  float goalX = 0;  // where the ship wants to be across
};

// The controls a plan holds for the whole look-ahead; `aim` steers across towards the goal.
struct Plan {
  float h = 0, v = 0;
  bool aim = false;
};

// The tapes by level number (index 0 unused).
std::vector<std::vector<GTickControls>> tapes;

// The level the last Steer saw, and how long its shooter view has stood at the top.
struct Watch {
  int level = -1, tick = -1, topTicks = 0;
};
Watch watch;

// The human model's move, held between its decisions.
Plan heldPlan;

// ---- the ship's motion ----

// As the ship keeps inside its bounds: the velocity loses what the position overshot.
void KeepInside(float& p, float& v, float low, float high) {
  const float inside = std::min(std::max(p, low), high);
  v -= p - inside;
  p = inside;
}

// One tick of the ship with controls (h, v) under a view whose top is at `top`.
void StepShip(Ship& s, float h, float v, float top, const Scene& sc) {
  s.vx = (kShipSpeedX * h + s.vx) * 0.5f;
  s.vy = ((kShipSpeedY * v + s.vy) - sc.scroll) * 0.55f + sc.scroll;
  s.x += s.vx;
  s.y += s.vy;
  KeepInside(s.x, s.vx, sc.left + kSideBound, sc.left + sc.width - kSideBound);
  KeepInside(s.y, s.vy, top + kTopBound, top + sc.height - kBottomBound);
}

// The control across that brings the ship to x = goal without overshooting: it asks for
// half the distance as the next speed (a ship left alone drifts on by its speed).
float AimH(const Ship& s, float goal) {
  const float speed = (goal - s.x) * 0.5f;
  return std::clamp((2 * speed - s.vx) / kShipSpeedX, -1.0f, 1.0f);
}

// ---- what the ship sees ----

// The distance between box a shifted by (ax, ay) and box b (0 when they meet).
double BoxGap(const GBox& a, double ax, double ay, const GBox& b) {
  const double gx = std::max({0.0, b.left - (a.right + ax), (a.left + ax) - b.right});
  const double gy = std::max({0.0, b.top - (a.bottom + ay), (a.top + ay) - b.bottom});
  return std::sqrt(gx * gx + gy * gy);
}

GBox ShipBox(const Ship& s) {
  GBox box = GEnemy::ImageBox(GPlayer::collisionImage, s.x, s.y, 0, 1, 1);
  if (box.Empty()) box = {s.x - kShipHalfW, s.y - kShipHalfH, s.x + kShipHalfW, s.y + kShipHalfH};
  return box;
}

// How the edges of an enemy's box moved since the last tick: by its motion when it was not
// seen then.
Threat Moving(const GEnemy& e, const GBox& box, const std::vector<SeenBox>& before) {
  Threat t{box, e.dx, e.dy, e.dx, e.dy};
  for (const SeenBox& b : before) {
    if (b.enemy != &e || b.kind != e.kind) continue;
    const Threat grown{box, box.left - b.box.left, box.top - b.box.top, box.right - b.box.right,
                       box.bottom - b.box.bottom};
    // A jump no part makes in a tick is a new enemy where a gone one was.
    if (std::max({std::abs(grown.left), std::abs(grown.top), std::abs(grown.right),
                  std::abs(grown.bottom)}) <= kMaxEdgeStep)
      t = grown;
    break;
  }
  return t;
}

// A player sees the pictures an enemy is made of, not one box round them all: the gap between
// a boss's arms is room to fly. Each picture moves as the whole enemy moved.
void AddPieces(const GEnemy& e, const Threat& whole, std::vector<Threat>& out) {
  GEnemyShape shapes[GEnemy::kMaxShapes];
  const int n = e.Shapes(shapes);
  if (n <= 1) {
    out.push_back(whole);
    return;
  }
  const double dx = (whole.left + whole.right) / 2, dy = (whole.top + whole.bottom) / 2;
  for (int i = 0; i < n; ++i) {
    const GEnemyShape& s = shapes[i];
    const GBox box = GEnemy::ImageBox(s.image, s.x, s.y, s.angle, 1, 1);
    if (!box.Empty()) out.push_back({box, dx, dy, dx, dy});
  }
}

// Every active enemy hurts the ship that touches it, projectiles and ships alike.
std::vector<Threat> Threats() {
  std::vector<SeenBox> before;
  if (seenTick == GLevel::state.levelTick - 1) before.swap(seen);
  seen.clear();
  seenTick = GLevel::state.levelTick;
  std::vector<Threat> out;
  GEnemy::state.list.Each([&](const GEnemy& e) {
    if (e.active == 0) return;
    const GBox box = e.Box();
    if (box.Empty() || box.right - box.left > kMaxThreatSize ||
        box.bottom - box.top > kMaxThreatSize)
      return;
    const Threat whole = Moving(e, box, before);
    if (GAutopilotHuman::on) {
      AddPieces(e, whole, out);
    } else {
      out.push_back(whole);
    }
    seen.push_back({&e, e.kind, box});
  });
  return out;
}

bool WorthTaking(const GPickup& p) {
  return p.hidden == 0 && std::find(std::begin(kShipPickups), std::end(kShipPickups), p.kind) !=
                              std::end(kShipPickups);
}

// The nearest pickup in the view that is worth taking.
bool PickupGoal(const Scene& sc, float& goalX) {
  const GPickup* best = nullptr;
  float bestDistance = 0;
  GPickup::state.list.Each([&](const GPickup& p) {
    if (!WorthTaking(p) || p.y < sc.top || p.y > sc.top + sc.height) return;
    const float d = std::abs(p.x - sc.ship.x) + std::abs(p.y - sc.ship.y);
    if (best == nullptr || d < bestDistance) {
      best = &p;
      bestDistance = d;
    }
  });
  if (best != nullptr) goalX = best->x;
  return best != nullptr;
}

// A weapon pod that no wave brought (a boss sends them) drops its weapon where it dies.
bool LonePod(const GEnemy& e) {
  static const int kWeaponPod = GEnemy::KindOf("weaponpod");
  return e.kind == kWeaponPod && e.wave == nullptr;
}

// What shooting an enemy is worth: its points; a sturdy part with no points of its own (a
// boss's hangar or launcher) guards its boss, so it comes before everything. A lone weapon pod
// comes next: its weapon hurts a boss far more than the standard gun (the last boss shrugs
// that gun off), and the pod falls out of reach quickly.
int Worth(const GEnemy& e) {
  constexpr int kGuard = std::numeric_limits<int>::max();
  if (LonePod(e)) return kGuard - 1;
  if (e.score > 0) return e.score;
  return e.indestructible == 0 && e.hp > 1 ? kGuard : 0;
}

// Where the shots should meet an enemy: the middle of its picture (a part drawn from its
// corner has its position there, off its body), or its position when it has no picture.
void AimPoint(const GEnemy& e, float& x, float& y) {
  const GBox box = e.Box();
  x = box.Empty() ? e.x : static_cast<float>((box.left + box.right) / 2);
  y = box.Empty() ? e.y : static_cast<float>((box.top + box.bottom) / 2);
}

// An enemy worth shooting, in the view, above the ship and within reach of its guns.
bool Target(const Scene& sc, const GEnemy& e) {
  const float reach = kSideBound - kGunSpread - kGunX;
  float x = 0, y = 0;
  AimPoint(e, x, y);
  return e.active != 0 && Worth(e) > 0 && y > sc.top && y < sc.ship.y - kAheadMargin &&
         x > sc.left + reach && x < sc.left + sc.width - reach;
}

// Where the ship fires at the enemy: its shots meet it after climbing the gap between them,
// so aim where it will be then; centred under a wide enemy (both guns hit it), else with the
// nearer gun under it.
float FiringX(const Scene& sc, const GEnemy& e) {
  float ex = 0, ey = 0;
  AimPoint(e, ex, ey);
  const float gap = std::max(0.0f, sc.ship.y + kGunY - ey);
  const float x = ex + e.dx * gap / std::max(1.0f, kShotSpeed + e.dy);
  const GBox box = e.Box();
  if (box.right - box.left > 2 * kGunSpread + 8) return x - kGunX;
  const float leftGun = x + kGunSpread - kGunX, rightGun = x - kGunSpread - kGunX;
  return std::abs(leftGun - sc.ship.x) < std::abs(rightGun - sc.ship.x) ? leftGun : rightGun;
}

// The most valuable enemy to shoot at, the nearest across of equal worth.
bool EnemyGoal(const Scene& sc, float& goalX) {
  const GEnemy* best = nullptr;
  GEnemy::state.list.Each([&](const GEnemy& e) {
    if (!Target(sc, e)) return;
    const bool nearer = best != nullptr && Worth(e) == Worth(*best) &&
                        std::abs(e.x - sc.ship.x) < std::abs(best->x - sc.ship.x);
    if (best == nullptr || Worth(e) > Worth(*best) || nearer) best = &e;
  });
  if (best != nullptr) goalX = FiringX(sc, *best);
  return best != nullptr;
}

// The threats a player sees: those that show in the view.
std::vector<Threat> OnScreen(const Scene& sc, std::vector<Threat> threats) {
  const GBox view{sc.left, sc.top, sc.left + sc.width, sc.top + sc.height};
  threats.erase(std::remove_if(threats.begin(), threats.end(),
                               [&](const Threat& t) { return !t.box.Meets(view); }),
                threats.end());
  return threats;
}

// The human model knows the threats late and roughly, keeps its margin and misses its aim.
void LookAsAPlayer(Scene& sc) {
  sc.threats =
      GAutopilotHuman::Perceive(GLevel::state.levelTick, OnScreen(sc, std::move(sc.threats)));
  sc.nearDistance = GAutopilotHuman::kNearDistance;
  sc.margin = GAutopilotHuman::kSafetyMargin;
  if (sc.hasGoal) sc.goalX += GAutopilotHuman::AimOffset(GLevel::state.levelTick);
}

Scene Look() {
  Scene sc;
  sc.ship = {GPlayer::x, GPlayer::y, GPlayer::vx, GPlayer::vy};
  sc.shipBox = ShipBox(sc.ship);
  sc.left = GCamera::state.cameraX;
  sc.top = GCamera::state.cameraY;
  sc.width = std::max(1.0f, static_cast<float>(Display::width));
  sc.height = std::max(1.0f, static_cast<float>(Display::height));
  sc.scroll = GCamera::state.cameraDY;
  sc.invulnerable = GPlayer::invulnerable;
  sc.threats = Threats();
  sc.hasGoal = PickupGoal(sc, sc.goalX) || EnemyGoal(sc, sc.goalX);
  if (GAutopilotHuman::on) LookAsAPlayer(sc);
  return sc;
}

// ---- weighing the plans ----

// The ship at s in look-ahead tick k (1 = the coming tick) meets the threats as they were
// k - 1 ticks later: the player moves before the enemies in a tick.
float ThreatCost(const Scene& sc, const Ship& s, int k) {
  const double sx = s.x - sc.ship.x, sy = s.y - sc.ship.y;
  const double ahead = k - 1;
  double nearest = sc.nearDistance;
  for (const Threat& t : sc.threats) {
    // Each edge goes on as it moved; a shrinking box keeps at least its middle.
    GBox then = t.box;
    then.left += t.left * ahead, then.top += t.top * ahead;
    then.right += t.right * ahead, then.bottom += t.bottom * ahead;
    if (then.left > then.right) then.left = then.right = (then.left + then.right) / 2;
    if (then.top > then.bottom) then.top = then.bottom = (then.top + then.bottom) / 2;
    nearest = std::min(nearest, BoxGap(sc.shipBox, sx, sy, then) - sc.margin);
  }
  if (nearest <= 0) return kHitCost;
  const float closeness = 1 - static_cast<float>(nearest) / sc.nearDistance;
  return kNearCost * closeness * closeness;
}

float WallCost(const Ship& s) {
  const LIBImage* mask = GPlayer::collisionImage;
  if (mask == nullptr) return 0;
  if (GScenery::CollideAll(mask, s.x, s.y, 0, 0, 1, 1) > 0) return kHitCost;
  if (GScenery::CollideAll(mask, s.x, s.y, 0, 0, kWallMargin, kWallMargin) > 0) return kWallCost;
  return 0;
}

float PlanCost(const Scene& sc, const Plan& plan) {
  Ship s = sc.ship;
  float cost = 0;
  for (int k = 1; k <= kLookAhead; ++k) {
    const float h = plan.aim ? AimH(s, sc.goalX) : plan.h;
    StepShip(s, h, plan.v, sc.top + sc.scroll * static_cast<float>(k - 1), sc);
    // Nothing touches the ship while it is invulnerable (counted down before the test).
    if (sc.invulnerable - k > 0) continue;
    const float weight = static_cast<float>(kLookAhead + 1 - k) / kLookAhead;
    cost += weight * (ThreatCost(sc, s, k) + WallCost(s));
  }
  const float lowest = sc.top + sc.scroll * (kLookAhead - 1) + sc.height - kBottomBound;
  cost += kLowCost * (lowest - s.y) / sc.height;
  if (sc.hasGoal) cost += kAimCost * std::abs(s.x - sc.goalX) / sc.width;
  return cost;
}

// The cheapest of the 3 x 3 grid of controls and of the aimed move at each of the three
// vertical controls; the first of equal cost.
Plan BestPlan(const Scene& sc) {
  Plan best;
  float bestCost = 0;
  bool first = true;
  for (const float v : {0.0f, 1.0f, -1.0f}) {
    for (const Plan plan : {Plan{0, v, true}, Plan{0, v}, Plan{-1, v}, Plan{1, v}}) {
      if (plan.aim && !sc.hasGoal) continue;
      const float cost = PlanCost(sc, plan);
      if (first || cost < bestCost) {
        best = plan;
        bestCost = cost;
        first = false;
      }
    }
  }
  return best;
}

// The standard gun fires as fast as the button is pressed: press and release on alternate
// ticks. Every other weapon fires as fast as it can while held.
int FireButton() {
  if (GPlayer::weapon != kStandardGun) return 1;
  return GPlayer::fireHeld > 0 ? 0 : 1;
}

void FlyShip() {
  GInput::jump = 0;
  if (GPlayer::alive == 0) {
    GInput::axisX = GInput::axisY = 0;
    GInput::fire = 0;
    return;
  }
  const Scene sc = Look();
  const int tick = GLevel::state.levelTick;
  Plan plan;
  if (GAutopilotHuman::on) {
    GInput::fire = GAutopilotHuman::Fire(tick, GPlayer::weapon == kStandardGun);
    // A held aim keeps steering for the goal the player sees now.
    if (GAutopilotHuman::Decides(tick)) heldPlan = BestPlan(sc);
    plan = heldPlan;
    if (plan.aim && !sc.hasGoal) plan = Plan{0, plan.v};
  } else {
    GInput::fire = FireButton();
    plan = BestPlan(sc);
  }
  GInput::axisX = plan.aim ? AimH(sc.ship, sc.goalX) : plan.h;
  GInput::axisY = plan.v;
}

// ---- tapes ----

// Plays this tick from the level's tape; false when the level has none or it ran out.
bool PlayTape() {
  const int level = GLevel::state.levelNumber, tick = GLevel::state.levelTick;
  if (GLevel::state.levelType == kLevelShooter || level <= 0 ||
      level >= static_cast<int>(tapes.size()))
    return false;
  const std::vector<GTickControls>& tape = tapes[static_cast<size_t>(level)];
  if (tick < 0 || tick >= static_cast<int>(tape.size())) return false;
  tape[static_cast<size_t>(tick)].Apply();
  return true;
}

// ---- when the run is over ----

bool AnyEnemyWithPoints() {
  return GEnemy::state.list.Find([](const GEnemy& e) { return e.score > 0; }) != nullptr;
}

// Counts the ticks the shooter view has stood at the top of the level; true once it waited
// long enough. A running countdown is not waiting: in a whole game a completed level leads on
// to the next one, and the last boss's death to the end banner.
bool WaitedAtTop() {
  if (GLevel::state.levelType != kLevelShooter || GCamera::state.cameraY > 0 ||
      GLevelEnd::CountdownRunning() != 0) {
    watch.topTicks = 0;
    return false;
  }
  ++watch.topTicks;
  const int limit = AnyEnemyWithPoints() ? GAutopilot::kTopFightTicks : GAutopilot::kTopIdleTicks;
  return watch.topTicks >= limit;
}

// The level is complete or the game has reached its end (unless the game goes on: to the next
// level, or from the end to the high-score entry), or the game is over, and its countdown has
// all but run out; or the level has run too long. A completed level closes a tick before its
// countdown ends, so that the game ends in the level itself and its replay does not reach
// into the start of the next one.
bool LevelOver() {
  const bool completed = GLevelEnd::state.levelCompleteTicks >= GLevelEnd::kLevelCompleteTicks - 1;
  const bool ended = GLevelEnd::state.endTicks >= GLevelEnd::kEndTicks;
  return ((completed || ended) && !GAutopilot::wholeGame) ||
         GLevelEnd::state.gameOverTicks >= GLevelEnd::kGameOverTicks ||
         GLevel::state.levelTick >= GAutopilot::kMaxLevelTicks;
}

// A new level (or the same level started again) starts the watch again.
void NoteLevel() {
  if (GLevel::state.levelNumber != watch.level || GLevel::state.levelTick < watch.tick) {
    watch = Watch{};
    heldPlan = Plan{};
  }
  watch.level = GLevel::state.levelNumber;
  watch.tick = GLevel::state.levelTick;
}

}  // namespace

void GAutopilot::Steer() {
  NoteLevel();
  if (LevelOver() || WaitedAtTop()) Display::closeRequest = 1;
  if (PlayTape()) return;
  // Whoever holds a control this tick flies the ship: a kept input script can take over for a
  // stretch of the level (to show what a careless pilot meets) and hand back by letting go.
  if (GInput::axisX != 0 || GInput::axisY != 0 || GInput::fire != 0 || GInput::jump != 0) return;
  if (GLevel::state.levelType == kLevelShooter) FlyShip();
}

void GAutopilot::Reset() {
  watch = Watch{};
  heldPlan = Plan{};
  seen.clear();
  seenTick = -1;
  GAutopilotHuman::Reset();
}

void GAutopilot::SetTape(int level, std::vector<GTickControls> ticks) {
  if (level <= 0 || level > 1000) return;
  if (static_cast<int>(tapes.size()) <= level) tapes.resize(static_cast<size_t>(level) + 1);
  tapes[static_cast<size_t>(level)] = std::move(ticks);
}

void GAutopilot::ClearTapes() { tapes.clear(); }
