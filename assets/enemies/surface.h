// Shaded surfaces for the enemy pictures: a per-sample buffer of depth, normal and colour that
// small 3D models (mesh.h) and height fields (rocks) are rendered into, then lit from the
// top-left, given the house outline around the silhouette and along the edges where one part
// lies in front of another, and composited onto a cairo canvas at its device resolution.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "../draw.h"

namespace art {

using draw::Color;

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b);
V3 operator-(V3 a, V3 b);
V3 operator*(V3 a, double k);
double Dot(V3 a, V3 b);
V3 Cross(V3 a, V3 b);
V3 Normalized(V3 v);

// What one sample of the picture shows; `part` separates pieces for the inner outlines.
struct Sample {
  bool filled = false;
  float z = 0;  // towards the viewer, in picture pixels
  V3 n{0, 0, 1};
  Color base;
  float gloss = 0;        // strength of the glossy highlight (metal, glass)
  bool emissive = false;  // lights and glowing eyes ignore the lighting
  int part = 0;
};

// The samples covering a cairo target at `ss` x `ss` per device pixel, with the map from the
// context's user space (picture pixels) to sample space.
class Buffer {
 public:
  Buffer(cairo_t* cr, int ss);
  int W() const { return w_; }
  int H() const { return h_; }
  int Ss() const { return ss_; }
  Sample& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const Sample& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  // User point to sample coordinates, and back (sample centres).
  void ToSample(double ux, double uy, double* sx, double* sy) const;
  void ToUser(double sx, double sy, double* ux, double* uy) const;
  // Sample pixels per user pixel.
  double Scale() const { return scale_; }

 private:
  int w_, h_, ss_;
  double scale_;
  cairo_matrix_t toDevice_, toUser_;
  std::vector<Sample> px_;
};

// How the buffer is turned into the picture.
struct Finish {
  double outline = 1.5;    // silhouette outline width in picture pixels
  double inner = 0.9;      // width of the lines where a part lies in front of another
  double depthStep = 1.5;  // how far in front a part must lie for an inner line
  double edge = 0.34;      // outline colour: the neighbouring fill times this
};

// Lights the samples, draws the outlines and paints the result over the target of cr.
void Resolve(cairo_t* cr, const Buffer& buf, const Finish& finish = {});

// A height field: at a user point, whether it is inside, its height, colour and part.
struct FieldPoint {
  bool inside = false;
  double h = 0;
  Color base;
  float gloss = 0;
  bool emissive = false;
  int part = 0;
};
using Field = std::function<FieldPoint(double x, double y)>;

// Fills the buffer from the field (normals from the slopes of the heights); samples already
// filled and lying above the field are kept.
void RenderField(Buffer& buf, const Field& field);

// Convenience: a field rendered, lit and outlined onto cr.
void DrawField(cairo_t* cr, const Field& field, const Finish& finish = {}, int ss = 1);

}  // namespace art
