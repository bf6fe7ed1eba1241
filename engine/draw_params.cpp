/*
 * Applies a DrawParams around a single draw call, with the scope's destructor restoring the state
 * afterwards.
 */
#include "engine/draw_params.h"

#include "engine/image.h"

DrawStateScope::DrawStateScope(const DrawParams& p) {
  plat::SetColor(p.r, p.g, p.b);
  plat::SetAlpha(p.alpha);
  plat::SetBlend(p.blend);
  plat::SetRotation(p.rotation);
  plat::SetScale(p.scaleX, p.scaleY);
}

void DrawImage(const LIBImage* image, float x, float y, int frame, const DrawParams& params) {
  if (image == nullptr) return;
  // Must be a named object: an unnamed temporary would reset the state before the draw.
  const DrawStateScope state(params);
  image->Draw(x, y, frame);
}

void DrawLine(float x1, float y1, float x2, float y2, const DrawParams& params) {
  const DrawStateScope state(params);
  plat::DrawLine(x1, y1, x2, y2);
}
