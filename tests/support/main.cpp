// The test program's entry: GoogleTest with one listener that resets the game's shared state
// around every test, and fails a test that leaves objects in a family's list.
#include <gtest/gtest.h>

#include <string>

#include "support/game_state_reset.h"

namespace {

class IsolateEveryTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { qextest::ResetGameState(); }
  // Called before the result printer's own end of the test, so the failure shows with it.
  void OnTestEnd(const ::testing::TestInfo&) override {
    const std::string left = qextest::FamiliesLeftFilled();
    EXPECT_EQ(left, "") << "the test left objects behind (free the families it filled)";
    qextest::ResetGameState();
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new IsolateEveryTest);
  return RUN_ALL_TESTS();
}
