// The sound-effect manager against the mixer's channel state: distances, one-shot families and
// the keep-alive loops over game ticks.
#include "services/gsound.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/display.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/sound_fixture.h"

namespace {

using soundtest::MakeWav;
using soundtest::Voice;
using soundtest::Voices;
using soundtest::WriteFile;

// Every file GSound loads, as written under data/sound/.
std::vector<std::string> SoundFileNames() {
  std::vector<std::string> names = {"thrust",         "warning",     "bonus",     "extralife",
                                    "powerup",        "dink",        "pad",       "jump",
                                    "checkpoint",     "step",        "die",       "crystal_collect",
                                    "crystal_return", "bullet",      "3way",      "beam",
                                    "rocket",         "enemybullet", "enemybeam", "enemyrocket",
                                    "copter",         "insect",      "angel",     "suck",
                                    "drip",           "boing",       "spring",    "ufo",
                                    "gunpod",         "whoosh",      "crack",     "whip",
                                    "scream",         "rasp",        "blow",      "hiss",
                                    "clang",          "dooropen",    "doorshut",  "campfire",
                                    "cast",           "reel",        "steam",     "eruption",
                                    "click"};
  const std::pair<const char*, int> families[] = {{"explosion", 5}, {"roar", 7},   {"laugh", 4},
                                                  {"squawk", 6},    {"monkey", 4}, {"beep", 2},
                                                  {"creak", 5}};
  for (const auto& [name, count] : families) {
    for (int i = 1; i <= count; ++i) names.push_back(name + std::to_string(i));
  }
  return names;
}

// All effects are 0.3 s long; the view is 640x480 with its top-left at the origin, so the
// listener at its centre is at (320, 240).
class GSoundTest : public soundtest::AudioTest {
 protected:
  static constexpr double kLength = 300;  // ms
  static constexpr float kCx = 320, kCy = 240;

  void SetUp() override {
    AudioTest::SetUp();
    for (const std::string& n : SoundFileNames()) {
      WriteFile("data/sound/" + n + ".wav", MakeWav(kLength / 1000));
    }
    Display::width = 640;
    Display::height = 480;
    GSound::SetListener(kCx, kCy);
    GSound::Init();
  }
  void TearDown() override {
    GSound::Free();
    AudioTest::TearDown();
  }
  // One game tick: time passes, then the loops are updated.
  void Tick() {
    Advance(1000.0 / 30);
    GSound::UpdateLoops();
  }
  // A point whose audibility is `a` (0.5 <= a <= 1.5 keeps it on the view's row).
  static float XAt(float a) { return kCx + (1.5f - a) * 640; }
};

TEST_F(GSoundTest, InitLoadsTheWholeTableWithItsChannels) {
  EXPECT_EQ(LIBSound::Sounds().size(), SoundFileNames().size());
  EXPECT_EQ(GSound::thrust->flags, 1);
  EXPECT_EQ(GSound::thrust->channelCount, 1);
  EXPECT_EQ(GSound::explosion[4]->channelCount, 0);
  EXPECT_EQ(GSound::roar[6]->channelCount, 1);
  EXPECT_EQ(GSound::angel->flags, 0);
  EXPECT_EQ(GSound::eruption->flags, 1);
  GSound::Free();
  EXPECT_TRUE(LIBSound::Sounds().empty());
  EXPECT_EQ(GSound::click, nullptr);
}

TEST_F(GSoundTest, AudibilityAndRangeFollowTheView) {
  struct Case {
    float x, y;
    int inRange;
    float audibility;
  };
  const Case cases[] = {
      {kCx, kCy, 1, 1.0f},
      {kCx + 320, kCy, 1, 1.0f},        // half a screen across: still full
      {kCx + 640, kCy, 1, 0.5f},        // a screen across
      {kCx - 640, kCy + 240, 1, 0.0f},  // a screen across and half down
      {kCx + 799, kCy, 1, 0.2515625f},  // just inside 1.25 screens
      {kCx + 800, kCy, 0, 0.25f},       // 1.25 screens: out of range
      {kCx, kCy + 600, 0, 0.25f},
      {kCx + 100, kCy - 599, 1, 0.0958333f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(GSound::InRange(c.x, c.y), c.inRange);
    EXPECT_NEAR(GSound::Audibility(c.x, c.y), c.audibility, 1e-5);
  }
  // The centre moves with the listener.
  GSound::SetListener(1000 + kCx, -200 + kCy);
  EXPECT_FLOAT_EQ(GSound::Audibility(1320, 40), 1.0f);
  EXPECT_EQ(GSound::InRange(kCx, kCy), 0);
}

TEST_F(GSoundTest, ExplosionsByDistanceOrAtFullVolume) {
  GSound::PlayExplosion(Boom::kBang, kCx + 2000, kCy);  // far outside
  EXPECT_TRUE(Voices(GSound::explosion[1]).empty());
  GSound::PlayExplosion(Boom::kBang, XAt(0.5f), kCy);
  ASSERT_EQ(Voices(GSound::explosion[1]).size(), 1u);
  EXPECT_NEAR(plat::GetChannelState(Voices(GSound::explosion[1])[0]).volume, 0.5f, 1e-5);

  GSound::SetListener(50000, kCy);  // no position: full volume wherever the view is
  GSound::PlayExplosion(Boom::kBlast, -1, -1);
  ASSERT_EQ(Voices(GSound::explosion[2]).size(), 1u);
  EXPECT_FLOAT_EQ(plat::GetChannelState(Voices(GSound::explosion[2])[0]).volume, 1.0f);

  // Nothing, and numbers outside the five sounds, play nothing.
  for (int n : {0, 6, -2}) GSound::PlayExplosion(static_cast<Boom>(n), -1, -1);
  EXPECT_EQ(plat::LiveChannels(), 2);
}

TEST_F(GSoundTest, OneShotFamilies) {
  // Overlapping one-shots pile up; channel-1 sounds restart or wait by kind.
  GSound::PlayBullet();
  GSound::PlayBullet();
  EXPECT_EQ(Voices(GSound::bullet).size(), 2u);

  GSound::PlayBonus();
  Advance(100);
  GSound::PlayBonus();  // restarts
  EXPECT_DOUBLE_EQ(Voice(GSound::bonus, 1).position, 0.0);

  GSound::PlayDink();
  Advance(100);
  GSound::PlayDink();  // does not restart
  EXPECT_NEAR(Voice(GSound::dink, 1).position, 0.1, 1e-6);

  GSound::PlayStep();
  EXPECT_FLOAT_EQ(GSound::step->volume, 0.33f);
  EXPECT_FLOAT_EQ(plat::GetChannelState(Voices(GSound::step)[0]).volume, 0.33f);

  GSound::PlayEnemyBullet(XAt(0.7f), kCy);
  GSound::PlayEnemyBullet(-5, -5);
  ASSERT_EQ(Voices(GSound::enemyBullet).size(), 2u);
  EXPECT_NEAR(plat::GetChannelState(Voices(GSound::enemyBullet)[0]).volume, 0.7f, 1e-5);
  EXPECT_FLOAT_EQ(plat::GetChannelState(Voices(GSound::enemyBullet)[1]).volume, 1.0f);

  GSound::PlaySpring(XAt(1.0f), kCy);
  EXPECT_NEAR(plat::GetChannelState(Voices(GSound::spring)[0]).volume, 0.66f, 1e-5);
  GSound::PlayWhip(kCx + 900, kCy);  // out of range
  EXPECT_TRUE(Voices(GSound::whip).empty());
}

TEST_F(GSoundTest, WarningPlaysThroughBeforeItStartsAgain) {
  std::vector<plat::Channel> starts;
  for (int tick = 0; tick < 15; ++tick) {  // 15 ticks = 500 ms; the warning is 300 ms long
    GSound::PlayWarning();
    const plat::Channel c = GSound::warning->channels[0];
    if (starts.empty() || !(starts.back() == c)) starts.push_back(c);
    Tick();
  }
  EXPECT_EQ(starts.size(), 2u);
}

TEST_F(GSoundTest, NumberedFamiliesIgnoreOtherNumbers) {
  GSound::PlayRoar(kCx, kCy, 8, 1);
  GSound::PlayRoar(kCx, kCy, 0, 1);
  GSound::PlayLaugh(kCx, kCy, 5);
  GSound::PlaySquawk(kCx, kCy, 7);
  GSound::PlayMonkey(kCx, kCy, 0);
  GSound::PlayBeep(kCx, kCy, 3);
  EXPECT_EQ(plat::LiveChannels(), 0);

  GSound::PlayRoar(kCx + 5000, kCy, 1, 0);  // out of range and not full
  EXPECT_EQ(plat::LiveChannels(), 0);
  GSound::PlayRoar(kCx + 5000, kCy, 1, 1);  // full: anywhere, at 1.0
  EXPECT_FLOAT_EQ(Voice(GSound::roar[0], 1).volume, 1.0f);
  Advance(100);
  GSound::PlayRoar(kCx, kCy, 1, 1);  // still playing: not restarted
  EXPECT_NEAR(Voice(GSound::roar[0], 1).position, 0.1, 1e-6);
}

TEST_F(GSoundTest, CreakOutsideItsNumbersPicksOne) {
  SeedRnd(7);
  GSound::PlayCreak(0, kCx, kCy);
  int playing = 0;
  for (LIBSound* s : GSound::creak) playing += s->IsPlaying(1);
  EXPECT_EQ(playing, 1);
  GSound::PlayCreak(3, kCx + 5000, kCy);  // out of range
  EXPECT_EQ(plat::LiveChannels(), 1);
  GSound::PlayCreak(3, kCx, kCy);
  Advance(100);
  GSound::PlayCreak(3, kCx, kCy);  // playing: not restarted
  EXPECT_NEAR(Voice(GSound::creak[2], 1).position, 0.1, 1e-6);
}

TEST_F(GSoundTest, LoudestCopterOfATickSetsTheVolume) {
  GSound::PlayCopter(XAt(0.3f), kCy);
  GSound::PlayCopter(XAt(0.8f), kCy);
  EXPECT_FLOAT_EQ(Voice(GSound::copter, 1).volume, 0.0f);  // starts silent
  Tick();
  EXPECT_NEAR(Voice(GSound::copter, 1).volume, 0.8f, 1e-5);
  EXPECT_FLOAT_EQ(GSound::state.copterLevel, 0.0f);
  GSound::PlayCopter(XAt(0.3f), kCy);  // a quieter tick
  Tick();
  EXPECT_NEAR(Voice(GSound::copter, 1).volume, 0.3f, 1e-5);
  Tick();  // nobody asked: it stops
  EXPECT_EQ(GSound::copter->IsPlaying(0), 0);
}

TEST_F(GSoundTest, InsectAndAngelSoundAtHalfTheirLevel) {
  GSound::PlayInsect(kCx, kCy);
  GSound::PlayAngel(XAt(0.6f), kCy, 0);
  Tick();
  EXPECT_NEAR(Voice(GSound::insect, 1).volume, 0.5f, 1e-5);
  EXPECT_NEAR(Voice(GSound::angel, 1).volume, 0.3f, 1e-5);
}

TEST_F(GSoundTest, CampfireFadesOverTenTicksAfterItsLastRequest) {
  GSound::PlayCampfire(kCx, kCy);  // level 1
  std::vector<float> volumes;
  for (int tick = 0; tick < 20 && GSound::campfire->IsPlaying(1); ++tick) {
    Tick();
    if (GSound::campfire->IsPlaying(1)) volumes.push_back(Voice(GSound::campfire, 1).volume);
  }
  EXPECT_EQ(GSound::campfire->IsPlaying(1), 0);
  ASSERT_GE(volumes.size(), 9u);
  ASSERT_LE(volumes.size(), 11u);
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(volumes[i], 0.9f - 0.1f * i, 1e-4) << i;
}

TEST_F(GSoundTest, SteamAndEruptionUseTheirFactors) {
  EXPECT_EQ(GSound::Rumble(), 0.0f);
  GSound::PlaySteam(kCx, kCy);
  GSound::PlayEruption(kCx, kCy);
  Tick();
  EXPECT_NEAR(Voice(GSound::steam, 1).volume, 0.45f, 1e-5);
  EXPECT_NEAR(Voice(GSound::eruption, 1).volume, 0.675f, 1e-5);
  EXPECT_NEAR(GSound::Rumble(), 2.25f, 1e-5);  // the eruption heard shakes the view
}

// The rumble moves the camera, so a replay needs it the same whether the eruption sound plays
// or not (a run with no audio device, a sound that failed to load): it dies away in both, and
// stops with the level.
TEST_F(GSoundTest, TheRumbleDiesAwayWithOrWithoutTheSound) {
  const auto rumbles = [this] {
    std::vector<float> out;
    GSound::PlayEruption(kCx, kCy);
    for (int tick = 0; tick < 12; ++tick) {
      Tick();
      out.push_back(GSound::Rumble());
    }
    return out;
  };
  const std::vector<float> heard = rumbles();
  EXPECT_EQ(heard.back(), 0.0f);
  GSound::Free();  // no sound to play
  EXPECT_EQ(rumbles(), heard);
  // Nor does it outlast the level it was heard in.
  GSound::PlayEruption(kCx, kCy);
  GSound::StopLoops();
  EXPECT_EQ(GSound::Rumble(), 0.0f);
}

TEST_F(GSoundTest, ThrustRampsToNineTenthsThenFallsAway) {
  float last = 0;
  for (int tick = 1; tick <= 25; ++tick) {
    GSound::PlayThrust();
    Tick();
    const float v = Voice(GSound::thrust, 1).volume;
    EXPECT_NEAR(v, std::min(0.05f * tick, 0.9f), 1e-4) << tick;
    last = v;
  }
  EXPECT_FLOAT_EQ(last, 0.9f);
  // Released, it falls ever faster and stops at 0.
  std::vector<float> drops;
  for (int tick = 0; tick < 20 && GSound::thrust->IsPlaying(1); ++tick) {
    Tick();
    const float v = GSound::thrust->IsPlaying(1) ? Voice(GSound::thrust, 1).volume : 0.0f;
    if (v > 0) drops.push_back(last - v);  // the step onto 0 is clipped
    last = v;
  }
  EXPECT_EQ(GSound::thrust->IsPlaying(1), 0);
  EXPECT_FLOAT_EQ(last, 0.0f);
  ASSERT_GE(drops.size(), 4u);
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_GT(drops[i], drops[i - 1]) << i;
}

TEST_F(GSoundTest, ClickLevelDecays) {
  GSound::PlayClick(0, 0);
  EXPECT_FLOAT_EQ(GSound::state.clickLevel, 1.0f);
  Tick();
  EXPECT_FLOAT_EQ(Voice(GSound::click, 1).volume, 1.0f);
  EXPECT_NEAR(GSound::state.clickLevel, 0.95f, 1e-6);
  GSound::PlayClick(XAt(0.5f), kCy);  // quieter than what is left
  EXPECT_NEAR(GSound::state.clickLevel, 0.95f, 1e-6);
}

TEST_F(GSoundTest, StopLoopsSilencesEveryLoop) {
  GSound::PlayThrust();
  GSound::PlayPad();
  GSound::PlayCopter(kCx, kCy);
  GSound::PlayReel(kCx, kCy);
  GSound::PlayBonus();
  GSound::StopLoops();
  for (LIBSound* s : {GSound::thrust, GSound::pad, GSound::copter, GSound::reel}) {
    EXPECT_EQ(s->IsPlaying(0), 0);
  }
  EXPECT_EQ(GSound::bonus->IsPlaying(1), 1);
}

TEST_F(GSoundTest, AnUndecodableEffectStaysSilent) {
  GSound::Free();
  WriteFile("data/sound/bonus.wav", {'b', 'a', 'd'});
  WriteFile("data/sound/copter.wav", {'b', 'a', 'd'});
  GSound::Init();
  EXPECT_EQ(GSound::bonus, nullptr);
  GSound::PlayBonus();
  GSound::PlayCopter(kCx, kCy);
  Tick();
  GSound::StopLoops();
  EXPECT_EQ(plat::LiveChannels(), 0);
}

}  // namespace
