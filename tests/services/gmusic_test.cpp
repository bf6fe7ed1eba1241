// The music manager: track changes, fades on the clock, resident and level tracks, the music
// setting. The tracks here are small WAV files under the track names (the mixer reads a file
// by its content); decoding real Ogg Vorbis is the mixer's own test.
#include "services/gmusic.h"

#include <gtest/gtest.h>

#include "engine/platform/system.h"
#include "engine/sound.h"
#include "engine/sound_fixture.h"
#include "services/config.h"

namespace {

using soundtest::MakeWav;
using soundtest::WriteFile;

class GMusicTest : public soundtest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    for (const char* name : {"title", "levelselect", "highscore", "level1", "level2"}) {
      WriteFile(std::string("music/") + name + ".ogg", MakeWav(3.0));
    }
    GConfig::musicOn = 1;
    GMusic::Init();
  }
  void TearDown() override {
    GMusic::Free();
    GConfig::musicOn = 1;
    AudioTest::TearDown();
  }
  // Time passes, then one fade tick.
  void TickAt(double ms) {
    now_ = ms;
    GMusic::Tick();
  }
  static std::string Current() { return GMusic::current ? GMusic::current->name : ""; }
  static std::string Pending() { return GMusic::pending ? GMusic::pending->name : ""; }
  static plat::ChannelState Playing(const GMusicTrack* t) {
    return plat::GetChannelState(t->sound->channels[0]);
  }
  static size_t Loaded() { return LIBSound::Sounds().size(); }
};

TEST_F(GMusicTest, FirstTrackStartsOnTheNextTickAtFullVolumeLooping) {
  GMusic::Play("title");
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Pending(), "title");
  TickAt(10);
  ASSERT_EQ(Current(), "title");
  EXPECT_EQ(Pending(), "");
  const plat::ChannelState st = Playing(GMusic::current);
  EXPECT_TRUE(st.playing);
  EXPECT_FLOAT_EQ(st.volume, 1.0f);
  EXPECT_TRUE(plat::SampleLoops(GMusic::current->sound->sample));
  TickAt(9000);  // past its length: still looping
  EXPECT_EQ(GMusic::current->sound->IsPlaying(1), 1);
}

TEST_F(GMusicTest, PlayingTheCurrentTrackAgainDoesNothing) {
  GMusic::Play("title");
  TickAt(10);
  const plat::Channel before = GMusic::current->sound->channels[0];
  now_ = 500;
  GMusic::Play("title");
  EXPECT_EQ(Pending(), "");
  TickAt(600);
  EXPECT_TRUE(GMusic::current->sound->channels[0] == before);
  EXPECT_FLOAT_EQ(Playing(GMusic::current).volume, 1.0f);
}

TEST_F(GMusicTest, AChangeWithinTheFadeReplacesThePendingTrack) {
  GMusic::Play("title");
  TickAt(0);
  now_ = 100;
  GMusic::Play("levelselect");  // the fade starts here
  TickAt(600);
  EXPECT_NEAR(Playing(GMusic::current).volume, 0.5f, 1e-5);
  now_ = 700;
  GMusic::Play("highscore");  // replaces the pending track, the fade goes on
  EXPECT_EQ(Pending(), "highscore");
  TickAt(1000);
  EXPECT_NEAR(Playing(GMusic::current).volume, 0.1f, 1e-5);
  TickAt(1100);  // faded out: title stops (it stays loaded)
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(GMusic::FindTrack("title")->sound->IsPlaying(0), 0);
  TickAt(1133);
  EXPECT_EQ(Current(), "highscore");
  EXPECT_FLOAT_EQ(Playing(GMusic::current).volume, 1.0f);
  EXPECT_EQ(GMusic::FindTrack("levelselect")->sound->IsPlaying(0), 0);
}

TEST_F(GMusicTest, ReplayingALevelTrackDuringAChangeFadesItAndReadsItAgain) {
  GMusic::Play("level1");
  TickAt(0);
  now_ = 1500;
  EXPECT_NEAR(Playing(GMusic::current).position, 1.5, 1e-6);
  const size_t loaded = Loaded();
  GMusic::Play("level2");
  EXPECT_EQ(Loaded(), loaded + 1);
  GMusic::Play("level1");  // back to the playing track: level2 is let go
  EXPECT_EQ(Loaded(), loaded);
  EXPECT_EQ(Pending(), "level1");
  TickAt(2000);
  EXPECT_NEAR(Playing(GMusic::current).volume, 0.5f, 1e-5);
  TickAt(2500);  // faded out and released
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Loaded(), loaded - 1);
  TickAt(2533);  // starts again from the beginning, read from its file anew
  ASSERT_EQ(Current(), "level1");
  ASSERT_NE(GMusic::current->sound, nullptr);
  EXPECT_EQ(Loaded(), loaded);
  EXPECT_DOUBLE_EQ(Playing(GMusic::current).position, 0.0);
  EXPECT_FLOAT_EQ(Playing(GMusic::current).volume, 1.0f);
}

TEST_F(GMusicTest, ResidentAndLevelTracks) {
  GMusicTrack* title = GMusic::LoadTrack("title");
  EXPECT_TRUE(title->resident);
  EXPECT_EQ(GMusic::FindTrack("Title"), title);  // names match ignoring case
  EXPECT_EQ(GMusic::LoadTrack("TITLE"), title);
  const size_t loaded = Loaded();
  GMusic::Play("Title");
  TickAt(0);
  EXPECT_EQ(GMusic::current, title);
  EXPECT_EQ(Loaded(), loaded);

  GMusic::Play("level1");
  TickAt(1000);
  TickAt(1033);
  ASSERT_EQ(Current(), "level1");
  EXPECT_FALSE(GMusic::current->resident);
  EXPECT_EQ(GMusic::FindTrack("level1"), nullptr);
  EXPECT_EQ(GMusic::resident.size(), 1u);
  GMusic::Stop();  // the level track goes, the resident one stays loaded
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Loaded(), loaded);
  EXPECT_NE(title->sound, nullptr);
  EXPECT_EQ(plat::LiveChannels(), 0);
}

TEST_F(GMusicTest, StopDropsThePendingTrackToo) {
  GMusic::Play("title");
  TickAt(0);
  GMusic::Play("level2");
  GMusic::Stop();
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Pending(), "");
  TickAt(2000);
  EXPECT_EQ(plat::LiveChannels(), 0);
  EXPECT_EQ(Loaded(), 1u);  // title only
}

TEST_F(GMusicTest, MusicOffPlaysNothingAndReadsNoFile) {
  GConfig::musicOn = 0;
  GMusic::Play("level7");  // no such file: not even looked for
  GMusic::Play("title");
  TickAt(100);
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Pending(), "");
  EXPECT_EQ(Loaded(), 0u);
  EXPECT_NE(GMusic::LoadTrack("levelselect"), nullptr);  // the front end still loads its tracks
  EXPECT_EQ(Loaded(), 1u);
  // Switched off while a change is pending, the fade holds.
  GConfig::musicOn = 1;
  GMusic::Play("title");
  TickAt(200);
  GMusic::Play("levelselect");
  GConfig::musicOn = 0;
  TickAt(1500);
  EXPECT_EQ(Current(), "title");
  EXPECT_FLOAT_EQ(Playing(GMusic::current).volume, 1.0f);
}

TEST_F(GMusicTest, TimerEventsRunTheFade) {
  GMusic::Play("title");
  now_ = 40;
  plat::ProcessEvents();
  EXPECT_EQ(Current(), "title");
  GMusic::Play("levelselect");
  for (int i = 1; i <= 40; ++i) {  // 1.3 s of timer periods
    now_ = 40 + i * 1000.0 / 30;
    plat::ProcessEvents();
  }
  EXPECT_EQ(Current(), "levelselect");
}

TEST_F(GMusicTest, FreeReleasesEveryTrack) {
  GMusic::LoadTrack("highscore");
  GMusic::Play("title");
  TickAt(0);
  GMusic::Play("level1");
  GMusic::Free();
  EXPECT_EQ(Loaded(), 0u);
  EXPECT_EQ(plat::LiveChannels(), 0);
  EXPECT_TRUE(GMusic::resident.empty());
  GMusic::Init();  // for TearDown's Free
}

TEST_F(GMusicTest, AMissingTrackIsFatal) {
  EXPECT_EXIT(GMusic::Play("level9"), testing::ExitedWithCode(1),
              "Failed to load file:\\s*music/level9.ogg");
}

}  // namespace
