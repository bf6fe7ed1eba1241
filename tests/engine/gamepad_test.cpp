// A game controller as SDL sees one (SDL's virtual pad stands for it): taken up when it is
// plugged in while the game runs, its D-pad steering as the stick does, its buttons keeping the
// fire/jump split of the joystick method, and Start pausing a game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "engine/platform/system.h"
#include "frontend/scripted_run.h"
#include "services/ginput.h"
#include "support/headless.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qextest::StartHeadless();
    plat::ResetInput();
    LIBJoystick::Init();
  }
  void TearDown() override {
    Unplug();
    plat::ResetInput();
    LIBJoystick::Disable();
  }

  void Plug() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr);
    plat::ProcessEvents();
    GInput::Update();  // the pad is taken up at rest
  }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
    plat::ProcessEvents();
  }
  // Holds or lets go of a button, then runs one tick of the game's input.
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    plat::ProcessEvents();
    GInput::Update();
  }

  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, APadPluggedInAfterTheStartIsTakenUpAndLetGo) {
  EXPECT_EQ(LIBJoystick::available, 0);
  Plug();
  EXPECT_EQ(LIBJoystick::available, 1);
  Unplug();
  LIBJoystick::Update();
  EXPECT_EQ(LIBJoystick::available, 0);
}

TEST_F(GamepadTest, TheDpadSteersAsTheStickDoesAndIsNoButton) {
  Plug();
  GInput::controlMethod = 1;
  const struct {
    SDL_GameControllerButton button;
    float x, y;
  } cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0},
               {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 0},
               {SDL_CONTROLLER_BUTTON_DPAD_UP, 0, -1},
               {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Button(c.button, true);
    EXPECT_EQ(GInput::axisX, c.x);
    EXPECT_EQ(GInput::axisY, c.y);
    EXPECT_EQ(GInput::fire + GInput::jump, 0);
    Button(c.button, false);
    EXPECT_EQ(GInput::axisX, 0);
    EXPECT_EQ(GInput::axisY, 0);
  }
}

TEST_F(GamepadTest, ButtonsFireOrJumpAndStartIsThePause) {
  Plug();
  GInput::controlMethod = 1;
  const struct {
    SDL_GameControllerButton button;
    int fire, jump, start;
  } cases[] = {{SDL_CONTROLLER_BUTTON_A, 1, 0, 0},
               {SDL_CONTROLLER_BUTTON_B, 0, 1, 0},
               {SDL_CONTROLLER_BUTTON_X, 1, 0, 0},
               {SDL_CONTROLLER_BUTTON_Y, 0, 1, 0},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1, 0, 0},
               {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, 1, 0},
               {SDL_CONTROLLER_BUTTON_START, 0, 0, 1},
               {SDL_CONTROLLER_BUTTON_BACK, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    plat::JoyStartHits();
    Button(c.button, true);
    EXPECT_EQ(GInput::fire, c.fire);
    EXPECT_EQ(GInput::jump, c.jump);
    EXPECT_EQ(plat::JoyStartHits(), c.start);
    Button(c.button, false);
  }
}

// Start pauses a running level and Start again goes on: the run with the pause logs about one
// second (30 ticks) fewer than the run without.
TEST(GamepadRun, StartPausesTheGameAndResumesIt) {
  using frontendtest::At;
  constexpr int kPlay = 8000;
  const std::string pause =
      At(kPlay, "joy button start down") + At(kPlay + 50, "joy button start up") +
      At(kPlay + 1000, "joy button start down") + At(kPlay + 1050, "joy button start up");
  int lastTick[2] = {0, 0};
  for (int withPause = 0; withPause < 2; ++withPause) {
    TempWorkDir dir;
    frontendtest::WriteLevel(dir.path(), 1, frontendtest::ShortLevel());
    const std::string script = (withPause ? pause : "") + At(kPlay + 2000, "quit");
    const qextest::ProgramResult r = qextest::RunGame(dir.path(), script, {"--level", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto ticks = qextest::TraceLinesWith(r, "\"levelTick\":");
    ASSERT_FALSE(ticks.empty());
    const std::string& last = ticks.back();
    lastTick[withPause] = std::stoi(last.substr(last.find("\"levelTick\":") + 12));
  }
  EXPECT_GE(lastTick[0] - lastTick[1], 27);
  EXPECT_LE(lastTick[0] - lastTick[1], 33);
}

}  // namespace
