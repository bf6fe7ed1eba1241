// Checks the generated sound effects and music tracks: every file is there and decodes, levels
// sit just under full scale with no DC, one-shots start and end quietly, and loops (effects and
// music alike) join their end to their start without a click or a gap.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct EffectCase {
  const char* file;
  bool loop;
};

const EffectCase kEffects[] = {
    {"thrust.wav", true},
    {"warning.wav", false},
    {"bonus.wav", false},
    {"extralife.wav", false},
    {"powerup.wav", false},
    {"dink.wav", false},
    {"pad.wav", false},
    {"jump.wav", false},
    {"explosion1.wav", false},
    {"explosion2.wav", false},
    {"explosion3.wav", false},
    {"explosion4.wav", false},
    {"explosion5.wav", false},
    {"checkpoint.wav", false},
    {"step.wav", false},
    {"die.wav", false},
    {"crystal_collect.wav", false},
    {"crystal_return.wav", false},
    {"bullet.wav", false},
    {"3way.wav", false},
    {"beam.wav", false},
    {"rocket.wav", false},
    {"enemybullet.wav", false},
    {"enemybeam.wav", false},
    {"enemyrocket.wav", false},
    {"copter.wav", true},
    {"insect.wav", true},
    {"angel.wav", false},
    {"suck.wav", false},
    {"drip.wav", false},
    {"boing.wav", false},
    {"spring.wav", false},
    {"ufo.wav", false},
    {"gunpod.wav", false},
    {"roar1.wav", false},
    {"roar2.wav", false},
    {"roar3.wav", false},
    {"roar4.wav", false},
    {"roar5.wav", false},
    {"roar6.wav", false},
    {"roar7.wav", false},
    {"laugh1.wav", false},
    {"laugh2.wav", false},
    {"laugh3.wav", false},
    {"laugh4.wav", false},
    {"squawk1.wav", false},
    {"squawk2.wav", false},
    {"squawk3.wav", false},
    {"squawk4.wav", false},
    {"squawk5.wav", false},
    {"squawk6.wav", false},
    {"monkey1.wav", false},
    {"monkey2.wav", false},
    {"monkey3.wav", false},
    {"monkey4.wav", false},
    {"beep1.wav", false},
    {"beep2.wav", false},
    {"whoosh.wav", false},
    {"crack.wav", false},
    {"whip.wav", false},
    {"scream.wav", false},
    {"rasp.wav", false},
    {"blow.wav", false},
    {"hiss.wav", false},
    {"clang.wav", false},
    {"dooropen.wav", false},
    {"doorshut.wav", false},
    {"campfire.wav", true},
    {"cast.wav", true},
    {"reel.wav", true},
    {"steam.wav", true},
    {"eruption.wav", true},
    {"creak1.wav", false},
    {"creak2.wav", false},
    {"creak3.wav", false},
    {"creak4.wav", false},
    {"creak5.wav", false},
    {"click.wav", false},
};

const char* const kTracks[] = {"title",   "levelselect", "highscore", "level1", "level2", "level3",
                               "level4",  "level5",      "level6",    "level7", "level8", "level9",
                               "level10", "level11",     "level12",   "level13"};

struct Pcm {
  int rate = 0;
  std::vector<float> s;  // mono, -1 ... 1
};

// Loads a WAV the way the game does (SDL_LoadWAV) and insists on 16-bit mono PCM.
bool LoadEffect(const std::string& path, Pcm& out, std::string& why) {
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &buf, &len)) {
    why = SDL_GetError();
    return false;
  }
  const bool ok = format.format == AUDIO_S16LSB && format.channels == 1 &&
                  (format.freq == 22050 || format.freq == 44100);
  if (ok) {
    out.rate = format.freq;
    const Sint16* p = reinterpret_cast<const Sint16*>(buf);
    for (Uint32 i = 0; i < len / 2; ++i) out.s.push_back(p[i] / 32768.0f);
  } else {
    why = "not 16-bit mono PCM at 22050 or 44100 Hz";
  }
  SDL_FreeWAV(buf);
  return ok;
}

double PeakDb(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p > 0 ? 20 * std::log10(p) : -200;
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double e = 0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) e += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(e / (to - from)) : 0;
}

double MaxStep(const std::vector<float>& s, size_t from, size_t to) {
  double m = 0;
  for (size_t i = from + 1; i < std::min(to, s.size()); ++i)
    m = std::max(m, static_cast<double>(std::fabs(s[i] - s[i - 1])));
  return m;
}

// The loop seam (last sample to first) is no bigger a step than the sound makes anyway around
// it: a click at the seam would stand out from the steps inside the windows.
void ExpectSeamless(const std::vector<float>& head, const std::vector<float>& tail,
                    const std::string& what) {
  ASSERT_FALSE(head.empty() || tail.empty()) << what;
  const double seam = std::fabs(head.front() - tail.back());
  const double inside = std::max(MaxStep(head, 0, head.size()), MaxStep(tail, 0, tail.size()));
  EXPECT_LE(seam, inside * 1.25 + 1e-4) << what << ": click where the loop wraps";
}

TEST(SoundAssets, EveryEffectDecodesWithAHealthyLevel) {
  const std::string dir = std::string(QEX_GEN_DIR) + "/store/data/sound/";
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.file);
    Pcm pcm;
    std::string why;
    ASSERT_TRUE(LoadEffect(dir + c.file, pcm, why)) << why;
    const size_t n = pcm.s.size();
    ASSERT_GT(n, static_cast<size_t>(pcm.rate / 50)) << "shorter than 20 ms";
    EXPECT_LT(n, static_cast<size_t>(pcm.rate * 5)) << "longer than 5 s";
    const double peak = PeakDb(pcm.s);
    EXPECT_GE(peak, -3.0);
    EXPECT_LE(peak, -0.5);
    double sum = 0;
    for (float v : pcm.s) sum += v;
    EXPECT_LT(std::fabs(sum / n), 1e-3) << "DC offset";
    EXPECT_GT(Rms(pcm.s, 0, n), 0.01) << "all but silent";
    if (!c.loop) {  // one-shots fade in and out: no click as they start or stop
      EXPECT_LT(std::fabs(pcm.s.front()), 0.02f);
      EXPECT_LT(std::fabs(pcm.s.back()), 0.02f);
    }
  }
}

TEST(SoundAssets, LoopingEffectsJoinTheirEndToTheirStart) {
  const std::string dir = std::string(QEX_GEN_DIR) + "/store/data/sound/";
  for (const EffectCase& c : kEffects) {
    if (!c.loop) continue;
    SCOPED_TRACE(c.file);
    Pcm pcm;
    std::string why;
    ASSERT_TRUE(LoadEffect(dir + c.file, pcm, why)) << why;
    const size_t n = pcm.s.size(), w = static_cast<size_t>(pcm.rate / 10);
    ASSERT_GT(n, 4 * w);
    ExpectSeamless({pcm.s.begin(), pcm.s.begin() + w}, {pcm.s.end() - w, pcm.s.end()}, c.file);
    // A steady loop: the level just before the seam matches the level just after it.
    const double head = Rms(pcm.s, 0, w), tail = Rms(pcm.s, n - w, n);
    EXPECT_GT(head, 0.01);
    EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0) << "level jumps at the seam";
  }
}

// Reads `count` frames (mixed to mono) from frame `at` of an open track.
std::vector<float> ReadFrames(OggVorbis_File& vf, ogg_int64_t at, long count) {
  std::vector<float> out;
  if (ov_pcm_seek(&vf, at) != 0) return out;
  const int channels = ov_info(&vf, -1)->channels;
  int section = 0;
  while (static_cast<long>(out.size()) < count) {
    float** pcm = nullptr;
    const long got = ov_read_float(&vf, &pcm, static_cast<int>(count - out.size()), &section);
    if (got <= 0) break;
    for (long i = 0; i < got; ++i) {
      float v = 0;
      for (int c = 0; c < channels; ++c) v += pcm[c][i];
      out.push_back(v / channels);
    }
  }
  return out;
}

TEST(MusicAssets, EveryTrackIsAMinuteToTwoOfSeamlessOggVorbis) {
  for (const char* name : kTracks) {
    SCOPED_TRACE(name);
    const std::string path = std::string(QEX_BUILD_DIR) + "/music/" + name + ".ogg";
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << "missing or not Ogg Vorbis: " << path;
    const vorbis_info* info = ov_info(&vf, -1);
    ASSERT_NE(info, nullptr);
    EXPECT_GE(info->channels, 1);
    EXPECT_LE(info->channels, 2);
    const double seconds = ov_time_total(&vf, -1);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    const long w = info->rate / 10;
    ASSERT_GT(total, 4 * w);
    const std::vector<float> head = ReadFrames(vf, 0, w), tail = ReadFrames(vf, total - w, w);
    ASSERT_EQ(static_cast<long>(head.size()), w);
    ASSERT_EQ(static_cast<long>(tail.size()), w);
    // Music plays across the seam: neither side is a stretch of silence, and no click.
    EXPECT_GT(Rms(head, 0, head.size()), 0.003);
    EXPECT_GT(Rms(tail, 0, tail.size()), 0.003);
    EXPECT_LT(PeakDb(head), 0.0);
    EXPECT_LT(PeakDb(tail), 0.0);
    ExpectSeamless(head, tail, name);
    ov_clear(&vf);
  }
}

// Every channel of a track, decoded whole.
std::vector<std::vector<float>> DecodeTrack(const std::string& path, int& rate) {
  std::vector<std::vector<float>> out;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return out;
  const vorbis_info* info = ov_info(&vf, -1);
  rate = info->rate;
  out.resize(static_cast<size_t>(info->channels));
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long got = ov_read_float(&vf, &pcm, 4096, &section);
    if (got <= 0) break;
    for (size_t c = 0; c < out.size(); ++c) out[c].insert(out[c].end(), pcm[c], pcm[c] + got);
  }
  ov_clear(&vf);
  return out;
}

double Percentile(std::vector<float> v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

// A loop that falls back to a quiet intro sounds like the track starting over: the last four
// seconds of every channel sit within 3 dB of its first four, and the step from the last
// sample to the first is no bigger than the track's own steps (its 99th percentile).
TEST(MusicAssets, EveryTrackEndsWhereItBegins) {
  for (const char* name : kTracks) {
    SCOPED_TRACE(name);
    int rate = 0;
    const auto channels = DecodeTrack(std::string(QEX_BUILD_DIR) + "/music/" + name + ".ogg", rate);
    ASSERT_FALSE(channels.empty());
    for (size_t c = 0; c < channels.size(); ++c) {
      const std::vector<float>& s = channels[c];
      const size_t n = s.size(), w = static_cast<size_t>(rate) * 4;
      ASSERT_GT(n, 4 * w);
      const double levelStep = 20 * std::log10(Rms(s, n - w, n) / Rms(s, 0, w));
      std::vector<float> steps(n - 1);
      for (size_t i = 1; i < n; ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
      const double p99 = Percentile(steps, 0.99), seam = std::fabs(s.front() - s.back());
      std::printf(
          "%-12s channel %zu: end %+5.2f dB against the start; seam step %.4f, "
          "99th percentile %.4f\n",
          name, c, levelStep, seam, p99);
      EXPECT_LE(std::fabs(levelStep), 3.0) << "channel " << c;
      EXPECT_LE(seam, p99) << "channel " << c;
    }
  }
}

}  // namespace
