/*
 * Renders shaded scenery pieces with cairo and noise, and supplies the stone, wood, metal, ice and
 * ground colouring for them. A shape arrives as a path callback; Pic::Layer turns it into
 * coverage, then edge distance, then a blurred height map, and hands each covered pixel's slope,
 * light and position to a Material callback that returns its colour. Layers pile up in call order
 * on one enlarged surface that Pic owns, and Finish averages that down into a new surface. Write
 * saves such a surface and destroys it, so it has to be the last user.
 */
#include "scenery_kit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace scen {

namespace {

// Finish adapts to this value, but the slopes in Pic::Layer do not: they take the height
// difference over two working pixels, which is one picture pixel only at a scale of 2. At 4 the
// same relief would come out with half the slope.
constexpr int kScale = 2;  // working resolution over picture pixels

// A float field over a box of the working surface.
struct Field {
  int w = 0, h = 0;
  std::vector<float> v;
  Field(int w_, int h_, float fill = 0) : w(w_), h(h_), v(static_cast<size_t>(w_) * h_, fill) {}
  // Row-major and without a bounds check, so callers clamp their coordinates first.
  float& At(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
  float At(int x, int y) const { return v[static_cast<size_t>(y) * w + x]; }
};

// The working-surface box a layer covers: the path's extents with a margin, clipped to the
// picture. Which picture edges the box touches decides where open edges apply.
struct Box {
  int x0, y0, x1, y1;  // working pixels, [x0, x1) x [y0, y1)
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
};

Box BoxOf(cairo_t* cr, const PathFn& path, int picW, int picH) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  // The current path is not part of what cairo_save keeps, so it is dropped by hand here;
  // otherwise it would join the next thing drawn on this context.
  cairo_new_path(cr);
  cairo_restore(cr);
  auto clampX = [&](double v) { return std::clamp(static_cast<int>(v), 0, picW * kScale); };
  auto clampY = [&](double v) { return std::clamp(static_cast<int>(v), 0, picH * kScale); };
  return {clampX(std::floor(x0 * kScale) - 4), clampY(std::floor(y0 * kScale) - 4),
          clampX(std::ceil(x1 * kScale) + 4), clampY(std::ceil(y1 * kScale) + 4)};
}

Field Coverage(const PathFn& path, const Box& b) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, b.w(), b.h());
  cairo_t* cr = cairo_create(s);
  // The offset is set before the scale, so it counts in working pixels: a picture point p lands at
  // p * kScale - b.x0. Swapping the two calls would double the offset.
  cairo_translate(cr, -b.x0, -b.y0);
  cairo_scale(cr, kScale, kScale);
  cairo_set_source_rgb(cr, 1, 1, 1);
  path(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  Field f(b.w(), b.h());
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo may pad each row, so rows are stepped by the stride and not by the width.
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < b.h(); ++y)
    for (int x = 0; x < b.w(); ++x) f.At(x, y) = data[y * stride + x] / 255.0f;
  cairo_surface_destroy(s);
  return f;
}

// Squared distance transform of one line (Felzenszwalb and Huttenlocher): f holds 0 at
// outside samples and a large value inside.
void Edt1(std::vector<double>& f, std::vector<double>& d, std::vector<int>& v,
          std::vector<double>& z, int n) {
  // Builds the lower envelope of the parabolas (x - q)^2 + f[q]: v lists the ones that show, and
  // z[k] to z[k + 1] is the stretch where v[k] is lowest. For f = {0, 1e12, 1e12, 0} only
  // parabolas 0 and 3 survive, meeting at 1.5, and d becomes {0, 1, 1, 0}. The z array needs n + 1
  // entries for its end marker.
  int k = 0;
  v[0] = 0, z[0] = -1e30, z[1] = 1e30;
  auto meet = [&](int q, int p) {
    return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
  };
  // A new parabola that meets the last one at or before that one's start hides it completely, so
  // it is popped. The -1e30 in z[0] lies below any crossing these inputs can give, so k cannot
  // drop under 0.
  for (int q = 1; q < n; ++q) {
    double sq = meet(q, v[k]);
    while (sq <= z[k]) sq = meet(q, v[--k]);
    ++k;
    v[k] = q, z[k] = sq, z[k + 1] = 1e30;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = double(q - v[k]) * (q - v[k]) + f[v[k]];
  }
}

// Euclidean distance from each inside pixel to the nearest outside one, in picture pixels.
// Beyond an open picture edge the shape counts as continuing (the edge row is repeated
// outwards over `pad` pixels).
Field Distance(const Field& cover, const Box& b, int open, int picW, int picH, int pad) {
  // A side is padded only when its flag is set and the box really reaches that picture edge. The
  // picW and picH here are in working pixels, as Layer passes them, unlike those of BoxOf.
  const int pl = (open & kOpenLeft) && b.x0 == 0 ? pad : 0;
  const int pr = (open & kOpenRight) && b.x1 == picW ? pad : 0;
  const int pt = (open & kOpenTop) && b.y0 == 0 ? pad : 0;
  const int pb = (open & kOpenBottom) && b.y1 == picH ? pad : 0;
  const int W = cover.w + pl + pr, H = cover.h + pt + pb;
  const float kInf = 1e12f;
  Field g(W, H);  // squared distances
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int cx = std::clamp(x - pl, 0, cover.w - 1), cy = std::clamp(y - pt, 0, cover.h - 1);
      // Half coverage is the dividing line: a pixel at 0.5 or more counts as inside, anything less
      // is outside with distance 0.
      g.At(x, y) = cover.At(cx, cy) >= 0.5f ? kInf : 0.0f;
    }
  // The box's own border is outside (the box has a margin), so every line has a feature
  // unless it runs through padding only; cap those.
  const int n = std::max(W, H) + 2;
  std::vector<double> f(n), d(n), z(n + 1);
  std::vector<int> v(n);
  // The columns give squared vertical distances, and the row pass then adds the squared horizontal
  // part to them, which makes the result exact and not an approximation. The values must stay
  // squared until both passes are done.
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) f[y] = g.At(x, y);
    Edt1(f, d, v, z, H);
    for (int y = 0; y < H; ++y) g.At(x, y) = static_cast<float>(std::min(d[y], 1e12));
  }
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) f[x] = g.At(x, y);
    Edt1(f, d, v, z, W);
    for (int x = 0; x < W; ++x) g.At(x, y) = static_cast<float>(std::min(d[x], 1e12));
  }
  Field out(cover.w, cover.h);
  for (int y = 0; y < cover.h; ++y)
    for (int x = 0; x < cover.w; ++x) {
      const float sq = std::min(g.At(x + pl, y + pt), 1e8f);
      // Half a working pixel is taken off because the edge runs between two pixel centres. An
      // inside pixel right next to an outside one has sq = 1 and gets (1 - 0.5) / 2 = 0.25 picture
      // pixels.
      out.At(x, y) = sq > 0 ? (std::sqrt(sq) - 0.5f) / kScale : 0.0f;
    }
  return out;
}

// A box blur of radius r (separable, running sums, edges clamped).
void BoxBlur(Field& f, int r) {
  if (r <= 0) return;
  // Results go to a side buffer because the running sum still has to subtract unblurred values up
  // to r places behind the one being written.
  std::vector<float> line(std::max(f.w, f.h));
  const float inv = 1.0f / (2 * r + 1);
  for (int y = 0; y < f.h; ++y) {
    float s = 0;
    for (int k = -r; k <= r; ++k) s += f.At(std::clamp(k, 0, f.w - 1), y);
    for (int x = 0; x < f.w; ++x) {
      line[x] = s * inv;
      s += f.At(std::min(x + r + 1, f.w - 1), y) - f.At(std::max(x - r, 0), y);
    }
    for (int x = 0; x < f.w; ++x) f.At(x, y) = line[x];
  }
  for (int x = 0; x < f.w; ++x) {
    float s = 0;
    for (int k = -r; k <= r; ++k) s += f.At(x, std::clamp(k, 0, f.h - 1));
    for (int y = 0; y < f.h; ++y) {
      line[y] = s * inv;
      s += f.At(x, std::min(y + r + 1, f.h - 1)) - f.At(x, std::max(y - r, 0));
    }
    for (int y = 0; y < f.h; ++y) f.At(x, y) = line[y];
  }
}

// The tilt of the chipped face a point lies on: cells around jittered points (Voronoi),
// each with a random tilt; cells repeat over the wrap periods.
void FacetTilt(const Relief& r, double x, double y, double* tx, double* ty) {
  const double s = r.facetPx;
  // The cell size is stretched so that a whole number of cells fits the period: a facetPx of 30
  // over a wrap of 100 gives 3 cells of 33.3 each. A count of 0 means that axis does not repeat.
  // facetPx must not be 0; Layer calls this only when facets is above 0.
  const int px = r.wrap.x > 0 ? std::max(1, static_cast<int>(std::lround(r.wrap.x / s))) : 0;
  const int py = r.wrap.y > 0 ? std::max(1, static_cast<int>(std::lround(r.wrap.y / s))) : 0;
  const double sx = px ? double(r.wrap.x) / px : s, sy = py ? double(r.wrap.y) / py : s;
  const int cx = static_cast<int>(std::floor(x / sx)), cy = static_cast<int>(std::floor(y / sy));
  double best = 1e18;
  int bi = 0, bj = 0;
  for (int j = cy - 1; j <= cy + 1; ++j)
    for (int i = cx - 1; i <= cx + 1; ++i) {
      // The noise is looked up by wrapped index while the position uses the plain one. With 3
      // cells, index -1 takes the jitter and tilt of cell 2 but sits left of cell 0, so the faces
      // match across the seam. The double modulo keeps negative indices in range.
      const int wi = px ? ((i % px) + px) % px : i, wj = py ? ((j % py) + py) % py : j;
      const double fx = (i + 0.15 + 0.7 * draw::Noise(wi + 0.5, wj + 0.5, r.seed + 31)) * sx;
      const double fy = (j + 0.15 + 0.7 * draw::Noise(wi + 0.5, wj + 0.5, r.seed + 37)) * sy;
      const double d = (fx - x) * (fx - x) + (fy - y) * (fy - y);
      if (d < best) best = d, bi = wi, bj = wj;
    }
  *tx = (draw::Noise(bi + 0.5, bj + 0.5, r.seed + 41) - 0.5) * 2 * r.facets;
  *ty = (draw::Noise(bi + 0.5, bj + 0.5, r.seed + 43) - 0.5) * 2 * r.facets;
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

// Noise with features of about the given size that repeats over the wrap period. The size is
// adjusted to fit: 40 over a wrap of 100 rounds to 3 cells of 33.3. Both axes use the adjusted
// size, so features keep their proportions. The x period takes precedence when set.
double Tex(const Wrap& wrap, double x, double y, double size, int octaves, uint32_t seed) {
  if (wrap.x > 0) {
    const int period = std::max(1, static_cast<int>(std::lround(wrap.x / size)));
    const double s = double(wrap.x) / period;
    return draw::FbmWrap(x / s, y / s, octaves, period, seed);
  }
  if (wrap.y > 0) {
    const int period = std::max(1, static_cast<int>(std::lround(wrap.y / size)));
    const double s = double(wrap.y) / period;
    // FbmWrap gets its period along the first coordinate, so x and y trade places to make the
    // repeat run vertically.
    return draw::FbmWrap(y / s, x / s, octaves, period, seed);
  }
  return draw::Fbm(x / size, y / size, octaves, seed);
}

// ---- Pic ----

Pic::Pic(int w, int h) : w_(w), h_(h), big_(draw::NewSurface(w * kScale, h * kScale)) {
  cr_ = cairo_create(big_);
  // Everything drawn through cr_ is given in picture pixels from here on.
  cairo_scale(cr_, kScale, kScale);
}

Pic::~Pic() {
  cairo_destroy(cr_);
  cairo_surface_destroy(big_);
}

// Composites one shaded shape over what is already on the surface. Nothing is drawn when the
// shape's box falls wholly outside the picture.
void Pic::Layer(const PathFn& path, const Relief& relief, const Material& material,
                double outline) {
  const Box b = BoxOf(cr_, path, w_, h_);
  if (b.w() <= 0 || b.h() <= 0) return;
  const Field cover = Coverage(path, b);
  const double bevel = std::max(0.5, relief.bevel);
  // The blur grows with the bevel but never falls below 2 working pixels: a bevel of 10 gives 4.4,
  // cut to 4, followed by a second blur of radius 3.
  const int soft = std::max(2, static_cast<int>(bevel * kScale * 0.22));
  const Field dist = Distance(cover, b, relief.open, w_ * kScale, h_ * kScale,
                              static_cast<int>(bevel * kScale) + 3 * soft + 4);

  // The relief: a rounded bevel along the edge plus noise bumps, smoothed.
  Field height(b.w(), b.h());
  for (int y = 0; y < b.h(); ++y)
    for (int x = 0; x < b.w(); ++x) {
      // The profile is a parabola that leaves the edge steeply and levels out at the bevel's
      // width. With a bevel of 8 and no flattening, a point 4 pixels in has r = 0.5 and height 8 *
      // 0.75 = 6. Beyond the bevel t stays at 1, so only the bumps vary the height there.
      const double t = std::min(1.0, dist.At(x, y) / bevel), r = 1 - t;
      double hgt = bevel * (1 - r * r) * (1 - relief.flat);
      if (relief.bump > 0) {
        const double px = (b.x0 + x + 0.5) / kScale, py = (b.y0 + y + 0.5) / kScale;
        hgt += relief.bump * (Tex(relief.wrap, px, py, relief.grain, 3, relief.seed) - 0.5) * 2;
      }
      height.At(x, y) = static_cast<float>(hgt);
    }
  // Softens the creases where bevels from two edges meet; twice for a smooth falloff.
  BoxBlur(height, soft);
  BoxBlur(height, soft / 2 + 1);

  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.w(), b.h());
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < b.h(); ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < b.w(); ++x) {
      const float a = cover.At(x, y);
      if (a <= 0) {
        row[x] = 0;
        continue;
      }
      auto h = [&](int xx, int yy) {
        return height.At(std::clamp(xx, 0, b.w() - 1), std::clamp(yy, 0, b.h() - 1));
      };
      // Neighbours are half a picture pixel apart.
      double gx = (h(x + 1, y) - h(x - 1, y)), gy = (h(x, y + 1) - h(x, y - 1));
      Sample sm;
      sm.x = (b.x0 + x + 0.5) / kScale, sm.y = (b.y0 + y + 0.5) / kScale;
      {
        // Taken before the facets tilt the slope, so moss and snow follow the smoothed form and
        // not the single chipped faces. Height that grows downwards in the picture, as along a top
        // edge, gives a positive value.
        const double l0 = std::sqrt(gx * gx + gy * gy + 1);
        sm.up = gy / l0;
      }
      if (relief.facets > 0) {
        double tx, ty;
        FacetTilt(relief, sm.x, sm.y, &tx, &ty);
        gx += tx, gy += ty;
      }
      const double len = std::sqrt(gx * gx + gy * gy + 1);
      // These run 0 to 1 over the clipped box with its margin, so a shape cut off by the picture
      // edge has them spread over the part that remains.
      sm.u = (x + 0.5) / b.w(), sm.v = (y + 0.5) / b.h();
      sm.d = dist.At(x, y);
      sm.nx = -gx / len, sm.ny = -gy / len, sm.nz = 1 / len;
      sm.light = draw::HouseLight(sm.nx, sm.ny, sm.nz, 0.1);
      Color c = material(sm);
      const double edge = draw::Smooth(outline + 0.35, outline - 0.35, sm.d);
      if (outline > 0) c = draw::Mix(c, draw::Darker(c, 0.55), edge);
      // ARGB32 holds premultiplied colour, so each channel is multiplied by the combined coverage
      // and material alpha before packing.
      const double alpha = a * std::clamp(c.a, 0.0, 1.0);
      row[x] = (uint32_t(Byte(alpha)) << 24) | (uint32_t(Byte(c.r * alpha)) << 16) |
               (uint32_t(Byte(c.g * alpha)) << 8) | Byte(c.b * alpha);
    }
  }
  cairo_surface_mark_dirty(s);
  cairo_save(cr_);
  // The layer is already in working pixels; without the identity matrix it would be enlarged by
  // kScale a second time and land in the wrong place.
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, s, b.x0, b.y0);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(s);
}

void Pic::Fill(const PathFn& path, const Material& material, double bevel, double outline) {
  Relief r;
  r.bevel = bevel;
  Layer(path, r, material, outline);
}

// Returns a new surface that the caller must destroy. The big surface is only read, so drawing may
// go on and Finish may be called again.
cairo_surface_t* Pic::Finish() {
  cairo_surface_flush(big_);
  cairo_surface_t* out = draw::NewSurface(w_, h_);
  cairo_surface_flush(out);
  const unsigned char* src = cairo_image_surface_get_data(big_);
  const int ss = cairo_image_surface_get_stride(big_);
  unsigned char* dst = cairo_image_surface_get_data(out);
  const int ds = cairo_image_surface_get_stride(out);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < kScale; ++j)
        for (int i = 0; i < kScale; ++i) {
          const uint32_t p =
              reinterpret_cast<const uint32_t*>(src + (y * kScale + j) * ss)[x * kScale + i];
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 255;
        }
      uint32_t p = 0;
      const uint32_t n = kScale * kScale;
      // Adding n / 2 rounds to nearest: samples 255, 255, 0, 0 give (510 + 2) / 4 = 128. The
      // largest result is 255, so no channel spills into the next. Averaging premultiplied values
      // keeps clear pixels from tinting the edge.
      for (int c = 0; c < 4; ++c) p |= ((sum[c] + n / 2) / n) << (8 * c);
      reinterpret_cast<uint32_t*>(dst + y * ds)[x] = p;
    }
  cairo_surface_mark_dirty(out);
  return out;
}

// ---- colours ----

Color Ramp(const std::vector<Color>& stops, double t) {
  if (stops.empty()) return {};
  const double f = std::clamp(t, 0.0, 1.0) * (stops.size() - 1);
  // The cap lets t = 1 use the last pair with a fraction of 1. For a single stop the subtraction
  // wraps to a huge value, which is harmless as the next line returns before i is used.
  const size_t i = std::min(stops.size() - 2, static_cast<size_t>(f));
  if (stops.size() == 1) return stops[0];
  return draw::Mix(stops[i], stops[i + 1], f - i);
}

Color Scaled(Color c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The rows are picked by the enum's value, so their order must follow World, and a new world needs
// a row here and in TerrainStone. The table is static, so the reference stays valid.
const Ground& GroundOf(World w) {
  static const Ground kGrounds[] = {
      // CLAY-ROCK: rust and ochre stone, violet shadows, ochre dust on top.
      {Hex(0x2e1638), Hex(0x5a2a1a), Hex(0x8c4a2a), Hex(0xc07040), Hex(0xe0a060), Hex(0xa86038),
       Hex(0xf0c47a), Hex(0xffcf40)},
      // WILD-CLAY: wood-brown earth and stone under deep green moss and grass.
      {Hex(0x0f2a1c), Hex(0x3a2614), Hex(0x6a4424), Hex(0x8e6a44), Hex(0xb89468), Hex(0x1f4a22),
       Hex(0x6aa83c), Hex(0xff7aa0)},
      // SNOW-CLAY: slate-blue stone under white snow, night-purple shadows.
      {Hex(0x1a1c4a), Hex(0x2a3a7a), Hex(0x4a5f96), Hex(0x7e98c8), Hex(0xb8d0f0), Hex(0x98b0e0),
       Hex(0xffffff), Hex(0x60f0ff)},
      // ODD-CLAY: candy pink rock with cream icing and teal crystals.
      {Hex(0x3a1450), Hex(0x6a2a7a), Hex(0xc060a8), Hex(0xf0a0d0), Hex(0xffe0f0), Hex(0xe8b0b8),
       Hex(0xfff4c8), Hex(0x40d0c0)},
      // Deep space: gunmetal hulls.
      {Hex(0x0a1030), Hex(0x2a2e40), Hex(0x5a6074), Hex(0x9aa0b4), Hex(0xd0d6e4), Hex(0x5a6074),
       Hex(0x9aa0b4), Hex(0xff4040)},
  };
  return kGrounds[w];
}

// ---- stone ----

namespace {

// The sediment band a point lies in and how far across it (0..1); bands repeat over a
// vertical wrap.
void Band(const StoneLook& k, const Sample& s, int* index, double* across) {
  double spacing = k.strataPx;
  int count = 0;
  if (k.wrap.y > 0) {
    // A spacing of 15 over a wrap of 100 becomes 7 bands of about 14.3, so that a whole number
    // fits.
    count = std::max(1, static_cast<int>(std::lround(k.wrap.y / spacing)));
    spacing = double(k.wrap.y) / count;
  }
  const double warp = (Tex(k.wrap, s.x, s.y, 40, 2, k.seed + 5) - 0.5) * spacing * 1.6;
  const double f = (s.y - s.x * k.strataTilt + warp) / spacing;
  // Floor, not a plain cast, keeps the fraction in 0 to 1 for negative positions: f = -0.3 is band
  // -1 with 0.7 across it.
  int i = static_cast<int>(std::floor(f));
  *across = f - i;
  // Bands one period apart get the same index and therefore the same random brightness in StoneAt.
  if (count) i = ((i % count) + count) % count;
  *index = i;
}

}  // namespace

StoneLook TerrainStone(World w) {
  struct Row {
    double strata, cracks, cover, mottle;
  };
  static const Row kRows[] = {
      {1.0, 0.4, 0.0, 0.3},    // banded sandstone
      {0.0, 0.35, 0.6, 0.45},  // mossy stone
      {0.35, 0.25, 0.8, 0.3},  // snowy slate
      {0.0, 0.0, 0.0, 0.25},   // candy rock
      {0.0, 0.2, 0.0, 0.2},    // hull metal
  };
  const Row& r = kRows[w];
  StoneLook k;
  k.world = w, k.strata = r.strata, k.cracks = r.cracks, k.cover = r.cover, k.mottle = r.mottle;
  k.strataPx = 15;
  k.seed = 500 + 11 * w;
  return k;
}

Color StoneAt(const StoneLook& k, const Sample& s) {
  const Ground& g = GroundOf(k.world);
  const Wrap& w = k.wrap;
  // A single tone value t collects light, falloff, mottling and band brightness, and the ramp
  // turns it into colour only at the end. The falloff below runs from +0.15 at the top left to
  // -0.15 at the bottom right, and by half as much when one axis wraps.
  double t = 0.9 * std::pow(s.light, 1.25) + k.lift;
  // Broad falloff away from the light, only along what does not repeat: a piece that joins its
  // neighbours edge to edge keeps the same light at both its edges.
  t += 0.3 * (0.5 - ((w.x > 0 ? 0.5 : s.u) + (w.y > 0 ? 0.5 : s.v)) / 2);
  t += (Tex(w, s.x, s.y, k.mottlePx, 3, k.seed) - 0.5) * k.mottle;
  double line = 0;
  if (k.strata > 0) {
    int band;
    double across;
    Band(k, s, &band, &across);
    t += (draw::Noise(band + 0.5, 3.5, k.seed + 7) - 0.5) * 0.4 * k.strata;
    line = k.strata * 0.7 * (1 - draw::Smooth(0.0, 0.09, across));  // the bedding seam
  }
  t += (draw::Noise(s.x * 0.9, s.y * 0.9, k.seed + 9) - 0.5) * k.speckle;
  Color c = Ramp({g.shadow, g.dark, g.mid, g.light, g.glint}, t);
  if (k.cracks > 0) {
    // Cracks follow the thin contour where the noise passes through 0.5, which yields long
    // connected lines and not spots. The second, coarser noise limits them to some areas.
    const double n = std::fabs(Tex(w, s.x, s.y, 34, 3, k.seed + 17) - 0.5);
    const double where = draw::Smooth(0.5, 0.62, Tex(w, s.x, s.y, 60, 2, k.seed + 19));
    line = std::max(line, (1 - draw::Smooth(0.002, 0.011, n)) * where * k.cracks);
  }
  // Seams and cracks share one strength, the larger of the two, so a crossing is not darkened
  // twice. They fade out towards the rim, where the bevel and outline already darken the stone.
  c = draw::Mix(c, draw::Darker(c, 0.62), line * draw::Smooth(1.5, 4, s.d));
  if (k.cover > 0) {
    // Moss or snow lies where the surface turns up towards the sky.
    const double patch = Tex(w, s.x, s.y, 9, 3, k.seed + 23);
    const double up = s.up + (patch - 0.5) * 0.6 * k.cover;
    // More cover lowers the slope needed: at 0.8 the change runs from 0.18 to 0.28, at 0.6 from
    // 0.22 to 0.32.
    const double lie = draw::Smooth(0.34 - 0.2 * k.cover, 0.44 - 0.2 * k.cover, up);
    Color cv = draw::Mix(g.cover, g.coverLight, draw::Smooth(0.25, 0.95, s.light));
    cv = draw::Mix(cv, draw::Darker(cv, 0.75), 0.5 * draw::Smooth(0.55, 0.8, patch));
    c = draw::Mix(c, cv, lie);
  }
  return c;
}

// The look is copied into the material, so later changes to the caller's object have no effect on
// it.
Material Stone(const StoneLook& look) {
  return [look](const Sample& s) { return StoneAt(look, s); };
}

Material Masonry(const StoneLook& look, double bw, double bh) {
  return [look, bw, bh](const Sample& s) {
    const int row = static_cast<int>(std::floor(s.y / bh));
    // Odd rows shift by half a block. A negative odd row gives -1 from the remainder, which still
    // counts as true. For 20 by 10 blocks the point (15, 12) is in row 1, where x becomes 25:
    // column 1, fx = 0.25, fy = 0.2.
    const double x = s.x + (row % 2 ? bw / 2 : 0);
    const int col = static_cast<int>(std::floor(x / bw));
    const double fx = x / bw - col, fy = s.y / bh - row;
    // Works on a copy because the captured look is shared by all samples; the noise depends only
    // on the block's row and column, so a whole block shifts in tone together.
    StoneLook k = look;
    k.lift += (draw::Noise(col + 0.5, row + 0.5, look.seed + 61) - 0.5) * 0.22;
    // Each block is a little pillowed: lighter at its top-left, darker at its bottom-right.
    k.lift += 0.08 * (0.5 - fy) + 0.04 * (0.5 - fx);
    Color c = StoneAt(k, s);
    const double jx = std::min(fx, 1 - fx) * bw, jy = std::min(fy, 1 - fy) * bh;
    const double joint = 1 - draw::Smooth(0.4, 1.1, std::min(jx, jy));
    return draw::Mix(c, draw::Darker(c, 0.5), joint * draw::Smooth(1, 2.5, s.d));
  };
}

// ---- wood, metal, ice ----

Color WoodAt(const WoodLook& k, const Sample& s) {
  const double along = k.vertical ? s.y : s.x, across = k.vertical ? s.x : s.y;
  const double warp = Tex(k.wrap, s.x, s.y, 24, 2, k.seed) * 5;
  const double grain = std::sin(2 * draw::kPi * (across + warp) / k.grainPx);
  double t = 0.08 + 0.92 * std::pow(s.light, 1.2);
  // The noise is stretched along the grain, so the rings strengthen and fade in long streaks.
  t += 0.12 * grain * (0.6 + 0.4 * draw::Noise(along / 9, across / 2, k.seed + 3));
  t += (Tex(k.wrap, s.x, s.y, 14, 2, k.seed + 4) - 0.5) * 0.25;
  return Ramp({Scaled(k.dark, 0.6), k.dark, k.mid, k.light, draw::Lighter(k.light, 0.3)}, t);
}

Material Wood(const WoodLook& look) {
  return [look](const Sample& s) { return WoodAt(look, s); };
}

Material Metal(Color base, uint32_t seed) {
  return [base, seed](const Sample& s) {
    double t = 0.9 * std::pow(s.light, 1.5) + 0.08 * (draw::Noise(s.x / 30, s.y * 0.8, seed) - 0.5);
    t += 0.15 * (0.5 - (s.u + s.v) / 2);
    return Ramp({Scaled(base, 0.25), Scaled(base, 0.6), base, draw::Lighter(base, 0.45),
                 draw::Lighter(base, 0.8)},
                t);
  };
}

Material Ice(uint32_t seed) {
  return [seed](const Sample& s) {
    const double streak = draw::Fbm(s.x / 18 + s.y / 40, s.y / 7, 3, seed);
    double t = 0.12 + 0.8 * std::pow(s.light, 1.3) + 0.3 * (streak - 0.5);
    t += 0.25 * (0.5 - (s.u + s.v) / 2);
    Color c = Ramp({Hex(0x1a2a6a), Hex(0x4a6aa8), Hex(0x7ea8e0), Hex(0xc0dcf8), Hex(0xffffff)}, t);
    // Light gathers inside the ice away from its rim.
    return draw::Mix(c, Hex(0xc8f0ff),
                     0.25 * draw::Smooth(2, 10, s.d) * draw::Smooth(0.4, 0.8, streak));
  };
}

// Light 0.5 gives the base colour itself, with lo scaling the dark end and hi lightening the
// bright one.
Material Lit(Color base, double lo, double hi) {
  return [base, lo, hi](const Sample& s) {
    return Ramp({Scaled(base, lo), base, draw::Lighter(base, hi)}, s.light);
  };
}

// ---- ground in section ----

double SurfaceDetail(World w, double x) {
  // Each term completes a whole number of cycles while u goes from 0 to 1, so pieces kJoinPeriod
  // apart meet at the same height. The factor on u and the period handed to FbmWrap must be
  // changed together.
  const double u = x / kJoinPeriod;
  switch (w) {
    case kWild:  // grass tufts
      return 1.6 * std::pow(std::fabs(std::sin(draw::kPi * u * 24)), 0.6) +
             1.2 * draw::FbmWrap(u * 16, 0.5, 2, 16, 71);
    case kSnow:  // soft lumps of snow
      return 1.8 * draw::FbmWrap(u * 6, 0.5, 2, 6, 72);
    case kOdd:  // piped icing
      return 1.4 * std::fabs(std::sin(draw::kPi * u * 12));
    default:  // grit
      return 1.2 * draw::FbmWrap(u * 20, 0.5, 2, 20, 74);
  }
}

namespace {

// The depth of the cover band below the surface line at x.
double CoverDepth(World w, const Wrap& wrap, double x) {
  const double n = Tex(wrap, x, 0.5, 16, 2, 75);
  switch (w) {
    case kWild:
      return 8 + 4 * n;
    case kSnow:
      return 10 + 5 * n;
    case kOdd: {  // icing that runs down in drips
      // Cutting off the negative half matters: the even power would turn it into a second drip, 8
      // pixels from the first. The power also narrows them, since a sine of 0.5 adds only 9 / 64,
      // or 0.14 pixels.
      const double drip = std::pow(std::max(0.0, std::sin(2 * draw::kPi * x / 16 + 6 * n)), 6);
      return 7 + 2 * n + 9 * drip;
    }
    default:
      return 4 + 3 * n;
  }
}

Color CoverAt(World w, const Sample& s, double depth, double band, const Wrap& wrap) {
  const Ground& g = GroundOf(w);
  // The light falls to 55 percent at the bottom of the band; the max keeps a very thin band from
  // dividing by almost nothing.
  const double lit = draw::Smooth(0.15, 0.95, s.light) * (1 - 0.45 * depth / std::max(1.0, band));
  Color c = draw::Mix(g.cover, g.coverLight, lit);
  switch (w) {
    case kWild: {  // blades: streaks running down
      const double blade = Tex(wrap, s.x * 4, s.y * 0.5, 4, 2, 77);
      c = draw::Mix(c, Scaled(g.cover, 0.7), 0.5 * draw::Smooth(0.5, 0.75, blade));
      break;
    }
    case kSnow: {  // blue hollows and a glitter of crystals
      c = draw::Mix(c, Hex(0xa8c0ea), 0.4 * draw::Smooth(0.45, 0.7, Tex(wrap, s.x, s.y, 7, 2, 78)));
      if (draw::Noise(s.x * 1.3, s.y * 1.3, 79) > 0.93) c = Hex(0xffffff);
      break;
    }
    case kOdd: {  // sprinkles on the icing
      const double n = draw::Noise(s.x * 0.5, s.y * 0.5, 80);
      // The first pixel and a half below the surface stays free of sprinkles.
      if (depth > 1.5 && n > 0.9) c = n > 0.95 ? Hex(0x40d0c0) : Hex(0xff80b0);
      break;
    }
    default: {  // ochre grit
      c = draw::Mix(c, Scaled(g.light, 0.8), 0.35 * draw::Noise(s.x * 1.1, s.y * 1.1, 81));
      break;
    }
  }
  return c;
}

}  // namespace

Color GroundAt(const StoneLook& look, const Sample& s, double depth) {
  const double band = CoverDepth(look.world, look.wrap, s.x);
  // A point slightly above the surface line has a negative depth and is coloured as if it lay on
  // the line.
  if (depth < band) return CoverAt(look.world, s, std::max(0.0, depth), band, look.wrap);
  StoneLook deep = look;
  deep.lift -= 0.32 * draw::Smooth(band, band + 70, depth);
  Color c = StoneAt(deep, s);
  // The cover's lip throws a little shadow on the stone below it.
  return draw::Mix(c, draw::Darker(c, 0.6), draw::Smooth(band + 3, band, depth));
}

// ---- shapes ----

std::vector<Pt> BlobPoints(double cx, double cy, double rx, double ry, int n, double rough,
                           uint32_t seed, double squashBottom) {
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * draw::kPi * i / n;
    const double u = std::cos(a), v = std::sin(a);
    // The noise repeats after 6 units and i / n * 6 covers exactly that span, so the outline
    // closes without a jump between the last point and the first.
    const double j = draw::FbmWrap(double(i) / n * 6, 0.5, 2, 6, seed) - 0.5;
    // With y growing downwards, positive v is the lower half. With squashBottom at 1, points with
    // v above about 0.45 all get vy = 0.94, and the roughness fades to nothing at the lowest
    // point.
    const double under = v > 0 ? squashBottom * v : 0;
    const double k = 1 + j * 2 * rough * (1 - under);
    // The underside pulled towards a flat base (a rock resting on the ground).
    const double vy =
        v > 0 ? v * (1 - squashBottom) + squashBottom * std::min(1.0, v * 2.2) * 0.94 : v;
    pts.push_back({cx + u * rx * k, cy + vy * ry * k});
  }
  return pts;
}

// Shrinks the path evenly and moves it just far enough to lie inside the box; it never enlarges. A
// 40 by 20 shape at the origin in a box of 20 by 20 gets k = 0.5 and its centre moves from (20,
// 10) to (10, 10).
PathFn Fitted(const PathFn& path, double x0, double y0, double x1, double y1) {
  // One pixel is enough, because cairo's fill extents ignore the size of the surface.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  path(cr);
  double ex0, ey0, ex1, ey1;
  cairo_fill_extents(cr, &ex0, &ey0, &ex1, &ey1);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  const double k =
      std::min({1.0, (x1 - x0) / std::max(1e-6, ex1 - ex0), (y1 - y0) / std::max(1e-6, ey1 - ey0)});
  const double cx = (ex0 + ex1) / 2, cy = (ey0 + ey1) / 2;
  const double hw = (ex1 - ex0) * k / 2, hh = (ey1 - ey0) * k / 2;
  const double nx = std::clamp(cx, x0 + hw, x1 - hw), ny = std::clamp(cy, y0 + hh, y1 - hh);
  return [=](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, nx, ny);
    cairo_scale(c, k, k);
    cairo_translate(c, -cx, -cy);
    path(c);
    // Restoring the matrix leaves the path in place, as cairo stores its points already
    // transformed, so the caller can fill it afterwards.
    cairo_restore(c);
  };
}

void ClosedPath(cairo_t* cr, const std::vector<Pt>& p, bool smooth) {
  const size_t n = p.size();
  if (n < 3) return;
  if (!smooth) {
    kit::Poly(cr, p);
    return;
  }
  // Catmull-Rom through the points, as cubic Beziers.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // The added n keeps the unsigned index from wrapping below zero at i = 0. Each handle is a
    // sixth of the line between a point's two neighbours, so the direction is the same on both
    // sides of the point and the outline has no corner there.
    const Pt& a = p[(i + n - 1) % n];
    const Pt& b = p[i];
    const Pt& c = p[(i + 1) % n];
    const Pt& d = p[(i + 2) % n];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
  cairo_close_path(cr);
}

void OpenCurve(cairo_t* cr, const std::vector<Pt>& p) {
  const size_t n = p.size();
  if (n < 2) return;
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // The end points stand in for their missing neighbours. With two points the handles fall on
    // the line between them, which gives a straight stroke.
    const Pt& a = p[i == 0 ? 0 : i - 1];
    const Pt& b = p[i];
    const Pt& c = p[i + 1];
    const Pt& d = p[std::min(n - 1, i + 2)];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
}

void Beams(cairo_t* cr, const std::vector<Seg>& segs, double width) {
  // Capsules all wind the same way, so overlaps add up under the non-zero rule.
  for (const Seg& s : segs) kit::Capsule(cr, s.a, s.b, width / 2);
}

void Haze(cairo_surface_t* s, Color haze, double amount) {
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const double hc[3] = {haze.b, haze.g, haze.r};  // ARGB32 bytes: B G R A
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = data + y * stride + x * 4;
      // Alpha itself is left alone. With alpha 0.5, a stored 0.25, haze 0.8 and amount 0.4 the
      // result is 0.25 * 0.6 + 0.8 * 0.5 * 0.4 = 0.31.
      const double a = p[3] / 255.0;
      for (int c = 0; c < 3; ++c)  // premultiplied: the haze scales with alpha too
        p[c] = Byte((p[c] / 255.0) * (1 - amount) + hc[c] * a * amount);
    }
  cairo_surface_mark_dirty(s);
}

// ---- writing ----

static bool Has(const GPicture& e, const char* token) {
  return std::string(e.pattern).find(token) != std::string::npos;
}

// A pattern without the placeholder counts as one picture, whatever the count field holds.
int CountN(const GPicture& e) { return Has(e, "{n}") ? e.count1 : 1; }
int CountM(const GPicture& e) { return Has(e, "{m}") ? e.count2 : 1; }

// Takes over the surface and destroys it on return, so the caller must not use or free it
// afterwards.
void Write(gen::Out& out, const GPicture& e, int n, int m, cairo_surface_t* s) {
  if (Has(e, "{D}")) {
    std::string base = manifest::PathOf(e, n, m, 32);
    // Cuts the ending by length alone, so PathOf must return a path that ends in exactly these
    // characters when asked for size 32.
    base.resize(base.size() - std::strlen("-32.png"));
    out.Png1632(base, s);
  } else {
    out.Png(manifest::PathOf(e, n, m, 0), s);
  }
  cairo_surface_destroy(s);
}

}  // namespace scen
