// The renderer the game opens: the one SDL_RENDER_DRIVER or settings.ini asks for, else
// SDL's software renderer where OpenGL is a software rasteriser and OpenGL where it is not.
#include "engine/platform/renderer_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using Order = std::vector<std::string>;

// The asked name goes first and the rest keep their default order without a repeat: "opengl" on a
// software rasteriser gives opengl, software, opengles2. An unlisted name such as "direct3d" is
// still put in front, with the three defaults behind it.
TEST(RendererChoiceTest, AskedRendererFirstThenTheMachinesBest) {
  const struct {
    const char* asked;
    bool glIsSoftware;
    Order order;
  } cases[] = {
      {"", false, {"opengl", "opengles2", "software"}},
      {"", true, {"software", "opengl", "opengles2"}},
      {"opengl", true, {"opengl", "software", "opengles2"}},
      {"software", false, {"software", "opengl", "opengles2"}},
      {"direct3d", false, {"direct3d", "opengl", "opengles2", "software"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.asked) + (c.glIsSoftware ? " without a GPU" : " with a GPU"));
    EXPECT_EQ(plat::RendererOrder(c.asked, c.glIsSoftware), c.order);
  }
}

// The match ignores case and finds the name inside a longer string. "Mesa" alone decides nothing,
// since it appears in both lists, and an empty string counts as hardware.
TEST(RendererChoiceTest, KnowsSoftwareRasterisersByTheirGlRendererString) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast",
                           "Software Rasterizer", "LLVMPIPE"})
    EXPECT_TRUE(plat::IsSoftwareRasteriser(name)) << name;
  for (const char* name : {"NVIDIA GeForce GTX 1060/PCIe/SSE2", "AMD Radeon RX 580 (radeonsi)",
                           "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ""})
    EXPECT_FALSE(plat::IsSoftwareRasteriser(name)) << name;
}

// The preference is process-wide and each call replaces the last, so ending with "" leaves none
// behind for later tests.
TEST(RendererChoiceTest, AutoOrNothingAskedLeavesTheChoiceToTheGame) {
  plat::SetRendererPreference("auto");
  EXPECT_EQ(plat::AskedRenderer(), "");
  plat::SetRendererPreference("software");
  EXPECT_EQ(plat::AskedRenderer(), "software");
  plat::SetRendererPreference("");
  EXPECT_EQ(plat::AskedRenderer(), "");
}

TEST(RendererChoiceTest, HeadlessTraceNamesTheSoftwareRenderer) {
  TempWorkDir dir;
  const qextest::ProgramResult r = qextest::RunGame(dir.path(), "3000 quit\n");
  ASSERT_FALSE(r.trace.empty()) << r.output;
  EXPECT_EQ(r.trace[0], "{\"screen\":\"splash\",\"renderer\":\"software\"}");
  // Guards the index below, as a game that stopped after one record would have no trace[1].
  ASSERT_GT(r.trace.size(), 1u);
  EXPECT_EQ(r.trace[1].find("renderer"), std::string::npos) << "only the first record names it";
}

// The real game in a window on Xvfb, whose OpenGL is always a software rasteriser: the
// trace's first record names the renderer that draws.
TEST(RendererChoiceTest, WindowFollowsSdlRenderDriverThenSettingsIni) {
  if (!qextest::HaveCommand("Xvfb")) GTEST_SKIP() << "needs Xvfb";
  qextest::XServer server("1280x1024x24");
  ASSERT_TRUE(server.Started());
  const struct {
    const char* env;
    const char* settings;
    const char* renderer;
  } cases[] = {
      {"", "", "software"},
      {"SDL_RENDER_DRIVER=opengl", "", "opengl"},
      {"", "renderer=opengl\n", "opengl"},
      {"", "renderer=auto\n", "software"},
      {"SDL_RENDER_DRIVER=software", "renderer=opengl\n", "software"},
      {"", "renderer=nosuch\n", "software"},
  };
  // Each case gets its own folder, so no settings.ini carries over to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.env) + " " + c.settings);
    TempWorkDir dir;
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(dir.path() + "/settings.ini") << c.settings;
    std::ofstream(dir.path() + "/script.txt") << "500 quit\n";
    // env first drops an SDL_RENDER_DRIVER inherited from the caller, then sets the one of the
    // case, if any. A game that hangs is ended by timeout after 60 seconds, which gives a nonzero
    // exit code.
    const qextest::ProgramResult r =
        qextest::RunCommand(dir.path(), "env -u SDL_RENDER_DRIVER " + server.Environment() + " " +
                                            c.env + " timeout 60 " + qextest::Quote(QEX_BINARY) +
                                            " --windowed --script script.txt --trace trace.jsonl");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ASSERT_FALSE(r.trace.empty()) << r.output;
    // The closing quote is part of the search, so "opengl" does not match "opengles2".
    EXPECT_NE(r.trace[0].find(std::string("\"renderer\":\"") + c.renderer + "\""),
              std::string::npos)
        << r.trace[0];
    const bool told =
        r.output.find("the renderer \"nosuch\" does not open here") != std::string::npos;
    // Checked both ways: the message must appear for the unknown name and stay away in the other
    // cases.
    EXPECT_EQ(told, std::string(c.settings) == "renderer=nosuch\n") << r.output;
  }
}

}  // namespace
