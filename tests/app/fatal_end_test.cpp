// A fatal report raised inside a screen ends the program as cleanly as the exit from the title:
// with the report, exit code 1 and nothing left allocated (the sanitizer build's leak check
// would otherwise put its own report and exit code in their place).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FatalEnd, AReportInsideAScreenEndsCleanly) {
  const struct {
    const char* name;
    const char* missingTrack;  // left out of the music folder
    const char* backdrop;      // the menu backdrop's level text, "" for the game's own
    std::vector<std::string> args;
    const char* report;
  } cases[] = {
      {"the title's backdrop",
       "",
       "level, menu, 640, 480\nnosuchthing, 1\n",
       {},
       "Level command doesn't exist:\nnosuchthing"},
      {"a level", "level1.ogg", "", {"--level", "1"}, "Failed to load file:\nmusic/level1.ogg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    fs::create_directory(dir.path() + "/music");
    for (const auto& track : fs::directory_iterator(fs::path(QEX_BUILD_DIR) / "music"))
      if (track.path().filename() != c.missingTrack)
        fs::create_symlink(track.path(), dir.path() + "/music/" + track.path().filename().string());
    if (*c.backdrop) {
      const std::string text = c.backdrop;
      TempWorkDir::Write(dir.path() + "/_text/level0.txt",
                         std::vector<unsigned char>(text.begin(), text.end()));
    }
    const qextest::ProgramResult r = qextest::RunGame(dir.path(), "", c.args, /*withMusic=*/false);
    EXPECT_EQ(r.exitCode, 1) << r.output.substr(0, 3000);
    EXPECT_NE(r.output.find(c.report), std::string::npos) << r.output.substr(0, 3000);
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output.substr(0, 3000);
  }
}

}  // namespace
