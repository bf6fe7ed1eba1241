/*
 * Feeds byte vectors to LIBTextTable::SplitLines and compares the returned lines, covering both
 * line endings, an unended last line, empty input and bytes above 0x7F.
 */
#include "services/text_table.h"

#include <gtest/gtest.h>

namespace {

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(TextTable, SplitsLinesLikeTheFileFormat) {
  using V = std::vector<std::string>;
  EXPECT_EQ(LIBTextTable::SplitLines(Bytes("a\r\nb\r\n")), (V{"a", "b"}));
  EXPECT_EQ(LIBTextTable::SplitLines(Bytes("a\nb\n")), (V{"a", "b"}));  // LF only
  EXPECT_EQ(LIBTextTable::SplitLines(Bytes("a\r\nb")), (V{"a", "b"}));  // last line open
  // Empty lines are kept, so the text after them stays at index 2.
  EXPECT_EQ(LIBTextTable::SplitLines(Bytes("\r\n\r\nx")), (V{"", "", "x"}));
  EXPECT_EQ(LIBTextTable::SplitLines(Bytes("a\rb\n")), (V{"ab"}));  // a lone CR is dropped
  // No bytes give no lines at all, not one empty line.
  EXPECT_EQ(LIBTextTable::SplitLines(Bytes("")), V{});
  // Latin-1 bytes pass unchanged.
  EXPECT_EQ(LIBTextTable::SplitLines(Bytes("\xA9 \xE9\r\n")), (V{"\xA9 \xE9"}));
}

}  // namespace
