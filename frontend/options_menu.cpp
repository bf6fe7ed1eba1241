/*
 * Each tick turns the input into a selected row and a direction, and Change applies them through
 * the settings, the system keys or a flag that Run looks at after the frame. Nothing shown is
 * cached: Draw asks RowText for every row in every frame, so a changed value or language shows in
 * the next picture. The state is static and outlives the screen, so Setup has to reset it before
 * the loop, and Finish gives back what Setup took. The visit to the page of controls is a full
 * Finish and Setup in the middle of the loop.
 */
#include "frontend/options_menu.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/image.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/regions.h"
#include "engine/timer.h"
#include "frontend/controls_page.h"
#include "manifest/pictures.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gsound.h"
#include "services/language.h"
#include "services/menu_input.h"
#include "services/screen.h"
#include "services/settings.h"
#include "services/system_keys.h"
#include "services/trace.h"

int GOptions::selection = 0;
int GOptions::done = 0;
int GOptions::openControls = 0;
LIBImage* GOptions::bar = nullptr;

namespace {

// Line numbers of the text table. Vertical sync and shake have pairs of lines, off then on, of
// which only the first is named: 130 and 131, 132 and 133.
constexpr int kHeadingLine = 124, kMusicLine = 125, kEffectsLine = 126;
constexpr int kFullScreenLine = 127, kWindowLine = 128, kScaleLine = 129, kVsyncOffLine = 130;
constexpr int kShakeOffLine = 132, kControlsLine = 134, kBackLine = 135, kBackHintLine = 164;
constexpr int kChangeHintLine = 169, kLargestLine = 178, kLanguageLine = 190, kAutoLine = 191;
constexpr float kHeadingY = 80, kChangeHintY = 422, kBackHintY = 448;

std::string Percent(int v) { return std::to_string(v) + "%"; }

void StepVolume(int* volume, int direction) {
  GSystemKeys::StepVolume(volume, direction * GSystemKeys::kVolumeStep);
}

// 0 (the largest that fits), then 1x up to the largest whole multiple, round again.
void StepScale(int direction) {
  // The count includes the 0 entry and is at least 2, so the remainder below never divides by
  // zero. With a largest scale of 3 the count is 4: a step left from 0 gives (-1 % 4 + 4) % 4 = 3,
  // and a step right from 3 gives 0. The second + count is needed because % keeps the sign of a
  // negative number.
  const int count = std::max(1, plat::MaxWindowScale(Display::width, Display::height)) + 1;
  const int next = ((GSettings::windowScale + direction) % count + count) % count;
  GSystemKeys::SetWindowScale(next);
}

void ToggleShake() {
  // Change does not save after a row's step, so the save belongs here.
  GSettings::screenShake = GSettings::screenShake ? 0 : 1;
  GSettings::Save();
}

std::string ScaleText() {
  const std::string scale = GSettings::windowScale == 0
                                ? GFont::Line(kLargestLine)
                                : std::to_string(GSettings::windowScale) + "x";
  return GFont::Line(kScaleLine) + " " + scale;
}

// "Language AUTO (Deutsch)" while the environment chooses, else "Language Deutsch".
std::string LanguageText() {
  // The name comes from the language in effect, not from the choice, which is no index into the
  // table while it is AUTO.
  const std::string name = GLanguage::kLanguages[GLanguage::Current()].name;
  if (GLanguage::choice == GLanguage::kAuto)
    return GFont::Line(kLanguageLine) + " " + GFont::Line(kAutoLine) + " (" + name + ")";
  return GFont::Line(kLanguageLine) + " " + name;
}

// AUTO, then each language in turn, round again; the texts change at once.
void StepLanguage(int direction) {
  const int count = GLanguage::kCount + 1;  // the languages and AUTO before them
  // This needs AUTO to be -1: adding 1 moves the choices to 0 and up for the remainder, and the
  // last -1 moves them back. With five languages the count is 6, so a step left from AUTO gives 5
  // - 1 = 4, the last language, and a step right from 4 gives AUTO.
  const int next = ((GLanguage::choice + 1 + direction) % count + count) % count - 1;
  GSettings::ChooseLanguage(next);
  GSettings::Save();
  GFont::ReloadTable();
}

// The middle of a row. Setup's regions start half a row higher, so row 2 is centred on 190 and
// takes the pointer from 175.
float RowY(int row) { return static_cast<float>(GOptions::kTop + GOptions::kRowHeight * row); }

}  // namespace

std::string GOptions::RowText(int row) {
  switch (row) {
    case kMusic:
      return GFont::Line(kMusicLine) + " " + Percent(GSettings::musicVolume);
    case kEffects:
      return GFont::Line(kEffectsLine) + " " + Percent(GSettings::effectsVolume);
    case kScreen:
      return GFont::Line(plat::Fullscreen() ? kFullScreenLine : kWindowLine);
    case kScale:
      return ScaleText();
    case kVsync:
      // The setting is added to the line number, so it has to be 0 or 1.
      return GFont::Line(kVsyncOffLine + GSettings::vsync);
    case kShake:
      return GFont::Line(kShakeOffLine + GSettings::screenShake);
    case kLanguage:
      return LanguageText();
    case kControls:
      return GFont::Line(kControlsLine);
    default:
      return GFont::Line(kBackLine);
  }
}

// The rows with two states ignore the direction and flip either way.
void GOptions::Change(int row, int direction) {
  switch (row) {
    case kMusic:
      StepVolume(&GSettings::musicVolume, direction);
      break;
    case kEffects:
      StepVolume(&GSettings::effectsVolume, direction);
      break;
    case kScreen:
      GSystemKeys::SetFullscreen(!plat::Fullscreen());
      break;
    case kScale:
      StepScale(direction);
      break;
    case kVsync:
      GSystemKeys::SetVsync(GSettings::vsync ? 0 : 1);
      break;
    case kShake:
      ToggleShake();
      break;
    case kLanguage:
      StepLanguage(direction);
      break;
    case kControls:
      openControls = 1;
      break;
    default:
      done = 1;
      break;
  }
}

void GOptions::Setup() {
  GInput::ShowPointer(1);
  GInput::Flush();
  GScreen::StartBackdrop();
  bar = LIBImage::LoadTiledImage(manifest::PathOf(Pic::kBar), -1);
  if (bar) bar->MidHandle();
  // The region's number is the row's number, which lets Update use the region it finds as the
  // selection.
  for (int i = 0; i < kRowCount; ++i)
    LIBRegions::AddRegion(kRegionGroup, i, Display::width / 2 - kRowWidth / 2,
                          kTop + kRowHeight * i - kRowHeight / 2, kRowWidth, kRowHeight);
  selection = 0;
  // Clearing openControls here also keeps Run from opening the page again after coming back from
  // it.
  done = openControls = 0;
  GMenuInput::Reset();
  GTimer::Reset();
}

void GOptions::Update() {
  GScreen::UpdateBackdrop();
  GInput::Update();
  GScreen::KeepPointerOnScreen();
  const GMenuMoves m = GMenuInput::Read();
  const int hovered = LIBRegions::FindRegion(kRegionGroup, LIBPointer::x, LIBPointer::y);
  // A resting pointer leaves the selection to the keys; only a moved one takes it.
  if (LIBPointer::moved && hovered >= 0) selection = hovered;
  // Wraps at both ends: from row 0 a step of -1 gives (-1 % 9 + 9) % 9 = 8, the back row.
  selection = ((selection + m.step) % kRowCount + kRowCount) % kRowCount;
  if (m.back) {
    done = 1;
    return;
  }
  // A row that only opens or leaves does so on a choice, not on a sideways push.
  const bool steps = selection != kControls && selection != kBack;
  int direction = steps ? m.change : 0;
  // A choice overrides a sideways push and counts as a step right, so Enter on a volume raises it.
  // Outside the rows hovered is negative and never equals the selection, so a click there does
  // nothing.
  if (m.choose || (LIBPointer::leftHit && hovered == selection)) direction = 1;
  if (direction == 0) return;
  GSound::PlayClick(0, 0);
  Change(selection, direction);
}

void GOptions::Draw() {
  GScreen::DrawBackground();
  GScreen::PlainDrawing();
  const float midX = Display::width / 2.0f;
  GFont::DrawLine(kHeadingLine, midX, kHeadingY, 1, 1, 255, 128, 96);
  for (int i = 0; i < kRowCount; ++i)
    GScreen::DrawMenuRow(bar, RowText(i), midX, RowY(i), i == selection);
  plat::SetColor(255, 255, 255);
  GFont::DrawScaled(GFont::Line(kChangeHintLine), midX, kChangeHintY, 0.7f, 1);
  GFont::DrawScaled(GFont::Line(kBackHintLine), midX, kBackHintY, 0.7f, 1);
  GInput::DrawPointer();
}

void GOptions::Finish() {
  LIBRegions::RemoveGroup(kRegionGroup);
  GScreen::ReleaseImage(bar);
  GScreen::FreeBackdrop();
}

int GOptions::Run() {
  GTrace::Screen("options");
  Setup();
  while (!done && !Display::closeRequest) {
    GScreen::Frame(Update, Draw);
    if (!openControls) continue;
    // The page of controls, then this screen again where it was.
    const int row = selection;
    // The screen's images and regions go before the page runs. Setup takes them again even if the
    // window was closed meanwhile, so the Finish after the loop always has a matching Setup.
    Finish();
    GScreen::FadeToBlack();
    GControlsPage::Run();
    Setup();
    selection = row;
  }
  Finish();
  GScreen::FadeToBlack();
  return 0;
}
