// Helpers shared by the player, shot, effect, pickup and head pictures: frame strips painted
// cell by cell, shading that stays lit from the top-left under any mirror or rotation, bodies
// made of named parts so that a collision mask is filled from the very paths the picture is
// drawn with, and straight pixel buffers for the soft, noise-driven effects.
#pragma once

#include <cairo.h>

#include <cmath>
#include <functional>
#include <vector>

#include "draw.h"
#include "gen.h"

namespace kit {

using draw::Color;

// The background colour of the opaque collision masks: (255, 0, 114).
constexpr uint32_t kMaskColor = 0xff0072;

// Paints one cell of a strip; cr is in cell pixels, the cell's top-left at (0, 0).
using CellPaint = std::function<void(cairo_t* cr, int frame)>;

// One picture painted on a 2x canvas and reduced with filtering.
gen::Rgba Paint(int w, int h, const std::function<void(cairo_t*)>& paint);
// Makes img solid (alpha of one half or more) exactly where `shape` is, nudging alphas across
// the half as needed: a picture repainted over the same collision mask.
void KeepSolid(gen::Rgba& img, const gen::Rgba& shape);

// A horizontal strip of `frames` cells; each cell is painted on its own canvas, so nothing
// bleeds from one cell into the next.
gen::Rgba Strip(int cellW, int cellH, int frames, const CellPaint& paint);
// The strip of a manifest handle, in its cells.
gen::Rgba Strip(Pic pic, const CellPaint& paint);

// Places the cells side by side (all of the same height).
gen::Rgba Join(const std::vector<gen::Rgba>& cells);

// A collision mask strip: `silhouette` fills the body's shape (any opaque colour) and every
// cell pixel with coverage of one half or more becomes white, every other one `background`.
// With `clear` set the background pixels also get alpha 0, so the mask works whatever mask
// colour the loader has in force.
gen::Rgba MaskStrip(int cellW, int cellH, int frames, const CellPaint& silhouette,
                    uint32_t background = kMaskColor, bool clear = false);

// Mirrors the cell horizontally about its middle (x -> w - x) for the facing-right pictures.
void MirrorX(cairo_t* cr, double w);

// Fills the current path with `base`, lit from the top-left of the device whatever the current
// transform, then strokes the house outline (`outline` px, a darker step of the fill).
// Keeps the path when `keep` is set.
void Shade(cairo_t* cr, Color base, double outline = 1.5, bool keep = false);
// A flat fill of the current path (consumed).
void Flat(cairo_t* cr, Color c);
// Strokes the current path (consumed) with width w and round caps.
void Line(cairo_t* cr, Color c, double w);
// A soft white highlight ellipse (gloss) of opacity a.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double a = 0.55);
// A radial glow on a transparent background: centre colour fading out to nothing at r.
void Halo(cairo_t* cr, double cx, double cy, double r, Color centre, double alpha = 1.0);

// Paths.
struct Pt {
  double x, y;
};

constexpr double kDeg = draw::kPi / 180;  // radians in a degree

// The point `len` from p along `angle` degrees (0 to the right, 90 straight down).
inline Pt Along(Pt p, double angle, double len) {
  return {p.x + std::cos(angle * kDeg) * len, p.y + std::sin(angle * kDeg) * len};
}
void Poly(cairo_t* cr, const std::vector<Pt>& pts);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A capsule from a to b of radius r (a limb).
void Capsule(cairo_t* cr, Pt a, Pt b, double r);

// A body built of parts: the picture shades each part and adds its inner detail; the mask
// fills the same paths with the same outline width.
struct Part {
  std::function<void(cairo_t*)> path;
  Color color;
  double outline = 1.5;
  std::function<void(cairo_t*)> detail;  // drawn inside the part after shading (optional)
  bool solid = true;                     // false: drawn, but no part of the collision shape
};
using Body = std::vector<Part>;

void DrawBody(cairo_t* cr, const Body& body);
void FillBody(cairo_t* cr, const Body& body);

// Straight-alpha pixel pictures for the soft effects.
gen::Rgba Blank(int w, int h);
// Adds colour c with alpha a "over" the pixel at (x, y) (straight alpha).
void Over(gen::Rgba& img, int x, int y, Color c, double a);
// Copies a w x h cell into img at (x0, y0).
void Blit(gen::Rgba& img, const gen::Rgba& cell, int x0, int y0);

// The man on foot, drawn facing right. Limb ends are given relative to their joint (hip or
// shoulder) and solved as two-bone chains; knees bend forward, elbows down and back.
struct ManPose {
  Pt hip{32, 46.5};    // hip position in the cell
  double lean = 0;     // torso tilt in degrees, positive leaning forward
  Pt footNear{3, 26};  // ankle relative to the hip
  Pt footFar{-3, 26};
  Pt handNear{4, 18};  // wrist relative to the shoulder
  Pt handFar{-2, 19};
  double gunAngle = 20;  // the gun's direction, degrees below the forward horizontal
  double footTilt = 0;   // degrees, positive lifts the toes
};
constexpr double kManThigh = 14, kManShin = 14, kManUpperArm = 10.5, kManForearm = 10.5;
constexpr double kManShoulderUp = 17.5;  // shoulder height above the hip along the torso
// The near shoulder of a pose (cell coordinates, facing right).
Pt ManShoulder(const ManPose& p);
void DrawMan(cairo_t* cr, const ManPose& p);

double Clamp01(double v);
double Smooth(double e0, double e1, double v);  // smoothstep

}  // namespace kit
