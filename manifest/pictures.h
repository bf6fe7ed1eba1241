// The picture manifest: every picture of the game, stated once in pictures.def with its handle,
// path, cell size and frame count. The asset generator draws exactly these, the game's loaders
// take the path and the cell geometry from here by handle, and the asset tests check the files
// against it. A picture is named by its handle only, so a name
// missing from the manifest does not compile.
//
// This folder sits below both the generator and the game and needs nothing but the standard
// library.
#pragma once

#include <string>
#include <vector>

struct GPicture {
  const char* pattern;
  int count1, count2;
  int cellW, cellH, frames;
};

// The handle of a picture of the manifest.
enum class Pic : int {
#define QEX_PICTURE(handle, pattern, count1, count2, cellW, cellH, frames) handle,
#include "manifest/pictures.def"
#undef QEX_PICTURE
};

inline constexpr GPicture kPictureManifest[] = {
#define QEX_PICTURE(handle, pattern, count1, count2, cellW, cellH, frames) \
  {pattern, count1, count2, cellW, cellH, frames},
#include "manifest/pictures.def"
#undef QEX_PICTURE
};

// The manifest entry of a handle.
constexpr const GPicture& Picture(Pic pic) { return kPictureManifest[static_cast<int>(pic)]; }

namespace manifest {

inline std::string Replace(std::string s, const std::string& token, const std::string& value) {
  const size_t at = s.find(token);
  if (at != std::string::npos) s.replace(at, token.size(), value);
  return s;
}

// The path of one picture of an entry: number n (1-based), number m, depth 16 or 32.
inline std::string PathOf(const GPicture& p, int n, int m, int depth) {
  std::string s = Replace(p.pattern, "{n}", std::to_string(n));
  s = Replace(s, "{m}", std::to_string(m));
  return Replace(s, "{D}", std::to_string(depth));
}

// The path of picture n, variant m of a handle's entry (an unnumbered entry ignores them).
inline std::string PathOf(Pic pic, int n = 1, int m = 1) { return PathOf(Picture(pic), n, m, 0); }

// Every path an entry stands for.
inline std::vector<std::string> Paths(const GPicture& p) {
  std::vector<std::string> out;
  const std::string pattern = p.pattern;
  const int ns = pattern.find("{n}") != std::string::npos ? p.count1 : 1;
  const int ms = pattern.find("{m}") != std::string::npos ? p.count2 : 1;
  const bool depths = pattern.find("{D}") != std::string::npos;
  for (int n = 1; n <= ns; ++n)
    for (int m = 1; m <= ms; ++m) {
      out.push_back(PathOf(p, n, m, depths ? 16 : 0));
      if (depths) out.push_back(PathOf(p, n, m, 32));
    }
  return out;
}

// The entry a path belongs to, or null.
inline const GPicture* Find(const std::string& path) {
  for (const GPicture& p : kPictureManifest)
    for (const std::string& candidate : Paths(p))
      if (candidate == path) return &p;
  return nullptr;
}

}  // namespace manifest
