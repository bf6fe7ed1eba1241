// Packs the generated tree into one blob that the game embeds:
//   "QEXPACK1" | u32 count | count x { u32 nameLen | name | u64 offset | u64 length } | data
// Integers little-endian; offsets count from the start of the blob. Names are the relative
// paths with "/" separators, sorted, so the same tree gives the same bytes.
// usage: qex_pack OUT ROOT [ROOT ...]
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

static void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT ROOT [ROOT ...]\n", argv[0]);
    return 2;
  }
  std::map<std::string, fs::path> files;
  for (int i = 2; i < argc; ++i) {
    if (!fs::is_directory(argv[i])) continue;
    for (const auto& e : fs::recursive_directory_iterator(argv[i])) {
      if (!e.is_regular_file()) continue;
      std::string rel = fs::relative(e.path(), argv[i]).generic_string();
      if (rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".tmp") == 0) continue;
      files[rel] = e.path();
    }
  }
  std::vector<uint8_t> index;
  index.insert(index.end(), {'Q', 'E', 'X', 'P', 'A', 'C', 'K', '1'});
  Put(index, files.size(), 4);
  size_t headerSize = index.size();
  for (const auto& [name, path] : files) headerSize += 4 + name.size() + 16;
  std::vector<uint8_t> data;
  for (const auto& [name, path] : files) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Put(index, name.size(), 4);
    index.insert(index.end(), name.begin(), name.end());
    Put(index, headerSize + data.size(), 8);
    Put(index, bytes.size(), 8);
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  const std::string tmp = std::string(argv[1]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out.write(reinterpret_cast<const char*>(index.data()), index.size());
    out.write(reinterpret_cast<const char*>(data.data()), data.size());
    if (!out) {
      std::fprintf(stderr, "qex_pack: cannot write %s\n", tmp.c_str());
      return 1;
    }
  }
  fs::rename(tmp, argv[1]);
  std::printf("packed %zu files, %zu bytes\n", files.size(), index.size() + data.size());
  return 0;
}
