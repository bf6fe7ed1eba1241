/*
 * Shows the table of bindings and waits for the player to leave it. Run prepares the input, the
 * backdrop and the timer, then passes Update and Draw to GScreen::Frame until the shared done flag
 * is set or the window is asked to close. Draw rebuilds the rows through Rows on each call, so the
 * table follows the present mapping and no copy of it is kept here.
 */
#include "frontend/controls_page.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/timer.h"
#include "services/control_names.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/menu_input.h"
#include "services/screen.h"
#include "services/trace.h"

int GControlsPage::done = 0;

namespace {

constexpr int kHeadingLine = 136, kKeyboardLine = 137, kPadLine = 138, kMouseLine = 139;
constexpr int kFirstControlLine = 91, kPauseLine = 140, kFullScreenLine = 141;
constexpr int kVolumeLine = 142, kScreenshotLine = 143, kBackHintLine = 164;
constexpr int kPLine = 172, kEscLine = 171, kStartLine = 173, kVolumeKeysLine = 174;
constexpr int kFullScreenKeysLine = 175, kPrintScreenLine = 170;
constexpr float kScale = 0.62f, kHeadingY = 50, kTableTop = 100, kRowStep = 26;
constexpr float kControlX = 24, kKeysX = 176, kPadX = 346, kMouseX = 496;
constexpr float kBackHintY = 446;

// The separator goes in front of a name only when some text is already there, so one name stands
// alone and an empty list gives an empty cell.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

// Each name once: both Ctrl keys are "CTRL".
std::string KeysText(int slot) {
  std::vector<std::string> names;
  for (int vk : GControlNames::KeysOf(slot)) {
    const std::string name = GControlNames::KeyName(vk);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return Joined(names);
}

// Alpha goes back to 1 so that a dimmed mouse cell does not dim what is drawn next. The colour is
// the caller's to set beforehand.
void DrawCell(const std::string& text, float x, float y, float alpha) {
  plat::SetAlpha(alpha);
  GFont::DrawScaled(text, x, y, kScale, 0);
  plat::SetAlpha(1);
}

}  // namespace

std::vector<GControlsPage::Row> GControlsPage::Rows() {
  std::vector<Row> rows;
  for (int slot = 0; slot < GInput::kSlotCount; ++slot)
    rows.push_back({GFont::Line(kFirstControlLine + slot), KeysText(slot),
                    Joined(GControlNames::PadNamesOf(slot)),
                    Joined(GControlNames::MouseNamesOf(slot))});
  // From here on the rows are fixed text, not read from the mapping; an empty string leaves its
  // cell blank.
  rows.push_back({GFont::Line(kPauseLine), GFont::Line(kPLine) + ", " + GFont::Line(kEscLine),
                  GFont::Line(kStartLine), ""});
  rows.push_back({GFont::Line(kFullScreenLine), GFont::Line(kFullScreenKeysLine), "", ""});
  rows.push_back({GFont::Line(kVolumeLine), GFont::Line(kVolumeKeysLine), "", ""});
  rows.push_back({GFont::Line(kScreenshotLine), GFont::Line(kPrintScreenLine), "", ""});
  return rows;
}

void GControlsPage::Update() {
  GScreen::UpdateBackdrop();
  GInput::Update();
  GScreen::KeepPointerOnScreen();
  const GMenuMoves m = GMenuInput::Read();
  if (m.back || m.choose || LIBPointer::leftHit) done = 1;
}

void GControlsPage::Draw() {
  GScreen::DrawBackground();
  GScreen::PlainDrawing();
  const float midX = Display::width / 2.0f;
  GFont::DrawLine(kHeadingLine, midX, kHeadingY, 1, 1, 255, 128, 96);
  // The mouse steers only under the mouse methods: its column is dimmed under the others.
  const float mouseAlpha = GInput::MouseMethod() ? 1.0f : 0.45f;
  plat::SetColor(255, 128, 96);
  DrawCell(GFont::Line(kKeyboardLine), kKeysX, kTableTop - kRowStep, 1);
  DrawCell(GFont::Line(kPadLine), kPadX, kTableTop - kRowStep, 1);
  DrawCell(GFont::Line(kMouseLine), kMouseX, kTableTop - kRowStep, mouseAlpha);
  // The column headings stand one step higher, at 74. Six controls and four fixed rows end at 100
  // + 9 * 26 = 334, which leaves room above the hint at 446.
  float y = kTableTop;
  for (const Row& row : Rows()) {
    plat::SetColor(255, 255, 64);
    DrawCell(row.control, kControlX, y, 1);
    plat::SetColor(255, 255, 255);
    DrawCell(row.keys, kKeysX, y, 1);
    DrawCell(row.pad, kPadX, y, 1);
    DrawCell(row.mouse, kMouseX, y, mouseAlpha);
    y += kRowStep;
  }
  plat::SetColor(255, 255, 255);
  GFont::DrawScaled(GFont::Line(kBackHintLine), midX, kBackHintY, 0.7f, 1);
  GInput::DrawPointer();
}

int GControlsPage::Run() {
  GTrace::Screen("controls");
  GInput::ShowPointer(1);
  GInput::Flush();
  GScreen::StartBackdrop();
  GMenuInput::Reset();
  GTimer::Reset();
  // The flag is static and still 1 from the last visit; without this the page would close before
  // its first frame.
  done = 0;
  while (!done && !Display::closeRequest) GScreen::Frame(Update, Draw);
  GScreen::FreeBackdrop();
  GScreen::FadeToBlack();
  return 0;
}
