#include "app/level_dump.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include "enemies/enemy.h"
#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/store.h"
#include "game/game.h"
#include "player/pad.h"
#include "player/player.h"
#include "services/config.h"
#include "services/trace.h"
#include "world/level.h"
#include "world/scenery.h"

namespace {

// ---- the records ----

std::vector<GLevelCall> gCalls;

void Record(const GLevelCall& call) { gCalls.push_back(call); }

// The level's commands as the families receive them: the records run once more with every
// family's handler replaced by a recorder.
std::vector<GLevelCall> RecordCalls(int number) {
  std::array<GLevelHandler, kLevelCommandCount> saved{};
  for (int i = 0; i < kLevelCommandCount; ++i) {
    saved[i] = GLevel::Handler(i);
    GLevel::SetHandler(i, &Record);
  }
  gCalls.clear();
  GLevel::Init(number);
  for (int i = 0; i < kLevelCommandCount; ++i) GLevel::SetHandler(i, saved[i]);
  return std::move(gCalls);
}

TraceObject ObjectOf(const GLevelCall& call) {
  const GLevelCommand& entry = gLevelCommandTable[call.command];
  TraceObject o;
  o.Str("command", entry.keyword);
  const GKeywordTable* kinds = entry.field1;
  if (kinds != nullptr && call.args[0] >= 0 && call.args[0] < kinds->count)
    o.Str("kind", kinds->words[call.args[0]]);
  if (entry.xArg >= 0) o.Int("x", call.args[entry.xArg]);
  if (entry.yArg >= 0) o.Int("y", call.args[entry.yArg]);
  return o.Nums("args", std::vector<double>(call.args.begin(), call.args.end()));
}

// ---- the solids ----

// Runs of several pictures merged into one set of pixels, row by row.
class PixelRows {
 public:
  void Add(const std::vector<SolidRun>& runs) {
    for (const SolidRun& r : runs) rows_[r.y].push_back({r.x0, r.x1});
  }
  // y, x0, x1 for each run, overlapping and touching runs joined (whole numbers, which a
  // double holds exactly).
  std::vector<double> Flat() {
    std::vector<double> out;
    for (auto& [y, spans] : rows_) {
      std::sort(spans.begin(), spans.end());
      size_t first = out.size();
      for (const auto& [from, to] : spans) {
        const double x0 = static_cast<double>(from), x1 = static_cast<double>(to);
        if (out.size() > first && x0 <= out.back()) {
          out.back() = std::max(out.back(), x1);
        } else {
          out.insert(out.end(), {static_cast<double>(y), x0, x1});
        }
      }
    }
    return out;
  }

 private:
  std::map<int64_t, std::vector<std::pair<int64_t, int64_t>>> rows_;
};

TraceObject SolidOf(const char* family, const char* kind, float x, float y, PixelRows& rows) {
  TraceObject o;
  o.Str("family", family);
  if (kind != nullptr) o.Str("kind", kind);
  return o.Num("x", x).Num("y", y).Nums("runs", rows.Flat());
}

void AddScenery(std::vector<TraceObject>& out) {
  GScenery::state.list.Each([&out](GScenery& s) {
    GSceneryPose pose;
    if (s.solid != 1 || !s.TouchPose(pose)) return;
    PixelRows rows;
    rows.Add(ImageSolidRuns(pose.picture, pose.x, pose.y, pose.frame, pose.rotation, pose.scale,
                            pose.scale));
    out.push_back(SolidOf("scenery", nullptr, s.x, s.y, rows));
  });
}

void AddPads(std::vector<TraceObject>& out) {
  GPad::state.list.Each([&out](const GPad& pad) {
    PixelRows rows;
    rows.Add(ImageSolidRuns(GPad::state.maskImage, pad.x, pad.y, 0, 0, 1, 1));
    out.push_back(
        SolidOf("pad", pad.type == GPad::kLanding ? "landing" : "refuel", pad.x, pad.y, rows));
  });
}

// An enemy in every frame of its pictures, as it stands at the start: a pod that opens and
// shuts is solid wherever it is either.
void AddEnemies(std::vector<TraceObject>& out) {
  GEnemy::state.list.Each([&out](const GEnemy& e) {
    GEnemyShape shapes[GEnemy::kMaxShapes];
    const int n = e.Shapes(shapes);
    PixelRows rows;
    for (int i = 0; i < n; ++i) {
      const GEnemyShape& s = shapes[i];
      if (s.image == nullptr) continue;
      for (int frame = 0; frame < std::max(1, s.image->frames); ++frame)
        rows.Add(ImageSolidRuns(s.image, s.x, s.y, frame, s.angle, 1, 1));
    }
    out.push_back(SolidOf("enemy", GEnemy::KindName(e.kind), e.x, e.y, rows));
  });
}

// ---- the pictures ----

// The cell of a picture at (x, y) about its handle, unturned and unscaled: [x0, y0, x1, y1).
std::vector<double> CellOf(const LIBImage* image, float x, float y) {
  double hx = 0, hy = 0;
  if (image->kind == LIBImage::kTiled && image->handle.tiled) {
    hx = image->handle.tiled->handleX, hy = image->handle.tiled->handleY;
  } else if (image->handle.image) {
    hx = image->handle.image->HandleX(), hy = image->handle.image->HandleY();
  }
  const double left = x - hx, top = y - hy;
  return {left, top, left + image->width, top + image->height};
}

// A picture's cell, and per frame the box of its painted pixels drawn that way (the pixels the
// collision tests find solid, whether or not the object takes part in them; an empty box for a
// frame with none), as world pixels [x0, y0, x1, y1).
TraceObject PictureOf(const LIBImage* image, float x, float y, float angle, float scale) {
  std::vector<TraceObject> frames;
  for (int frame = 0; frame < std::max(1, image->frames); ++frame) {
    std::vector<double> box;
    for (const SolidRun& r : ImageSolidRuns(image, x, y, frame, angle, scale, scale)) {
      const double x0 = static_cast<double>(r.x0), x1 = static_cast<double>(r.x1);
      const double y0 = static_cast<double>(r.y), y1 = y0 + 1;
      if (box.empty()) box = {x0, y0, x1, y1};
      box = {std::min(box[0], x0), std::min(box[1], y0), std::max(box[2], x1),
             std::max(box[3], y1)};
    }
    frames.push_back(TraceObject().Nums("painted", box));
  }
  return TraceObject().Nums("cell", CellOf(image, x, y)).Objects("frames", frames);
}

TraceObject PicturesOf(const char* family, const char* kind, float x, float y,
                       const std::vector<TraceObject>& pictures) {
  TraceObject o;
  o.Str("family", family);
  if (kind != nullptr) o.Str("kind", kind);
  return o.Num("x", x).Num("y", y).Objects("pictures", pictures);
}

// Every scenery object, solid or not, with the picture it shows as the level starts.
void AddSceneryPictures(std::vector<TraceObject>& out) {
  GScenery::state.list.Each([&out](GScenery& s) {
    std::vector<TraceObject> pictures;
    if (const LIBImage* picture = s.Picture())
      pictures.push_back(PictureOf(picture, s.x, s.y, s.angle, s.scale));
    out.push_back(PicturesOf("scenery", kSceneryKindNames[s.kind], s.x, s.y, pictures));
  });
}

// Every enemy with the pictures its shapes show as it stands at the start, or the picture it
// is drawn with while it has no shape (a mine in the ground).
void AddEnemyPictures(std::vector<TraceObject>& out) {
  GEnemy::state.list.Each([&out](const GEnemy& e) {
    GEnemyShape shapes[GEnemy::kMaxShapes];
    int n = e.Shapes(shapes);
    if (n == 0 && e.Image() != nullptr) {
      shapes[0] = GEnemyShape{e.Image(), e.x, e.y, e.ImageFrame(), e.Rotates() ? e.angle : 0};
      n = 1;
    }
    std::vector<TraceObject> pictures;
    for (int i = 0; i < n; ++i) {
      if (shapes[i].image != nullptr)
        pictures.push_back(
            PictureOf(shapes[i].image, shapes[i].x, shapes[i].y, shapes[i].angle, 1));
    }
    out.push_back(PicturesOf("enemy", GEnemy::KindName(e.kind), e.x, e.y, pictures));
  });
}

}  // namespace

std::string LevelDumpJson(int number) {
  std::vector<TraceObject> objects;
  for (const GLevelCall& call : RecordCalls(number)) objects.push_back(ObjectOf(call));
  GGame::Load(number, 1);
  std::vector<TraceObject> solids;
  AddScenery(solids);
  AddPads(solids);
  AddEnemies(solids);
  std::vector<TraceObject> pictures;
  AddSceneryPictures(pictures);
  AddEnemyPictures(pictures);
  TraceObject start;
  start.Num("x", GPlayer::x).Num("y", GPlayer::y);
  TraceObject dump;
  dump.Int("level", number)
      .Int("levelType", GLevel::state.levelType)
      .Num("width", GLevel::state.levelWidth)
      .Num("height", GLevel::state.levelHeight)
      .Object("start", start)
      .Objects("objects", objects)
      .Objects("solids", solids)
      .Objects("pictures", pictures);
  GGame::End();
  return dump.Text() + "\n";
}

int DumpLevel(int number, const std::string& path) {
  GConfig::musicOn = 0;  // the dump plays nothing, and needs no music beside it
  if (Display::Init(640, 480, 1, 32, 60, "", 1) == 0) {
    std::fprintf(stderr, "qex: no display for the level dump\n");
    return 1;
  }
  const std::string json = LevelDumpJson(number);
  Display::Close();
  std::string error;
  if (!plat::WriteFileAtomic(path, json.data(), json.size(), &error)) {
    std::fprintf(stderr, "qex: cannot write %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
