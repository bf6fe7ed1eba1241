// The real game on an X server (Xvfb) of 1280x1024, played with real key events: F11 and
// Alt+Enter switch between full screen (the whole desktop) and the window (twice 640x480), the
// title does not take Alt+Enter as a choice, the window carries its icon, and the next start
// opens the way the player left it, a resized window at its size.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "frontend/scripted_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using qextest::Capture;
using qextest::Quote;
using qextest::Within;

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size& o) const { return w == o.w && h == o.h; }
};

constexpr Size kDesktop{1280, 1024}, kWindow{1280, 960};

class FullscreenToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qextest::HaveCommand("Xvfb") || !qextest::HaveCommand("xdotool") ||
        !qextest::HaveCommand("xprop"))
      GTEST_SKIP() << "needs Xvfb, xdotool and xprop";
    server_ = std::make_unique<qextest::XServer>("1280x1024x24");
    ASSERT_TRUE(server_->Started());
    std::filesystem::create_directory_symlink(std::filesystem::path(QEX_BUILD_DIR) / "music",
                                              dir_.path() + "/music");
  }
  void TearDown() override { Stop(); }

  // Starts the game (not headless) and waits for its title and its window.
  void Start(const std::string& options) {
    std::filesystem::remove(dir_.path() + "/trace.jsonl");
    std::ofstream(dir_.path() + "/script.txt") << "60000 quit\n";  // a run left alone ends
    const std::string cmd = "cd " + Quote(dir_.path()) + " && exec env " + server_->Environment() +
                            " " + Quote(QEX_BINARY) + " " + options +
                            " --script script.txt --trace trace.jsonl > game.log 2>&1";
    game_ = fork();
    if (game_ == 0) {
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_TRUE(Within(30, [&] { return Screens().size() >= 3; })) << Log();
    ASSERT_TRUE(Within(10, [&] {
      window_ = Capture(X("xdotool search --name '^QEX$'"));
      return !window_.empty();
    }));
    window_ = window_.substr(0, window_.find('\n'));
  }

  // Ends the game with Escape on the title (twice: it asks first); its exit code.
  int Quit() {
    Key("Escape");
    usleep(300 * 1000);  // two presses in one tick would ask only once
    Key("Escape");
    int status = -1;
    const bool ended = Within(20, [&] { return waitpid(game_, &status, WNOHANG) == game_; });
    if (ended) game_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Stop() {
    if (game_ <= 0) return;
    kill(game_, SIGTERM);
    waitpid(game_, nullptr, 0);
    game_ = -1;
  }

  std::string X(const std::string& command) const {
    return "DISPLAY=" + server_->Name() + " " + command + " 2>/dev/null";
  }
  void Key(const std::string& keys) { Capture(X("xdotool key " + keys)); }
  Size WindowSize() const {
    const std::string g = Capture(X("xdotool getwindowgeometry --shell " + window_));
    Size s;
    std::sscanf(g.c_str() + std::min(g.size(), g.find("WIDTH=")), "WIDTH=%d", &s.w);
    std::sscanf(g.c_str() + std::min(g.size(), g.find("HEIGHT=")), "HEIGHT=%d", &s.h);
    return s;
  }
  bool SizeBecomes(Size want) {
    return Within(15, [&] { return WindowSize() == want; });  // a busy machine resizes late
  }
  std::vector<std::string> Screens() const {
    qextest::ProgramResult r;
    std::ifstream trace(dir_.path() + "/trace.jsonl");
    for (std::string line; std::getline(trace, line);) r.trace.push_back(line);
    return frontendtest::Screens(r);
  }
  std::string Log() const {
    const std::vector<unsigned char> log = TempWorkDir::Read(dir_.path() + "/game.log");
    return std::string(log.begin(), log.end());
  }

  TempWorkDir dir_;
  std::unique_ptr<qextest::XServer> server_;
  pid_t game_ = -1;
  std::string window_;
};

TEST_F(FullscreenToggleTest, F11AndAltEnterSwitchBothWaysAndTheNextStartRemembers) {
  Start("--windowed");
  EXPECT_TRUE(SizeBecomes(kWindow)) << WindowSize().w << "x" << WindowSize().h;
  const struct {
    const char* keys;
    Size size;
  } steps[] = {
      {"F11", kDesktop}, {"F11", kWindow}, {"alt+Return", kDesktop}, {"alt+Return", kWindow}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.keys);
    Key(s.keys);
    EXPECT_TRUE(SizeBecomes(s.size)) << WindowSize().w << "x" << WindowSize().h;
  }
  // Alt+Enter chose no menu row: the title is still the last screen.
  EXPECT_EQ(Screens(), (std::vector<std::string>{"splash", "caption", "title"}));
  // The icon property starts with the picture's width and height.
  const std::string icon = Capture(X("xprop -id " + window_ + " -f _NET_WM_ICON 32c _NET_WM_ICON"));
  EXPECT_NE(icon.find("_NET_WM_ICON(CARDINAL) = 256, 256, "), std::string::npos)
      << icon.substr(0, 80);
  ASSERT_EQ(Quit(), 0) << Log();

  // Left in a window; started without a choice on the command line, it opens in a window.
  Start("");
  EXPECT_TRUE(SizeBecomes(kWindow)) << WindowSize().w << "x" << WindowSize().h;
  Key("F11");
  EXPECT_TRUE(SizeBecomes(kDesktop)) << WindowSize().w << "x" << WindowSize().h;
  ASSERT_EQ(Quit(), 0) << Log();
  Start("");
  EXPECT_TRUE(SizeBecomes(kDesktop)) << WindowSize().w << "x" << WindowSize().h;
  ASSERT_EQ(Quit(), 0) << Log();
}

// A window the player resized opens at that size the next time.
TEST_F(FullscreenToggleTest, TheWindowOpensAtTheSizeItWasLeft) {
  constexpr Size kResized{800, 600};
  Start("--windowed");
  EXPECT_TRUE(SizeBecomes(kWindow)) << WindowSize().w << "x" << WindowSize().h;
  Capture(X("xdotool windowsize " + window_ + " 800 600"));
  EXPECT_TRUE(SizeBecomes(kResized)) << WindowSize().w << "x" << WindowSize().h;
  ASSERT_EQ(Quit(), 0) << Log();
  const std::vector<unsigned char> ini = TempWorkDir::Read(dir_.path() + "/settings.ini");
  const std::string text(ini.begin(), ini.end());
  EXPECT_NE(text.find("window_width=800\nwindow_height=600\n"), std::string::npos) << text;
  Start("--windowed");
  EXPECT_TRUE(SizeBecomes(kResized)) << WindowSize().w << "x" << WindowSize().h;
  ASSERT_EQ(Quit(), 0) << Log();
}

}  // namespace
