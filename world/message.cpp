/*
 * Keeps one list of world texts, both lasting hints and timed pop-ups, and draws them along with
 * at most one banner. Level records reach CommandMessage through the level's handler table, and
 * other callers use Add directly. UpdateAll, meant to run once per tick, drops what has expired,
 * forms the hint blocks again if hints came or went, and then moves the blocks. DrawAll chooses
 * the banner first, because the banner decides which messages may show.
 */
#include "world/message.h"

#include <algorithm>
#include <cmath>

#include "engine/display.h"
#include "engine/platform/trig.h"
#include "engine/platform/video.h"
#include "engine/timer.h"
#include "services/control_names.h"
#include "services/gfont.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/level_end.h"

GMessage::State GMessage::state;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEdgeFade = 150;  // shooter hints fade out this close to the top or bottom

// A banner: while its state is active, its lines are drawn centred on the view's middle,
// shifted by dy.
struct BannerLine {
  int entry, dy;
};
// The first rule with a nonzero active() wins. Entries of lines past lineCount are zero-filled and
// not drawn.
struct BannerRule {
  GMessage::Banner banner;
  int (*active)();
  BannerLine lines[3];
  int lineCount;
};
// The order is the priority. The leave rule must precede the pause rule, since both apply while
// leaving is being asked and the plain pause text would otherwise hide the question.
const BannerRule kBanners[] = {
    {GMessage::kLeaveBanner,
     [] { return GTimer::paused != 0 && GLevelEnd::leaveAsked != 0 ? 1 : 0; },
     {{GMessage::kEntryPaused, -30}, {GMessage::kEntryLeaveAsked, 0}, {GMessage::kEntryGoOn, 30}},
     3},
    {GMessage::kPausedBanner,
     [] { return GTimer::paused; },
     {{GMessage::kEntryPaused, -15}, {GMessage::kEntryPausedHelp, 15}},
     2},
    {GMessage::kGameOverBanner,
     [] { return GLevelEnd::state.gameOverTicks; },
     {{GMessage::kEntryGameOver, 0}},
     1},
    {GMessage::kLevelCompleteBanner,
     [] { return GLevelEnd::state.levelCompleteTicks; },
     {{GMessage::kEntryLevelComplete, 0}},
     1},
    {GMessage::kEndBanner,
     [] { return GLevelEnd::state.endTicks; },
     {{GMessage::kEntryTheEnd, 0}},
     1},
};

float SinDegrees(float degrees) { return static_cast<float>(trig::Sin(degrees * kPi / 180)); }

}  // namespace

template <typename F>
void GMessage::ForEach(F handle) {
  for (auto it = state.messages.begin(); it != state.messages.end();) {
    // Erasing from a std::list leaves other iterators valid, so the saved one survives removal of
    // the current entry. The handler must not remove the entry after it.
    auto next = std::next(it);
    handle(it);
    it = next;
  }
}

// Has to run before the level file does, or its "message" records find no handler. Clearing the
// state destroys the old messages, so pointers from earlier Add calls end here.
void GMessage::Init() {
  state = {};
  GLevel::SetHandler(kCmdMessage, &CommandMessage);
}

void GMessage::Free() {
  GLevel::SetHandler(kCmdMessage, nullptr);
  state = {};
}

// A level hint: the text-table entry A3 at (A1, A2), colour A4..A6, once flag A7.
void GMessage::CommandMessage(const GLevelCall& call) {
  const auto& a = call.args;
  // The count includes timed pop-ups, as they share the list with the hints.
  if (!GLevel::RoomFor(state.messages.size(), kMaxLevelMessages, "messages")) return;
  // The placement offset is already in a[0] and a[1]: a record at 320 with offsetX 100 arrives as
  // 420. Ticks of 0 make the hint a lasting one.
  GMessage* hint = Add(GControlNames::Expand(GFont::Line(a[2])), static_cast<float>(a[0]),
                       static_cast<float>(a[1]), 0, a[3], a[4], a[5], a[6]);
  hint->entry = a[2];
}

// The list owns the message; the returned pointer is borrowed and ends when the message expires or
// is removed.
GMessage* GMessage::Add(const std::string& text, float x, float y, int ticks, int red, int green,
                        int blue, int once) {
  auto message = std::make_unique<GMessage>();
  message->text = text;
  message->x = x;
  message->y = y;
  message->ticks = ticks;
  if (red != 0 || green != 0 || blue != 0) {
    message->red = red;
    message->green = green;
    message->blue = blue;
  }
  message->once = once;
  // Only lasting hints form blocks, so a pop-up does not set the flag.
  if (ticks == 0) state.blocksChanged = true;
  state.messages.push_back(std::move(message));
  return state.messages.back().get();
}

void GMessage::Remove(GMessage* message) {
  state.messages.remove_if(
      [message](const std::unique_ptr<GMessage>& m) { return m.get() == message; });
  FormBlocks();  // no hint may lead from outside the list
}

void GMessage::UpdateAll() {
  ++state.counter;
  const bool walker = GLevel::state.levelType == kLevelWalker;
  // For a view 640 wide this is 960, so a "once" hint at x 1000 goes when cameraX falls below 40.
  const float passed = 1.5f * Display::width;
  ForEach([&](std::list<std::unique_ptr<GMessage>>::iterator it) {
    GMessage& m = **it;
    if (walker && m.once != 0 && m.x - GCamera::state.cameraX > passed) {
      state.messages.erase(it);
      state.blocksChanged = true;
      // The erase has destroyed m, so the countdown below must not touch it.
      return;
    }
    // The first test keeps lasting hints at 0. A pop-up added with 1 tick goes at the next update.
    if (m.ticks > 0 && --m.ticks == 0) state.messages.erase(it);
  });
  // Must come before DodgeAll, as a hint's leader may be one that was just erased.
  if (state.blocksChanged) FormBlocks();
  DodgeAll();
}

GMessage::Banner GMessage::CurrentBanner() {
  for (const BannerRule& rule : kBanners) {
    if (rule.active() != 0) return rule.banner;
  }
  return kNoBanner;
}

bool GMessage::Visible(Banner banner) const {
  return banner == kNoBanner || (banner != kPausedBanner && banner != kLeaveBanner && ticks > 0);
}

float GMessage::DrawAlpha(float sy) const {
  // Full strength down to 20 ticks, then a straight fade: 10 ticks left give 0.5.
  if (ticks > 0) return std::min(1.0f, ticks * 0.05f);
  float a = 1;
  if (GLevel::state.levelType == kLevelShooter) {
    const float bottom = Display::height - kEdgeFade;
    // Full at 150, half at 125 and gone at 100; the bottom edge mirrors this.
    if (sy < kEdgeFade) a = std::max(0.0f, 1 - (kEdgeFade - sy) * 0.02f);
    if (sy > bottom) a = std::max(0.0f, 1 - (sy - bottom) * 0.02f);
  }
  // The shared counter makes all hints pulse together, brightest at tick 45 and dark again at 90.
  return std::fabs(SinDegrees(2.0f * state.counter)) * a;
}

// kNoBanner matches no rule, so DrawAll can call this without checking.
void GMessage::DrawBanner(Banner banner) {
  for (const BannerRule& rule : kBanners) {
    if (rule.banner != banner) continue;
    for (int i = 0; i < rule.lineCount; ++i) {
      const BannerLine& line = rule.lines[i];
      GFont::DrawLine(line.entry, static_cast<float>(Display::width / 2),
                      static_cast<float>(Display::height / 2 + line.dy), 1, 1);
    }
  }
}

void GMessage::DrawAll() {
  // Hints added since the last update, such as those of a level just loaded, get their blocks
  // before they are first drawn.
  if (state.blocksChanged) FormBlocks();
  plat::SetBlend(plat::blend::kAlpha);
  plat::SetColor(255, 255, 64);
  const Banner banner = CurrentBanner();
  DrawBanner(banner);
  const float w = static_cast<float>(Display::width), h = static_cast<float>(Display::height);
  for (const auto& m : state.messages) {
    if (!m->Visible(banner)) continue;
    float sx = m->x, sy = m->y;
    GCamera::ToScreen(sx, sy);
    // sx is the text's centre, so the wide margin keeps long texts whose middle is already
    // outside.
    if (!(sx > -512 && sx < w + 512 && sy > -32 && sy < h + 32)) continue;
    // The edge fade of shooter levels goes by where the hint lies, not where it is drawn.
    const float alpha = m->DrawAlpha(sy);
    float fade = 0;
    // Overwrites sx and sy with the drawn place, which is why alpha is worked out first.
    m->DrawnAt(GTimer::tween, sx, sy, fade);
    if (alpha * fade <= 0) continue;
    plat::SetColor(m->red, m->green, m->blue);
    plat::SetAlpha(alpha * fade);
    GFont::Draw(m->text, sx, sy, 1, 1);
  }
  // Keeps the last message's colour and alpha from tinting whatever is drawn next.
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
}
