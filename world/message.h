// Short texts placed in the game world, and the centred banners of the game. Positional hints
// come from the level's "message" records: they pulse gently, fade out near the top and bottom
// edges in shooter levels and, flagged "once" in walker levels, go away once the view has moved
// well past them. Texts are drawn wholly inside the view, below the status line: pinned to the
// side edge they would cross, faded out before the top or bottom edge would cut them; a block
// of hints over the player slides aside together, or dims where it has no room to
// (world/message_placement.cpp). Timed pop-ups (the points just scored) live for their ticks and
// fade over the last 20. The banners show pause, game over, level complete and the end of the game.
#pragma once

#include <list>
#include <memory>
#include <string>

struct GLevelCall;
struct GBox;

class GMessage {
 public:
  // Text-table entries of the banners.
  enum Entry {
    kEntryGameOver = 27,
    kEntryLevelComplete = 28,
    kEntryTheEnd = 29,
    kEntryPaused = 32,
    kEntryPausedHelp = 33,
    kEntryLeaveAsked = 122,
    kEntryGoOn = 176
  };
  // Which banner shows: the first of pause, game over, level complete and the end that applies.
  enum Banner {
    kNoBanner,
    kLeaveBanner,  // paused, asking whether to leave
    kPausedBanner,
    kGameOverBanner,
    kLevelCompleteBanner,
    kEndBanner
  };

  std::string text;
  float x = 0, y = 0;  // world position of the text's centre
  int ticks = 0;       // 0 positional (stays); above 0 the lifetime left
  int red = 255, green = 255, blue = 64;
  int once = 0;   // walker levels: dropped once the view has moved well left of it
  int entry = 0;  // a level hint's text-table entry (0 for other texts)

  // Drawing only, no part of the game's state. A hint's block: the hints stacked under one x
  // with it, led by the first of them. The leader keeps how far the block has slid from the
  // player along the level type's dodge axis and how dim it is, now and a tick ago, and the
  // side it chose (-1, 0 none, 1).
  const GMessage* leader = this;
  float shift = 0, lastShift = 0, dim = 1, lastDim = 1;
  int side = 0;

  static constexpr int kMaxLevelMessages = 256;  // "message" records of one level

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    std::list<std::unique_ptr<GMessage>> messages;
    int counter = 0;             // ticks since Init: drives the pulse
    bool blocksChanged = false;  // hints came or went: their blocks are formed again
  };
  static State state;

  // A fresh state; installs the "message" level command.
  static void Init();
  // A fresh state; removes the level command.
  static void Free();
  // Colour 0, 0, 0 stands for the light yellow 255, 255, 64.
  static GMessage* Add(const std::string& text, float x, float y, int ticks, int red, int green,
                       int blue, int once);
  static void Remove(GMessage* message);
  static void UpdateAll();
  static void DrawAll();
  static int Count() { return static_cast<int>(state.messages.size()); }

  static Banner CurrentBanner();
  // Whether this message is drawn under the banner: the pause banner hides every message, the
  // others hide the positional hints and leave the timed pop-ups.
  bool Visible(Banner banner) const;
  // The alpha of this message drawn at screen height sy, at the current counter.
  float DrawAlpha(float sy) const;

  // Where the text's centre is drawn on the screen at this tween, and how much of its alpha
  // its place leaves (0..1): its world place, slid aside with its block, pinned inside the
  // side edges (fading once its centre has left the view), faded before the top or bottom
  // edge would cut it, dimmed with its block.
  void DrawnAt(float tween, float& sx, float& sy, float& fade) const;
  // The screen box of the text centred at (sx, sy).
  GBox TextBox(float sx, float sy) const;
  // The view's room for texts: below the status line, a few pixels from the other edges.
  static constexpr float kTopRoom = 48;
  static constexpr float kEdgeRoom = 4;

 private:
  static void CommandMessage(const GLevelCall& call);
  static void DrawBanner(Banner banner);
  // The hints' blocks again, after hints came or went.
  static void FormBlocks();
  // One tick of the blocks sliding off the player.
  static void DodgeAll();
  // One tick of this leader's block.
  void Dodge();
  // The centre sx moved so the text lies wholly between the side edges.
  void KeepAcross(float& sx) const;
  // Walks the list; the next entry is fetched before the current one is handled, so handling
  // may remove the current entry.
  template <typename F>
  static void ForEach(F handle);
};
