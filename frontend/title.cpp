/*
 * Runs the title menu frame by frame until a flag is raised or the idle count runs out. A chosen
 * row goes through OptionAt to an entry of the option table, whose function either changes a
 * setting in place or raises a flag; Ended sees the flag before the next frame and Code turns it
 * into the result. Rows and options differ when the cheat row is missing, so a row number must not
 * index the table directly. Setup has to come first, since the row count, the regions and the
 * cleared flags come from it.
 */
#include "frontend/title.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/joystick.h"
#include "engine/path.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/regions.h"
#include "engine/timer.h"
#include "manifest/pictures.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gmusic.h"
#include "services/gsound.h"
#include "services/screen.h"
#include "services/trace.h"

LIBImage* GTitle::titleImage = nullptr;
LIBImage* GTitle::logos[2] = {nullptr, nullptr};
LIBImage* GTitle::bar = nullptr;
int GTitle::optionCount = GTitle::kOptionCount - 1;
int GTitle::selection = 0;
int GTitle::menuTop = GTitle::kMenuTop;
std::string GTitle::credits;
float GTitle::creditsWidth = 0;
float GTitle::creditsX = 0;
int GTitle::joystickLatch = 0;
int GTitle::idleTicks = 0;
int GTitle::start = 0, GTitle::exit = 0, GTitle::restart = 0, GTitle::keyConfiguration = 0;
int GTitle::options = 0;
int GTitle::quitAsked = 0;

namespace {

constexpr int kFirstCreditLine = 100, kLastCreditLine = 104;
constexpr int kCreditsLeadingSpaces = 40;
constexpr float kTitleY = 105;
constexpr float kLogoInset = 60, kLogoY = 416;
constexpr int kRowWidth = 400;
constexpr int kJoyButton = 1;   // the joystick control method
constexpr int kPadBack = 1;     // B asks to quit, as Escape does
constexpr float kProblemY = 4;  // a failed save is told along the top edge

int Toggled(int flag) { return flag ? 0 : 1; }

// ---- the options: the line each shows and what choosing it does ----

int StartLine() { return 2; }
int DifficultyLine() { return 3 + GConfig::difficultyEasy; }
int ControlsLine() { return 5 + GInput::controlMethod; }
int KeysLine() { return 9; }
int DisplayLine() { return GConfig::displayDepth == 32 ? 11 : 10; }
int MusicLine() { return 12 + GConfig::musicOn; }
int CheatLine() { return 14 + GConfig::cheatOn; }
int OptionsLine() { return 124; }
int ExitLine() { return 16; }

void ChooseStart() { GTitle::start = 1; }
void ChooseDifficulty() { GConfig::difficultyEasy = Toggled(GConfig::difficultyEasy); }
// Keyboard, joystick and mouse in turn; the two-button mouse only comes from the settings file.
void ChooseControls() { GInput::controlMethod = (GInput::controlMethod + 1) % 3; }
void ChooseKeys() { GTitle::keyConfiguration = 1; }
void ChooseDisplay() {
  GConfig::SetDepth(GConfig::displayDepth == 32 ? 16 : 32);
  GTitle::restart = 1;
}
void ChooseMusic() {
  GConfig::musicOn = Toggled(GConfig::musicOn);
  if (GConfig::musicOn)
    GMusic::Play("title");
  else
    GMusic::Stop();
}
void ChooseCheat() { GConfig::cheatOn = Toggled(GConfig::cheatOn); }
void ChooseOptions() { GTitle::options = 1; }
void ChooseExit() { GTitle::exit = 1; }

// The line is a function and not a number because it depends on the current setting and is asked
// for again at every draw.
struct OptionEntry {
  int (*line)();
  void (*choose)();
};

// In the order of GTitle::Option.
constexpr OptionEntry kOptionTable[] = {
    {StartLine, ChooseStart}, {DifficultyLine, ChooseDifficulty}, {ControlsLine, ChooseControls},
    {KeysLine, ChooseKeys},   {DisplayLine, ChooseDisplay},       {MusicLine, ChooseMusic},
    {CheatLine, ChooseCheat}, {OptionsLine, ChooseOptions},       {ExitLine, ChooseExit},
};
// This catches a missing or extra row but not two rows in the wrong order.
static_assert(std::size(kOptionTable) == GTitle::kOptionCount, "a row for every option");

constexpr int kQuitAskedLine = 123, kGoOnLine = 176;
constexpr float kQuitAskedY = 300;

float RowY(int row) { return static_cast<float>(GTitle::kMenuTop + GTitle::RowHeight() * row); }

void LoadImages() {
  GTitle::titleImage = LIBImage::LoadTiledImage(manifest::PathOf(Pic::kTitle), -1);
  if (GTitle::titleImage) GTitle::titleImage->MidHandle();
  for (int i = 0; i < 2; ++i) {
    const std::string path = manifest::PathOf(Pic::kLogo, i + 1);
    LIBImage* logo = LIBPath::Exists(path) ? LIBImage::LoadTiledImage(path, -1) : nullptr;
    // The handle is in the middle of the bottom edge, so logos of different heights stand on the
    // same line.
    if (logo)
      logo->SetHandle(static_cast<float>(logo->width / 2), static_cast<float>(logo->height));
    GTitle::logos[i] = logo;
  }
  GTitle::bar = LIBImage::LoadTiledImage(manifest::PathOf(Pic::kBar), -1);
  if (GTitle::bar) GTitle::bar->MidHandle();
}

}  // namespace

// Without the cheat row, row 6 becomes 7 (options) and row 7 becomes 8 (exit). A row past the end
// gives exit; a negative one is not caught, so callers must keep it at 0 or more.
GTitle::Option GTitle::OptionAt(int row) {
  if (row < kCheat) return static_cast<Option>(row);
  if (!GConfig::cheatAvailable) ++row;  // the rows after a missing cheat row move up
  return row <= kExit ? static_cast<Option>(row) : kExit;
}

int GTitle::RowHeight() {
  if (optionCount <= 1) return kRowHeight;
  // With 9 rows this is min(25, 206 / 8 = 25) = 25; a tenth row would give 206 / 9 = 22. One row
  // or none returns earlier, which avoids a division by zero.
  return std::min(kRowHeight, (kMenuBottom - kMenuTop) / (optionCount - 1));
}

std::string GTitle::RowText(int row) { return GFont::Line(kOptionTable[OptionAt(row)].line()); }

void GTitle::Activate(int row) { kOptionTable[OptionAt(row)].choose(); }

std::string GTitle::CreditsText() {
  std::string text(kCreditsLeadingSpaces, ' ');
  for (int line = kFirstCreditLine; line <= kLastCreditLine; ++line)
    text += GFont::Line(line) + " ";
  return text;
}

void GTitle::Setup() {
  // Set before the regions are added, because RowHeight depends on it.
  optionCount = kOptionCount - (GConfig::cheatAvailable ? 0 : 1);
  menuTop = kMenuTop;
  GMusic::LoadTrack("title");
  GMusic::LoadTrack("levelselect");
  GMusic::Play("title");
  GInput::ShowPointer(1);
  GInput::Flush();
  GScreen::StartBackdrop();
  LoadImages();
  for (int i = 0; i < optionCount; ++i)
    LIBRegions::AddRegion(kRegionGroup, i, Display::width / 2 - kRowWidth / 2,
                          menuTop + RowHeight() * i - RowHeight() / 2, kRowWidth, RowHeight());
  selection = 0;
  credits = CreditsText();
  creditsWidth = static_cast<float>(GFont::Width(credits));
  creditsX = 0;
  joystickLatch = 0;
  // Flushed a second time so that presses made while the pictures loaded do not act on the menu.
  GInput::Flush();
  GTimer::Reset();
  idleTicks = 0;
  // The flags are static and still hold the end of the last visit; left set, they would end the
  // screen before its first frame.
  start = exit = restart = keyConfiguration = options = 0;
  quitAsked = 0;
}

void GTitle::MoveSelection(int step) {
  if (optionCount <= 0) return;
  // The extra + optionCount brings a negative remainder back into range: with 8 rows, a step of -1
  // from row 0 gives 7.
  selection = ((selection + step) % optionCount + optionCount) % optionCount;
}

// One row per push of the stick: it has to come back to the middle before the next.
void GTitle::ReadJoystickAxis() {
  const float y = LIBJoystick::y;
  if (y > -0.5f && y < 0.5f) {
    joystickLatch = 0;
    return;
  }
  if (joystickLatch) return;
  // A stick held at -0.8 moves one row, however long it is held. Swinging from one side to the
  // other between two ticks gives no step, as the middle was never seen.
  joystickLatch = 1;
  // Exactly half way latches without a step.
  if (y < -0.5f) MoveSelection(-1);
  if (y > 0.5f) MoveSelection(1);
}

int GTitle::AnswerQuit(int backs) {
  // Two presses that came in one tick are the question and its answer.
  if (backs > 0 && (quitAsked || backs > 1)) {
    exit = 1;
  } else if (backs > 0) {
    // A single press only asks; the menu stays closed to input until an answer comes.
    quitAsked = 1;
  } else if (quitAsked && (GScreen::AnyPress() || LIBPointer::leftHit || GScreen::JoyButtonHit())) {
    quitAsked = 0;
  } else if (!quitAsked) {
    // The only way on to the menu's own input. With the question standing and no press at all, the
    // tick still counts as spent.
    return 0;
  }
  // Whatever answered the question does nothing else.
  GInput::Flush();
  return 1;
}

int GTitle::Activation(int hovered) {
  int chosen = 0;
  // The sources are tested one after another without leaving early, so a key pressed in the same
  // tick as a button is read now and not left over for the next tick.
  if (GScreen::JoyButtonHit()) {
    // Starting with a joystick button means playing with the joystick.
    if (selection == 0) GInput::SetControlMethod(kJoyButton);
    chosen = 1;
  }
  if (LIBPointer::leftHit && hovered == selection) chosen = 1;
  if (GScreen::ChooseKeyHit()) chosen = 1;
  return chosen;
}

void GTitle::Update() {
  GScreen::UpdateBackdrop();
  creditsX -= kCreditsSpeed;
  // Starts again once the whole text has passed. For a width of 1000, tick 143 reaches -1001 and
  // goes back to 0, where the leading spaces come first.
  if (creditsX < -creditsWidth) creditsX = 0;

  // Kept from before all input, so that a move by key, stick or pointer counts as activity below.
  const int previous = selection;
  GInput::Update();
  GScreen::KeepPointerOnScreen();
  const int backs = plat::KeyHits(plat::vk::kEscape) + LIBJoystick::hit[kPadBack];
  // Comes before Activation, which takes any joystick button as a choice: a press of B is spent
  // here and cannot also activate the row.
  if (AnswerQuit(backs)) {
    // The idle time stands still at 0 while the question is asked, so it cannot end the screen
    // unanswered.
    idleTicks = 0;
    return;
  }
  MoveSelection(GScreen::KeySteps(plat::vk::kUp, plat::vk::kDown));
  ReadJoystickAxis();

  const int hovered = LIBRegions::FindRegion(kRegionGroup, LIBPointer::x, LIBPointer::y);
  // Read after the keys and the stick, so a moved pointer over a row wins over them in the same
  // tick.
  if (LIBPointer::moved && hovered >= 0) selection = hovered;
  if (selection < 0) selection = 0;

  const int chosen = Activation(hovered);
  if (chosen) {
    GSound::PlayClick(0, 0);
    Activate(selection);
  }
  // Only a new selection or a choice counts as activity; moving the pointer outside the rows does
  // not.
  idleTicks = (selection == previous && !chosen) ? idleTicks + 1 : 0;
}

void GTitle::Draw() {
  GScreen::DrawBackground();
  GScreen::PlainDrawing();
  const float midX = Display::width / 2.0f;
  DrawImage(titleImage, midX, kTitleY);
  for (int i = 0; i < 2; ++i)
    DrawImage(logos[i], i % 2 == 0 ? kLogoInset : Display::width - kLogoInset, kLogoY);

  // Slides the text between two ticks, from the old place to the new. With creditsX at -70 and
  // tween at 0.25 it stands at -70 + 5.25 = -64.75, which floor makes -65, a whole pixel.
  const float creditsAt = std::floor(creditsX + kCreditsSpeed * (1 - GTimer::tween));
  GFont::Draw(credits, creditsAt, kCreditsY, 0, 1, 255, 128, 96);

  // While the question is asked it stands where the menu was.
  if (quitAsked) {
    GFont::DrawLine(kQuitAskedLine, midX, kQuitAskedY, 1, 1, 255, 255, 192);
    GFont::DrawLine(kGoOnLine, midX, kQuitAskedY + kRowHeight + 4, 1, 1, 255, 255, 64);
  } else {
    for (int i = 0; i < optionCount; ++i)
      GScreen::DrawMenuRow(bar, RowText(i), midX, RowY(i), i == selection);
  }
  if (!GConfig::saveProblem.empty())
    GFont::Draw(GConfig::saveProblem, midX, kProblemY, 1, 0, 255, 96, 64);
  GInput::DrawPointer();
}

void GTitle::Finish() {
  LIBRegions::RemoveGroup(kRegionGroup);
  GScreen::ReleaseImage(titleImage);
  // Taken by reference, so that the array's own pointers are cleared and not copies of them.
  for (LIBImage*& logo : logos) GScreen::ReleaseImage(logo);
  GScreen::ReleaseImage(bar);
  GScreen::FreeBackdrop();
}

int GTitle::Code() {
  // Several ticks can run in one frame, so more than one flag may be set; the order of these tests
  // decides, with the options first.
  if (options) return -4;
  if (keyConfiguration) return -3;
  if (restart) return -2;
  if (exit) return -1;
  if (start) return 1;
  return 0;
}

int GTitle::Ended() {
  // The idle end raises no flag, so Code gives 0 for it.
  return exit || start || restart || keyConfiguration || options || idleTicks > kIdleLimit ? 1 : 0;
}

int GTitle::Run() {
  GTrace::Screen("title");
  Setup();
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  for (;;) {
    // A closed window becomes an ordinary exit, tested before another frame is run.
    if (Display::closeRequest) exit = 1;
    if (Ended()) break;
    GScreen::Frame(Update, Draw);
  }
  // Drawn while the images still exist, since Finish releases them.
  Draw();
  Finish();
  if (start) GMusic::Play("levelselect");
  if (restart || exit)
    GScreen::ClearAndPresent();
  else
    GScreen::FadeToBlack();
  return Code();
}
