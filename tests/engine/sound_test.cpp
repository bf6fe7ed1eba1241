// The mixer (decoding, voice state, handles, what it renders) and LIBSound's managed channels.
#include "engine/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/audio.h"
#include "engine/platform/limiter.h"
#include "engine/platform/store.h"
#include "engine/sound_fixture.h"

// The pack linked into the test program (the game's own store).
extern "C" const uint8_t qex_store_pack_begin[];
// Together with the begin symbol this bounds the linked pack: its size is the distance between the
// two addresses. ReadsStoreEntries needs both to put the pack back.
extern "C" const uint8_t qex_store_pack_end[];

namespace {

using soundtest::AudioTest;
using soundtest::MakeWav;
using soundtest::Voice;
using soundtest::Voices;
using soundtest::WriteFile;

// ---- mixer ----

using MixerTest = AudioTest;

// Covers both sample widths, mono and stereo, and four rates. The length must come out in seconds
// whatever the format, which fails if the decoder mixes up bytes, samples and frames.
TEST_F(MixerTest, DecodesWavFormatsToTheirLength) {
  struct Case {
    int rate, channels, bits;
    double seconds;
  };
  const Case cases[] = {
      {22050, 1, 16, 0.5}, {44100, 2, 16, 0.25}, {11025, 1, 8, 1.0}, {48000, 2, 8, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits);
    WriteFile("s.wav", MakeWav(c.seconds, c.rate, c.channels, c.bits));
    plat::Sample* s = plat::LoadSample("s.wav", false);
    ASSERT_NE(s, nullptr);
    // MakeWav cuts seconds times rate down to whole frames, so a file may be a frame short. The 2
    // ms allowance is 96 frames at 48000 Hz.
    EXPECT_NEAR(plat::SampleSeconds(s), c.seconds, 0.002);
    EXPECT_FALSE(plat::SampleStreamed(s));
    plat::FreeSample(s);
  }
}

TEST_F(MixerTest, UnreadableFilesGiveNoSample) {
  std::vector<uint8_t> truncated = MakeWav(0.5);
  // The header MakeWav writes is 44 bytes long, so 30 bytes end inside the format chunk, before
  // any sample data.
  truncated.resize(30);
  const std::vector<std::vector<uint8_t>> files = {
      {}, {'n', 'o', 'i', 's', 'e', 0, 1, 2, 3, 4, 5, 6, 7}, truncated, {'O', 'g', 'g', 'S', 0, 0}};
  // The four files are an empty one, plain noise, a WAV cut in its header and an Ogg signature
  // with nothing behind it. Each has to be refused with a null sample and not with a crash.
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    WriteFile("bad.wav", files[i]);
    EXPECT_EQ(plat::LoadSample("bad.wav", false), nullptr);
  }
  EXPECT_EQ(plat::LoadSample("missing.wav", false), nullptr);
  // The incbin:: prefix names an entry of the embedded store, so this covers a failed lookup
  // there, next to the missing disk file above.
  EXPECT_EQ(plat::LoadSample("incbin::no/such/entry.wav", false), nullptr);
}

TEST_F(MixerTest, VoicesAdvanceWithTheClockAndEnd) {
  WriteFile("s.wav", MakeWav(0.5));
  plat::Sample* s = plat::LoadSample("s.wav", false);
  ASSERT_NE(s, nullptr);
  // The second argument says whether the voice starts paused; false lets it run at once.
  const plat::Channel c = plat::StartChannel(s, false);
  ASSERT_TRUE(c);
  Advance(200);
  // Nothing is rendered or updated between the clock step and this query, so asking for the state
  // must itself bring the voice up to the current time.
  EXPECT_NEAR(plat::GetChannelState(c).position, 0.2, 1e-6);
  EXPECT_TRUE(plat::ChannelPlaying(c));

  // A paused voice holds its place.
  plat::PauseChannel(c);
  Advance(1000);
  EXPECT_TRUE(plat::GetChannelState(c).paused);
  EXPECT_NEAR(plat::GetChannelState(c).position, 0.2, 1e-6);
  plat::ResumeChannel(c);

  // Twice the rate covers the rest (0.3 s of sample) in 150 ms.
  plat::SetChannelRate(c, 2.0f);
  // At rate 2, 140 ms cover 0.28 s of the remaining 0.3 s, so the voice still plays. The next 20
  // ms bring that to 0.32 s, which is past the end.
  Advance(140);
  EXPECT_TRUE(plat::ChannelPlaying(c));
  Advance(20);
  EXPECT_FALSE(plat::ChannelPlaying(c));
  EXPECT_FALSE(plat::GetChannelState(c).playing);
  EXPECT_EQ(plat::LiveChannels(), 0);
  plat::FreeSample(s);
}

TEST_F(MixerTest, LoopingVoicesWrapAround) {
  WriteFile("s.wav", MakeWav(0.5));
  plat::Sample* s = plat::LoadSample("s.wav", true);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(plat::SampleLoops(s));
  const plat::Channel c = plat::StartChannel(s, false);
  Advance(1200);
  EXPECT_TRUE(plat::ChannelPlaying(c));
  // 1200 ms is two full passes of 500 ms plus 200 ms, hence 0.2 s.
  EXPECT_NEAR(plat::GetChannelState(c).position, 0.2, 1e-6);
  plat::StopChannel(c);
  EXPECT_FALSE(plat::ChannelPlaying(c));
  plat::FreeSample(s);
}

TEST_F(MixerTest, StaleHandlesAreHarmless) {
  WriteFile("s.wav", MakeWav(0.2));
  plat::Sample* s = plat::LoadSample("s.wav", false);
  const plat::Channel old = plat::StartChannel(s, false);
  Advance(300);  // it ends; its slot is free again
  const plat::Channel fresh = plat::StartChannel(s, false);
  ASSERT_TRUE(fresh);
  // The slot is reused, yet the handles compare unequal, so a handle carries more than its slot
  // number. Without that, the calls on the old handle below would reach the new voice.
  EXPECT_EQ(fresh.slot, old.slot);
  EXPECT_FALSE(fresh == old);
  plat::StopChannel(old);
  plat::SetChannelVolume(old, 0.0f);
  plat::PauseChannel(old);
  EXPECT_FALSE(plat::ChannelPlaying(old));
  // Had one of the stale calls got through, the new voice would be stopped, muted or paused; the
  // three checks that follow cover one case each.
  const plat::ChannelState st = plat::GetChannelState(fresh);
  EXPECT_TRUE(st.playing);
  EXPECT_FALSE(st.paused);
  EXPECT_FLOAT_EQ(st.volume, 1.0f);
  // Calls on the empty handle do nothing either.
  plat::StopChannel(plat::Channel{});
  EXPECT_FALSE(plat::ChannelPlaying(plat::Channel{}));
  EXPECT_FALSE(plat::StartChannel(nullptr, false));
  plat::FreeSample(s);
}

TEST_F(MixerTest, VoiceLimitAndFreeingStopsVoices) {
  WriteFile("s.wav", MakeWav(1.0));
  plat::Sample* s = plat::LoadSample("s.wav", false);
  for (int i = 0; i < plat::kMaxVoices; ++i) ASSERT_TRUE(plat::StartChannel(s, false));
  // With every voice taken, a further start returns an empty handle; it does not cut off a voice
  // that is playing.
  EXPECT_FALSE(plat::StartChannel(s, false));
  EXPECT_EQ(plat::LiveChannels(), plat::kMaxVoices);
  plat::FreeSample(s);
  EXPECT_EQ(plat::LiveChannels(), 0);
  plat::FreeSample(s);  // a second free is ignored
}

// The level of the left and right output in the middle of a render.
struct Out {
  float l, r;
};
// The output is interleaved stereo, two floats per frame. Halving before doubling keeps the index
// even, so it lands on a left value: 2000 frames give index 2000 for left and 2001 for right. A
// render also moves the playing voices on, here by about 45 ms, so the samples used with it must
// be long enough.
Out RenderMiddle(int frames = 2000) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  plat::MixerRender(out.data(), frames);
  const size_t mid = static_cast<size_t>(frames / 2) * 2;
  return {out[mid], out[mid + 1]};
}

TEST_F(MixerTest, RendersVolumePanAndDepth) {
  WriteFile("mono.wav", MakeWav(1.0, 44100, 1, 16, 0.5f));
  WriteFile("wide.wav", MakeWav(1.0, 44100, 2, 16, 0.4f, true));
  plat::Sample* mono = plat::LoadSample("mono.wav", false);
  plat::Sample* wide = plat::LoadSample("wide.wav", false);
  struct Case {
    plat::Sample* sample;
    float volume, pan, depth;
    float l, r;
  };
  const Case cases[] = {
      {mono, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f},  // pan 1 is the centre
      {mono, 0.5f, 1.0f, 1.0f, 0.25f, 0.25f},
      {mono, 1.0f, 0.0f, 1.0f, 0.5f, 0.0f},  // hard left
      {mono, 1.0f, 2.0f, 1.0f, 0.0f, 0.5f},  // hard right
      {mono, 1.0f, 1.5f, 1.0f, 0.25f, 0.5f},
      {wide, 1.0f, 1.0f, 1.0f, 0.4f, -0.4f},  // depth 1 keeps the stereo image
      {wide, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},   // depth 0 folds it to mono
      {wide, 1.0f, 1.0f, 0.5f, 0.2f, -0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "volume " << c.volume << " pan " << c.pan << " depth " << c.depth);
    const plat::Channel ch = plat::StartChannel(c.sample, true);
    plat::SetChannelVolume(ch, c.volume);
    plat::SetChannelPan(ch, c.pan);
    plat::SetChannelDepth(ch, c.depth);
    EXPECT_FLOAT_EQ(RenderMiddle().l, 0.0f);  // paused: silent
    plat::ResumeChannel(ch);
    const Out o = RenderMiddle();
    EXPECT_NEAR(o.l, c.l, 1e-3);
    EXPECT_NEAR(o.r, c.r, 1e-3);
    plat::StopChannel(ch);
  }
  // Voices add up, and a sum over full scale is limited to the ceiling.
  for (int i = 0; i < 3; ++i) plat::StartChannel(mono, false);
  const Out o = RenderMiddle();
  EXPECT_NEAR(o.l, plat::Limiter::kCeiling, 1e-3);
  EXPECT_NEAR(o.r, plat::Limiter::kCeiling, 1e-3);
  plat::FreeSample(mono);
  plat::FreeSample(wide);
}

// Eight loud effects over loud music, started a few milliseconds apart: their sum is far over
// full scale, and the output still never reaches it.
TEST_F(MixerTest, EightLoudEffectsOverMusicNeverReachFullScale) {
  const int rate = 44100;
  WriteFile("music.wav", soundtest::MakeWavOf(rate * 2, rate, 2, 16, [](uint32_t f, int c) {
              return 0.85f * static_cast<float>(std::sin(2 * M_PI * (110 + 55 * c) * f / 44100));
            }));
  WriteFile("boom.wav", soundtest::MakeWavOf(rate / 2, rate, 1, 16, [](uint32_t f, int) {
              const double t = f / 44100.0;
              return static_cast<float>(0.89 * std::exp(-t * 4) * std::sin(2 * M_PI * 70 * t));
            }));
  plat::Sample* music = plat::LoadSample("music.wav", true);
  plat::Sample* boom = plat::LoadSample("boom.wav", false);
  ASSERT_TRUE(music && boom);
  plat::SetSampleGroup(music, plat::SoundGroup::Music);
  ASSERT_TRUE(plat::StartChannel(music, false));
  std::vector<float> out(2 * 441);
  float peak = 0;
  for (int block = 0; block < 100; ++block) {  // a second in blocks of 10 ms
    if (block < 8) {
      ASSERT_TRUE(plat::StartChannel(boom, false));
    }
    plat::MixerRender(out.data(), 441);
    for (float v : out) peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LE(peak, plat::Limiter::kCeiling);
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.8f);  // turned down to the ceiling, not to a whisper
  plat::FreeSample(music);
  plat::FreeSample(boom);
}

// Samples keep their own rate and channels; the voices resample as they play, so a sound
// lasts as long at every rate, at every playback rate as that rate says, and mono or stereo.
TEST_F(MixerTest, RenderingPlaysASampleToItsEnd) {
  // The expected length is 0.1 s divided by the playback rate, times 44100: at rate 0.5 that is
  // 8820 frames, at rate 2 it is 2205. The sample's own rate plays no part in it.
  const struct {
    int rate, channels;
    float playbackRate;
    int outputFrames;  // what 0.1 s of sample lasts at 44100 Hz
  } cases[] = {{44100, 1, 0.5f, 8820},
               {22050, 1, 1.0f, 4410},
               {22050, 2, 1.0f, 4410},
               {11025, 1, 2.0f, 2205},
               {48000, 2, 1.0f, 4410}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.rate << " Hz, " << c.channels << " ch at " << c.playbackRate);
    // The opposite flag changes channel 1 alone, so mono files hold 0.5 throughout and stereo
    // files hold 0.5 and -0.5. Swapped or merged channels would show up.
    WriteFile("s.wav", MakeWav(0.1, c.rate, c.channels, 16, 0.5f, true));
    plat::Sample* s = plat::LoadSample("s.wav", false);
    ASSERT_NE(s, nullptr);
    const plat::Channel ch = plat::StartChannel(s, false);
    plat::SetChannelRate(ch, c.playbackRate);
    // 10000 frames are more than the longest case needs (8820), so each voice ends within this one
    // render.
    std::vector<float> out(2 * 10000);
    plat::MixerRender(out.data(), 10000);
    // The clock has not moved here; rendering alone has carried the voice to its end.
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    // Probes at 97% and 103% of the length leave room for rounding in the resampler. For 4410
    // frames these are frames 4277 and 4542. The division comes before the doubling so that the
    // index stays on a left value.
    const size_t last = static_cast<size_t>(c.outputFrames) * 97 / 100 * 2;
    const size_t after = static_cast<size_t>(c.outputFrames) * 103 / 100 * 2;
    EXPECT_NEAR(out[last], 0.5f, 1e-3);
    EXPECT_NEAR(out[last + 1], c.channels == 2 ? -0.5f : 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(out[after], 0.0f);
    plat::FreeSample(s);
  }
}

// The player's volume of a group scales only the voices of that group's samples, on top of
// their own volume, which the channel state still reports as set.
TEST_F(MixerTest, GroupVolumesScaleTheirOwnGroupOnly) {
  WriteFile("mono.wav", MakeWav(1.0, 44100, 1, 16, 0.5f));
  plat::Sample* effect = plat::LoadSample("mono.wav", false);
  plat::Sample* music = plat::LoadSample("mono.wav", false);
  // The other sample gets no group and still follows the Effects volume in the cases below, so
  // Effects is the default group.
  plat::SetSampleGroup(music, plat::SoundGroup::Music);
  // The expected level is the sample's 0.5 times the voice's 0.5 times the volume of its group.
  // Music at 0.5 gives 0.125, while an effect in the same setting stays at 0.25.
  const struct {
    plat::Sample* sample;
    float musicVolume, effectsVolume, level;
  } cases[] = {{music, 0.5f, 1.0f, 0.125f},
               {effect, 0.5f, 1.0f, 0.25f},
               {effect, 1.0f, 0.0f, 0.0f},
               {music, 1.0f, 0.0f, 0.25f},
               {music, 2.0f, 1.0f, 0.25f}};  // clamped to 1
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.musicVolume << " effects " << c.effectsVolume);
    // Both groups are set for every case because the values persist from one case to the next.
    plat::SetGroupVolume(plat::SoundGroup::Music, c.musicVolume);
    plat::SetGroupVolume(plat::SoundGroup::Effects, c.effectsVolume);
    const plat::Channel ch = plat::StartChannel(c.sample, false);
    plat::SetChannelVolume(ch, 0.5f);
    EXPECT_NEAR(RenderMiddle().l, c.level, 1e-3);
    EXPECT_FLOAT_EQ(plat::GetChannelState(ch).volume, 0.5f);
    plat::StopChannel(ch);
  }
  // Group volumes belong to the mixer and the fixture's TearDown does not reset them, so a value
  // left behind would scale the tests that run later.
  plat::SetGroupVolume(plat::SoundGroup::Music, 1);
  plat::SetGroupVolume(plat::SoundGroup::Effects, 1);
  plat::FreeSample(effect);
  plat::FreeSample(music);
}

TEST_F(MixerTest, ReadsStoreEntries) {
  // A pack in the store's own layout holding one WAV; registering it replaces the store, so the
  // game's own pack goes back in at the end.
  const std::vector<uint8_t> wav = MakeWav(0.25);
  const std::string name = "data/sound/test.wav";
  std::vector<uint8_t> pack = {'Q', 'E', 'X', 'P', 'A', 'C', 'K', '1'};
  soundtest::Put(pack, 1, 4);
  soundtest::Put(pack, static_cast<uint32_t>(name.size()), 4);
  pack.insert(pack.end(), name.begin(), name.end());
  // Offsets count from the start of the pack. 35 bytes are written so far (8 tag, 4 count, 4 name
  // length, 19 name) and the four fields below take 16 more, so the WAV begins at 51. Adding a
  // field to the entry means changing the 16.
  const uint64_t offset = pack.size() + 16;
  // Put takes a 32-bit value, so the 64-bit offset is written in two halves, low half first.
  soundtest::Put(pack, static_cast<uint32_t>(offset), 4);
  soundtest::Put(pack, static_cast<uint32_t>(offset >> 32), 4);
  soundtest::Put(pack, static_cast<uint32_t>(wav.size()), 4);
  soundtest::Put(pack, 0, 4);
  pack.insert(pack.end(), wav.begin(), wav.end());
  ASSERT_TRUE(plat::StoreRegister(pack.data(), pack.size()));
  // The test directory holds no file of this name, so the data can come from nowhere but the pack
  // just registered.
  plat::Sample* s = plat::LoadSample("incbin::" + name, false);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(plat::SampleSeconds(s), 0.25, 0.002);
  plat::FreeSample(s);
  plat::StoreRegister(qex_store_pack_begin,
                      static_cast<size_t>(qex_store_pack_end - qex_store_pack_begin));
}

#ifdef QEX_BUILD_DIR
// The build's own music tracks are the Ogg Vorbis files at hand.
std::string BuiltTrack() {
  // The tests run in a temporary directory, so a relative QEX_BUILD_DIR would be looked up there
  // and the track would not be found. An empty result makes the callers skip.
  const std::string path = std::string(QEX_BUILD_DIR) + "/music/title.ogg";
  return std::filesystem::exists(path) ? path : "";
}

TEST_F(MixerTest, StreamsLongOggTracks) {
  const std::string track = BuiltTrack();
  if (track.empty()) GTEST_SKIP() << "no music tracks in the build yet";
  plat::Sample* s = plat::LoadSample(track, true);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(plat::SampleStreamed(s));
  EXPECT_GT(plat::SampleSeconds(s), 10.0);
  const plat::Channel c = plat::StartChannel(s, false);
  ASSERT_TRUE(c);
  // Somewhere in the first seconds the track is not silent; and it loops past its end.
  std::vector<float> out(2 * 4096);
  float peak = 0;
  // 60 blocks of 4096 frames are about 5.6 s at 44100 Hz, which allows for a quiet opening. The
  // loop ends at the first block that is loud enough.
  for (int block = 0; block < 60 && peak < 0.01f; ++block) {
    plat::MixerRender(out.data(), 4096);
    for (float v : out) peak = std::max(peak, std::fabs(v));
  }
  EXPECT_GT(peak, 0.01f);
  // A whole track length plus half a second takes the voice past the end wherever the rendering
  // above has left it.
  Advance(plat::SampleSeconds(s) * 1000 + 500);
  EXPECT_TRUE(plat::ChannelPlaying(c));
  plat::MixerRender(out.data(), 4096);  // decodes from the wrapped place
  EXPECT_TRUE(plat::ChannelPlaying(c));
  // The voice is still playing here, so this also frees a streamed sample in use.
  plat::FreeSample(s);
}

TEST_F(MixerTest, DecodesShortOggWhole) {
  const std::string track = BuiltTrack();
  if (track.empty()) GTEST_SKIP() << "no music tracks in the build yet";
  // The first pages of a track, about four seconds of it, are a valid, short Ogg Vorbis file.
  plat::Sample* whole = plat::LoadSample(track, false);
  ASSERT_NE(whole, nullptr);
  const double seconds = plat::SampleSeconds(whole);
  plat::FreeSample(whole);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadAll(track, bytes, INT64_MAX));
  bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * 4.0 / seconds));
  WriteFile("short.ogg", bytes);
  plat::Sample* s = plat::LoadSample("short.ogg", false);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(plat::SampleStreamed(s));
  EXPECT_GT(plat::SampleSeconds(s), 0.5);
  EXPECT_LT(plat::SampleSeconds(s), 10.0);
  plat::FreeSample(s);
}
#endif

// ---- LIBSound ----

class SoundTest : public AudioTest {
 protected:
  // The base SetUp has to run first: it enters the temporary directory, and the file below is
  // written relative to that.
  void SetUp() override {
    AudioTest::SetUp();
    WriteFile("data/sound/one.wav", MakeWav(1.0));
  }
  // The count is the number of managed channels; 0 makes an unmanaged sound. A test need not
  // release what it loads, since TearDown releases every sound still registered.
  LIBSound* Load(int channels, int flags = 0) {
    LIBSound* s = LIBSound::LoadSound("data/sound/one.wav", flags, channels);
    EXPECT_NE(s, nullptr);
    return s;
  }
};

TEST_F(SoundTest, PlayStartsWithItsSettingsApplied) {
  LIBSound* s = Load(1);
  // Channel 0 stores the volume in the sound, so it is in place before Play starts the voice.
  s->SetVolume(0.4f, 0);
  s->Play(1);
  const plat::ChannelState st = Voice(s, 1);
  EXPECT_TRUE(st.playing);
  EXPECT_FALSE(st.paused);
  EXPECT_FLOAT_EQ(st.volume, 0.4f);
  EXPECT_FLOAT_EQ(st.pan, 1.0f);
  EXPECT_FLOAT_EQ(st.depth, 1.0f);
  EXPECT_FLOAT_EQ(st.rate, 1.0f);
  EXPECT_DOUBLE_EQ(st.position, 0.0);
}

TEST_F(SoundTest, OneManagedChannel) {
  LIBSound* s = Load(1);
  s->Play(0);
  Advance(300);
  // Channel 0 means the first free channel. With one channel and that one busy, the running voice
  // must go on, which the position of 0.3 confirms. Naming the channel, as Play(1) does below,
  // restarts it.
  s->Play(0);  // busy: nothing happens
  ASSERT_EQ(Voices(s).size(), 1u);
  EXPECT_NEAR(Voice(s, 1).position, 0.3, 1e-6);
  s->Play(1);  // restarts from the beginning
  ASSERT_EQ(Voices(s).size(), 1u);
  EXPECT_DOUBLE_EQ(Voice(s, 1).position, 0.0);
  EXPECT_EQ(s->IsPlaying(0), 1);
  EXPECT_EQ(s->IsPlaying(1), 1);
  Advance(1001);
  EXPECT_EQ(s->IsPlaying(1), 0);
  s->Play(0);  // free again
  EXPECT_EQ(s->IsPlaying(1), 1);
}

TEST_F(SoundTest, ChannelZeroTakesTheFirstFreeChannel) {
  LIBSound* s = Load(3);
  // Channel 2 is taken by number first, so the search for a free channel has to step over it.
  s->Play(2);
  s->Play(0);  // channel 1
  s->Play(0);  // channel 3
  s->Play(0);  // all busy
  EXPECT_EQ(Voices(s).size(), 3u);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(s->IsPlaying(n), 1) << n;
  s->Stop(3);
  EXPECT_EQ(s->IsPlaying(3), 0);
  // Asked for channel 0, IsPlaying tells whether some managed channel still plays: 1 and 2 do
  // after 3 was stopped. Stop(0) then stops them all.
  EXPECT_EQ(s->IsPlaying(0), 1);
  s->Stop(0);
  EXPECT_EQ(s->IsPlaying(0), 0);
  EXPECT_TRUE(Voices(s).empty());
}

TEST_F(SoundTest, ChannelNumbersOutsideTheSoundDoNothing) {
  LIBSound* s = Load(2);
  // Covers a negative number, the first one past the end and one far beyond. None may start a
  // voice, and SetVolume must not treat them like channel 0 and store the 0.3.
  for (int n : {-1, 3, 99}) {
    s->Play(n);
    EXPECT_EQ(s->IsPlaying(n), 0);
    s->SetVolume(0.3f, n);
  }
  EXPECT_TRUE(Voices(s).empty());
  EXPECT_FLOAT_EQ(s->volume, 1.0f);
  s->Play(1);
  s->Stop(5);
  EXPECT_EQ(s->IsPlaying(1), 1);
}

TEST_F(SoundTest, UnmanagedPlaysOverlapAndCannotBeStopped) {
  LIBSound* s = Load(0);
  for (int i = 0; i < 10; ++i) {
    s->Play(0);
    Advance(10);
  }
  // The ten starts lie within 100 ms and the sample lasts 1 s, so all ten voices overlap. The
  // sound has no managed channels to find them by, hence Stop and IsPlaying leave them alone and
  // report 0.
  EXPECT_EQ(Voices(s).size(), 10u);
  s->Stop(0);
  EXPECT_EQ(Voices(s).size(), 10u);
  EXPECT_EQ(s->IsPlaying(0), 0);
  EXPECT_EQ(s->IsPlaying(1), 0);
}

TEST_F(SoundTest, VolumeRules) {
  LIBSound* s = Load(1);
  s->SetVolume(0.0f, 0);  // not playing: stored for the next play
  s->Play(0);
  EXPECT_FLOAT_EQ(Voice(s, 1).volume, 0.0f);

  s->Stop(0);
  s->SetVolume(1.0f, 0);
  s->SetVolume(0.5f, 1);  // channel 1 is not playing: no effect anywhere
  EXPECT_FLOAT_EQ(s->volume, 1.0f);
  s->Play(1);
  EXPECT_FLOAT_EQ(Voice(s, 1).volume, 1.0f);
  s->SetVolume(0.5f, 1);  // playing: that channel only, stored volume kept
  EXPECT_FLOAT_EQ(Voice(s, 1).volume, 0.5f);
  EXPECT_FLOAT_EQ(s->volume, 1.0f);
  s->SetVolume(0.2f, 0);  // channel 0: stored and every playing channel
  EXPECT_FLOAT_EQ(Voice(s, 1).volume, 0.2f);
  EXPECT_FLOAT_EQ(s->volume, 0.2f);
}

TEST_F(SoundTest, LoopFlagKeepsItPlaying) {
  LIBSound* s = Load(1, LIBSound::kLoop);
  s->Play(1);
  Advance(5500);
  EXPECT_EQ(s->IsPlaying(1), 1);
  // 5500 ms is five full passes of the 1 s sample plus half of a sixth.
  EXPECT_NEAR(Voice(s, 1).position, 0.5, 1e-6);
}

TEST_F(SoundTest, ReleaseStopsEverythingAndForgetsTheSound) {
  LIBSound* managed = Load(1);
  LIBSound* unmanaged = Load(0);
  managed->Play(1);
  unmanaged->Play(0);
  unmanaged->Play(0);
  EXPECT_EQ(plat::LiveChannels(), 3);
  EXPECT_EQ(LIBSound::Sounds().size(), 2u);
  // Releasing the sound ends even the unmanaged voices that Stop cannot reach: of three live
  // voices, two go and the managed one stays. The null release after it must change nothing.
  LIBSound::ReleaseSound(unmanaged);
  LIBSound::ReleaseSound(nullptr);
  EXPECT_EQ(plat::LiveChannels(), 1);
  ASSERT_EQ(LIBSound::Sounds().size(), 1u);
  EXPECT_EQ(LIBSound::Sounds()[0], managed);
}

TEST_F(SoundTest, UndecodableFileGivesNoneAndMissingFileIsFatal) {
  WriteFile("data/sound/junk.wav", {'j', 'u', 'n', 'k'});
  EXPECT_EQ(LIBSound::LoadSound("data/sound/junk.wav", 0, 1), nullptr);
  EXPECT_TRUE(LIBSound::Sounds().empty());
  // EXPECT_EXIT runs the call in a child process, so the exit with code 1 does not end the test
  // program. The pattern is matched against what the child writes to stderr.
  EXPECT_EXIT(LIBSound::LoadSound("data/sound/none.wav", 0, 1), testing::ExitedWithCode(1),
              "Failed to load file:\\s*data/sound/none.wav");
}

}  // namespace
