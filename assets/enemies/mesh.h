// Small 3D models of the enemy ships: lathed hulls, slabs for wings and fins, rings and
// spheres, with smooth normals and materials that can paint decals in model space (so a
// stripe rolls with the ship). Rendered with a depth test into a surface buffer (surface.h),
// which lights and outlines them. Model units are picture pixels; x right, y down the
// picture, z towards the viewer.
#pragma once

#include <functional>
#include <vector>

#include "../sprite_kit.h"
#include "surface.h"

namespace art {

struct Mat3 {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  V3 operator*(V3 v) const;
  Mat3 operator*(const Mat3& o) const;
};
// Rotation by `degrees` about the x, y or z axis (right-handed: about z, +x turns towards +y).
Mat3 RotX(double degrees);
Mat3 RotY(double degrees);
Mat3 RotZ(double degrees);

struct Material {
  Color base;
  float gloss = 0.35f;
  bool emissive = false;
  // Optional decal: the colour at a model point (replaces `base` there).
  std::function<Color(V3 model)> paint;
};

// Where a model stands in the picture: rotated, then moved to (cx, cy) and raised by cz.
struct Pose {
  Mat3 rot;
  double cx = 0, cy = 0, cz = 0;
};

struct Station {
  double t, r;  // distance along the axis, radius
};

class Mesh {
 public:
  int AddMaterial(Material m);
  // A surface of revolution about the unit `axis` through `origin`, with caps where an end's
  // radius is not zero. `side` (perpendicular to the axis) is where the first segment lies.
  void Lathe(V3 origin, V3 axis, V3 side, const std::vector<Station>& profile, int segments,
             int mat, int part);
  void Sphere(V3 centre, double r, int segments, int mat, int part);
  // A convex polygon in the plane of u and v through origin, `thickness` thick along u x v.
  void Slab(V3 origin, V3 u, V3 v, const std::vector<kit::Pt>& poly, double thickness, int mat,
            int part);
  // A ring about the z axis: radius R to the tube's centre, tube radius r.
  void Torus(V3 centre, double R, double r, int segU, int segV, int mat, int part);

  // Depth-tested into the buffer.
  void Render(Buffer& buf, const Pose& pose) const;

 private:
  struct Vertex {
    V3 p, n;
  };
  struct Tri {
    int a, b, c, mat, part;
  };
  int Add(V3 p, V3 n);
  void Quad(int a, int b, int c, int d, int mat, int part);
  void Fan(const std::vector<int>& ring, int mat, int part);

  std::vector<Vertex> verts_;
  std::vector<Tri> tris_;
  std::vector<Material> mats_;
};

// A model rendered, lit and outlined onto cr at the given pose.
void DrawMesh(cairo_t* cr, const Mesh& mesh, const Pose& pose, const Finish& finish = {},
              int ss = 2);

}  // namespace art
