// Building blocks of the synthesised sounds and music: oscillators, envelopes, noise, filters,
// buffer clean-up (DC, fades, seamless loops, peak level) and the WAV and Ogg Vorbis writers.
// Everything is deterministic: a seeded noise source, no clocks, no std:: distributions.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

double NoteHz(double midiNote);  // 69 = A4 = 440 Hz
double DbToGain(double db);
double GainToDb(double gain);  // gain <= 0 gives -200 dB

// sin(2 pi x) from a table, for oscillators that run millions of samples.
float SinCycle(double x);

// Deterministic noise source (xorshift32).
class Noise {
 public:
  explicit Noise(uint32_t seed);
  uint32_t Next();
  float White();                    // [-1, 1)
  float Uniform(float a, float b);  // [a, b)
  int Int(int a, int b);            // [a, b]
  bool Chance(float p);

 private:
  uint32_t s_;
};

// Low-frequency random wobble: noise smoothed by two one-pole stages, roughly [-1, 1].
class Drift {
 public:
  Drift(double rate, double hz, uint32_t seed);
  float Next();

 private:
  Noise noise_;
  double a_;
  double y1_ = 0, y2_ = 0;
};

// A phase accumulator in cycles; every call advances by hz / rate.
class Osc {
 public:
  explicit Osc(double rate, double phase = 0) : rate_(rate), phase_(phase) {}
  float Sine(double hz);
  float Saw(double hz);                        // band-limited (polyBLEP)
  float Pulse(double hz, double width = 0.5);  // band-limited (polyBLEP)
  float Triangle(double hz);
  double Phase() const { return phase_; }
  void Reset(double phase = 0) { phase_ = phase; }

 private:
  void Advance(double hz);
  double rate_;
  double phase_;
};

// Piecewise linear envelope through (time in s, level) points; holds the last level.
class Env {
 public:
  Env(std::initializer_list<std::pair<double, double>> points);
  double At(double t) const;
  double Length() const;

 private:
  std::vector<std::pair<double, double>> pts_;
};

// Quick linear attack, then exponential decay with time constant tau.
double Perc(double t, double attack, double tau);
// Linear attack and release around a gate of the given length, with exponential decay to sustain.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release);

// One-pole low-pass; High() returns the input minus the low-passed signal.
class OnePole {
 public:
  OnePole(double rate, double hz);
  void Set(double hz);
  float Low(float x);
  float High(float x);

 private:
  double rate_;
  double a_ = 0;
  double y_ = 0;
};

// State-variable filter (trapezoidal form): stable for cutoff changes at any rate.
class Svf {
 public:
  struct Out {
    float low, band, high;
    float peak;  // band-pass scaled to unity gain at the centre frequency
  };
  explicit Svf(double rate) : rate_(rate) {}
  void Set(double hz, double q);
  Out Process(float x);
  float Low(float x) { return Process(x).low; }
  float Band(float x) { return Process(x).band; }
  float High(float x) { return Process(x).high; }
  float Peak(float x) { return Process(x).peak; }

 private:
  double rate_;
  double k_ = 1, a1_ = 1, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

// Exponential glide from `from` to `to` as u runs over [0, 1] (clamped).
double Glide(double from, double to, double u);

// Buffer helpers.
template <class F>
Buffer Render(int rate, double seconds, F&& sample) {
  const int n = seconds > 0 ? static_cast<int>(seconds * rate + 0.5) : 0;
  Buffer b(n);
  for (int i = 0; i < n; ++i) b[i] = static_cast<float>(sample(static_cast<double>(i) / rate));
  return b;
}
enum class Band { kLow, kBand, kHigh };

// White noise through a state-variable filter whose cutoff and level follow functions of time.
template <class Cut, class Amp>
Buffer FilteredNoise(int rate, double secs, uint32_t seed, Band band, double q, Cut cutoff,
                     Amp amp) {
  Noise noise(seed);
  Svf f(rate);
  int i = 0;
  return Render(rate, secs, [&](double t) {
    if ((i++ & 15) == 0) f.Set(cutoff(t), q);
    const Svf::Out o = f.Process(noise.White());
    const float v = band == Band::kLow ? o.low : band == Band::kBand ? o.peak : o.high;
    return v * amp(t);
  });
}

// A sine whose pitch falls exponentially from f0 to f1: kicks, thuds, pops.
Buffer Thump(int rate, double secs, double f0, double f1, double sweepTau, double ampTau);

struct Partial {
  double ratio, amp, tau;
};
// Struck metal, glass, wood and bells: decaying sines at ratios of a base pitch.
Buffer Partials(int rate, double secs, double hz, const std::vector<Partial>& ps,
                double attack = 0.0005);

// Like Render, with the level (an envelope) evaluated every 16 samples and interpolated between:
// most of the cost of a note is its envelope's exponentials otherwise.
template <class F, class L>
Buffer RenderShaped(int rate, double secs, F&& sample, L&& level) {
  constexpr int kBlock = 16;
  const int n = secs > 0 ? static_cast<int>(secs * rate + 0.5) : 0;
  Buffer b(n);
  double l0 = level(0.0);
  for (int i = 0; i < n; i += kBlock) {
    const double l1 = level(static_cast<double>(i + kBlock) / rate);
    const int m = n - i < kBlock ? n - i : kBlock;
    for (int j = 0; j < m; ++j) {
      const double g = l0 + (l1 - l0) * j / kBlock;
      b[i + j] = static_cast<float>(sample(static_cast<double>(i + j) / rate) * g);
    }
    l0 = l1;
  }
  return b;
}

void Mix(Buffer& into, const Buffer& add, int offset, float gain);  // grows `into` as needed
float Peak(const Buffer& b);
double Mean(const Buffer& b);
void FadeIn(Buffer& b, int samples);
void FadeOut(Buffer& b, int samples);
void HighPass(Buffer& b, double rate, double hz);
// High-pass as if the buffer played in a loop forever (the filter state is warmed on one lap).
void HighPassLoop(Buffer& b, double rate, double hz);
// Removes the mean weighted by a window that is zero at both ends, so faded ends stay at zero.
void RemoveDcKeepEnds(Buffer& b, int edge);
void RemoveMean(Buffer& b);
void Scale(Buffer& b, float gain);
void NormalizePeak(Buffer& b, double dbfs);  // silent buffers are left alone
// The level of the loudest stretch of `window` samples: its RMS in dBFS (how loud a short
// sound is heard, where a peak says little).
double LoudestDb(const Buffer& b, int window);
// Scales the buffer so its loudest stretch of `window` samples sits at targetDb, or lower when
// that would take its peak over peakDb. Silent buffers are left alone.
void NormalizeLoudness(Buffer& b, double targetDb, int window, double peakDb);
// Turns a buffer of length n + fade into a seamless loop of length n: the extra tail is
// crossfaded (equal power) into the start, so the last sample leads into the first.
void LoopCrossfade(Buffer& b, int fade);

// 16-bit PCM mono RIFF WAVE.
std::vector<uint8_t> EncodeWav(const Buffer& b, int rate);
// Ogg Vorbis (VBR quality -0.1 ... 1); `right` empty means mono.
std::vector<uint8_t> EncodeOgg(const Buffer& left, const Buffer& right, int rate, float quality,
                               int serial, const std::string& title);

}  // namespace synth
