// Without a display to show it on and without --headless, the game ends at once with a message
// instead of running where nobody can see it.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

TEST(NoDisplay, EndsAtOnceWithAMessageAndAnError) {
  const struct {
    const char* name;
    const char* env;
  } cases[] = {
      {"no display named", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
      {"a display that does not answer", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:59"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    // The time limit only stops a game that would run on invisibly.
    const qextest::ProgramResult r =
        qextest::RunCommand(dir.path(), std::string(c.env) + " timeout 20 " +
                                            qextest::Quote(QEX_BINARY) + " --windowed");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("qex: no display to show the game on"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  }
}

}  // namespace
