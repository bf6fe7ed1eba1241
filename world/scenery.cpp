/*
 * Keeps the scenery objects of a level: level commands spawn them, UpdateAll moves them once a
 * tick, DrawAll draws one depth at a position between two ticks, and CollideAll adds up the
 * weights of the solid ones an image overlaps. Objects refer to their kind's pictures by slot, and
 * a slot is filled by Load. Collisions go through an index of touch boxes that is rebuilt when a
 * spawn, an update, a new tick or a changed object count makes it stale; another move within a
 * tick is not seen until then.
 */
#include "world/scenery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/display.h"
#include "engine/draw_params.h"
#include "engine/error.h"
#include "engine/image.h"
#include "engine/image_pieces.h"
#include "engine/overlap.h"
#include "engine/platform/trig.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "services/config.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_tables.h"
#include "world/pictures.h"

GScenery::State GScenery::state;
GScenery::SmokeFn GScenery::smoke = nullptr;

namespace {

// Init and Free both go through this list, so each handler that is set is also taken away.
constexpr int kSceneryCommands[] = {kCmdFar, kCmdBack, kCmdGround, kCmdFront};
constexpr double kPi = 3.14159265358979323846;

void Hang(LIBImage* picture, GSceneryHandle handle) {
  // Halves are whole numbers: a picture 33 wide hangs centred at 16.
  const int w = picture->width, h = picture->height;
  switch (handle) {
    case GSceneryHandle::kTopLeft:
      picture->SetHandle(0, 0);
      break;
    case GSceneryHandle::kCentre:
      picture->SetHandle(w / 2, h / 2);
      break;
    case GSceneryHandle::kBottomCentre:
      picture->SetHandle(w / 2, h);
      break;
    case GSceneryHandle::kTopCentre:
      picture->SetHandle(w / 2, 0);
      break;
    case GSceneryHandle::kBottomLeft:
      picture->SetHandle(0, h);
      break;
    case GSceneryHandle::kLeftMiddle:
      picture->SetHandle(0, h / 2);
      break;
  }
}

// The size of one frame and its handle, as the pixel test sees them; false for a picture that
// never overlaps anything (none, an atlas image, an empty handle).
bool Geometry(const LIBImage* picture, double& w, double& h, double& hx, double& hy) {
  if (picture == nullptr || picture->kind == LIBImage::kAtlas) return false;
  const LIBImage::Handle& handle = picture->handle;
  if (picture->kind == LIBImage::kTiled) {
    if (!handle.tiled) return false;
    hx = handle.tiled->handleX, hy = handle.tiled->handleY;
  } else {
    if (!handle.image) return false;
    hx = handle.image->HandleX(), hy = handle.image->HandleY();
  }
  w = picture->width, h = picture->height;
  hx = std::clamp(hx, -kOverlapMaxHandle, kOverlapMaxHandle);
  hy = std::clamp(hy, -kOverlapMaxHandle, kOverlapMaxHandle);
  return w > 0 && h > 0;
}

// A scale as the pixel test takes it: 0 when it covers nothing.
double TestScale(float s) {
  const double magnitude = std::fabs(static_cast<double>(s));
  // Written as a negated comparison so that NaN, which fails every comparison, also gives 0. The
  // sign is kept, because a negative scale mirrors the corners about the handle.
  if (!(magnitude >= kOverlapMinScale)) return 0;
  return std::copysign(std::min(magnitude, kOverlapMaxScale), static_cast<double>(s));
}

double TestPosition(float v) {
  // Cut towards zero like the positions Collides hands to ImagesOverlap: -3.7 becomes -3, not -4.
  // Rounding differently here could put the box beside the pixels it must enclose.
  return std::trunc(std::clamp(static_cast<double>(v), -kOverlapMaxPosition, kOverlapMaxPosition));
}

// The solid objects with their touch boxes, sorted by the tops of the boxes, as CollideAll
// tests them. Built on the first CollideAll after the scenery changed (a spawn, an update, a
// new tick): the test of an image then costs a search and a box comparison for each solid
// object at its height, and pixel tests only where the boxes meet.
struct SolidIndex {
  struct Entry {
    GBox box;
    GScenery* object;
    int order;  // place in the scenery list
  };
  std::vector<Entry> entries;
  double tallest = 0;  // the greatest height of a box
  bool valid = false;
  int tick = 0, count = 0;  // the tick and the list's length it was built at
};

// The entries hold plain pointers to objects the scenery list owns, so they are of use only while
// those objects are still listed.
SolidIndex gSolids;

void SolidsChanged() { gSolids.valid = false; }

const SolidIndex& Solids() {
  // The count catches objects that left the list, since a removal does not call SolidsChanged.
  if (gSolids.valid && gSolids.tick == GLevel::state.levelTick &&
      gSolids.count == GScenery::Count())
    return gSolids;
  gSolids.entries.clear();
  gSolids.tallest = 0;
  int order = 0;
  GScenery::state.list.Each([&order](GScenery& s) {
    // Objects that are not solid or not touchable get an empty box and stay out of the index, but
    // still use up an order number, so order remains the place in the whole list.
    const GBox box = s.solid == 1 ? s.TouchBox() : GBox{};
    if (!box.Empty()) {
      gSolids.entries.push_back(SolidIndex::Entry{box, &s, order});
      gSolids.tallest = std::max(gSolids.tallest, box.bottom - box.top);
    }
    ++order;
  });
  std::sort(
      gSolids.entries.begin(), gSolids.entries.end(),
      [](const SolidIndex::Entry& a, const SolidIndex::Entry& b) { return a.box.top < b.box.top; });
  gSolids.valid = true;
  gSolids.tick = GLevel::state.levelTick;
  gSolids.count = GScenery::Count();
  return gSolids;
}

}  // namespace

// ---- the kind's pictures ----

int GSceneryImages::Slot(int n, int m) const {
  // The number n runs fastest: with count1 = 4 and count2 = 3, n = 2 and m = 3 give (3 - 1) * 4 +
  // 2 - 1 = 9, out of slots 0 to 11. Numbers out of range move to the nearest valid one and a
  // count below 1 is taken as 1, so the slot fits the size Load gives slots_.
  const int ns = std::max(1, count1), ms = std::max(1, count2);
  return (std::clamp(m, 1, ms) - 1) * ns + std::clamp(n, 1, ns) - 1;
}

std::string GSceneryImages::Path(int n, int m) const {
  // Clamped just as in Slot, so a number out of range names the same picture whose slot it shares.
  const int ns = std::max(1, count1), ms = std::max(1, count2);
  std::string path = manifest::Replace(pattern, "{n}", std::to_string(std::clamp(n, 1, ns)));
  path = manifest::Replace(path, "{m}", std::to_string(std::clamp(m, 1, ms)));
  return manifest::Replace(path, "{D}", std::to_string(GScenery::ImageDepth()));
}

int GSceneryImages::Load(int n, int m) {
  const int slot = Slot(n, m);
  // With unchanged counts this only allocates the first time and keeps what is loaded. A slot that
  // is null, after Free or a failed load, is tried again below.
  slots_.resize(std::max(1, count1) * std::max(1, count2), nullptr);
  if (slots_[slot] != nullptr) return slot;
  const std::string path = Path(n, m);
  // Without an entry the cell size is not known here and a strip would load as a tiled image, so a
  // path the manifest lists has to come with its entry.
  if (entry == nullptr && manifest::Find(path) != nullptr)
    LIBError::Report("The picture manifest lists " + path + ": name it by its handle",
                     "GSceneryImages::Load()");
  // Loaded without centring, because Hang sets the handle the kind asks for.
  LIBImage* picture = entry != nullptr && entry->cellW > 0 ? LoadPicture(path, flags, false)
                                                           : LIBImage::LoadTiledImage(path, flags);
  if (picture != nullptr) Hang(picture, handle);
  slots_[slot] = picture;
  return slot;
}

void GSceneryImages::LoadAll() {
  for (int m = 1; m <= std::max(1, count2); ++m)
    for (int n = 1; n <= std::max(1, count1); ++n) Load(n, m);
}

// Null for a slot not loaded yet or out of range; TouchPose and ImageBox take that as nothing to
// touch or see.
const LIBImage* GSceneryImages::At(int slot) const {
  return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[slot] : nullptr;
}

// Forgets the pointers but keeps the number of slots; the images themselves are not released here.
void GSceneryImages::Free() { std::fill(slots_.begin(), slots_.end(), nullptr); }

// ---- boxes ----

GBox GScenery::ImageBox(const LIBImage* picture, float x, float y, float rotation, float scaleX,
                        float scaleY) {
  double w, h, hx, hy;
  if (!Geometry(picture, w, h, hx, hy)) return {};
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rotation)) return {};
  const double sx = TestScale(scaleX), sy = TestScale(scaleY);
  if (sx == 0 || sy == 0) return {};
  // The four corners are scaled and turned about the handle, and their extremes make the box. An
  // unturned 40 by 20 picture with its handle at the centre, placed at (100, 50), spans 80 to 120
  // and 40 to 60, and with the margin 79 to 121 and 39 to 61. Taking minimum and maximum also
  // covers negative scales, which swap the edges.
  const double radians = std::fmod(static_cast<double>(rotation), 360.0) * kPi / 180;
  const double c = trig::Cos(radians), s = trig::Sin(radians);
  const double px = TestPosition(x), py = TestPosition(y);
  double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
  for (const double u : {-hx * sx, (w - hx) * sx}) {
    for (const double v : {-hy * sy, (h - hy) * sy}) {
      const double cx = px + u * c - v * s, cy = py + u * s + v * c;
      left = std::min(left, cx), right = std::max(right, cx);
      top = std::min(top, cy), bottom = std::max(bottom, cy);
    }
  }
  // Whole pixels touched by the edges, and one more for the rounding of the fixed point.
  constexpr double kMargin = 1;
  return GBox{std::floor(left) - kMargin, std::floor(top) - kMargin, std::ceil(right) + kMargin,
              std::ceil(bottom) + kMargin};
}

// ---- the family ----

void GScenery::Init() {
  state = {};
  SolidsChanged();
  for (const int command : kSceneryCommands) GLevel::SetHandler(command, &CommandScenery);
}

void GScenery::Free() {
  // Starts at 1 because kind 0 stands for no kind; Spawn refuses it too.
  for (int kind = 1; kind < kKindCount; ++kind) {
    const GSceneryKind& row = SceneryKind(kind);
    if (row.freeImages != nullptr) row.freeImages();
  }
  state = {};
  // The list has just let go of its objects, so the plain pointers to them must go as well.
  gSolids.entries.clear();
  SolidsChanged();
  for (const int command : kSceneryCommands) GLevel::SetHandler(command, nullptr);
}

void GScenery::CommandScenery(const GLevelCall& call) {
  // The arguments are the kind, x, y and then the kind's own parameters, so at least three are
  // needed; depth and solidity come from the command's fixed values.
  const auto& a = call.args;
  Spawn(a[0], call.fixed[0], call.fixed[1], a[1], a[2], GParams(a.begin() + 3, a.end()));
}

void GScenery::Spawn(int kind, int depth, int solid, int x, int y, const GParams& params) {
  // An unknown kind, or one without a create function, spawns nothing and reports nothing.
  if (kind <= 0 || kind >= kKindCount) return;
  const GSceneryKind& row = SceneryKind(kind);
  if (row.create == nullptr) return;
  std::shared_ptr<GScenery> object(row.create());
  object->kind = kind;
  object->depth = depth;
  object->solid = solid;
  object->homeX = object->x = static_cast<float>(x);
  object->homeY = object->y = static_cast<float>(y);
  // Pictures come before Setup, so that Setup finds them in their slots, and the object joins the
  // list only once it is set up.
  if (row.loadImages != nullptr) row.loadImages(params);
  object->Setup(params);
  state.list.Append(std::move(object));
  SolidsChanged();
}

void GScenery::UpdateAll() {
  state.list.Walk([](GScenery& s) {
    const float oldX = s.x, oldY = s.y, oldAngle = s.angle;
    s.Update();
    s.dx = s.x - oldX;
    s.dy = s.y - oldY;
    // Taken before the angle is wrapped: a turn from 350 to 365 gives 15 and leaves the angle at
    // 5, so drawing runs from -10 to 5, the same turn. After the wrap the difference would be -345
    // and the picture would spin backwards.
    s.dAngle = s.angle - oldAngle;
    // Into (-360, 360): the remainder is what repeated steps of 360 leave, without a loop
    // that a huge angle would never finish.
    if (s.angle >= 360 || s.angle <= -360) s.angle = std::fmod(s.angle, 360.0f);
    return false;
  });
  // Marked after the walk, because a CollideAll made from within an Update may have built the
  // index while later objects had not moved yet.
  SolidsChanged();
}

void GScenery::DrawAll(int depth) {
  // The share of the last tick's movement to take back: at tween 0.25, an object that went from
  // 100 to 108 is drawn at 108 - 8 * 0.75 = 102.
  const float back = 1 - GTimer::tween;
  state.list.Each([depth, back](GScenery& s) {
    if (s.depth != depth) return;
    float sx = s.x - s.dx * back, sy = s.y - s.dy * back;
    GCamera::ToScreen(sx, sy);
    const DrawStateGuard rest;  // each kind starts from rest and leaves rest behind
    s.Draw(sx, sy, s.angle - s.dAngle * back);
  });
}

std::string GScenery::KindNumber(const std::string& keyword) {
  return kSceneryKindTable.Number(keyword);
}

int GScenery::CollideAll(const LIBImage* image, float x, float y, int frame, float rotation,
                         float scaleX, float scaleY) {
  const GBox box = GScenery::ImageBox(image, x, y, rotation, scaleX, scaleY);
  if (box.Empty()) return 0;  // the image covers no pixel
  // Only boxes whose tops lie below the image's top less the tallest box, and above its
  // bottom, can meet it (one pixel more for the rounding of the subtraction).
  const std::vector<SolidIndex::Entry>& entries = Solids().entries;
  const auto above = [](const SolidIndex::Entry& e, double top) { return e.box.top < top; };
  // With a tallest box of 60 and an image from 200 to 240, the search starts at tops of 139; a box
  // starting higher up ends above 199. Solids() has to run before tallest is read, since it may
  // rebuild both.
  auto it = std::lower_bound(entries.begin(), entries.end(), box.top - gSolids.tallest - 1, above);
  const auto end = std::lower_bound(it, entries.end(), box.bottom, above);
  // These point into the index, so no Collides called below may cause it to be rebuilt.
  std::vector<const SolidIndex::Entry*> near;
  for (; it != end; ++it)
    if (it->box.Meets(box)) near.push_back(&*it);
  // Asked in list order, as kinds whose test notes the touch expect.
  std::sort(near.begin(), near.end(),
            [](const auto* a, const auto* b) { return a->order < b->order; });
  int sum = 0;
  for (const SolidIndex::Entry* e : near) {
    GScenery& s = *e->object;
    // Checked again, as an object may have stopped being solid since the index was built.
    if (s.solid == 1 && s.Collides(image, x, y, frame, rotation, scaleX, scaleY) != 0)
      sum += s.weight;
  }
  return sum;
}

// Any setting other than 16 counts as 32, so the {D} in a path becomes one of these two.
int GScenery::ImageDepth() { return GConfig::imageDepth == 16 ? 16 : 32; }

// ---- the typical shapes ----

const LIBImage* GScenery::Picture() const {
  return pictures != nullptr ? pictures->At(image) : nullptr;
}

void GScenery::Draw(float sx, float sy, float drawAngle) {
  DrawPicture(Picture(), sx, sy, frame, drawAngle);
}

bool GScenery::BackShaded() const {
  // A solid object at the same depth keeps its full colours.
  const int type = GLevel::state.levelType;
  return depth == 1 && solid == 0 && (type == kLevelShooter || type == kLevelLander);
}

bool GScenery::InView(const LIBImage* picture, float sx, float sy, float rotation) const {
  // Takes screen coordinates and uses the same box as the touch test, margin included, so a
  // picture just outside the edge may still be drawn. An atlas image has no such box and cannot be
  // drawn this way.
  const GBox view{0, 0, static_cast<float>(Display::width), static_cast<float>(Display::height)};
  return GScenery::ImageBox(picture, sx, sy, rotation, scale, scale).Meets(view);
}

DrawParams GScenery::Look(float rotation, bool hazard) const {
  const DrawParams look = DrawParams{}.Scaled(scale).Turned(rotation);
  if (hazard || !BackShaded()) return look.Tinted(tint[0], tint[1], tint[2]);
  // Shading multiplies the object's own tint: 200 under a shade of 128 becomes about 100.
  return look.Tinted(tint[0] * kBackShade[0] / 255, tint[1] * kBackShade[1] / 255,
                     tint[2] * kBackShade[2] / 255);
}

void GScenery::DrawPicture(const LIBImage* picture, float sx, float sy, int pictureFrame,
                           float rotation, bool hazard) const {
  // SDL hands even a draw wholly outside the view to the renderer: skip those here.
  if (!InView(picture, sx, sy, rotation)) return;
  DrawImage(picture, sx, sy, pictureFrame, Look(rotation, hazard));
}

void GScenery::DrawPieces(const LIBImage* picture, const LIBPieceImage& pieces, float sx, float sy,
                          float rotation) const {
  // Without pieces the whole picture is drawn instead, at frame 0.
  if (pieces.Empty()) return DrawPicture(picture, sx, sy, 0, rotation);
  if (!InView(picture, sx, sy, rotation)) return;
  const DrawStateScope look(Look(0, false));  // the pieces turn themselves
  pieces.Draw(sx, sy, rotation);
}

bool GScenery::TouchPose(GSceneryPose& pose) const {
  // Both Collides and TouchBox start from this pose, so the box and the pixel test agree on place,
  // turn and scale, including the touchDY offset.
  const LIBImage* picture = Picture();
  if (!touchable || picture == nullptr) return false;
  pose = GSceneryPose{picture, x, y + touchDY, frame, angle, scale};
  return true;
}

int GScenery::Collides(const LIBImage* other, float ox, float oy, int otherFrame, float rotation,
                       float scaleX, float scaleY) {
  GSceneryPose p;
  if (!TouchPose(p)) return 0;
  return ImagesOverlap(p.picture, std::trunc(p.x), std::trunc(p.y), p.frame, p.rotation, p.scale,
                       p.scale, other, std::trunc(ox), std::trunc(oy), otherFrame, rotation, scaleX,
                       scaleY);
}

GBox GScenery::TouchBox() const {
  if (!touchable) return {};
  GSceneryPose p;
  // Touchable but without a pose: the widest box keeps the object in the index, so that Collides
  // decides and not the box.
  if (!TouchPose(p)) return GBox::All();
  return GScenery::ImageBox(p.picture, p.x, p.y, p.rotation, p.scale, p.scale);
}

void GScenery::Drift(float speedY, float speedX) {
  // Drifting happens only in ticks when the camera moves vertically, and only for objects within
  // kDriftReach above or below the view; x is not looked at.
  if (GCamera::state.cameraDY == 0) return;
  const float top = GCamera::state.cameraY - kDriftReach;
  const float bottom = GCamera::state.cameraY + static_cast<float>(Display::height) + kDriftReach;
  if (y < top || y > bottom) return;
  x += speedX;
  y += speedY;
}

void GScenery::Show(const GSceneryImages& kindPictures, int n, int m) {
  // Keeps the address of the kind's set, which must therefore outlive the object. This loads
  // nothing: until Load has filled the slot, Picture() gives null.
  pictures = &kindPictures;
  image = kindPictures.Slot(n, m);
}

float GScenery::Percent(const GParams& params, size_t index, int zeroMeans) {
  // A missing or zero entry stands for zeroMeans: with zeroMeans = 100 it gives 1.0, while 50
  // gives 0.5. A true zero percent is possible only where zeroMeans is 0.
  const int percent = Param(params, index);
  return static_cast<float>(percent == 0 ? zeroMeans : percent) / 100.0f;
}

float GScenery::Tenths(const GParams& params, size_t index) {
  // An entry of 25 gives 2.5; a missing one gives 0.
  return static_cast<float>(Param(params, index)) / 10.0f;
}
