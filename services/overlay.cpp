/*
 * Draws a timed notice over a finished frame. Show stores the text, the level and an end time,
 * replacing any earlier notice, and Finish draws it until the program clock passes that time.
 */
#include "services/overlay.h"

#include "engine/display.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "services/gfont.h"

void (*GOverlay::beforeDraw)() = nullptr;
std::string GOverlay::text;
int GOverlay::level = 0, GOverlay::levels = 0;
double GOverlay::until = 0;

namespace {

constexpr float kTextY = 24, kBoxTop = 44, kBoxSize = 12, kBoxGap = 4;

void DrawLevelBoxes() {
  // The last box has no gap after it: ten boxes take 10 * 16 - 4 = 156 pixels.
  const float width = GOverlay::levels * (kBoxSize + kBoxGap) - kBoxGap;
  const float left = (Display::width - width) / 2;
  for (int i = 0; i < GOverlay::levels; ++i) {
    const float x = left + i * (kBoxSize + kBoxGap);
    plat::SetColor(255, 255, i < GOverlay::level ? 64 : 255);
    plat::SetAlpha(i < GOverlay::level ? 1.0f : 0.35f);
    plat::DrawRect(x, kBoxTop, kBoxSize, kBoxSize, true);
  }
}

}  // namespace

void GOverlay::Show(const std::string& shown, int levelNow, int levelCount) {
  text = shown;
  level = levelNow;
  levels = levelCount;
  until = plat::Millis() + kShowMs;
}

bool GOverlay::Showing() { return !text.empty() && plat::Millis() < until; }

void GOverlay::Finish() {
  // The hook may call Show itself; the check comes after it, so that notice is drawn in this same
  // frame.
  if (beforeDraw) beforeDraw();
  if (!Showing()) return;
  int r = 0, g = 0, b = 0;
  // The screen's colour, alpha and blend are kept here and put back at the end, so the notice does
  // not change how the next drawing looks.
  plat::GetColor(&r, &g, &b);
  const float alpha = plat::GetAlpha();
  const int blend = plat::GetBlend();
  plat::SetBlend(plat::blend::kAlpha);
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(0.6f);
  plat::DrawRect(0, 8, static_cast<float>(Display::width), levels > 0 ? 58 : 34, true);
  plat::SetAlpha(1);
  GFont::Draw(text, Display::width / 2.0f, kTextY, 1, 1, 255, 255, 192);
  if (levels > 0) DrawLevelBoxes();
  plat::SetColor(r, g, b);
  plat::SetAlpha(alpha);
  plat::SetBlend(blend);
}
