// The level compiler as a build tool: qex_levelc SRC OUT compiles the text level SRC into the
// record file OUT with the game's own compiler. Exit code 0 on success; a bad file prints its
// report on stderr and exits non-zero.
#include <cstdio>

#include "world/level.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SRC OUT\n", argc > 0 ? argv[0] : "qex_levelc");
    return 2;
  }
  return GLevel::CompileFile(argv[1], argv[2]);
}
