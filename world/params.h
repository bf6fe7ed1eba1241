// The argument list of a scenery or enemy kind: the integers a level record, a wave or a
// creating object hands to the kind's LoadImages and Setup. A missing entry reads as 0, which
// every kind takes as its own default.
#pragma once

#include <cstddef>
#include <vector>

using GParams = std::vector<int>;

inline int Param(const GParams& params, size_t index) {
  return index < params.size() ? params[index] : 0;
}
