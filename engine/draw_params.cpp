#include "engine/draw_params.h"

#include "engine/image.h"

namespace {

// The params' state for one draw; the resting state again once it is done.
class Applied {
 public:
  explicit Applied(const DrawParams& p) {
    plat::SetColor(p.r, p.g, p.b);
    plat::SetAlpha(p.alpha);
    plat::SetBlend(p.blend);
    plat::SetRotation(p.rotation);
    plat::SetScale(p.scaleX, p.scaleY);
  }
  ~Applied() { plat::ResetDrawState(); }
  Applied(const Applied&) = delete;
  Applied& operator=(const Applied&) = delete;
};

}  // namespace

void DrawImage(const LIBImage* image, float x, float y, int frame, const DrawParams& params) {
  if (image == nullptr) return;
  const Applied state(params);
  image->Draw(x, y, frame);
}

void DrawLine(float x1, float y1, float x2, float y2, const DrawParams& params) {
  const Applied state(params);
  plat::DrawLine(x1, y1, x2, y2);
}
