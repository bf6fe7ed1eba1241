/*
 * Turns height fields into lit, outlined pictures on a cairo canvas. DrawField builds a Buffer
 * over the target, RenderField writes heights, colours and normals into its samples, and Resolve
 * lights, outlines, averages and paints them. The buffer carries everything between the two
 * stages, so Resolve has to come after all rendering into it. The context's matrix is copied when
 * the Buffer is built, so later transforms on the context do not move the samples.
 */
#include "surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {

V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 Normalized(V3 v) {
  const double l = std::sqrt(Dot(v, v));
  // A vector too short to divide by becomes one facing the viewer.
  return l > 1e-12 ? v * (1 / l) : V3{0, 0, 1};
}

Buffer::Buffer(cairo_t* cr, int ss) : ss_(std::max(1, ss)) {
  cairo_surface_t* target = cairo_get_target(cr);
  w_ = cairo_image_surface_get_width(target) * ss_;
  h_ = cairo_image_surface_get_height(target) * ss_;
  cairo_get_matrix(cr, &toDevice_);
  toUser_ = toDevice_;
  cairo_matrix_invert(&toUser_);
  // The root of the determinant is the mean scale of both axes: a context scaled by 2 with ss 3
  // gives 6.
  scale_ = std::sqrt(std::fabs(toDevice_.xx * toDevice_.yy - toDevice_.xy * toDevice_.yx)) * ss_;
  px_.resize(static_cast<size_t>(w_) * h_);
}

void Buffer::ToSample(double ux, double uy, double* sx, double* sy) const {
  cairo_matrix_transform_point(&toDevice_, &ux, &uy);
  *sx = ux * ss_, *sy = uy * ss_;
}

void Buffer::ToUser(double sx, double sy, double* ux, double* uy) const {
  double x = sx / ss_, y = sy / ss_;
  cairo_matrix_transform_point(&toUser_, &x, &y);
  *ux = x, *uy = y;
}

namespace {

struct Offset {
  int dx, dy;
  double d;
};

// Every offset within radius r, nearest first.
std::vector<Offset> Disc(double r) {
  std::vector<Offset> out;
  const int n = static_cast<int>(std::ceil(r));
  for (int dy = -n; dy <= n; ++dy)
    for (int dx = -n; dx <= n; ++dx) {
      const double d = std::sqrt(double(dx * dx + dy * dy));
      // The centre itself is left out. A radius of 1.5 keeps the eight neighbours, at 1 and 1.41;
      // a radius of 0 gives an empty list and so no line.
      if (d <= r && d > 0) out.push_back({dx, dy, d});
    }
  std::stable_sort(out.begin(), out.end(),
                   [](const Offset& a, const Offset& b) { return a.d < b.d; });
  return out;
}

// The house light: from the top-left and a little towards the viewer.
Color Lit(const Sample& s) {
  if (s.emissive) return s.base;
  static const V3 kLight = Normalized({-0.5, -0.6, 0.65});
  static const V3 kHalf = Normalized(kLight + V3{0, 0, 1});
  const V3 n = Normalized(s.n);
  // Light wraps past the terminator: a dot product of -0.3 gives 0, and 1 gives 1.
  const double diffuse = std::clamp((Dot(n, kLight) + 0.3) / 1.3, 0.0, 1.0);
  const double k = 0.24 + 0.92 * diffuse;
  // k runs from 0.24 to 1.16, so only surfaces nearly facing the light are lightened, by 0.256 at
  // most.
  Color c = k <= 1 ? draw::Darker(s.base, k) : draw::Lighter(s.base, (k - 1) * 1.6);
  const double glint = s.gloss * std::pow(std::max(0.0, Dot(n, kHalf)), 28);
  c = draw::Lighter(c, std::min(0.85, glint));
  c.a = 1;
  return c;
}

Color Edge(const Sample& s, double edge) {
  Color c = draw::Darker(s.base, edge);
  c.a = 1;
  return c;
}

}  // namespace

void Resolve(cairo_t* cr, const Buffer& buf, const Finish& finish) {
  const int w = buf.W(), h = buf.H();
  std::vector<Color> out(static_cast<size_t>(w) * h, Color{0, 0, 0, 0});
  const std::vector<Offset> outer = Disc(finish.outline * buf.Scale());
  const std::vector<Offset> inner = Disc(finish.inner * buf.Scale());
  const double rOuter = finish.outline * buf.Scale();
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Sample& s = buf.At(x, y);
      Color& o = out[static_cast<size_t>(y) * w + x];
      if (s.filled) {
        o = Lit(s);
        for (const Offset& k : inner) {
          if (!inside(x + k.dx, y + k.dy)) continue;
          const Sample& q = buf.At(x + k.dx, y + k.dy);
          // The line falls on the part behind, in its own darkened colour; the step in z keeps
          // parts that touch at similar depth from being outlined.
          if (q.filled && q.part != s.part && q.z > s.z + finish.depthStep) {
            o = Edge(s, finish.edge);
            break;
          }
        }
        continue;
      }
      // Disc sorts by distance, so the first filled sample found is the nearest and the search can
      // stop.
      for (const Offset& k : outer) {  // the nearest fill within the outline's reach
        if (!inside(x + k.dx, y + k.dy)) continue;
        const Sample& q = buf.At(x + k.dx, y + k.dy);
        if (!q.filled) continue;
        o = Edge(q, finish.edge);
        // Softens the rim: with rOuter 3, a distance of 2 gives 1, 2.83 gives 0.67 and 3 gives
        // 0.5.
        o.a = std::clamp(rOuter - k.d + 0.5, 0.0, 1.0);
        break;
      }
    }
  // Average the samples of each device pixel (premultiplied) and paint them over the target.
  const int ss = buf.Ss(), dw = w / ss, dh = h / ss;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, dw, dh);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const double inv = 1.0 / (ss * ss);
  for (int y = 0; y < dh; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < dw; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          const Color& c = out[static_cast<size_t>(y * ss + j) * w + x * ss + i];
          // Weighting by alpha keeps empty samples from darkening the edge colour. With ss 2, one
          // opaque sample in four gives alpha 0.25, stored as 64.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      auto q = [&](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v * inv, 0.0, 1.0) * 255));
      };
      row[x] = (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
    }
  }
  // Cairo must be told that the pixels were written directly, before it uses the surface as a
  // source.
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  // The image is already in device pixels, so the user transform must not be applied again.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

void RenderField(Buffer& buf, const Field& field) {
  const int w = buf.W(), h = buf.H();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN marks samples this call did not write, so slopes never reach across to surfaces rendered
  // earlier.
  std::vector<double> height(static_cast<size_t>(w) * h, nan);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double ux, uy;
      buf.ToUser(x + 0.5, y + 0.5, &ux, &uy);
      const FieldPoint p = field(ux, uy);
      if (!p.inside) continue;
      Sample& s = buf.At(x, y);
      // On equal heights the earlier sample stays.
      if (s.filled && s.z >= p.h) continue;
      height[static_cast<size_t>(y) * w + x] = p.h;
      s.filled = true;
      s.z = static_cast<float>(p.h);
      s.base = p.base;
      s.gloss = p.gloss;
      s.emissive = p.emissive;
      s.part = p.part;
    }
  // Slopes by central differences where both neighbours are in the field, else one-sided.
  const double step = 1.0 / buf.Scale();
  auto hAt = [&](int x, int y) {
    return (x < 0 || y < 0 || x >= w || y >= h) ? nan : height[static_cast<size_t>(y) * w + x];
  };
  auto slope = [&](double m, double c, double p) {
    const bool hm = !std::isnan(m), hp = !std::isnan(p);
    // With a scale of 2 the step is 0.5, so neighbours at heights 1 and 3 give a slope of 2.
    if (hm && hp) return (p - m) / (2 * step);
    if (hp) return (p - c) / step;
    if (hm) return (c - m) / step;
    return 0.0;
  };
  // Needs its own pass, since a slope reads neighbours to the right and below that the first loop
  // fills later.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double c = hAt(x, y);
      if (std::isnan(c)) continue;
      const double gx = slope(hAt(x - 1, y), c, hAt(x + 1, y));
      const double gy = slope(hAt(x, y - 1), c, hAt(x, y + 1));
      buf.At(x, y).n = Normalized({-gx, -gy, 1});
    }
}

void DrawField(cairo_t* cr, const Field& field, const Finish& finish, int ss) {
  Buffer buf(cr, ss);
  RenderField(buf, field);
  Resolve(cr, buf, finish);
}

}  // namespace art
