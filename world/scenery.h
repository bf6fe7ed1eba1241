// Scenery: everything the level places with "far", "back", "ground" and "front" — planets and
// stations drifting past, rocks, floors, bridges, plants and buildings, and the working objects
// (lifts, geysers, huts). GScenery is the base of every kind; it owns the one scenery list, the
// factory, the update and draw of all scenery and CollideAll, the pixel test of an image
// against every solid ("ground") object.
//
// Each kind is a subclass named after its keyword (GSceneryRock for "rock"). Its images are
// shared by every object of the kind (type-level). The kind's row in the kind table — keyword,
// constructor, LoadImages, FreeImages — is listed in its group file (world/scenery_kinds.h).
//
// The typical kind only says which picture an object shows (Show) and sets its fields; the
// base draws it (tint, alpha blending, rotated by `angle`, scaled by `scale`, frame `frame`),
// tests it (the same picture, `touchDY` pixels lower, unless `touchable` is off) and drifts it
// by `speed` while the view climbs.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/box.h"
#include "engine/draw_params.h"
#include "engine/platform/image_flags.h"
#include "manifest/pictures.h"
#include "world/object_list.h"
#include "world/params.h"
#include "world/scenery_kind_names.h"
#include "world/scenery_kinds.h"

class LIBImage;
class LIBPieceImage;
struct GLevelCall;

// Where a kind's pictures hang from the point they are drawn at (integer halves).
enum class GSceneryHandle {
  kTopLeft,       // (0, 0)
  kCentre,        // (width / 2, height / 2)
  kBottomCentre,  // (width / 2, height)
  kTopCentre,     // (width / 2, 0)
  kBottomLeft,    // (0, height)
  kLeftMiddle,    // (0, height / 2)
};

// The pictures of one kind: a handle of the picture manifest, whose pattern ("{n}" the picture
// number 1..count1, "{m}" the variant 1..count2, "{D}" the image depth) and counts it takes, their
// handle and load flags, and the type-level slots they load into, one per number and variant. A
// picture the manifest lists with cells loads as an animation strip of them, any other as a tiled
// image.
class GSceneryImages {
 public:
  GSceneryImages(Pic pic, GSceneryHandle handle,
                 plat::ImageFlags flags = plat::imageflags::kFiltered)
      : GSceneryImages(&Picture(pic), Picture(pic).pattern, std::max(1, Picture(pic).count1),
                       std::max(1, Picture(pic).count2), handle, flags) {}
  // Pictures that the manifest does not list, loaded as tiled images; naming a manifest picture
  // here is a fatal error when it loads.
  GSceneryImages(const char* pattern, int count1, GSceneryHandle handle,
                 plat::ImageFlags flags = plat::imageflags::kFiltered)
      : GSceneryImages(nullptr, pattern, count1, 1, handle, flags) {}

  // The slot of picture n, variant m, each clamped into its range (0 or less is the first).
  int Slot(int n, int m = 1) const;
  // Loads that picture into its slot unless it is there already; returns the slot.
  int Load(int n, int m = 1);
  void LoadAll();
  // The picture of a slot; null when it is not loaded or the slot is out of range.
  const LIBImage* At(int slot) const;
  // Every slot becomes empty (the image cache keeps or releases the pictures).
  void Free();
  // The file of picture n, variant m (clamped), at the current image depth.
  std::string Path(int n, int m = 1) const;

  const GPicture* const entry;  // null for pictures outside the manifest
  const char* const pattern;
  const int count1, count2;
  const GSceneryHandle handle;
  const plat::ImageFlags flags;

 private:
  GSceneryImages(const GPicture* entry, const char* pattern, int count1, int count2,
                 GSceneryHandle handle, plat::ImageFlags flags)
      : entry(entry),
        pattern(pattern),
        count1(count1),
        count2(count2),
        handle(handle),
        flags(flags) {}

  std::vector<LIBImage*> slots_;
};

// A picture as it stands in the world for the pixel test.
struct GSceneryPose {
  const LIBImage* picture = nullptr;
  float x = 0, y = 0;
  int frame = 0;
  float rotation = 0;
  float scale = 1;
};

class GScenery {
 public:
  virtual ~GScenery() = default;

  int kind = 0;   // its row in the kind table
  int depth = 0;  // draw pass: 0 far, 1 back and ground, 2 front
  int solid = 0;  // 1 for "ground": only solid objects take part in CollideAll
  float homeX = 0, homeY = 0;
  float x = 0, y = 0;
  float angle = 0;  // degrees, kept within (-360, 360)
  float dx = 0, dy = 0, dAngle = 0;
  int image = 0;   // which image of the kind (0-based)
  int weight = 1;  // what one touch adds to CollideAll

  // The typical shape's fields (see the top of the file).
  const GSceneryImages* pictures = nullptr;  // the kind's pictures; image is the slot
  int frame = 0;
  float scale = 1;
  int tint[3] = {255, 255, 255};
  bool touchable = true;
  float touchDY = 0;
  float speed = 0;  // pixels per tick of the drift

  static constexpr int kKindCount = KindCount(kSceneryKindNames);
  // How far beyond the top and bottom of the view drifting objects still move.
  static constexpr float kDriftReach = 256;

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GList<GScenery> list;
  };
  static State state;

  // What puffs engine smoke from (x, y) at (vx, vy) out of vents, pipes and craters: the effects
  // stand above the world in the build and give their own when their family starts up; until
  // then no smoke shows.
  using SmokeFn = void (*)(float x, float y, float vx, float vy);
  static SmokeFn smoke;

  // A fresh state; installs the level commands "far", "back", "ground" and "front".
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
  static int Count() { return state.list.Count(); }
  // A box that holds every pixel of the picture drawn with its handle at (x, y), turned and
  // scaled about it (a margin covers the pixel test's truncations); empty for no picture, an
  // atlas image, or a pose the pixel test cannot place.
  static GBox ImageBox(const LIBImage* picture, float x, float y, float rotation, float scaleX,
                       float scaleY);

  // The image depth of the files with "-16" / "-32" variants: 16 or 32.
  static int ImageDepth();

  // The colour a harmless "back" object's tint is multiplied by (in 255ths) in the levels
  // where touching the solid scenery kills, so a back wall never passes for a ground wall.
  static constexpr int kBackShade[3] = {140, 150, 180};
  // Whether this object is drawn in the back shade: a "back" object (depth 1, not solid) of a
  // shooter or lander level.
  bool BackShaded() const;

  // Per object.
  virtual void Setup(const GParams& params) { (void)params; }
  // The typical shape: the drift by `speed` (nothing for kinds that stand still).
  virtual void Update() { Drift(speed); }
  // At the interpolated screen position and angle. The typical shape: Picture() with frame
  // `frame` in the tint colour, alpha blending, rotated by the angle and scaled by `scale`.
  virtual void Draw(float sx, float sy, float drawAngle);
  // The typical shape: the pixel test of TouchPose against the other image.
  virtual int Collides(const LIBImage* other, float ox, float oy, int otherFrame, float rotation,
                       float scaleX, float scaleY);

  // The picture the typical Draw shows (null: nothing).
  virtual const LIBImage* Picture() const;
  // What the typical Collides tests: Picture() at (x, y + touchDY) with the frame, angle and
  // scale; false when the object cannot be touched.
  virtual bool TouchPose(GSceneryPose& pose) const;
  // A box that holds every pixel Collides can touch, so CollideAll asks only the objects near
  // the image. The typical shape: empty when not `touchable`, else the box of TouchPose, or
  // everything when there is none (a kind with its own Collides and no pose is then always
  // asked unless it gives its own box).
  virtual GBox TouchBox() const;

 protected:
  // The drift of the shooter kinds: while the camera climbs, an object within kDriftReach
  // pixels of the view moves by (speedX, speedY).
  void Drift(float speedY, float speedX = 0);
  // The object shows picture n, variant m of the kind's pictures (clamped).
  void Show(const GSceneryImages& kindPictures, int n, int m = 1);
  // Draws a picture in the tint colour with alpha blending, turned and scaled, unless it lies
  // wholly outside the view; leaves the colour white, rotation 0 and scale 1. A harmless back
  // object is drawn in the back shade (BackShaded) unless the picture is one of a hazard it
  // carries (`hazard`).
  void DrawPicture(const LIBImage* picture, float sx, float sy, int pictureFrame, float rotation,
                   bool hazard = false) const;
  // The same for a picture also held as its pieces, which move with the turn but do not turn
  // themselves (far belts of small rocks); the picture itself where it has no pieces.
  void DrawPieces(const LIBImage* picture, const LIBPieceImage& pieces, float sx, float sy,
                  float rotation) const;
  // Argument `index` as a fraction of 100, where 0 stands for zeroMeans percent.
  static float Percent(const GParams& params, size_t index, int zeroMeans = 100);
  // Argument `index` in tenths of a pixel per tick.
  static float Tenths(const GParams& params, size_t index);

 private:
  static void CommandScenery(const GLevelCall& call);
  // Whether the picture turned by `rotation` reaches the view.
  bool InView(const LIBImage* picture, float sx, float sy, float rotation) const;
  // How a picture of the object is drawn: its tint or the back shade, its scale, turned.
  DrawParams Look(float rotation, bool hazard) const;
};

// The typical kind: one set of pictures, showing picture P0 and, when variantArg is 0 or more,
// variant P[variantArg]. Kinds read their other arguments in their own Setup after this one.
template <GSceneryImages& kPictures, int kVariantArg = -1>
class GScenerySetKind : public GScenery {
 public:
  static void LoadImages(const GParams& params) {
    kPictures.Load(Param(params, 0), Variant(params));
  }
  static void FreeImages() { kPictures.Free(); }
  void Setup(const GParams& params) override { Show(kPictures, Param(params, 0), Variant(params)); }

 private:
  static int Variant(const GParams& params) {
    return kVariantArg < 0 ? 1 : Param(params, static_cast<size_t>(kVariantArg));
  }
};
