// A hash of a list of names in their order, for compile-time checks that a numbered list only
// grows at its end: level files and replays store the numbers, not the names.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t NamesHash(const char* const* names, size_t count) {
  uint32_t hash = 2166136261u;  // FNV-1a over each name and its terminating zero
  for (size_t i = 0; i < count; ++i) {
    const char* c = names[i];
    do {
      hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    } while (*c++ != '\0');
  }
  return hash;
}
