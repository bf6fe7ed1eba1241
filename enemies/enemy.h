// Enemies: every hostile or interactive thing that is not scenery — ships, turrets, creatures,
// bosses and their parts, and the bullets, beams and rockets enemies fire. GEnemy is the base of
// every kind; it owns the one enemy list, the factory, the update and draw of all enemies, the
// waiting of enemies ahead of a shooter level's view, and the damage model (HitAll).
//
// Each kind is a subclass named after its keyword (GEnemyRollship for "rollship") in its
// group's file. Its images are shared by every object of the kind (type-level). The kind's row
// in the kind table — keyword, constructor, LoadImages, FreeImages — comes from the one list in
// enemies/enemy_kinds.def.
#pragma once

#include <memory>
#include <string>

#include "world/object_list.h"
#include "world/params.h"

class LIBImage;
class GWave;
struct GLevelCall;

class GEnemy : public std::enable_shared_from_this<GEnemy> {
 public:
  virtual ~GEnemy() = default;

  int score = 0;  // points when destroyed
  int hp = 1;
  int layer = 0;  // 0 drawn in front of the player, 1 behind
  int indestructible = 0;
  GWave* wave = nullptr;  // the wave that owns it, or null
  int kind = 0;           // its number in the kind table
  float homeX = 0, homeY = 0;
  float x = 0, y = 0;
  float angle = 0;
  float dx = 0, dy = 0, dAngle = 0;
  int frame = 0;
  int active = 0;  // 0 while it waits ahead of the view
  int age = 0;     // updates since it became active

  static constexpr int kKindCount = 81;

  static GList<GEnemy> list;

  // Null for a number outside the table, "none", or a kind that is not built.
  static GEnemy* Create(int kind);
  // Waves first, then an empty enemy list; installs the "enemy" and "wave" level commands.
  static void Init();
  // Waves, every kind's images, then every enemy (removed without kill notices).
  static void Free();
  static GEnemy* Spawn(int kind, int x, int y, const GParams& params, GWave* wave, int loadFlag);
  static void Remove(GEnemy* enemy);
  static void Destroy(GEnemy* enemy);
  static void UpdateAll();
  static void DrawAll(int layer);
  static std::string KindNumber(const std::string& name);
  // KindNumber as a number.
  static int KindOf(const std::string& name);
  // How many active enemies the image touches; each touched one loses damage hit points.
  static int HitAll(int damage, const LIBImage* image, float x, float y, int frame,
                    float rotation, float scaleX, float scaleY);
  static int Count() { return list.Count(); }

  // A weak reference, for kinds that keep another enemy.
  std::weak_ptr<GEnemy> Weak() { return weak_from_this(); }

  // Per object.
  virtual void Setup(const GParams& params) { (void)params; }
  virtual void Update() {}
  // At the interpolated screen position and angle. The typical shape: white, alpha blending,
  // rotated by the angle, frame `frame` of Image().
  virtual void Draw(float sx, float sy, float drawAngle);
  // The typical shape: Image() at (x, y) with `frame`, rotation `angle`, scale 1.
  virtual int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation,
                       float scaleX, float scaleY);
  // The typical shape: an explosion, an explosion sound and debris (kinds say which).
  virtual void OnDestroy() {}
  virtual int OnHit() { return 0; }

  // The picture the typical Draw and Collides use (null: nothing to draw or touch).
  virtual const LIBImage* Image() const { return nullptr; }
  // Whether the typical Draw and Collides turn the picture by `angle`.
  virtual bool Rotates() const { return true; }
};

// One row of the enemy kind table.
struct GEnemyKind {
  const char* keyword;
  GEnemy* (*create)();
  void (*loadImages)(const GParams& params);
  void (*freeImages)();
};

// The built kinds' rows, indexed by kind number (a kind not built yet has an empty row).
const GEnemyKind& EnemyKind(int kind);
