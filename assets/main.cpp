// The asset generator: qex_assetgen STORE_DIR MUSIC_DIR SHEET_DIR [--icons ICON_DIR] [family ...]
// Runs every registered family (or the named ones) in parallel, then writes one labelled
// contact sheet per top folder of pictures into SHEET_DIR.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "contact_sheet.h"
#include "registry.h"

namespace gen {
std::vector<Family>& Families() {
  // Built on the first call, so registrations that run during static initialisation, such as the
  // one in music.cpp, find a live vector whatever order the files initialise in.
  static std::vector<Family> families;
  return families;
}
}  // namespace gen

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: %s STORE_DIR MUSIC_DIR SHEET_DIR [--icons ICON_DIR] [family ...]\n",
                 argv[0]);
    return 2;
  }
  int firstFamily = 4;
  std::string iconRoot;
  // The flag counts only as the fourth argument and with a value after it; anywhere else it is
  // read as a family name.
  if (argc > 5 && std::strcmp(argv[4], "--icons") == 0) {
    iconRoot = argv[5];
    firstFamily = 6;
  }
  gen::Out out(argv[1], argv[2], iconRoot);
  std::vector<gen::Family> todo = gen::Families();
  // Registration order across source files is not fixed, so sorting makes it repeatable; by text,
  // music_level10 comes before music_level2.
  std::sort(todo.begin(), todo.end(), [](const gen::Family& a, const gen::Family& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  if (argc > firstFamily) {
    std::vector<gen::Family> picked;
    for (int i = firstFamily; i < argc; ++i)
      for (const auto& f : todo)
        if (f.name == std::string(argv[i])) picked.push_back(f);
    todo = picked;
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto worker = [&] {
    // The atomic increment gives each index to one worker, and each worker stops at its first
    // index past the end: 3 families on 8 threads leave next at 11.
    for (size_t i; (i = next++) < todo.size();) {
      const auto start = std::chrono::steady_clock::now();
      // An exception escaping a thread would terminate the process; caught here, it lets the
      // remaining families run.
      try {
        todo[i].fn(out);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "asset family %s failed: %s\n", todo[i].name, e.what());
        failed = true;
      }
      const double s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("  %-10s %6.2f s\n", todo[i].name, s);
    }
  };
  // hardware_concurrency may return 0, which becomes 1 thread; 16 becomes 8.
  const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  if (failed) return 1;

  std::filesystem::create_directories(argv[3]);
  std::map<std::string, std::vector<gen::Out::Sheet>> groups;
  for (auto& p : out.Pictures()) {
    // Group by folder: "data/gfx/x.png" under "data/gfx", "localised/x.png" under "localised".
    groups[p.rel.substr(0, p.rel.rfind('/'))].push_back(std::move(p));
  }
  for (const auto& [folder, pics] : groups) {
    std::string name = folder;
    // A slash left in the name would point into a subfolder; data/gfx gives sheet_data_gfx.png.
    std::replace(name.begin(), name.end(), '/', '_');
    gen::WriteContactSheet(std::string(argv[3]) + "/sheet_" + name + ".png", folder, pics);
  }
  return 0;
}
