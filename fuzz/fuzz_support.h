// What the fuzz targets share: a fatal report ends the input instead of the fuzzer. The report is
// the designed end of a bad input; a crash, a sanitizer report or a hang is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/error.h"

namespace qexfuzz {

struct FatalReport {};

// Makes the fatal report throw FatalReport once its message is out (the report's clean-up hook
// runs last, just before the end of the program).
inline void CatchFatalReports() {
  LIBError::SetCleanup([] { throw FatalReport(); });
}

// Runs `body`, which ends at a fatal report or normally.
template <class Body>
void Run(Body body) {
  CatchFatalReports();
  try {
    body();
  } catch (const FatalReport&) {
  }
}

inline std::vector<unsigned char> Bytes(const uint8_t* data, size_t size) {
  return std::vector<unsigned char>(data, data + size);
}

}  // namespace qexfuzz
