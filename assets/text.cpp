// The localised files: the English text table (Latin-1, CR LF, 200 lines) and the
// publisher's logo shown by the start-up splash.
#include <cstdint>
#include <iterator>
#include <vector>

#include "draw.h"
#include "registry.h"
#include "text_lines.h"

namespace gen {

extern const char* const kGlyphRows[4];  // the font's characters in strip order

void DrawPublisherMark(cairo_t* cr, double cx, double cy, double r);

namespace {

// Every line the game shows; the lines between them stay empty.
const TextLine kEnglish[] = {
    {1, "QEX"},
    {2, "START GAME"},
    {3, "Difficulty NORMAL"},
    {4, "Difficulty EASY"},
    {5, "Controls KEYBOARD"},
    {6, "Controls JOYSTICK"},
    {7, "Controls MOUSE"},
    {8, "Mouse (2 Button)"},
    {9, "Configure Keys"},
    {10, "Display 16-BIT"},
    {11, "Display 32-BIT"},
    {12, "Music OFF"},
    {13, "Music ON"},
    {14, "Cheat OFF"},
    {15, "Cheat ON"},
    {16, "EXIT"},
    {20, "Select Starting Level"},
    {21, "CLAY-ROCK"},
    {22, "WILD-CLAY"},
    {23, "SNOW-CLAY"},
    {24, "ODD-CLAY"},
    {25, "FINAL BATTLE"},
    {27, "G A M E   O V E R"},
    {28, "LEVEL COMPLETE!"},
    {29, "T H E   E N D"},
    {30, "LEVEL"},
    {31, "Loading..."},
    {32, "PAUSED"},
    {33, "ESC to Exit, Any Key to Continue"},
    {34, "HIGH SCORES"},
    {35, "Your Score:"},
    {36, "Congratulations! Enter Your Name!"},
    {40, "Hold {FIRE} to Thrust Up"},
    {41, "Release {FIRE} to Descend"},
    {42, "{LEFTRIGHT} to Steer"},
    {43, "Avoid Rocks!"},
    {44, "Land Softly on Pad"},
    {45, "to Re-Fuel Ship"},
    {46, "Descend Towards"},
    {47, "Planet Surface"},
    {48, "Collect Coins for Points!"},
    {49, "Dodge Bullets!"},
    {50, "Land Softly on Pad"},
    {60, "{LEFTRIGHT} to Walk"},
    {61, "{JUMP} to Jump"},
    {62, "Jump Over Rocks"},
    {63, "Hold {FIRE} to Shoot"},
    {64, "Destroy Worms!"},
    {65, "Collect 3 Power Crystals"},
    {66, "Return crystal to your ship"},
    {67, "You can only carry one!"},
    {68, "Avoid Spike Traps!"},
    {69, "Collect Weapon Power-Up"},
    {70, "Ride Moving Platform"},
    {71, "WARNING - MINES!"},
    {72, "Beware the Tentacles!"},
    {73, "Beware the Hot Steam!"},
    {74, "Shoot the Chickens!"},
    {80, "{MOVE} to Steer"},
    {81, "Hold {FIRE} to Shoot"},
    {82, "Destroy Weapon Pods for Power-Up"},
    {90, "Press key for..."},
    {91, "UP"},
    {92, "DOWN"},
    {93, "LEFT"},
    {94, "RIGHT"},
    {95, "FIRE"},
    {96, "JUMP"},
    {97, "Reset to Defaults"},
    {98, "Cancel Changes"},
    {100, "QEX \xA9 the QEX team."},
    {101, "Programming: the QEX team."},
    {102, "Graphics and level design: the QEX team."},
    {103, "Music and sound effects: the QEX team.   Thanks for playing!"},
    // Words in braces name the player's own keys and buttons when the hint is shown.
    {122, "ESC or B Again: Leave"},
    {123, "ESC or B Again: Quit"},
    {124, "OPTIONS"},
    {125, "Music Volume"},
    {126, "Effects Volume"},
    {127, "Screen FULL SCREEN"},
    {128, "Screen WINDOW"},
    {129, "Window Scale"},
    {130, "Vertical Sync OFF"},
    {131, "Vertical Sync ON"},
    {132, "Screen Shake OFF"},
    {133, "Screen Shake ON"},
    {134, "Show Controls"},
    {135, "BACK"},
    {136, "CONTROLS"},
    {137, "Keyboard"},
    {138, "Pad"},
    {139, "Mouse"},
    {140, "PAUSE"},
    {141, "FULL SCREEN"},
    {142, "VOLUME"},
    {143, "SCREENSHOT"},
    {144, "or"},
    {145, "SPACE"},
    {146, "ENTER"},
    {147, "CTRL"},
    {148, "SHIFT"},
    {149, "ALT"},
    {150, "TAB"},
    {151, "BACKSPACE"},
    {152, "DELETE"},
    {153, "INSERT"},
    {154, "HOME"},
    {155, "END"},
    {156, "PAGE UP"},
    {157, "PAGE DOWN"},
    {158, "KEYPAD"},
    {159, "CLICK"},
    {160, "RIGHT CLICK"},
    {161, "STICK"},
    {162, "MOUSE"},
    {163, "F1 or Y: Reset to Defaults     ESC or B: Cancel"},
    {164, "ESC or B: Back"},
    {165, "STICK: Letter   LEFT: Delete   A or START: Done"},
    {168, "Saved"},
    {169, "Up and Down: Choose   Left and Right: Change"},
    {170, "PRINT SCREEN"},
    {171, "ESC"},
    {172, "P"},
    {173, "START"},
    {174, "Effects F7 F8   Music F9 F10"},
    {175, "F11 or ALT+ENTER"},
    {176, "Any Other Key: Go On"},
    {177, "ARROWS"},
    {178, "LARGEST"},
    {190, "Language"},
    {191, "AUTO"},
};

// Copies the constant table so that the glyph rows can be appended. Entries need not be sorted,
// because each carries its own line number.
std::vector<uint8_t> EnglishTable() {
  std::vector<TextLine> lines(std::begin(kEnglish), std::end(kEnglish));
  for (int i = 0; i < 4; ++i) lines.push_back({110 + i, kGlyphRows[i]});
  return TextTableBytes(lines);
}

// The mark's disc spans x 8 to 84 and the word starts at 94. A longer word lengthens the rule but
// does not widen the 240 canvas.
void DrawPublisherLogo(Out& out) {
  constexpr int kW = 240, kH = 96;
  draw::Canvas canvas(kW, kH, 3);
  cairo_t* cr = canvas.cr();
  DrawPublisherMark(cr, 46, 48, 38);
  draw::BoldFont(cr, 34);
  const char* letters = "OSTREL";
  double x = 94;
  for (const char* p = letters; *p; ++p) {
    const char s[2] = {*p, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    draw::OutlinedText(cr, s, x, 60, nullptr, draw::Hex(0x15506a), {}, 0);
    // The pen moves by the letter's advance plus a 1.5 gap, also after the last letter. The rule
    // below runs from 95 to 95 + x - 97 = x - 2, so it stops half a unit before that letter's
    // advance ends.
    x += e.x_advance + 1.5;
  }
  // A warm rule under the word, the width of the word.
  cairo_rectangle(cr, 95, 70, x - 97, 3);
  draw::Set(cr, draw::Hex(0xf08a30));
  cairo_fill(cr);
  cairo_surface_t* s = canvas.Finish();
  out.Png(Pic::kSplashLogo, s);
  cairo_surface_destroy(s);
}

}  // namespace

// Works in two passes: the first files each text under its line number, the second writes the
// lines in order. Numbers outside 1 to kTextLines are dropped, a repeated number keeps its last
// text, and a null text gives an empty line. An empty table still yields 400 bytes, 200 bare line
// ends.
std::vector<uint8_t> TextTableBytes(const std::vector<TextLine>& table) {
  // One slot more than there are lines, so a line number is its own index and slot 0 stays unused.
  // The initialiser leaves unnamed lines null.
  const char* lines[kTextLines + 1] = {};
  for (const TextLine& l : table)
    if (l.line >= 1 && l.line <= kTextLines) lines[l.line] = l.text;
  std::vector<uint8_t> bytes;
  for (int i = 1; i <= kTextLines; ++i) {
    for (const char* p = lines[i] ? lines[i] : ""; *p; ++p) bytes.push_back(uint8_t(*p));
    // Empty lines get their line end too, or the texts after them would move up and lose their
    // numbers.
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

// The publisher's mark: a bird in flight inside a ring (also on the title screen's logo).
void DrawPublisherMark(cairo_t* cr, double cx, double cy, double r) {
  const draw::Color ink = draw::Hex(0x15506a), warm = draw::Hex(0xf08a30);
  // cairo_arc draws a line from an existing current point to its start, so the caller has to come
  // with an empty path.
  cairo_arc(cr, cx, cy, r, 0, 2 * draw::kPi);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.46, 0.58);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.22, 0.33);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A low warm sun, and a gliding bird with raised wings in white before it.
  cairo_save(cr);
  // From here the disc's radius is 40 units and the origin is its centre. For r = 38 the scale is
  // 0.95, so the left wing tip at -31 lands 29.45 left of cx. Translating first keeps cx and cy
  // unscaled.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r / 40, r / 40);
  cairo_arc(cr, 12, -12, 10, 0, 2 * draw::kPi);
  draw::Set(cr, warm);
  cairo_fill(cr);
  cairo_move_to(cr, -2, 4);
  cairo_curve_to(cr, -10, -6, -20, -12, -31, -9);
  cairo_curve_to(cr, -22, -3, -12, 5, -4, 11);
  cairo_curve_to(cr, -2, 14, 2, 14, 4, 10);
  cairo_curve_to(cr, 12, 2, 22, -8, 31, -17);
  cairo_curve_to(cr, 19, -14, 9, -6, 2, 4);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
  // Stroked after the restore, so that the 1.5 line width does not scale with r, and last, so that
  // it covers the edge of the fill. Half the line lies outside r. The line width and source colour
  // stay changed for the caller.
  cairo_arc(cr, cx, cy, r, 0, 2 * draw::kPi);
  draw::Set(cr, draw::Darker(ink, 0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void GenText(Out& out) {
  out.Bytes("localised/English.txt", EnglishTable());
  DrawPublisherLogo(out);
}

QEX_FAMILY("text", GenText);

}  // namespace gen
