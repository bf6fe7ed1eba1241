#include "enemies/enemy_hits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "enemies/box_grid.h"
#include "engine/image.h"
#include "engine/overlap.h"
#include "engine/path.h"
#include "engine/platform/trig.h"
#include "manifest/pictures.h"
#include "player/shot.h"

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;

// Positions, scales and handles as the pixel test clamps them.
double ClampPosition(double v) {
  return std::trunc(std::max(-kOverlapMaxPosition, std::min(kOverlapMaxPosition, v)));
}

double ClampScale(double s) {
  const double m = std::min(std::fabs(s), kOverlapMaxScale);
  return s < 0 ? -m : m;
}

double ClampHandle(double h) {
  return std::max(-kOverlapMaxHandle, std::min(kOverlapMaxHandle, h));
}

// cos and sin of an angle in degrees, exact for the quarter turns (as the pixel test takes
// them).
void QuarterExactCosSin(float degrees, double& c, double& s) {
  double a = std::fmod(static_cast<double>(degrees), 360.0);
  if (a < 0) a += 360;
  static const double kQuarter[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int q = 0; q < 4; ++q) {
    if (a == 90.0 * q) {
      c = kQuarter[q][0], s = kQuarter[q][1];
      return;
    }
  }
  c = trig::Cos(a * kDegrees), s = trig::Sin(a * kDegrees);
}

// The world box of one renderer picture drawn with its handle at (0, 0): the corners of its
// rectangle about the handle, scaled and turned, with a pixel to spare for pixel centres and
// rounding.
GBox PictureBox(const plat::Image& image, double c, double s, double sx, double sy) {
  const double hx = ClampHandle(image.HandleX()), hy = ClampHandle(image.HandleY());
  const double xs[2] = {-hx * sx, (image.Width() - hx) * sx};
  const double ys[2] = {-hy * sy, (image.Height() - hy) * sy};
  GBox box{1e300, 1e300, -1e300, -1e300};
  for (double u : xs)
    for (double v : ys) {
      const double wx = u * c - v * s, wy = u * s + v * c;
      box.left = std::min(box.left, wx), box.right = std::max(box.right, wx);
      box.top = std::min(box.top, wy), box.bottom = std::max(box.bottom, wy);
    }
  constexpr double kSpare = 2;
  box.left -= kSpare, box.top -= kSpare, box.right += kSpare, box.bottom += kSpare;
  return box;
}

GBoxGrid gGrid;
std::vector<uint32_t> gNear;

// The player's bullet shot, which the final boss shrugs off.
bool IsBulletShot(const LIBImage* image) {
  return image == GShot::state.bulletImage ||
         LIBPath::Normalise(image->path) == manifest::PathOf(Pic::kShotBullet);
}

}  // namespace

// ---- boxes ----

GBox GEnemy::ImageBox(const LIBImage* image, float x, float y, float rotation, float scaleX,
                      float scaleY) {
  GBox box;
  if (image == nullptr || image->kind == LIBImage::kAtlas) return box;  // atlases never touch
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rotation) ||
      !std::isfinite(scaleX) || !std::isfinite(scaleY)) {
    return box;
  }
  double c, s;
  QuarterExactCosSin(rotation, c, s);
  const double sx = ClampScale(scaleX), sy = ClampScale(scaleY);
  const LIBImage::Handle& h = image->handle;
  if (image->kind != LIBImage::kTiled) {
    if (h.image) box = PictureBox(*h.image, c, s, sx, sy);
  } else if (h.tiled) {
    for (const LIBTile& tile : h.tiled->tiles) {
      if (tile.image) box.Add(PictureBox(*tile.image, c, s, sx, sy));
    }
  }
  if (box.Empty()) return box;
  const double px = ClampPosition(x), py = ClampPosition(y);
  box.left += px, box.right += px, box.top += py, box.bottom += py;
  return box;
}

int GEnemy::Shapes(GEnemyShape out[kMaxShapes]) const {
  out[0] = GEnemyShape{Image(), x, y, ImageFrame(), Rotates() ? angle : 0};
  return out[0].image != nullptr ? 1 : 0;
}

GBox GEnemy::Box() const {
  GEnemyShape shapes[kMaxShapes];
  const int n = Shapes(shapes);
  GBox box;
  for (int i = 0; i < n; ++i)
    box.Add(ImageBox(shapes[i].image, shapes[i].x, shapes[i].y, shapes[i].angle, 1, 1));
  return box;
}

void GEnemy::RefreshBox() const {
  box_ = Box();
  boxX_ = x, boxY_ = y, boxAngle_ = angle;
  boxFrame_ = frame, boxAge_ = age, boxEpochSeen_ = boxEpoch_;
}

// ---- the hit index ----

void GEnemyHits::Forget() {
  enemies_.clear();
  boxes_.clear();
  valid_ = false;
}

void GEnemyHits::Removed() {
  if (hitting_ > 0) {
    stale_ = true;  // forgotten once the hit test is over
  } else {
    Forget();
  }
}

void GEnemyHits::Index(GEnemy& e) {
  enemies_.push_back(e.shared_from_this());
  boxes_.push_back(e.CachedBox());
}

void GEnemyHits::Spawned(GEnemy& e) {
  if (!valid_) return;
  Index(e);
  gGrid.AddLoose(static_cast<uint32_t>(boxes_.size() - 1));
}

bool GEnemyHits::Current() {
  return valid_ && epoch_ == GEnemy::boxEpoch_ &&
         enemies_.size() == static_cast<size_t>(GEnemy::state.list.Count());
}

void GEnemyHits::Build() {
  Forget();
  GEnemy::state.list.Each([](GEnemy& e) { Index(e); });
  gGrid.Build(boxes_);
  valid_ = true;
  epoch_ = GEnemy::boxEpoch_;
}

int GEnemyHits::Struck(GEnemy& e, const Query& q) {
  if (e.gone || e.active != 1) return 0;
  if (!e.Collides(q.image, q.x, q.y, q.frame, q.rotation, q.scaleX, q.scaleY)) return 0;
  lastStruckKind = e.kind;
  static const int kFinalBoss = GEnemy::KindOf("finalboss");
  if (e.kind == kFinalBoss && IsBulletShot(q.image)) return 1;  // counts, takes nothing
  for (int i = 0; i < q.damage; ++i) {
    e.hp -= 1;
    e.OnHit();
  }
  return 1;
}

int GEnemyHits::StrikeIndexed(size_t i, const Query& q) {
  if (!boxes_[i].Meets(q.reach)) return 0;
  GEnemy& e = *enemies_[i];
  if (Struck(e, q) == 0) return 0;
  const GBox before = boxes_[i];
  boxes_[i] = e.CachedBox();  // its reaction may have changed its frame
  const GBox& after = boxes_[i];
  if (after.left < before.left || after.top < before.top || after.right > before.right ||
      after.bottom > before.bottom) {
    gGrid.AddLoose(static_cast<uint32_t>(i));  // it grew out of its cells
  }
  return 1;
}

int GEnemyHits::Hit(const Query& q) {
  int count = 0;
  if (hitting_ > 0 || updating) {
    GEnemy::state.list.Each([&](GEnemy& e) {
      if (e.CachedBox().Meets(q.reach)) count += Struck(e, q);
    });
    return count;
  }
  if (!Current()) Build();
  ++hitting_;
  const size_t indexed = boxes_.size();
  std::vector<uint32_t> near;
  near.swap(gNear);  // keeps its capacity from one test to the next
  gGrid.Query(q.reach, near);
  for (uint32_t i : near) count += StrikeIndexed(i, q);
  near.swap(gNear);
  // Enemies the reactions spawned come last in the list, as a list walk reaches them.
  for (size_t i = indexed; i < boxes_.size(); ++i) count += StrikeIndexed(i, q);
  --hitting_;
  if (stale_) {
    stale_ = false;
    Forget();
  }
  return count;
}
