/*
 * Shows the score table and, when a new score has earned a row, takes the player's name for it.
 * Setup places the score and sets entryIndex, which decides the mode: while it is 0 or more,
 * Update feeds typing and the pad's picker into the name, and Run watches for the end of the
 * entry; at -1 Run waits for a request to leave. Both input methods edit the same static name and
 * copy it into GConfig's table, which Draw reads. CommitName switches from the first mode to the
 * second.
 */
#include "frontend/high_scores.h"

#include <utility>

#include "engine/display.h"
#include "engine/joystick.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/timer.h"
#include "services/config.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gmusic.h"
#include "services/menu_input.h"
#include "services/screen.h"
#include "services/trace.h"

int GHighScores::entryIndex = -1;
int GHighScores::playerScore = -1;
std::string GHighScores::name;
int GHighScores::idleTicks = 0;
int GHighScores::pickIndex = 0;
int GHighScores::picking = 0;
int GHighScores::padEnded = 0;
// One latch for each stick axis, handed to GMenuInput::StickStep on each tick and cleared by
// Setup.
int GHighScores::latchX = 0, GHighScores::latchY = 0;

namespace {

constexpr int kHeadingLine = 34, kYourScoreLine = 35, kCongratulationsLine = 36;
constexpr int kEraseKeys[] = {plat::vk::kBackspace, plat::vk::kDelete, plat::vk::kLeft};
constexpr float kRankX = 70, kNameX = 120, kScoreRight = 570;
constexpr float kFirstRowY = 100, kRowHeight = 30, kBottomY = 430;
// The cursor shows for 5 ticks of every 10, which is three blinks a second at 30 ticks a second.
constexpr int kCursorPeriod = 10, kCursorShown = 5;
constexpr char kPickerLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// The terminating zero is not a letter, hence the - 1: 26 letters and 10 digits give 36.
constexpr int kPickerCount = sizeof kPickerLetters - 1;
constexpr int kPickerHintLine = 165;
constexpr float kPickerHintY = 458, kPickerHintScale = 0.62f;
constexpr int kPadPick = 0, kPadErase = 1;  // A ends, B erases

bool PadConnected() { return plat::JoyCount() > 0; }

// Typed characters that can become part of a name: printable Latin-1, not control codes
// (Backspace, Enter and Escape type those too).
bool Printable(int ch) { return ch >= 32 && ch <= 255 && ch != 127 && !(ch >= 128 && ch < 160); }

void DrawRightAligned(const std::string& text, float right, float y) {
  GFont::Draw(text, right - static_cast<float>(GFont::Width(text)), y, 0, 1);
}

}  // namespace

// Relies on the table being sorted from high to low and takes the first row the score beats. With
// 90, 70, 50 at the top, a new 70 passes the first two and lands at index 2.
int GHighScores::InsertScore(int score) {
  GHighScore* table = GConfig::highScores;
  for (int i = 0; i < GConfig::kHighScoreCount; ++i) {
    // Strictly greater: an equal score ranks below the one already there.
    if (score <= table[i].score) continue;
    // Moves rows down starting from the bottom, so each is copied before it is overwritten; the
    // last row is lost.
    for (int j = GConfig::kHighScoreCount - 1; j > i; --j) table[j] = table[j - 1];
    table[i].score = score;
    // After the shift this row still holds the name of the entry that moved down.
    table[i].name.clear();
    return i;
  }
  return -1;
}

// Cuts to 14 characters before trimming, so spaces at the ends count towards the limit and the
// result can be shorter. A name of spaces alone becomes empty.
std::string GHighScores::TidyName(const std::string& typed) {
  std::string s = GFont::Filter(typed).substr(0, kNameLength);
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

void GHighScores::TypeName() {
  const int ch = plat::GetChar();
  if (Printable(ch)) name += static_cast<char>(ch);
  for (int key : kEraseKeys) {
    // Each hit removes one character; the test for an empty name is needed because pop_back on an
    // empty string is undefined.
    for (int n = plat::KeyHits(key); n > 0 && !name.empty(); --n) name.pop_back();
  }
  name = TidyName(name);
  // Draw takes the name from the table, so the row must be refreshed on each tick.
  if (entryIndex >= 0) GConfig::highScores[entryIndex].name = name;
}

char GHighScores::PickedLetter() { return kPickerLetters[pickIndex]; }

bool GHighScores::PickLetter() {
  if (!PadConnected()) return false;
  if (const int step = GMenuInput::StickStep(LIBJoystick::y, latchY); step != 0) {
    // The second % is for steps below zero: from 0, a step of -1 gives (-1 + 36) % 36 = 35, the
    // last character.
    pickIndex = ((pickIndex + step) % kPickerCount + kPickerCount) % kPickerCount;
    picking = 1;
  }
  const int side = GMenuInput::StickStep(LIBJoystick::x, latchX);
  if (side > 0 && static_cast<int>(name.size()) < kNameLength) {
    name += PickedLetter();
    picking = 0;
  }
  if ((side < 0 || LIBJoystick::hit[kPadErase]) && !name.empty()) name.pop_back();
  const bool ended = LIBJoystick::hit[kPadPick] || plat::JoyStartHits() > 0;
  // Only a letter the player has moved to since the last one was added is kept. Someone who adds a
  // letter with a push to the right and then presses A does not get it twice.
  if (ended && picking && static_cast<int>(name.size()) < kNameLength) name += PickedLetter();
  if (entryIndex >= 0) GConfig::highScores[entryIndex].name = name;
  return ended;
}

// Does nothing when no name is being entered, so Run can call it on its way out in every case.
// Clearing playerScore keeps Draw from repeating the score below the table, and clearing idleTicks
// gives the finished table its full idle time.
void GHighScores::CommitName() {
  if (entryIndex < 0) return;
  if (name.empty()) name = kUnknownName;
  GConfig::highScores[entryIndex].name = name;
  entryIndex = -1;
  playerScore = -1;
  idleTicks = 0;
}

void GHighScores::Setup(int score) {
  GMusic::Play(score >= 0 ? "highscore" : "title");
  GInput::ShowPointer(1);
  GInput::Flush();
  GScreen::StartBackdrop();
  entryIndex = -1;
  playerScore = score;
  name.clear();
  // A score that beats no row leaves entryIndex at -1, and Draw then shows playerScore below the
  // table.
  if (score >= 0) entryIndex = InsertScore(score);
  idleTicks = 0;
  pickIndex = picking = padEnded = 0;
  latchX = latchY = 0;
  GInput::Flush();
  GTimer::Reset();
}

void GHighScores::Update() {
  GScreen::UpdateBackdrop();
  GInput::Update();
  if (entryIndex >= 0) {
    TypeName();
    // The flag is only set here and stays set until Run takes it, so a later tick cannot lose it.
    if (PickLetter()) padEnded = 1;
  }
  ++idleTicks;
}

void GHighScores::Draw() {
  GScreen::DrawBackground();
  GScreen::PlainDrawing();
  const float midX = Display::width / 2.0f;
  GFont::DrawLine(kHeadingLine, midX, 50, 1, 1, 255, 128, 96);
  for (int i = 0; i < GConfig::kHighScoreCount; ++i) {
    const float y = kFirstRowY + kRowHeight * i;
    GFont::Draw(std::to_string(i + 1), kRankX, y, 1, 1, 255, 128, 96);
    const bool entering = i == entryIndex;
    plat::SetColor(255, 255, entering ? 64 : 255);
    std::string shown = GConfig::highScores[i].name;
    // With a pad the letter being picked stands at the cursor.
    if (entering && PadConnected()) shown += PickedLetter();
    if (entering && idleTicks % kCursorPeriod < kCursorShown) shown += "|";
    GFont::Draw(shown, kNameX, y, 0, 1);
    DrawRightAligned(std::to_string(GConfig::highScores[i].score), kScoreRight, y);
  }
  plat::SetColor(255, 255, 64);
  if (entryIndex >= 0) {
    GFont::DrawLine(kCongratulationsLine, midX, kBottomY, 1, 1);
    if (PadConnected())
      GFont::DrawScaled(GFont::Line(kPickerHintLine), midX, kPickerHintY, kPickerHintScale, 1);
  } else if (playerScore >= 0) {
    GFont::DrawLine(kYourScoreLine, kNameX, kBottomY, 0, 1);
    DrawRightAligned(std::to_string(playerScore), kScoreRight, kBottomY);
  }
  plat::SetColor(255, 255, 255);
  GInput::DrawPointer();
}

// What ends the screen once no name is being entered (every key is read, so none is left
// over for the next screen).
int GHighScores::LeaveRequested() {
  int leave = LIBPointer::leftHit || GScreen::JoyButtonHit() ? 1 : 0;
  leave |= GScreen::ChooseKeyHit();
  leave |= plat::KeyHits(plat::vk::kEscape) > 0 ? 1 : 0;
  return leave || idleTicks > kIdleLimit ? 1 : 0;
}

int GHighScores::Run(int score) {
  GTrace::Screen("highscores");
  Setup(score);
  int code = 0;
  for (;;) {
    if (Display::closeRequest) {
      code = -1;
      break;
    }
    if (entryIndex >= 0) {
      // Adding the counts reads both keys and clears padEnded in one go; a short-circuiting test
      // could leave one of them for later.
      const int ends = plat::KeyHits(plat::vk::kEscape) + plat::KeyHits(plat::vk::kReturn) +
                       std::exchange(padEnded, 0);
      if (ends > 0) {
        CommitName();
        // Keys typed into the name (a space, a Ctrl) and the pad's A must not also leave the
        // table at once.
        GInput::Flush();
        GScreen::ForgetJoyHits();
      }
    } else if (LeaveRequested()) {
      break;
    }
    GScreen::Frame(Update, Draw);
  }
  // When the window is closed during the entry, the row still gets a name, UNKNOWN if nothing was
  // typed.
  CommitName();
  GScreen::FreeBackdrop();
  GScreen::FadeToBlack();
  return code;
}
