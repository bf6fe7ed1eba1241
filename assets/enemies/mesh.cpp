/*
 * Builds triangle models out of simple solids and draws them with a depth test. The shape methods
 * append to one shared vertex and triangle list, turning their outlines into vertices with normals
 * and joining these by index. Render poses the vertices, then fills a Buffer sample by sample, and
 * DrawMesh passes that buffer to Resolve. Material indices are not checked, so the material an
 * index names must be added before Render runs.
 */
#include "mesh.h"

#include <algorithm>
#include <cmath>

namespace art {

V3 Mat3::operator*(V3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat3 Mat3::operator*(const Mat3& o) const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // A new Mat3 is the identity, so each cell must be cleared before the products are summed
      // into it.
      r.m[i][j] = 0;
      for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
    }
  return r;
}

namespace {

// The rotation in the plane of axes i and j (i turns towards j).
Mat3 Plane(int i, int j, double degrees) {
  const double a = degrees * draw::kPi / 180, c = std::cos(a), s = std::sin(a);
  Mat3 r;
  r.m[i][i] = c, r.m[i][j] = -s;
  r.m[j][i] = s, r.m[j][j] = c;
  return r;
}

}  // namespace

Mat3 RotX(double degrees) { return Plane(1, 2, degrees); }
// The pair runs z then x, not x then z, which keeps the turn right-handed like the other two: at
// 90 degrees +z lands on +x.
Mat3 RotY(double degrees) { return Plane(2, 0, degrees); }
Mat3 RotZ(double degrees) { return Plane(0, 1, degrees); }

int Mesh::AddMaterial(Material m) {
  mats_.push_back(std::move(m));
  return static_cast<int>(mats_.size()) - 1;
}

int Mesh::Add(V3 p, V3 n) {
  verts_.push_back({p, Normalized(n)});
  return static_cast<int>(verts_.size()) - 1;
}

// The corners must follow each other round the edge, since the quad is split along the diagonal
// from a to c.
void Mesh::Quad(int a, int b, int c, int d, int mat, int part) {
  tris_.push_back({a, b, c, mat, part});
  tris_.push_back({a, c, d, mat, part});
}

void Mesh::Fan(const std::vector<int>& ring, int mat, int part) {
  for (size_t i = 1; i + 1 < ring.size(); ++i)
    tris_.push_back({ring[0], ring[i], ring[i + 1], mat, part});
}

void Mesh::Lathe(V3 origin, V3 axis, V3 side, const std::vector<Station>& profile, int segments,
                 int mat, int part) {
  axis = Normalized(axis);
  // Takes out any part of side that runs along the axis, so the rings stay square to it. A side
  // parallel to the axis would leave no direction to normalise.
  side = Normalized(side - axis * Dot(side, axis));
  const V3 third = Cross(axis, side);
  const int n = static_cast<int>(profile.size());
  std::vector<std::vector<int>> rings(n);
  for (int i = 0; i < n; ++i) {
    const int lo = std::max(0, i - 1), hi = std::min(n - 1, i + 1);
    const double dt = profile[hi].t - profile[lo].t;
    // The change of radius per unit of length between the neighbouring stations tilts the normal.
    // A cone narrowing from r 10 to 0 over t 0 to 10 has slope -1, so its normals lean forward by
    // 45 degrees. Two stations at the same t give slope 0, a purely radial normal.
    const double slope = dt != 0 ? (profile[hi].r - profile[lo].r) / dt : 0;
    for (int k = 0; k < segments; ++k) {
      const double a = 2 * draw::kPi * k / segments;
      const V3 radial = side * std::cos(a) + third * std::sin(a);
      rings[i].push_back(
          Add(origin + axis * profile[i].t + radial * profile[i].r, radial - axis * slope));
    }
  }
  for (int i = 0; i + 1 < n; ++i)
    for (int k = 0; k < segments; ++k) {
      const int k2 = (k + 1) % segments;
      Quad(rings[i][k], rings[i][k2], rings[i + 1][k2], rings[i + 1][k], mat, part);
    }
  for (int end : {0, n - 1}) {
    // An end that closes to a point needs no cap. Other caps get vertices of their own, because
    // sharing the ring's would blend the two normals and round off the rim.
    if (profile[end].r < 0.01) continue;
    const V3 normal = axis * (end == 0 ? -1.0 : 1.0);
    std::vector<int> cap;
    for (int k = 0; k < segments; ++k) cap.push_back(Add(verts_[rings[end][k]].p, normal));
    Fan(cap, mat, part);
  }
}

void Mesh::Sphere(V3 centre, double r, int segments, int mat, int part) {
  std::vector<Station> profile;
  // At least four rows from pole to pole: 12 segments give 6 rows of 30 degrees, while 6 segments
  // would give 3 and are raised to 4. The radius at both poles is practically zero, so Lathe adds
  // no caps.
  const int rows = std::max(4, segments / 2);
  for (int i = 0; i <= rows; ++i) {
    const double a = draw::kPi * i / rows;
    profile.push_back({-r * std::cos(a), r * std::sin(a)});
  }
  Lathe(centre, {0, 0, 1}, {1, 0, 0}, profile, segments, mat, part);
}

void Mesh::Slab(V3 origin, V3 u, V3 v, const std::vector<kit::Pt>& poly, double thickness, int mat,
                int part) {
  // Only w is normalised: the lengths of u and v scale the polygon, while thickness stays in model
  // units.
  const V3 w = Normalized(Cross(u, v));
  const int n = static_cast<int>(poly.size());
  auto at = [&](int i, double side) {
    return origin + u * poly[i].x + v * poly[i].y + w * (side * thickness / 2);
  };
  std::vector<int> top, bottom;
  for (int i = 0; i < n; ++i) top.push_back(Add(at(i, 1), w));
  for (int i = n - 1; i >= 0; --i) bottom.push_back(Add(at(i, -1), w * -1));
  Fan(top, mat, part);
  Fan(bottom, mat, part);
  V3 mid;
  for (int i = 0; i < n; ++i) mid = mid + at(i, 0) * (1.0 / n);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    V3 out = Normalized(Cross(at(j, 0) - at(i, 0), w));
    // The cross product points inwards for one winding of poly, so it is checked against the mean
    // of the corners and flipped. Either winding therefore works as long as the polygon is convex.
    if (Dot(out, at(i, 0) - mid) < 0) out = out * -1;
    Quad(Add(at(i, 1), out), Add(at(j, 1), out), Add(at(j, -1), out), Add(at(i, -1), out), mat,
         part);
  }
}

void Mesh::Torus(V3 centre, double R, double r, int segU, int segV, int mat, int part) {
  std::vector<std::vector<int>> grid(segU);
  for (int i = 0; i < segU; ++i) {
    const double a = 2 * draw::kPi * i / segU;
    const V3 radial{std::cos(a), std::sin(a), 0};
    for (int j = 0; j < segV; ++j) {
      const double b = 2 * draw::kPi * j / segV;
      const V3 n = radial * std::cos(b) + V3{0, 0, std::sin(b)};
      grid[i].push_back(Add(centre + radial * R + n * r, n));
    }
  }
  // The indices wrap in both directions, so the last ring and the last row join the first without
  // doubled vertices at the seam.
  for (int i = 0; i < segU; ++i)
    for (int j = 0; j < segV; ++j)
      Quad(grid[i][j], grid[(i + 1) % segU][j], grid[(i + 1) % segU][(j + 1) % segV],
           grid[i][(j + 1) % segV], mat, part);
}

void Mesh::Render(Buffer& buf, const Pose& pose) const {
  struct Screen {
    double x, y, z;
    V3 n, model;
  };
  std::vector<Screen> sv(verts_.size());
  for (size_t i = 0; i < verts_.size(); ++i) {
    const V3 p = pose.rot * verts_[i].p;
    Screen& s = sv[i];
    buf.ToSample(p.x + pose.cx, p.y + pose.cy, &s.x, &s.y);
    s.z = p.z + pose.cz;
    s.n = pose.rot * verts_[i].n;
    // The unrotated position is kept for Material::paint, which is what fixes a decal to the model
    // while the pose turns.
    s.model = verts_[i].p;
  }
  // Twice the signed area of the triangle a, b, (px, py); the sign tells on which side of the edge
  // the point lies.
  auto edge = [](const Screen& a, const Screen& b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
  };
  for (const Tri& t : tris_) {
    const Screen &a = sv[t.a], &b = sv[t.b], &c = sv[t.c];
    const double area = edge(a, b, c.x, c.y);
    // Skips triangles seen edge-on, whose area is about to be a divisor. Both windings are drawn,
    // since dividing by the signed area makes the weights positive inside either way.
    if (std::fabs(area) < 1e-9) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(buf.W() - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(buf.H() - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const Material& m = mats_[t.mat];
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // Each weight is the share of the area opposite its corner. For a (0, 0), b (4, 0), c (0,
        // 4) the area term is 16, and the sample centre (0.5, 0.5) gets 12/16 = 0.75 for a and
        // 0.125 each for b and c.
        const double wa = edge(b, c, px, py) / area, wb = edge(c, a, px, py) / area;
        const double wc = 1 - wa - wb;
        // The small tolerance keeps rounding from opening gaps along edges shared by two
        // triangles.
        if (wa < -1e-6 || wb < -1e-6 || wc < -1e-6) continue;
        const double z = a.z * wa + b.z * wb + c.z * wc;
        Sample& s = buf.At(x, y);
        // Larger z is nearer the viewer; at equal depth the triangle drawn first stays.
        if (s.filled && s.z >= z) continue;
        s.filled = true;
        s.z = static_cast<float>(z);
        s.n = a.n * wa + b.n * wb + c.n * wc;
        s.base = m.paint ? m.paint(a.model * wa + b.model * wb + c.model * wc) : m.base;
        s.gloss = m.gloss;
        s.emissive = m.emissive;
        s.part = t.part;
      }
  }
}

void DrawMesh(cairo_t* cr, const Mesh& mesh, const Pose& pose, const Finish& finish, int ss) {
  Buffer buf(cr, ss);
  mesh.Render(buf, pose);
  Resolve(cr, buf, finish);
}

}  // namespace art
