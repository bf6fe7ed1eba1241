// Scenery: everything the level places with "far", "back", "ground" and "front" — planets and
// stations drifting past, rocks, floors, bridges, plants and buildings, and the working objects
// (lifts, geysers, huts). GScenery is the base of every kind; it owns the one scenery list, the
// factory, the update and draw of all scenery and CollideAll, the pixel test of an image
// against every solid ("ground") object.
//
// Each kind is a subclass named after its keyword (GSceneryRock for "rock"). Its images are
// shared by every object of the kind (type-level). The kind's row in the kind table — keyword,
// constructor, LoadImages, FreeImages — comes from the one list in world/scenery_kinds.def.
#pragma once

#include <string>

#include "world/object_list.h"
#include "world/params.h"

class LIBImage;
struct GLevelCall;

class GScenery {
 public:
  virtual ~GScenery() = default;

  int depth = 0;  // draw pass: 0 far, 1 back and ground, 2 front
  int solid = 0;  // 1 for "ground": only solid objects take part in CollideAll
  float homeX = 0, homeY = 0;
  float x = 0, y = 0;
  float angle = 0;  // degrees, kept within (-360, 360)
  float dx = 0, dy = 0, dAngle = 0;
  int image = 0;   // which image of the kind (0-based)
  int weight = 1;  // what one touch adds to CollideAll

  static constexpr int kKindCount = 32;

  static GList<GScenery> list;

  // A new empty list; installs the level commands "far", "back", "ground" and "front".
  static void Init();
  // Every kind's FreeImages, then the list goes; the level commands are removed.
  static void Free();
  // A kind number outside 1..31, or a kind that is not built, creates nothing.
  static void Spawn(int kind, int depth, int solid, int x, int y, const GParams& params);
  static void UpdateAll();
  static void DrawAll(int depth);
  // The lower-cased keyword's number as decimal text, "0" when it is not a kind.
  static std::string KindNumber(const std::string& keyword);
  // The number of solid objects the image touches, drawn at (x, y) with that frame, rotation
  // and scale.
  static int CollideAll(const LIBImage* image, float x, float y, int frame, float rotation,
                        float scaleX, float scaleY);
  static int Count() { return list.Count(); }

  // The image depth of the files with "-16" / "-32" variants: 16 or 32.
  static int ImageDepth();

  // Per object.
  virtual void Setup(const GParams& params) { (void)params; }
  virtual void Update() {}
  // At the interpolated screen position and angle.
  virtual void Draw(float sx, float sy, float drawAngle) = 0;
  virtual int Collides(const LIBImage* other, float ox, float oy, int frame, float rotation,
                       float scaleX, float scaleY) {
    (void)other, (void)ox, (void)oy, (void)frame, (void)rotation, (void)scaleX, (void)scaleY;
    return 0;
  }

 protected:
  // The drift of the shooter kinds: while the camera climbs, an object within 256 pixels of the
  // view moves by (speedX, speedY).
  void Drift(float speedY, float speedX = 0);

 private:
  static void CommandScenery(const GLevelCall& call);
};

// One row of the scenery kind table.
struct GSceneryKind {
  const char* keyword;
  GScenery* (*create)();
  void (*loadImages)(const GParams& params);
  void (*freeImages)();
};

// The built kinds' rows, indexed by kind number (a kind not built yet has an empty row).
const GSceneryKind& SceneryKind(int kind);
