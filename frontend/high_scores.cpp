/*
 * Shows the high-score table and, when the score earns a row, takes the player's name for it. Run
 * calls Setup once, then lets GScreen::Frame call Update for the due ticks and Draw for the
 * picture. entryIndex picks the mode: while it holds a row, TypeName edits the name and Escape or
 * Enter leads to CommitName; once it is -1, LeaveRequested decides when to stop. CommitName is
 * called again after the loop, so a window closed in mid-entry still leaves the row with a name.
 */
#include "frontend/high_scores.h"

#include "app/config.h"
#include "app/trace.h"
#include "engine/display.h"
#include "engine/platform/input.h"
#include "engine/platform/video.h"
#include "engine/pointer.h"
#include "engine/timer.h"
#include "services/gfont.h"
#include "services/ginput.h"
#include "services/gmusic.h"
#include "services/screen.h"

int GHighScores::entryIndex = -1;
int GHighScores::playerScore = -1;
std::string GHighScores::name;
int GHighScores::idleTicks = 0;

namespace {

constexpr int kHeadingLine = 34, kYourScoreLine = 35, kCongratulationsLine = 36;
constexpr int kEraseKeys[] = {plat::vk::kBackspace, plat::vk::kDelete, plat::vk::kLeft};
constexpr float kRankX = 70, kNameX = 120, kScoreRight = 570;
constexpr float kFirstRowY = 100, kRowHeight = 30, kBottomY = 430;
// In ticks: the cursor bar shows for 5 out of 10, three blinks a second at 30 ticks.
constexpr int kCursorPeriod = 10, kCursorShown = 5;

// Typed characters that can become part of a name: printable Latin-1, not control codes
// (Backspace, Enter and Escape type those too).
bool Printable(int ch) { return ch >= 32 && ch <= 255 && ch != 127 && !(ch >= 128 && ch < 160); }

void DrawRightAligned(const std::string& text, float right, float y) {
  GFont::Draw(text, right - static_cast<float>(GFont::Width(text)), y, 0, 1);
}

}  // namespace

// Relies on the table being sorted from high to low, and keeps it so. With 900, 500, 500, 100 at
// the top, a score of 500 passes three rows and lands at index 3.
int GHighScores::InsertScore(int score) {
  GHighScore* table = GConfig::highScores;
  for (int i = 0; i < GConfig::kHighScoreCount; ++i) {
    // Strictly greater: an equal score ranks below the one already there.
    if (score <= table[i].score) continue;
    // Runs from the bottom up so that each row is copied before it is overwritten.
    for (int j = GConfig::kHighScoreCount - 1; j > i; --j) table[j] = table[j - 1];
    table[i].score = score;
    table[i].name.clear();
    return i;
  }
  return -1;
}

std::string GHighScores::TidyName(const std::string& typed) {
  // Filtering comes before the cut, so characters that Filter drops use up none of the 14 places.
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
    // One character goes for each counted press. The test for an empty name matters because
    // pop_back on an empty string is undefined.
    for (int n = plat::KeyHits(key); n > 0 && !name.empty(); --n) name.pop_back();
  }
  name = TidyName(name);
  if (entryIndex >= 0) GConfig::highScores[entryIndex].name = name;
}

void GHighScores::CommitName() {
  if (entryIndex < 0) return;
  if (name.empty()) name = kUnknownName;
  GConfig::highScores[entryIndex].name = name;
  entryIndex = -1;
  // With the score cleared, Draw shows no score line below the table; the zeroed idle count gives
  // the finished table its full 600 ticks.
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
  if (score >= 0) entryIndex = InsertScore(score);
  idleTicks = 0;
  // Drops input that came in during the setup; the timer reset then keeps that time from turning
  // into overdue ticks.
  GInput::Flush();
  GTimer::Reset();
}

void GHighScores::Update() {
  GScreen::UpdateBackdrop();
  GInput::Update();
  if (entryIndex >= 0) TypeName();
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
    if (entering && idleTicks % kCursorPeriod < kCursorShown) shown += "|";
    GFont::Draw(shown, kNameX, y, 0, 1);
    DrawRightAligned(std::to_string(GConfig::highScores[i].score), kScoreRight, y);
  }
  plat::SetColor(255, 255, 64);
  if (entryIndex >= 0) {
    GFont::DrawLine(kCongratulationsLine, midX, kBottomY, 1, 1);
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
      // The idle limit is not tested in this branch, so name entry waits as long as the player
      // likes.
      const int ends = plat::KeyHits(plat::vk::kEscape) + plat::KeyHits(plat::vk::kReturn);
      if (ends > 0) {
        CommitName();
        // Keys typed into the name (a space, a Ctrl) must not also leave the table at once.
        GInput::Flush();
      }
    } else if (LeaveRequested()) {
      break;
    }
    GScreen::Frame(Update, Draw);
  }
  CommitName();
  GScreen::FreeBackdrop();
  GScreen::FadeToBlack();
  return code;
}
