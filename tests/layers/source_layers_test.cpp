// The source folders stand in layers, each built as its own library: a file includes only its
// own layer and the layers below it. The layers, from the bottom:
//   manifest   the picture manifest, shared with the asset generator (needs nothing)
//   engine     the platform and the engine
//   services   input, sound, music, fonts, settings, trace (on the engine and the manifest)
//   world      the level, its camera, sky, layers, scenery and messages (on the services)
//   effects    explosions, debris, smoke, particles and pickups (on the world)
//   player     the player's bodies, shots, crystals, pads and display (on the effects)
//   enemies    the enemies, which aim at the player (on the player)
//   play       the game that runs the families level by level, its state, its autopilot
//   frontend   the menus and screens around the game (on the services; apart from play)
//   app        the program: options, replays, the main loop (on everything)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Layer {
  const char* name;
  std::vector<std::string> folders;  // the source folders of the layer
  std::vector<std::string> reaches;  // the include paths it may use, by prefix
};

const std::vector<std::string> kEngine = {"engine/"};
const std::vector<std::string> kServices = {"engine/", "services/", "manifest/"};
const std::vector<std::string> kWorld = {"engine/", "services/", "world/", "manifest/"};
const std::vector<std::string> kEffects = {"engine/", "services/", "effects/", "world/",
                                           "manifest/"};
const std::vector<std::string> kPlayer = {"engine/", "services/", "effects/",
                                          "player/", "world/",    "manifest/"};
const std::vector<std::string> kEnemies = {"engine/",  "services/", "effects/", "player/",
                                           "enemies/", "world/",    "manifest/"};
const std::vector<std::string> kPlay = {"engine/",  "services/", "effects/", "player/",
                                        "enemies/", "world/",    "game/",    "manifest/"};

const Layer kLayers[] = {
    {"manifest", {"manifest"}, {"manifest/"}},
    {"engine", {"engine"}, kEngine},
    {"services", {"services"}, kServices},
    {"world", {"world"}, kWorld},
    {"effects", {"effects"}, kEffects},
    {"player", {"player"}, kPlayer},
    {"enemies", {"enemies"}, kEnemies},
    {"play", {"game"}, kPlay},
    {"frontend", {"frontend"}, {"engine/", "services/", "frontend/", "manifest/"}},
    {"app",
     {"app"},
     {"engine/", "services/", "effects/", "player/", "enemies/", "world/", "game/", "frontend/",
      "app/", "manifest/"}},
};

bool Source(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

// The project's own includes of a file ("folder/name.h"), with their line numbers.
std::vector<std::pair<int, std::string>> Includes(const fs::path& file) {
  std::vector<std::pair<int, std::string>> out;
  std::ifstream in(file);
  const std::string mark = "#include \"";
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const size_t at = line.find(mark);
    if (at != 0) continue;
    const size_t end = line.find('"', mark.size());
    if (end != std::string::npos)
      out.emplace_back(number, line.substr(mark.size(), end - mark.size()));
  }
  return out;
}

bool Reaches(const Layer& layer, const std::string& include) {
  for (const std::string& prefix : layer.reaches) {
    if (include.compare(0, prefix.size(), prefix) == 0) return true;
  }
  // A header beside the file, named without its folder.
  return include.find('/') == std::string::npos;
}

// "file:line: include" for every include under `root` that leaves its layer's reach.
std::vector<std::string> UpwardIncludes(const fs::path& root) {
  std::vector<std::string> found;
  for (const Layer& layer : kLayers) {
    for (const std::string& folder : layer.folders) {
      if (!fs::is_directory(root / folder)) continue;
      for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
        if (!e.is_regular_file() || !Source(e.path())) continue;
        for (const auto& [line, include] : Includes(e.path())) {
          if (!Reaches(layer, include))
            found.push_back(fs::relative(e.path(), root).string() + ":" + std::to_string(line) +
                            ": " + layer.name + " includes " + include);
        }
      }
    }
  }
  return found;
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

}  // namespace

TEST(SourceLayers, NoIncludeReachesUp) {
  const std::vector<std::string> found = UpwardIncludes(QEX_SOURCE_DIR);
  for (const std::string& f : found) ADD_FAILURE() << f;
}

// Each kind of wrong include is found, and only those.
TEST(SourceLayers, TheCheckFindsEveryWayUp) {
  TempFolder root;
  const fs::path r = root.path();
  Write(r / "engine/platform/a.cpp", "#include \"engine/b.h\"\n#include \"services/c.h\"\n");
  Write(r / "services/a.cpp", "#include <vector>\n#include \"a.h\"\n#include \"world/game.h\"\n");
  Write(r / "world/a.cpp",
        "#include \"player/p.h\"\n#include \"manifest/pictures.h\"\n"
        "#include \"frontend/title.h\"\n#include \"assets/gen.h\"\n#include \"game/game.h\"\n");
  Write(r / "game/a.cpp", "#include \"enemies/enemy.h\"\n#include \"app/options.h\"\n");
  Write(r / "frontend/a.h", "#include \"services/s.h\"\n#include \"enemies/enemy.h\"\n");
  Write(r / "player/a.cpp", "#include \"world/w.h\"\n#include \"enemies/enemy.h\"\n");
  Write(r / "effects/a.cpp", "#include \"world/w.h\"\n#include \"player/player.h\"\n");
  Write(r / "enemies/a.cpp", "#include \"player/p.h\"\n#include \"game/game.h\"\n");
  Write(r / "manifest/a.h", "#include \"engine/image.h\"\n");
  Write(r / "app/a.cpp", "#include \"frontend/f.h\"\n#include \"world/w.h\"\n");
  std::vector<std::string> found = UpwardIncludes(r);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{
                       "effects/a.cpp:2: effects includes player/player.h",
                       "enemies/a.cpp:2: enemies includes game/game.h",
                       "engine/platform/a.cpp:2: engine includes services/c.h",
                       "frontend/a.h:2: frontend includes enemies/enemy.h",
                       "game/a.cpp:2: play includes app/options.h",
                       "manifest/a.h:1: manifest includes engine/image.h",
                       "player/a.cpp:2: player includes enemies/enemy.h",
                       "services/a.cpp:3: services includes world/game.h",
                       "world/a.cpp:1: world includes player/p.h",
                       "world/a.cpp:3: world includes frontend/title.h",
                       "world/a.cpp:4: world includes assets/gen.h",
                       "world/a.cpp:5: world includes game/game.h",
                   }));
}
