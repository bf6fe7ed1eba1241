/*
 * Builds trace entries from the live enemy and message lists, keeping what falls in the camera's
 * current view. Both queries take the view once, walk their list and copy the facts out, so the
 * game state is left as it was.
 */
#include "game/trace_sights.h"

#include <cmath>

#include "enemies/enemy.h"
#include "engine/display.h"
#include "world/camera.h"
#include "world/message.h"

namespace tracesights {

namespace {

GBox View() {
  return {GCamera::state.cameraX, GCamera::state.cameraY, GCamera::state.cameraX + Display::width,
          GCamera::state.cameraY + Display::height};
}

void AddBox(TraceObject& entry, const char* key, const GBox& box) {
  if (box.Empty()) return;
  // Rounded outward so the whole pixels cover the box: 10.2 to 20.1 becomes 10 to 21.
  entry.Nums(key, {std::floor(box.left), std::floor(box.top), std::ceil(box.right),
                   std::ceil(box.bottom)});
}

}  // namespace

std::vector<TraceObject> Enemies() {
  const GBox view = View();
  std::vector<TraceObject> out;
  GEnemy::state.list.Each([&](const GEnemy& e) {
    if (e.active == 0) return;
    // A kind that does not rotate keeps its picture upright whatever its angle holds.
    const GBox picture = GEnemy::ImageBox(e.Image(), e.x, e.y, e.Rotates() ? e.angle : 0, 1, 1);
    const GBox hurts = e.Box();
    // Either box in view is enough to be listed.
    if (!picture.Meets(view) && !hurts.Meets(view)) return;
    TraceObject entry;
    entry.Str("kind", GEnemy::KindName(e.kind))
        .Num("homeX", e.homeX)
        .Num("homeY", e.homeY)
        .Int("layer", e.layer);
    AddBox(entry, "picture", picture);
    AddBox(entry, "hurts", hurts);
    out.push_back(entry);
  });
  return out;
}

std::vector<TraceObject> Hints() {
  const GBox view = View();
  std::vector<TraceObject> out;
  for (const auto& m : GMessage::state.messages) {
    if (m->entry == 0 || m->ticks != 0) continue;
    // Tests the message's point, not its text's extent; a point on the edge counts as inside.
    if (m->x < view.left || m->x > view.right || m->y < view.top || m->y > view.bottom) continue;
    TraceObject entry;
    entry.Int("entry", m->entry).Num("x", m->x).Num("y", m->y);
    out.push_back(entry);
  }
  return out;
}

}  // namespace tracesights
