// With vertical sync on (the default) an idle menu waits between frames instead of keeping a
// core busy, also where the driver cannot wait for the blank (SDL's dummy video driver with the
// software renderer, as here): frames are held to the display's refresh.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

double ChildrenCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TEST(Vsync, AnIdleTitleWaitsBetweenFrames) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitized frame takes longer than the refresh period";
#endif
  TempWorkDir dir;
  std::filesystem::create_directory_symlink(std::filesystem::path(QEX_BUILD_DIR) / "music",
                                            dir.path() + "/music");
  TempWorkDir::Write(dir.path() + "/script.txt",
                     {'6', '0', '0', '0', ' ', 'q', 'u', 'i', 't', '\n'});
  const double cpuBefore = ChildrenCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  // A window on the dummy driver, asked for by name: a real-time run that shows nothing.
  const qextest::ProgramResult r = qextest::RunCommand(
      dir.path(), "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + qextest::Quote(QEX_BINARY) +
                      " --windowed --script script.txt --trace trace.jsonl");
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = ChildrenCpuSeconds() - cpuBefore;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_GE(wall, 5.5);
  // Presenting as fast as it can (--no-vsync), the run keeps a core busy two thirds of the time.
  EXPECT_LT(cpu / wall, 0.45) << cpu << " s of CPU in " << wall << " s";
}

}  // namespace
