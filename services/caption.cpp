/*
 * Runs the blocking frame loops that bridge two screens. The caption loops count logic ticks from
 * the shared timer, which they reset first, and turn the count into the alpha of a caption string.
 * That string stays set between calls, so HoldAndFade shows whatever Show stored last. The screen
 * fade uses the platform clock in milliseconds instead: it grabs the picture once, then redraws it
 * ever fainter over a cleared screen until the time is up.
 */
#include "services/caption.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "services/gfont.h"
#include "services/trace.h"

std::string GCaption::caption;

LIBImage* LIBFader::screen = nullptr;
int LIBFader::duration = 0;
double LIBFader::start = 0;
float LIBFader::progress = 0;

namespace {

// The shared timer starts afresh and never pauses by itself on a caption.
void StartTicking() {
  GTimer::Reset();
  GTimer::SetAutoPause(0);
}

// The logic ticks that fell due since the last call.
int DueTicks() {
  // Zero is a normal result when a frame is faster than a tick; the calling loop then draws the
  // same alpha again.
  int n = 0;
  while (GTimer::Tick() != 0) ++n;
  return n;
}

void PresentAndPump() {
  plat::Flip(false);
  plat::ProcessEvents();
}

}  // namespace

void GCaption::DrawCaption(float alpha) {
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::blend::kAlpha);
  plat::SetAlpha(alpha);
  GFont::Draw(caption, Display::width / 2.0f, Display::height / 2.0f, 1, 1, 255, 255, 64);
  // Show draws its loading line straight after this and needs full alpha.
  plat::SetAlpha(1);
}

void GCaption::Show(const std::string& text, int ticks) {
  GTrace::Screen("caption");
  ticks = std::max(1, ticks);
  StartTicking();
  caption = text;
  for (int i = 0; i <= ticks; i += DueTicks()) {
    DrawCaption(static_cast<float>(i) / static_cast<float>(ticks));
    PresentAndPump();
  }
  // Several ticks can fall due at once, so the loop may step over its last value: with 30 ticks,
  // going from 29 to 31 ends it at alpha 29/30. This frame makes the caption fully opaque.
  DrawCaption(1);
  GFont::DrawLine(kLoadingLine, static_cast<float>(Display::width - GFont::LineWidth(kLoadingLine)),
                  static_cast<float>(Display::height - GFont::Height()), 0, 0, 255, 255, 255);
  plat::Flip(true);
}

void GCaption::HoldAndFade(int fadeTicks, int holdTicks) {
  fadeTicks = std::max(1, fadeTicks);
  holdTicks = std::max(1, holdTicks);
  StartTicking();
  // The count runs down through the hold first, where the ratio is 1 or more and is capped. With a
  // fade of 20 and a hold of 30, 50 down to 20 draws full alpha and 10 draws 0.5.
  for (int n = fadeTicks + holdTicks; n >= 0; n -= DueTicks()) {
    DrawCaption(std::min(1.0f, static_cast<float>(n) / static_cast<float>(fadeTicks)));
    PresentAndPump();
  }
}

void LIBFader::StartFade(int durationMs, int r, int g, int b) {
  screen = LIBImage::GrabScreen(0, 0, Display::width, Display::height, -1, 0);
  // The pixels already of the target colour turn transparent: they show the cleared screen.
  if (screen && screen->handle.tiled) {
    LIBTiledImage& tiled = *screen->handle.tiled;
    plat::ApplyMask(tiled.pixmap, r, g, b);
    // The tiles hold their own images, so each one is cut afresh from the masked pixmap; otherwise
    // they would still show the unmasked picture.
    for (LIBTile& tile : tiled.tiles) {
      tile.image->Update(plat::CutPixmap(tiled.pixmap, static_cast<int>(tile.xOffset),
                                         static_cast<int>(tile.yOffset), tile.image->Width(),
                                         tile.image->Height()));
    }
  }
  duration = durationMs;
  // Taken after the grab and the masking, so their cost does not eat into the fade.
  start = plat::Millis();
  progress = 0;
}

int LIBFader::FadeProgress() {
  const double now = plat::Millis();
  // A clock that ran backwards restarts the fade from here instead of jumping.
  if (now < start) start = now;
  // A duration of zero or less counts as complete at once and avoids the division; 250 ms into
  // 1000 gives 0.25.
  progress = duration > 0 ? static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0)) : 1;
  return progress >= 1 ? 1 : 0;
}

void LIBFader::EndFade() {
  if (screen) screen->Release();
  screen = nullptr;
}

void LIBFader::FadeOut(int durationMs, int r, int g, int b) {
  StartFade(durationMs, r, g, b);
  do {
    plat::SetBlend(plat::blend::kSolid);
    plat::SetClsColor(r, g, b);
    plat::Cls();
    plat::SetBlend(plat::blend::kAlpha);
    plat::SetColor(255, 255, 255);
    // Rotation and scale may be left over from earlier drawing, and the grabbed picture has to
    // cover the screen exactly.
    plat::SetRotation(0);
    plat::SetScale(1, 1);
    plat::SetAlpha(1 - progress);
    DrawImage(screen, 0, 0);
    plat::SetAlpha(1);
    plat::Flip(true);
  } while (FadeProgress() == 0);
  EndFade();
}
