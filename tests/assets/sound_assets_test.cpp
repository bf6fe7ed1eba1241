// Checks the generated sound effects and music tracks: every file is there and decodes, each
// effect at the loudness of its kind with no DC, one-shots start and end quietly, and loops
// (effects and music alike) join their end to their start without a click or a gap.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The loudness of each kind of effect: the RMS of its loudest 100 ms in dBFS. Shots are quiet,
// explosions loud, a warning is clear but below the explosions.
constexpr double kShot = -21, kBody = -18, kMachine = -15, kWarning = -15, kVoice = -13,
                 kEvent = -12, kBlast = -8;

struct EffectCase {
  const char* file;
  bool loop;
  double loudness;
};

const EffectCase kEffects[] = {
    {"thrust.wav", true, kMachine},
    {"warning.wav", false, kWarning},
    {"bonus.wav", false, kEvent},
    {"extralife.wav", false, kEvent},
    {"powerup.wav", false, kEvent},
    {"dink.wav", false, kShot},
    {"pad.wav", false, kEvent},
    {"jump.wav", false, kBody},
    {"explosion1.wav", false, kBlast},
    {"explosion2.wav", false, kBlast},
    {"explosion3.wav", false, kBlast},
    {"explosion4.wav", false, kBlast},
    {"explosion5.wav", false, kBlast},
    {"checkpoint.wav", false, kEvent},
    {"step.wav", false, kBody},
    {"die.wav", false, kEvent},
    {"crystal_collect.wav", false, kEvent},
    {"crystal_return.wav", false, kEvent},
    {"bullet.wav", false, kShot},
    {"3way.wav", false, kShot},
    {"beam.wav", false, kShot},
    {"rocket.wav", false, kShot},
    {"enemybullet.wav", false, kShot},
    {"enemybeam.wav", false, kShot},
    {"enemyrocket.wav", false, kShot},
    {"copter.wav", true, kMachine},
    {"insect.wav", true, kMachine},
    {"angel.wav", false, kVoice},
    {"suck.wav", false, kMachine},
    {"drip.wav", false, kMachine},
    {"boing.wav", false, kMachine},
    {"spring.wav", false, kMachine},
    {"ufo.wav", false, kMachine},
    {"gunpod.wav", false, kShot},
    {"roar1.wav", false, kVoice},
    {"roar2.wav", false, kVoice},
    {"roar3.wav", false, kVoice},
    {"roar4.wav", false, kVoice},
    {"roar5.wav", false, kVoice},
    {"roar6.wav", false, kVoice},
    {"roar7.wav", false, kVoice},
    {"laugh1.wav", false, kVoice},
    {"laugh2.wav", false, kVoice},
    {"laugh3.wav", false, kVoice},
    {"laugh4.wav", false, kVoice},
    {"squawk1.wav", false, kVoice},
    {"squawk2.wav", false, kVoice},
    {"squawk3.wav", false, kVoice},
    {"squawk4.wav", false, kVoice},
    {"squawk5.wav", false, kVoice},
    {"squawk6.wav", false, kVoice},
    {"monkey1.wav", false, kVoice},
    {"monkey2.wav", false, kVoice},
    {"monkey3.wav", false, kVoice},
    {"monkey4.wav", false, kVoice},
    {"beep1.wav", false, kWarning},
    {"beep2.wav", false, kWarning},
    {"whoosh.wav", false, kMachine},
    {"crack.wav", false, kMachine},
    {"whip.wav", false, kMachine},
    {"scream.wav", false, kVoice},
    {"rasp.wav", false, kVoice},
    {"blow.wav", false, kMachine},
    {"hiss.wav", false, kMachine},
    {"clang.wav", false, kMachine},
    {"dooropen.wav", false, kMachine},
    {"doorshut.wav", false, kMachine},
    {"campfire.wav", true, kMachine},
    {"cast.wav", true, kMachine},
    {"reel.wav", true, kMachine},
    {"steam.wav", true, kMachine},
    {"eruption.wav", true, kMachine},
    {"creak1.wav", false, kMachine},
    {"creak2.wav", false, kMachine},
    {"creak3.wav", false, kMachine},
    {"creak4.wav", false, kMachine},
    {"creak5.wav", false, kMachine},
    {"click.wav", false, kBody},
};

// Bare names: the music test adds the folder and the .ogg extension.
const char* const kTracks[] = {"title",   "levelselect", "highscore", "level1", "level2", "level3",
                               "level4",  "level5",      "level6",    "level7", "level8", "level9",
                               "level10", "level11",     "level12",   "level13"};

// A decoded effect. It stays empty, with rate 0, until LoadEffect accepts the format; the tests
// then turn durations into sample counts with the rate.
struct Pcm {
  int rate = 0;
  std::vector<float> s;  // mono, -1 ... 1
};

// Loads a WAV the way the game does (SDL_LoadWAV) and insists on 16-bit mono PCM.
bool LoadEffect(const std::string& path, Pcm& out, std::string& why) {
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // On failure SDL hands over no buffer, so this early return has nothing to free.
  if (!SDL_LoadWAV(path.c_str(), &format, &buf, &len)) {
    why = SDL_GetError();
    return false;
  }
  // The copy loop below reads the bytes as signed 16-bit samples of a single channel, so any other
  // layout has to be turned away first.
  const bool ok = format.format == AUDIO_S16LSB && format.channels == 1 &&
                  (format.freq == 22050 || format.freq == 44100);
  if (ok) {
    out.rate = format.freq;
    const Sint16* p = reinterpret_cast<const Sint16*>(buf);
    // len counts bytes, two per sample. Dividing by 32768 maps -32768 to exactly -1 and 32767 to
    // just under 1. Samples are appended, so out must arrive empty.
    for (Uint32 i = 0; i < len / 2; ++i) out.s.push_back(p[i] / 32768.0f);
  } else {
    why = "not 16-bit mono PCM at 22050 or 44100 Hz";
  }
  // The buffer belongs to SDL and is released on both the accepted and the rejected path; out
  // holds its own copy.
  SDL_FreeWAV(buf);
  return ok;
}

// Peak level in dB relative to full scale over [from, to), with to clipped to the length. A peak
// of 1.0 gives 0 dB and 0.5 about -6 dB. Pure silence returns -200, since the logarithm of zero is
// not finite.
double PeakDb(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p > 0 ? 20 * std::log10(p) : -200;
}

// The RMS of the loudest `window` samples in dBFS.
double LoudestDb(const std::vector<float>& s, size_t window) {
  double e = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    e += static_cast<double>(s[i]) * s[i];
    if (i >= window) e -= static_cast<double>(s[i - window]) * s[i - window];
    best = std::max(best, e);
  }
  return 10 * std::log10(std::max(best / static_cast<double>(window), 1e-20));
}

// Root mean square over [from, to), summed in double so that long sounds keep their precision. An
// empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double e = 0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) e += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(e / (to - from)) : 0;
}

// Largest jump between neighbouring samples in the range. It starts at from + 1 because each
// sample is compared with the one before it, so a single sample gives 0.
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
  // When the loop wraps, the last sample of tail is followed directly by the first of head.
  const double seam = std::fabs(head.front() - tail.back());
  const double inside = std::max(MaxStep(head, 0, head.size()), MaxStep(tail, 0, tail.size()));
  // If the steepest step inside the windows is 0.04, the seam may be up to 0.0501. The small
  // constant leaves room for rounding when the windows are nearly flat.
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
    // At the loudness of its kind, or below it when its peak already reaches -1 dBFS.
    const double peak = PeakDb(pcm.s), loudness = LoudestDb(pcm.s, pcm.rate / 10);
    EXPECT_LE(peak, -0.9);
    EXPECT_LE(loudness, c.loudness + 0.3);
    if (peak < -1.2) {
      EXPECT_GE(loudness, c.loudness - 0.3) << "peak " << peak;
    }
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
    // The windows are 100 ms, 2205 samples at 22050 Hz. Requiring more than four of them keeps
    // head and tail from overlapping.
    const size_t n = pcm.s.size(), w = static_cast<size_t>(pcm.rate / 10);
    ASSERT_GT(n, 4 * w);
    ExpectSeamless({pcm.s.begin(), pcm.s.begin() + w}, {pcm.s.end() - w, pcm.s.end()}, c.file);
    // A steady loop: the level just before the seam matches the level just after it.
    const double head = Rms(pcm.s, 0, w), tail = Rms(pcm.s, n - w, n);
    EXPECT_GT(head, 0.01);
    // A silent tail makes the ratio infinite, which fails as well.
    EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0) << "level jumps at the seam";
  }
}

// Reads `count` frames (mixed to mono) from frame `at` of an open track.
std::vector<float> ReadFrames(OggVorbis_File& vf, ogg_int64_t at, long count) {
  std::vector<float> out;
  // A failed seek returns an empty vector, and a stream that ends early a short one, so callers
  // must check the size.
  if (ov_pcm_seek(&vf, at) != 0) return out;
  const int channels = ov_info(&vf, -1)->channels;
  int section = 0;
  while (static_cast<long>(out.size()) < count) {
    float** pcm = nullptr;
    // One call may deliver fewer frames than asked for, hence the loop. The samples stay in the
    // decoder's own buffers, so they are copied out before the next read.
    const long got = ov_read_float(&vf, &pcm, static_cast<int>(count - out.size()), &section);
    if (got <= 0) break;
    for (long i = 0; i < got; ++i) {
      float v = 0;
      for (int c = 0; c < channels; ++c) v += pcm[c][i];
      // Averaging the channels, not summing them, keeps the mix on the same scale as one channel.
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
    // Keeps total - w a valid seek position, and the two windows apart.
    ASSERT_GT(total, 4 * w);
    const std::vector<float> head = ReadFrames(vf, 0, w), tail = ReadFrames(vf, total - w, w);
    ASSERT_EQ(static_cast<long>(head.size()), w);
    ASSERT_EQ(static_cast<long>(tail.size()), w);
    // Music plays across the seam: neither side is a stretch of silence, and no click.
    EXPECT_GT(Rms(head, 0, head.size()), 0.003);
    EXPECT_GT(Rms(tail, 0, tail.size()), 0.003);
    // Decoded Vorbis floats can go beyond 1.0, so this catches a mix that reaches full scale near
    // the seam.
    EXPECT_LT(PeakDb(head), 0.0);
    EXPECT_LT(PeakDb(tail), 0.0);
    ExpectSeamless(head, tail, name);
    // Frees the decoder and closes the file that ov_fopen opened.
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
