/*
 * Paints small pictures with cairo and packs them as frames side by side in RGBA images. Strip
 * runs a paint callback once per frame, and Join copies the cells into one row. The shape helpers
 * only add to the cairo path, which Shade, Flat or Line then draws and clears, so each shape must
 * be coloured before the next begins. DrawMan builds a posed figure from these pieces, and the
 * pixel helpers work on finished images.
 */
#include "sprite_kit.h"

#include <algorithm>
#include <cmath>

namespace kit {

gen::Rgba Paint(int w, int h, const std::function<void(cairo_t*)>& paint) {
  draw::Canvas c(w, h);
  paint(c.cr());
  // The surface from Finish is released here, so the pixels must be read out first.
  cairo_surface_t* s = c.Finish();
  gen::Rgba img = gen::FromSurface(s);
  cairo_surface_destroy(s);
  return img;
}

// Moves each alpha to the same side of 128 as in shape and leaves colour alone. Where shape has
// 200, an alpha of 90 becomes 128; where it has 50, 255 becomes 127. Images of different sizes are
// left unchanged.
void KeepSolid(gen::Rgba& img, const gen::Rgba& shape) {
  if (img.w != shape.w || img.h != shape.h) return;
  for (size_t i = 3; i < img.px.size(); i += 4) {
    img.px[i] =
        shape.px[i] >= 128 ? std::max<uint8_t>(img.px[i], 128) : std::min<uint8_t>(img.px[i], 127);
  }
}

gen::Rgba Join(const std::vector<gen::Rgba>& cells) {
  gen::Rgba out;
  if (cells.empty()) return out;
  // The first cell sets the height: Blit cuts off taller cells, and shorter ones leave transparent
  // rows below.
  out.h = cells[0].h;
  for (const auto& c : cells) out.w += c.w;
  out.px.assign(static_cast<size_t>(out.w) * out.h * 4, 0);
  int x = 0;
  for (const auto& c : cells) {
    Blit(out, c, x, 0);
    x += c.w;
  }
  return out;
}

gen::Rgba Strip(int cellW, int cellH, int frames, const CellPaint& paint) {
  std::vector<gen::Rgba> cells;
  for (int f = 0; f < frames; ++f)
    cells.push_back(Paint(cellW, cellH, [&](cairo_t* cr) { paint(cr, f); }));
  return Join(cells);
}

gen::Rgba Strip(Pic pic, const CellPaint& paint) {
  const GPicture& e = Picture(pic);
  return Strip(e.cellW, e.cellH, e.frames, paint);
}

// Reduces the painted silhouette to two tones: alpha of 128 or more turns opaque white, the rest
// takes the 0xRRGGBB background. With clear set, those pixels get alpha 0 but still carry the
// background colour.
gen::Rgba MaskStrip(int cellW, int cellH, int frames, const CellPaint& silhouette,
                    uint32_t background, bool clear) {
  gen::Rgba shape = Strip(cellW, cellH, frames, silhouette);
  const uint8_t br = (background >> 16) & 255, bg = (background >> 8) & 255, bb = background & 255;
  for (size_t i = 0; i < shape.px.size(); i += 4) {
    uint8_t* p = &shape.px[i];
    if (p[3] >= 128) {
      p[0] = p[1] = p[2] = p[3] = 255;
    } else {
      p[0] = br, p[1] = bg, p[2] = bb, p[3] = clear ? 0 : 255;
    }
  }
  return shape;
}

// Maps x to w - x for later drawing, so with w = 40 a point at 10 lands at 30. It stays in force
// until the caller restores the context.
void MirrorX(cairo_t* cr, double w) {
  cairo_translate(cr, w, 0);
  cairo_scale(cr, -1, 1);
}

static double DeviceScale(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // The square root of the determinant is the mean scale: 2 by 8 gives 4. Mirroring makes the
  // determinant negative, hence fabs.
  return std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
}

void Shade(cairo_t* cr, Color base, double outline, bool keep) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  // The extents in device space, so the light stays top-left under mirrors and rotations.
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double dx0 = 1e9, dy0 = 1e9, dx1 = -1e9, dy1 = -1e9;
  // All four corners are needed, because under rotation two opposite ones no longer bound the box.
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    dx0 = std::min(dx0, xs[i]), dx1 = std::max(dx1, xs[i]);
    dy0 = std::min(dy0, ys[i]), dy1 = std::max(dy1, ys[i]);
  }
  const double scale = DeviceScale(cr);
  cairo_save(cr);
  // Cairo keeps the current path in device space, so it survives the switch to identity. The
  // outline width doesn't, and is multiplied by scale instead.
  cairo_identity_matrix(cr);
  const double w = std::max(1.0, dx1 - dx0), h = std::max(1.0, dy1 - dy0);
  draw::LitFillPreserve(cr, base, dx0, dy0, dx0 + w, dy0 + h, 0.4, outline * scale, 0.38);
  cairo_restore(cr);
  // The path isn't part of the state that cairo_restore brings back, so it must be dropped here or
  // it would join the next shape.
  if (!keep) cairo_new_path(cr);
}

void Flat(cairo_t* cr, Color c) {
  draw::Set(cr, c);
  cairo_fill(cr);
}

void Line(cairo_t* cr, Color c, double w) {
  draw::Set(cr, c);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling a unit circle stretches the gradient along with the ellipse. The 0.01 floor avoids a
  // singular matrix, which would put the context into an error state.
  cairo_scale(cr, std::max(0.01, rx), std::max(0.01, ry));
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * draw::kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// The glow fades in two slopes: with r = 20 and alpha 0.8 it is down to 0.44 at 7 units, then
// reaches 0 at the rim. Unlike Gloss, it leaves its gradient set as the context's source.
void Halo(cairo_t* cr, double cx, double cy, double r, Color c, double alpha) {
  if (r <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * draw::kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Poly(cairo_t* cr, const std::vector<Pt>& pts) {
  for (size_t i = 0; i < pts.size(); ++i)
    i == 0 ? cairo_move_to(cr, pts[i].x, pts[i].y) : cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, std::max(0.01, rx), std::max(0.01, ry));
  // Without a new subpath, cairo_arc would draw a line from the previous current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * draw::kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so a 10 by 4 box with r = 5 uses 2. The straight
  // sides come from cairo_arc joining each corner to the last.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -draw::kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, draw::kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, draw::kPi / 2, draw::kPi);
  cairo_arc(cr, x + r, y + r, r, draw::kPi, 1.5 * draw::kPi);
  cairo_close_path(cr);
}

// One half circle goes round the back of a, the other round the front of b, and the implied lines
// between them form the sides. If a equals b, the result is a full circle.
void Capsule(cairo_t* cr, Pt a, Pt b, double r) {
  const double t = std::atan2(b.y - a.y, b.x - a.x);
  const double h = draw::kPi / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, a.x, a.y, r, t + h, t + 3 * h);
  cairo_arc(cr, b.x, b.y, r, t - h, t + h);
  cairo_close_path(cr);
}

void DrawBody(cairo_t* cr, const Body& body) {
  for (const Part& p : body) {
    p.path(cr);
    Shade(cr, p.color, p.outline);
    if (p.detail) {
      cairo_save(cr);
      // Shade has cleared the path, so it is built again to clip the detail to the part. The
      // restore below lifts that clip before the next part.
      p.path(cr);
      cairo_clip(cr);
      p.detail(cr);
      cairo_restore(cr);
    }
  }
}

// Paints the solid parts in plain white, including their outlines, so the silhouette covers the
// outline width as well as the fill.
void FillBody(cairo_t* cr, const Body& body) {
  const double scale = DeviceScale(cr);
  for (const Part& p : body) {
    if (!p.solid) continue;
    p.path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    if (p.outline > 0) {
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_set_line_width(cr, p.outline * scale);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
      cairo_restore(cr);
    }
    cairo_new_path(cr);
  }
}

gen::Rgba Blank(int w, int h) {
  gen::Rgba img;
  img.w = w, img.h = h;
  img.px.assign(static_cast<size_t>(w) * h * 4, 0);
  return img;
}

// Blends one colour over a pixel with straight, not premultiplied, alpha, hence the division by
// the resulting alpha. Half-opaque red over opaque blue gives 128, 0, 128 at alpha 255; over an
// empty pixel it stays pure red at alpha 128.
void Over(gen::Rgba& img, int x, int y, Color c, double a) {
  if (x < 0 || y < 0 || x >= img.w || y >= img.h) return;
  a = Clamp01(a);
  if (a <= 0) return;
  uint8_t* p = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
  const double da = p[3] / 255.0;
  const double oa = a + da * (1 - a);
  if (oa <= 0) return;
  const double src[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    const double v = (src[i] * a + p[i] / 255.0 * da * (1 - a)) / oa;
    p[i] = static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
  }
  p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// Copies all four channels without blending, so transparent source pixels erase what was there.
// Pixels falling outside img are skipped, which makes negative offsets valid.
void Blit(gen::Rgba& img, const gen::Rgba& cell, int x0, int y0) {
  for (int y = 0; y < cell.h; ++y) {
    if (y + y0 < 0 || y + y0 >= img.h) continue;
    for (int x = 0; x < cell.w; ++x) {
      if (x + x0 < 0 || x + x0 >= img.w) continue;
      const uint8_t* s = &cell.px[(static_cast<size_t>(y) * cell.w + x) * 4];
      uint8_t* d = &img.px[(static_cast<size_t>(y + y0) * img.w + x + x0) * 4];
      std::copy(s, s + 4, d);
    }
  }
}

// ---- the man ----

namespace {

const Color kSuit = draw::Hex(0xf08020);
const Color kGear = draw::Hex(0x8a93a8);
const Color kHelmet = draw::Hex(0xeef1f6);
const Color kVisor = draw::Hex(0x40a0ff);

Pt Add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }

// The middle joint of a two-bone chain from root to end; `score` picks between the two
// mirror solutions (the larger score wins).
Pt Joint(Pt root, Pt end, double l1, double l2, double sx, double sy) {
  double dx = end.x - root.x, dy = end.y - root.y;
  double d = std::sqrt(dx * dx + dy * dy);
  // With both ends on one spot there is no direction to bend from, so the joint goes straight
  // down.
  if (d < 1e-6) return {root.x, root.y + l1};
  const double reach = l1 + l2 - 0.01;
  if (d > reach) {
    dx *= reach / d, dy *= reach / d;
    d = reach;
  }
  // Law of cosines for the angle at the root. The clamp covers ends too close for the bones:
  // lengths 10 and 4 at distance 3 give 1.55, which acos can't take.
  const double c = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0, 1.0);
  const double alpha = std::acos(c), base = std::atan2(dy, dx);
  const Pt j1{root.x + l1 * std::cos(base + alpha), root.y + l1 * std::sin(base + alpha)};
  const Pt j2{root.x + l1 * std::cos(base - alpha), root.y + l1 * std::sin(base - alpha)};
  return (j1.x * sx + j1.y * sy) >= (j2.x * sx + j2.y * sy) ? j1 : j2;
}

// Pulls an end that is too far back along its line: bones of 10 and 10 reaching for 30 stop at
// 19.99. Joint uses the same limit, so limb and joint agree.
Pt Reach(Pt root, Pt end, double l1, double l2) {
  const double dx = end.x - root.x, dy = end.y - root.y;
  const double d = std::sqrt(dx * dx + dy * dy), reach = l1 + l2 - 0.01;
  if (d <= reach || d < 1e-6) return end;
  return {root.x + dx * reach / d, root.y + dy * reach / d};
}

void Leg(cairo_t* cr, Pt hip, Pt rel, double tilt, Color suit) {
  const Pt ankle = Reach(hip, Add(hip, rel), kManThigh, kManShin);
  // The score favours larger x, so the knee bends forward, towards the toe.
  const Pt knee = Joint(hip, ankle, kManThigh, kManShin, 1, 0.15);
  Capsule(cr, hip, knee, 4.6);
  Shade(cr, suit, 1.3);
  Capsule(cr, knee, ankle, 4.1);
  Shade(cr, suit, 1.3);
  // The boot: a rounded block from the heel to the toe, tilted with the foot.
  cairo_save(cr);
  cairo_translate(cr, ankle.x, ankle.y);
  // Positive angles turn clockwise on screen, so the minus sign makes a positive tilt lift the
  // toe.
  cairo_rotate(cr, -tilt * draw::kPi / 180);
  RoundRect(cr, -4.5, -2.5, 12.5, 6.2, 2.6);
  Shade(cr, kGear, 1.3);
  cairo_restore(cr);
}

void Arm(cairo_t* cr, Pt shoulder, Pt rel, Color suit) {
  const Pt wrist = Reach(shoulder, Add(shoulder, rel), kManUpperArm, kManForearm);
  // Here the score favours larger y and, more weakly, smaller x, so the elbow hangs down and back.
  const Pt elbow = Joint(shoulder, wrist, kManUpperArm, kManForearm, -0.35, 1);
  Capsule(cr, shoulder, elbow, 3.6);
  Shade(cr, suit, 1.2);
  Capsule(cr, elbow, wrist, 3.3);
  Shade(cr, suit, 1.2);
  Ellipse(cr, wrist.x, wrist.y, 3.4, 3.4);
  Shade(cr, kGear, 1.1);
}

void Gun(cairo_t* cr, Pt wrist, double angle) {
  cairo_save(cr);
  cairo_translate(cr, wrist.x, wrist.y);
  cairo_rotate(cr, angle * draw::kPi / 180);
  Poly(cr, {{-1.5, 0}, {2.5, 0}, {3.5, 5.5}, {0.5, 5.5}});  // grip
  Shade(cr, draw::Hex(0x4a5264), 1.0);
  RoundRect(cr, -4, -4.6, 16, 5.4, 1.8);  // body
  Shade(cr, draw::Hex(0xb8c0d0), 1.2);
  RoundRect(cr, 11, -3.6, 5, 3.4, 1.0);  // muzzle
  Shade(cr, draw::Hex(0x586274), 1.0);
  Ellipse(cr, 2.5, -2.2, 2.2, 1.2);  // power cell
  Flat(cr, kVisor);
  cairo_restore(cr);
}

}  // namespace

Pt ManShoulder(const ManPose& p) {
  const double t = p.lean * draw::kPi / 180;
  return {p.hip.x + std::sin(t) * kManShoulderUp + 1, p.hip.y - std::cos(t) * kManShoulderUp};
}

// Paints from back to front, so the order of calls decides what overlaps: far limbs, torso, near
// leg, head, gun, near arm.
void DrawMan(cairo_t* cr, const ManPose& p) {
  const Color far = draw::Darker(kSuit, 0.74);
  const double t = p.lean * draw::kPi / 180;
  const Pt shoulder = ManShoulder(p);
  const Pt farShoulder{shoulder.x - 2.5, shoulder.y + 0.5};
  // Far limbs first, in the suit's shadow tone.
  Arm(cr, farShoulder, p.handFar, far);
  Leg(cr, {p.hip.x - 1.5, p.hip.y}, p.footFar, p.footTilt, far);
  // Torso, air tank and belt, in the torso's own frame (origin at the hip, up is -y).
  cairo_save(cr);
  cairo_translate(cr, p.hip.x, p.hip.y);
  cairo_rotate(cr, t);
  RoundRect(cr, -13.5, -20, 7.5, 17, 2.5);  // air tank on the back
  Shade(cr, kHelmet, 1.3);
  RoundRect(cr, -12.5, -16, 5.5, 2.2, 1);
  Flat(cr, kVisor);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -7, 1);
  cairo_curve_to(cr, -8.5, -8, -8.5, -16, -6, -21);
  cairo_line_to(cr, 5.5, -21);
  cairo_curve_to(cr, 8.5, -16, 8.5, -8, 6.5, 1);
  cairo_close_path(cr);
  Shade(cr, kSuit, 1.4);
  RoundRect(cr, -7.5, -3.5, 15, 4, 1.2);  // belt
  Shade(cr, kGear, 1.0);
  RoundRect(cr, 0.5, -16, 5, 5, 1.2);  // chest light
  Shade(cr, draw::Hex(0xffd040), 0.9);
  cairo_restore(cr);
  // Near leg, head, near arm with the gun.
  Leg(cr, {p.hip.x + 1.5, p.hip.y}, p.footNear, p.footTilt, kSuit);
  const Pt neck{p.hip.x + std::sin(t) * 21.5, p.hip.y - std::cos(t) * 21.5};
  const Pt head{neck.x + std::sin(t) * 7.5 + 1.5, neck.y - std::cos(t) * 7.5};
  Ellipse(cr, head.x, head.y, 8.6, 8.4);
  Shade(cr, kHelmet, 1.4);
  cairo_save(cr);
  cairo_translate(cr, head.x, head.y);
  cairo_rotate(cr, t);
  Poly(cr, {{0, -5.5}, {5.5, -5.5}, {8.4, -1.5}, {8.2, 2.5}, {3.5, 4.5}, {0, 3}});
  Shade(cr, kVisor, 1.1);
  Gloss(cr, 4, -3, 2.2, 1.4, 0.9);
  cairo_restore(cr);
  // Repeats the wrist calculation in Arm, so the gun sits in the hand even when the target is out
  // of reach. The arm follows the gun so that the hand covers the grip.
  const Pt wrist = Reach(shoulder, Add(shoulder, p.handNear), kManUpperArm, kManForearm);
  Gun(cr, wrist, p.gunAngle);
  Arm(cr, shoulder, p.handNear, kSuit);
}

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Eases from 0 to 1 with flat ends: edges 0 and 10 turn 2.5 into about 0.156. Equal edges act as a
// hard step, avoiding a division by zero.
double Smooth(double e0, double e1, double v) {
  if (e1 == e0) return v < e0 ? 0 : 1;
  const double t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

}  // namespace kit
