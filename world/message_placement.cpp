// Where the messages are drawn: wholly inside the view and, for the level's hints, off the
// player. None of it touches the game's state: a hint's world place stays as the level put it.
#include <algorithm>
#include <cmath>

#include "engine/display.h"
#include "engine/image.h"
#include "services/gfont.h"
#include "world/camera.h"
#include "world/level.h"
#include "world/message.h"
#include "world/player_view.h"
#include "world/scenery.h"

namespace {

// A text whose centre has left the view sideways fades out over this many pixels; one nearing
// the top or bottom fades out over the last kRimFade pixels before the edge would cut it.
constexpr float kFadeReach = 128;
constexpr float kRimFade = 16;
// Hints at one x no further apart than this form a block.
constexpr float kBlockGap = 40;
// A block keeps this far from the player's picture, moves this share of the way to its place
// aside in a tick, and where it has no room to move, dims to this alpha over the player.
constexpr float kPlayerRoom = 8;
constexpr float kEase = 0.35f;
constexpr float kDimmed = 0.25f;

float ViewW() { return static_cast<float>(Display::width); }
float ViewH() { return static_cast<float>(Display::height); }

// Blocks slide sideways from a ship or a lander, which fly up and down through them, and up
// or down from the walking man, who walks through them sideways.
bool DodgesAcross() { return GLevel::state.levelType != kLevelWalker; }

// The player's picture on the screen as the last tick left it, with the room a block keeps
// (empty when there is no player to keep clear of).
GBox PlayerBox() {
  const GPlayerView player = GPlayerView::Where();
  if (!player.alive || player.body == nullptr) return {};
  const GBox b = GScenery::ImageBox(player.body, player.x - GCamera::state.cameraX,
                                    player.y - GCamera::state.cameraY, 0, 1, 1);
  if (b.Empty()) return b;
  return {b.left - kPlayerRoom, b.top - kPlayerRoom, b.right + kPlayerRoom, b.bottom + kPlayerRoom};
}

GBox Union(const GBox& a, const GBox& b) {
  if (a.Empty()) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The box moved by `by` along the dodge axis.
GBox Moved(GBox b, float by) {
  (DodgesAcross() ? b.left : b.top) += by;
  (DodgesAcross() ? b.right : b.bottom) += by;
  return b;
}

bool InRoom(const GBox& b) {
  return b.left >= GMessage::kEdgeRoom && b.right <= ViewW() - GMessage::kEdgeRoom &&
         b.top >= GMessage::kTopRoom && b.bottom <= ViewH() - GMessage::kEdgeRoom;
}

float Between(float last, float now, float tween) { return last + (now - last) * tween; }

}  // namespace

GBox GMessage::TextBox(float sx, float sy) const {
  const float w = static_cast<float>(GFont::Width(text)), h = static_cast<float>(GFont::Height());
  const float left = sx - std::floor(w / 2), top = sy - std::floor(h / 2);
  return {left, top, left + w, top + h};
}

void GMessage::KeepAcross(float& sx) const {
  const GBox box = TextBox(sx, 0);
  const float low = kEdgeRoom, high = ViewW() - kEdgeRoom;
  if (box.right - box.left > high - low) {
    sx += (low + high) / 2 - (box.left + box.right) / 2;  // too long for the view: centred
  } else if (box.left < low) {
    sx += low - box.left;
  } else if (box.right > high) {
    sx -= box.right - high;
  }
}

void GMessage::FormBlocks() {
  state.blocksChanged = false;
  for (auto it = state.messages.begin(); it != state.messages.end(); ++it) {
    GMessage& m = **it;
    m.leader = &m;
    if (m.ticks != 0) continue;  // pop-ups stand alone
    for (auto before = state.messages.begin(); before != it; ++before) {
      const GMessage& p = **before;
      if (p.ticks == 0 && std::fabs(p.x - m.x) < 1 && std::fabs(p.y - m.y) <= kBlockGap) {
        m.leader = p.leader;
        break;
      }
    }
  }
}

void GMessage::DodgeAll() {
  for (const auto& m : state.messages) {
    if (m->leader == m.get() && m->ticks == 0) m->Dodge();
  }
}

void GMessage::Dodge() {
  lastShift = shift, lastDim = dim;
  // The block where the level put it, each text pinned inside the side edges.
  GBox home;
  for (const auto& m : state.messages) {
    if (m->leader != this) continue;
    float sx = m->x - GCamera::state.cameraX;
    m->KeepAcross(sx);
    home = Union(home, m->TextBox(sx, m->y - GCamera::state.cameraY));
  }
  const GBox player = PlayerBox();
  float target = 0, dimTarget = 1;
  if (!home.Meets(player)) {
    side = 0;
  } else {
    const bool across = DodgesAcross();
    // The moves that clear the player towards either side.
    const float need[2] = {
        static_cast<float>(across ? player.left - home.right : player.top - home.bottom),
        static_cast<float>(across ? player.right - home.left : player.bottom - home.top)};
    const auto fits = [&](int s) { return InRoom(Moved(home, need[s > 0 ? 1 : 0])); };
    // The block keeps to the side it chose while there is room there; else it takes the
    // nearer side with room (the man's hints go up first).
    if (side == 0 || !fits(side)) {
      const int nearer = !across || -need[0] <= need[1] ? -1 : 1;
      side = fits(nearer) ? nearer : fits(-nearer) ? -nearer : 0;
    }
    if (side != 0) {
      target = need[side > 0 ? 1 : 0];
    } else {
      dimTarget = kDimmed;
    }
  }
  shift += (target - shift) * kEase;
  dim += (dimTarget - dim) * kEase;
}

void GMessage::DrawnAt(float tween, float& sx, float& sy, float& fade) const {
  const GMessage& block = *leader;
  sx = x, sy = y;
  GCamera::ToScreen(sx, sy);
  (DodgesAcross() ? sx : sy) += Between(block.lastShift, block.shift, tween);
  fade = std::max(0.0f, 1 - std::max({0.0f, -sx, sx - ViewW()}) / kFadeReach);
  KeepAcross(sx);
  const GBox box = TextBox(sx, sy);
  const float rim = std::min(box.top - kTopRoom, ViewH() - kEdgeRoom - box.bottom);
  fade *= std::clamp(rim / kRimFade, 0.0f, 1.0f);
  fade *= Between(block.lastDim, block.dim, tween);
}
