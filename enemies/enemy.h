// Enemies: every hostile or interactive thing that is not scenery — ships, turrets, creatures,
// bosses and their parts, and the bullets, beams and rockets enemies fire. GEnemy is the base of
// every kind; it owns the one enemy list, the factory, the update and draw of all enemies, the
// waiting of enemies ahead of a shooter level's view, and the damage model (HitAll).
//
// Each kind is a subclass named after its keyword (GEnemyRollship for "rollship") in its
// group's file. Its images are shared by every object of the kind (type-level). The kind's row
// in the kind table — keyword, constructor, LoadImages, FreeImages — is listed in its group
// file (enemies/enemy_kinds.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_kinds.h"
#include "engine/box.h"
#include "engine/platform/image_flags.h"
#include "world/enemy_kind_names.h"
#include "world/object_list.h"
#include "world/params.h"
#include "world/pictures.h"

class LIBImage;
class GWave;
struct GLevelCall;

// One image an enemy is tested with: drawn with its handle at (x, y), that frame and rotation,
// scale 1.
struct GEnemyShape {
  const LIBImage* image = nullptr;
  float x = 0, y = 0;
  int frame = 0;
  float angle = 0;
};

class GEnemy : public std::enable_shared_from_this<GEnemy> {
 public:
  virtual ~GEnemy() = default;

  int score = 0;  // points when destroyed
  int hp = 1;
  // 0 drawn in front of the player, 1 behind; kProjectileLayer over the player, its debris
  // and the smoke, so nothing hides a shot coming in.
  int layer = 0;
  static constexpr int kProjectileLayer = 2;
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
  int gone = 0;    // 1 once removed or destroyed: later removals and kills are ignored
  int killed = 0;  // 1 once destroyed: its reward is given only once

  static constexpr int kKindCount = KindCount(kEnemyKindNames);

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GList<GEnemy> list;
  };
  static State state;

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
  // The keyword of a kind number ("none" for one that is not a kind).
  static const char* KindName(int kind);
  // The kind of the last enemy that HitAll found touching its image.
  static int LastHitKind();
  // How many active enemies the image touches; each touched one loses damage hit points.
  static int HitAll(int damage, const LIBImage* image, float x, float y, int frame, float rotation,
                    float scaleX, float scaleY);
  static int Count() { return state.list.Count(); }

  // A position in whole pixels (truncated), kept within the int range; 0 for NaN.
  static int Pixel(double v);

  // A weak reference, for kinds that keep another enemy.
  std::weak_ptr<GEnemy> Weak() { return weak_from_this(); }

  // Per object.
  virtual void Setup(const GParams& params) { (void)params; }
  virtual void Update() {}
  // At the interpolated screen position and angle, from the resting draw state. The typical
  // shape: white, alpha blending, rotated by the angle, frame `frame` of Image().
  virtual void Draw(float sx, float sy, float drawAngle);
  // The typical shape: Image() at (x, y) with `frame`, rotation `angle`, scale 1.
  virtual int Collides(const LIBImage* other, float ox, float oy, int oFrame, float rotation,
                       float scaleX, float scaleY);
  // The effects of its death (kinds give a creature::Burst).
  virtual void OnDestroy() {}
  virtual int OnHit() { return 0; }

  // The picture the typical Draw and Collides use (null: nothing to draw or touch).
  virtual const LIBImage* Image() const { return nullptr; }
  // Whether the typical Draw and Collides turn the picture by `angle`.
  virtual bool Rotates() const { return true; }
  // The frame of Image() the typical Draw and Collides use.
  virtual int ImageFrame() const { return frame; }

  static constexpr int kMaxShapes = 4;
  // The images the typical Collides tests, and what the hit box is made of. The typical shape:
  // Image() at (x, y) with `frame`, rotation `angle` (0 when it does not rotate). Returns the
  // count written to out.
  virtual int Shapes(GEnemyShape out[kMaxShapes]) const;
  // A box that holds every pixel Collides can find, cached while the enemy stands still. A kind
  // whose Collides tests something other than its Shapes must override this.
  virtual GBox Box() const;

  // A box holding every pixel of the image drawn that way (empty for no image).
  static GBox ImageBox(const LIBImage* image, float x, float y, float rotation, float scaleX,
                       float scaleY);
  // The level command handlers of "enemy" and "wave".
  static void CommandEnemy(const GLevelCall& call);
  static void CommandWave(const GLevelCall& call);

 protected:
  // Trigonometry in degrees.
  static float Sin(double degrees);
  static float Cos(double degrees);
  static float Atan2(double y, double x);
  // The view's size.
  static float ViewW();
  static float ViewH();
  // Whether (x, y) lies more than `margin` pixels outside the view on some side.
  bool OffView(float margin) const;

  // A child enemy of the named kind at (x, y) truncated, with no wave and no image loading.
  static GEnemy* SpawnChild(const char* keyword, float x, float y, const GParams& params);
  // The named kind's LoadImages (for the kinds an enemy spawns).
  static void LoadKind(const char* keyword, const GParams& params = {});
  // The typical pixel test of one shape against the image.
  static int ShapeTouches(const GEnemyShape& shape, const LIBImage* other, float ox, float oy,
                          int oFrame, float rotation, float scaleX, float scaleY);

 private:
  // The cached box and the state it was made for: it is made again when the enemy moved,
  // turned, changed frame or aged, and after every update pass. (A kind's shapes may depend
  // on more of its state only where that changes in its Update.)
  static inline int boxEpoch_ = 0;
  mutable GBox box_;
  mutable float boxX_ = 0, boxY_ = 0, boxAngle_ = 0;
  mutable int boxFrame_ = 0, boxAge_ = -1, boxEpochSeen_ = -1;
  const GBox& CachedBox() const {
    if (boxEpochSeen_ != boxEpoch_ || boxAge_ != age || boxX_ != x || boxY_ != y ||
        boxAngle_ != angle || boxFrame_ != frame) {
      RefreshBox();
    }
    return box_;
  }
  void RefreshBox() const;
  static void Kill(GEnemy& enemy);

  friend class GEnemyHits;
};

// A kind with one centred picture of the manifest (Kind::kPicture), loaded filtered and shared
// by every object of the kind.
template <typename Kind>
class GEnemyPictured : public GEnemy {
 public:
  static inline LIBImage* picture = nullptr;
  static void LoadImages(const GParams& params) {
    (void)params;
    picture = LoadPicture(Kind::kPicture, plat::imageflags::kFiltered);
  }
  static void FreeImages() { picture = nullptr; }
  const LIBImage* Image() const override { return picture; }
};

// A kind with `N` centred pictures numbered 1..N (Kind::kPictures: a numbered handle or a list of
// handles).
template <typename Kind, int N>
class GEnemyNumbered : public GEnemy {
 public:
  static inline LIBImage* pictures[N] = {};
  static void LoadImages(const GParams& params) {
    (void)params;
    for (int n = 1; n <= N; ++n) {
      pictures[n - 1] = LoadPicture(PicturePath(Kind::kPictures, n), plat::imageflags::kFiltered);
    }
  }
  static void FreeImages() {
    for (LIBImage*& p : pictures) p = nullptr;
  }
  // Picture number i (0-based); null outside the range.
  static const LIBImage* Picture(int i) { return i >= 0 && i < N ? pictures[i] : nullptr; }
};
