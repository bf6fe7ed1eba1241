// How one picture or line is drawn, passed to the draw call itself: turned about the picture's
// handle, scaled, tinted, faded and blended. A draw given its DrawParams sets the renderer's
// state for itself and leaves the resting state behind (white, opaque, alpha blending, unturned,
// unscaled), so what is drawn next never inherits a rotation or a tint it did not ask for.
//
//   DrawImage(gun, sx, sy, 0, DrawParams{}.Turned(angle));
//   DrawImage(wings, sx, sy, frame, DrawParams{}.Faded(0.5f));
//
// Drawing code that still sets the state call by call runs inside a DrawStateGuard.
#pragma once

#include "engine/platform/video.h"

class LIBImage;

struct DrawParams {
  float rotation = 0;  // degrees
  float scaleX = 1, scaleY = 1;
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = plat::blend::kAlpha;

  constexpr DrawParams Turned(float degrees) const {
    DrawParams p = *this;
    p.rotation = degrees;
    return p;
  }
  constexpr DrawParams Scaled(float s) const {
    DrawParams p = *this;
    p.scaleX = p.scaleY = s;
    return p;
  }
  constexpr DrawParams Tinted(int red, int green, int blue) const {
    DrawParams p = *this;
    p.r = red, p.g = green, p.b = blue;
    return p;
  }
  constexpr DrawParams Faded(float a) const {
    DrawParams p = *this;
    p.alpha = a;
    return p;
  }
  constexpr DrawParams Blended(int mode) const {
    DrawParams p = *this;
    p.blend = mode;
    return p;
  }
};

// Frame `frame` of the picture at (x, y) drawn as the params say (nullptr draws nothing).
void DrawImage(const LIBImage* image, float x, float y, int frame, const DrawParams& params);
// A line from (x1, y1) to (x2, y2) in the params' colour, alpha and blending.
void DrawLine(float x1, float y1, float x2, float y2, const DrawParams& params);

// The params' state for the draws of a scope (a picture drawn in pieces), and the resting state
// again when the scope ends.
class DrawStateScope {
 public:
  explicit DrawStateScope(const DrawParams& params);
  ~DrawStateScope() { plat::ResetDrawState(); }
  DrawStateScope(const DrawStateScope&) = delete;
  DrawStateScope& operator=(const DrawStateScope&) = delete;
};

// A scope that starts from the resting draw state and puts it back when it ends, whatever the
// drawing code inside set call by call.
class DrawStateGuard {
 public:
  DrawStateGuard() { plat::ResetDrawState(); }
  ~DrawStateGuard() { plat::ResetDrawState(); }
  DrawStateGuard(const DrawStateGuard&) = delete;
  DrawStateGuard& operator=(const DrawStateGuard&) = delete;
};
