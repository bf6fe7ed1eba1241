/*
 * Generates sounds sample by sample as float buffers and encodes them as WAV or Ogg Vorbis bytes.
 * Oscillators, noise and filters carry state from one call to the next, so they must be stepped
 * once per sample in time order, while envelopes and glides depend only on the time they are
 * given. The voices combine the two in a lambda handed to Render. The buffer helpers then mix,
 * clean, fade, loop or level the result in place, and the encoders only read it.
 */
#include "synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace synth {

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
double GainToDb(double gain) { return gain > 0 ? 20.0 * std::log10(gain) : -200.0; }

namespace {
constexpr int kSinSize = 4096;

// Built once, on the first call. The extra last entry closes the cycle, so interpolation can read
// t[i + 1] from the last cell without wrapping the index.
const std::array<float, kSinSize + 1>& SinTable() {
  static const std::array<float, kSinSize + 1> table = [] {
    std::array<float, kSinSize + 1> t{};
    for (int i = 0; i <= kSinSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSinSize));
    return t;
  }();
  return table;
}

// Residual of a unit step for the band-limited saw and pulse; t is the phase, dt its increment.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  // Just after the wrap the residual rises from -1 at t = 0 to 0 at t = dt. The branch below
  // covers the last dt before the wrap, rising from 0 to 1, so a jump is spread over two samples.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}
}  // namespace

float SinCycle(double x) {
  const auto& t = SinTable();
  // The cast truncates toward zero, so a negative x keeps a negative fraction and needs the added
  // cycle: -0.25 becomes 0.75.
  x -= static_cast<double>(static_cast<long long>(x));  // cheaper than floor
  if (x < 0) x += 1.0;
  const double pos = x * kSinSize;
  // A tiny negative x can round up to exactly 1.0 after the added cycle, making pos 4096. The cap
  // then gives i = 4095 and f = 1, which reads the closing entry instead of running past the
  // table.
  const int i = std::min(static_cast<int>(pos), kSinSize - 1);
  const float f = static_cast<float>(pos - i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

// ---- noise ----

Noise::Noise(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {
  // Xorshift never leaves zero, so a zero state would produce zeros forever.
  if (s_ == 0) s_ = 1;
  for (int i = 0; i < 4; ++i) Next();
}

uint32_t Noise::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

// The top 24 bits fit a float exactly, so the largest result stays just below 1 instead of
// rounding up to it.
float Noise::White() { return static_cast<float>((Next() >> 8) * (2.0 / 16777216.0) - 1.0); }
float Noise::Uniform(float a, float b) {
  return a + (b - a) * static_cast<float>((Next() >> 8) / 16777216.0);
}
int Noise::Int(int a, int b) {
  // An empty or single-value range returns without drawing, so the noise sequence does not
  // advance.
  if (b <= a) return a;
  return a + static_cast<int>(Next() % static_cast<uint32_t>(b - a + 1));
}
bool Noise::Chance(float p) { return Uniform(0, 1) < p; }

Drift::Drift(double rate, double hz, uint32_t seed)
    : noise_(seed), a_(1.0 - std::exp(-kTwoPi * hz / rate)) {}

float Drift::Next() {
  // Two smoothing stages lose amplitude; the gain brings the wobble back to about +-1.
  const double gain = 1.0 / std::sqrt(std::max(a_, 1e-9)) * 0.9;
  // Each call draws one noise value and passes it through both stages with the same coefficient.
  // With hz = 0 the coefficient is 0 and the output stays at 0; the floor inside gain avoids a
  // division by zero there.
  y1_ += a_ * (noise_.White() * gain - y1_);
  y2_ += a_ * (y1_ - y2_);
  return static_cast<float>(std::clamp(y2_ * 1.6, -1.0, 1.0));
}

// ---- oscillators ----

void Osc::Advance(double hz) {
  phase_ += hz / rate_;
  // Whole cycles are dropped in either direction, so negative frequencies and steps longer than a
  // cycle also work: 1.25 becomes 0.25 and -0.25 becomes 0.75.
  if (phase_ >= 1.0 || phase_ < 0.0) {
    phase_ -= static_cast<double>(static_cast<long long>(phase_));
    if (phase_ < 0.0) phase_ += 1.0;
  }
}

float Osc::Sine(double hz) {
  const float v = SinCycle(phase_);
  Advance(hz);
  return v;
}

float Osc::Saw(double hz) {
  const double dt = std::fabs(hz) / rate_;
  // At phase 0 the raw ramp is -1 and the residual is -1, so the output is 0, the middle of the
  // jump.
  const double v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
  Advance(hz);
  return static_cast<float>(v);
}

float Osc::Pulse(double hz, double width) {
  const double dt = std::fabs(hz) / rate_;
  width = std::clamp(width, 0.02, 0.98);
  double v = phase_ < width ? 1.0 : -1.0;
  v += PolyBlep(phase_, dt);
  // Phase measured from the falling edge, so that edge can use the same residual with the opposite
  // sign. With width 0.25 and phase 0.3 this is 1.05, wrapped to 0.05.
  double t2 = phase_ + 1.0 - width;
  t2 -= std::floor(t2);
  v -= PolyBlep(t2, dt);
  Advance(hz);
  return static_cast<float>(v);
}

// Needs no step residual because the wave itself never jumps; only its slope changes, at phases 0
// and 0.5.
float Osc::Triangle(double hz) {
  const double v = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
  Advance(hz);
  return static_cast<float>(v);
}

// ---- envelopes ----

Env::Env(std::initializer_list<std::pair<double, double>> points) : pts_(points) {}

double Env::At(double t) const {
  if (pts_.empty()) return 0;
  if (t <= pts_.front().first) return pts_.front().second;
  // Points must be in ascending time. Two points at the same time make an instant jump, and the
  // later one applies from that moment on.
  for (size_t i = 1; i < pts_.size(); ++i) {
    if (t < pts_[i].first) {
      const double span = pts_[i].first - pts_[i - 1].first;
      const double f = span > 0 ? (t - pts_[i - 1].first) / span : 1.0;
      return pts_[i - 1].second + (pts_[i].second - pts_[i - 1].second) * f;
    }
  }
  return pts_.back().second;
}

double Env::Length() const { return pts_.empty() ? 0 : pts_.back().first; }

double Perc(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return attack > 0 ? t / attack : 1.0;
  return tau > 0 ? std::exp(-(t - attack) / tau) : 0.0;
}

double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  if (t < 0) return 0;
  // The level as if the gate stayed open. The release starts from held(gate), so a gate that
  // closes during the attack or decay causes no jump.
  auto held = [&](double u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    const double d = decay > 0 ? std::exp(-(u - attack) / decay) : 0.0;
    return sustain + (1.0 - sustain) * d;
  };
  if (t < gate) return held(t);
  if (release <= 0) return 0;
  // The remaining fraction is squared below, so halfway through the release the level is a quarter
  // of the held one.
  const double r = 1.0 - (t - gate) / release;
  return r > 0 ? held(gate) * r * r : 0.0;
}

// ---- filters ----

OnePole::OnePole(double rate, double hz) : rate_(rate) { Set(hz); }
// Only the coefficient changes and the filter memory stays, so the cutoff can move while running.
// At zero or below, the low-pass output freezes at its current value.
void OnePole::Set(double hz) { a_ = 1.0 - std::exp(-kTwoPi * std::max(hz, 0.0) / rate_); }
float OnePole::Low(float x) {
  y_ += a_ * (x - y_);
  return static_cast<float>(y_);
}
// Advances the same state as Low, so calling both for one sample would step the filter twice.
float OnePole::High(float x) { return x - Low(x); }

void Svf::Set(double hz, double q) {
  // The tangent below grows without bound toward half the sample rate, so the cutoff stops at 0.45
  // of the rate, which is 21600 Hz at 48000.
  hz = std::clamp(hz, 5.0, rate_ * 0.45);
  const double g = std::tan(kPi * hz / rate_);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// Every call moves both integrators on by one sample. To use several outputs of the same input,
// take them from one Out rather than calling Low, Band, High or Peak in turn.
Svf::Out Svf::Process(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2),
          static_cast<float>(k_ * v1)};
}

// ---- buffers and voices ----

double Glide(double from, double to, double u) {
  // A ratio needs two positive ends, so otherwise the glide is linear. From 100 to 400, halfway is
  // 200; from 0 to 400 it is also 200, but by the straight line.
  if (from <= 0 || to <= 0) return from + (to - from) * std::clamp(u, 0.0, 1.0);
  return from * std::pow(to / from, std::clamp(u, 0.0, 1.0));
}

Buffer Thump(int rate, double secs, double f0, double f1, double sweepTau, double ampTau) {
  Osc osc(rate);
  return Render(rate, secs, [&](double t) {
    // The oscillator accumulates phase, so the changing pitch never breaks the wave. From 200 to
    // 50 Hz, the pitch is about 105 Hz after one sweepTau.
    const double hz = f1 + (f0 - f1) * std::exp(-t / std::max(sweepTau, 1e-4));
    return osc.Sine(hz) * Perc(t, 0.0015, ampTau);
  });
}

Buffer Partials(int rate, double secs, double hz, const std::vector<Partial>& ps, double attack) {
  std::vector<Osc> osc(ps.size(), Osc(rate));
  std::vector<double> level(ps.size()), fall(ps.size());
  for (size_t k = 0; k < ps.size(); ++k) {
    level[k] = ps[k].amp;
    // Multiplying by this once per sample gives a factor of 1/e after tau seconds. It relies on
    // Render calling the lambda once per sample in order.
    fall[k] = ps[k].tau > 0 ? std::exp(-1.0 / (ps[k].tau * rate)) : 0.0;
  }
  // The decays run as per-sample products; the attack is a shared linear ramp.
  return Render(rate, secs, [&](double t) {
    double v = 0;
    for (size_t k = 0; k < ps.size(); ++k) {
      v += level[k] * osc[k].Sine(hz * ps[k].ratio);
      // The decay waits until the attack is over, so the ramp climbs toward the full level.
      if (t >= attack) level[k] *= fall[k];
    }
    return attack > 0 && t < attack ? v * t / attack : v;
  });
}

void Mix(Buffer& into, const Buffer& add, int offset, float gain) {
  // A negative offset drops the whole addition rather than trimming its start.
  if (offset < 0) return;
  const size_t need = static_cast<size_t>(offset) + add.size();
  if (into.size() < need) into.resize(need, 0.0f);
  for (size_t i = 0; i < add.size(); ++i) into[offset + i] += add[i] * gain;
}

float Peak(const Buffer& b) {
  float p = 0;
  for (float v : b) p = std::max(p, std::fabs(v));
  return p;
}

double Mean(const Buffer& b) {
  if (b.empty()) return 0;
  double s = 0;
  for (float v : b) s += v;
  return s / static_cast<double>(b.size());
}

void FadeIn(Buffer& b, int samples) {
  const int n = std::min<int>(samples, static_cast<int>(b.size()));
  // The first sample becomes 0 and the first one after the fade is untouched: four samples get 0,
  // 0.25, 0.5 and 0.75. FadeOut mirrors this.
  for (int i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / n;
}

void FadeOut(Buffer& b, int samples) {
  const int size = static_cast<int>(b.size());
  const int n = std::min(samples, size);
  for (int i = 0; i < n; ++i) b[size - 1 - i] *= static_cast<float>(i) / n;
}

void HighPass(Buffer& b, double rate, double hz) {
  OnePole lp(rate, hz);
  for (float& v : b) v = lp.High(v);
}

void HighPassLoop(Buffer& b, double rate, double hz) {
  OnePole lp(rate, hz);
  for (float v : b) lp.Low(v);  // warm-up lap: the state now is what a loop would bring in
  for (float& v : b) v = lp.High(v);
}

void RemoveDcKeepEnds(Buffer& b, int edge) {
  const int n = static_cast<int>(b.size());
  if (n == 0) return;
  edge = std::clamp(edge, 1, std::max(1, n / 2));
  auto window = [&](int i) {
    const int d = std::min(i, n - 1 - i);
    return d >= edge ? 1.0 : static_cast<double>(d) / edge;
  };
  double sum = 0, wsum = 0;
  for (int i = 0; i < n; ++i) {
    sum += b[i];
    wsum += window(i);
  }
  // With one or two samples every weight is zero, so there is nothing to correct and no valid
  // divisor.
  if (wsum <= 0) return;
  // Dividing by the summed weights makes the total removed equal the sum. For five samples with
  // edge 2 the weights are 0, 0.5, 1, 0.5, 0; a sum of 1 gives m = 0.5 and removes 0.25 + 0.5 +
  // 0.25.
  const double m = sum / wsum;
  for (int i = 0; i < n; ++i) b[i] -= static_cast<float>(m * window(i));
}

void RemoveMean(Buffer& b) {
  const float m = static_cast<float>(Mean(b));
  for (float& v : b) v -= m;
}

void Scale(Buffer& b, float gain) {
  for (float& v : b) v *= gain;
}

void NormalizePeak(Buffer& b, double dbfs) {
  const float p = Peak(b);
  if (p <= 1e-9f) return;
  Scale(b, static_cast<float>(DbToGain(dbfs) / p));
}

double LoudestDb(const Buffer& b, int window) {
  const int n = static_cast<int>(b.size());
  // A buffer shorter than the window is measured over its whole length, so padding does not make
  // it look quieter.
  window = std::clamp(window, 1, std::max(1, n));
  double energy = 0, best = 0;
  for (int i = 0; i < n; ++i) {  // a running sum over the window that ends at i
    energy += static_cast<double>(b[i]) * b[i];
    if (i >= window) energy -= static_cast<double>(b[i - window]) * b[i - window];
    best = std::max(best, energy);
  }
  return 10 * std::log10(std::max(best / window, 1e-20));
}

void NormalizeLoudness(Buffer& b, double targetDb, int window, double peakDb) {
  if (Peak(b) <= 1e-9f) return;
  const double gain = DbToGain(targetDb - LoudestDb(b, window));
  // The smaller gain wins. Raising -30 dB to -20 asks for 3.16, but a peak of 0.5 under a -1 dB
  // limit allows only about 1.78.
  Scale(b, static_cast<float>(std::min(gain, DbToGain(peakDb) / Peak(b))));
}

void LoopCrossfade(Buffer& b, int fade) {
  const int total = static_cast<int>(b.size());
  // Capping the fade at half keeps the tail being read clear of the start being overwritten.
  fade = std::clamp(fade, 0, total / 2);
  const int n = total - fade;
  for (int i = 0; i < fade; ++i) {
    const double f = (i + 0.5) / fade;  // 0 -> 1 across the fade
    const double in = std::sin(f * kPi / 2), out = std::cos(f * kPi / 2);
    // The start begins almost entirely as b[n], the sample that followed b[n - 1]. With 1000
    // samples and a fade of 200, the loop ends on b[799] and restarts near b[800].
    b[i] = static_cast<float>(b[i] * in + b[n + i] * out);
  }
  b.resize(n);
}

// ---- writers ----

namespace {
void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(x & 255);
  v.push_back((x >> 8) & 255);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
void PutTag(std::vector<uint8_t>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }

int16_t ToPcm16(float v) {
  // Clamping first keeps the cast in range, and the scale is symmetric: -1 becomes -32767, never
  // -32768.
  const double s = std::round(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
  return static_cast<int16_t>(s);
}
}  // namespace

std::vector<uint8_t> EncodeWav(const Buffer& b, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
  std::vector<uint8_t> v;
  v.reserve(44 + dataBytes);
  PutTag(v, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 1000
  // samples it is 2036 in a file of 2044 bytes.
  Put32(v, 36 + dataBytes);
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  Put32(v, 16);
  Put16(v, 1);  // PCM
  Put16(v, 1);  // mono
  Put32(v, rate);
  Put32(v, rate * 2);  // byte rate
  Put16(v, 2);         // block align
  Put16(v, 16);        // bits per sample
  PutTag(v, "data");
  Put32(v, dataBytes);
  for (float s : b) Put16(v, static_cast<uint16_t>(ToPcm16(s)));
  return v;
}

std::vector<uint8_t> EncodeOgg(const Buffer& left, const Buffer& right, int rate, float quality,
                               int serial, const std::string& title) {
  const int channels = right.empty() ? 1 : 2;
  if (channels == 2 && right.size() != left.size())
    throw std::runtime_error("stereo channels differ in length");
  std::vector<uint8_t> out;
  // Copies the bytes at once, because a page points into stream memory that later calls reuse.
  auto putPage = [&out](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    // Only vi exists at this point, so it is the only thing to release before throwing.
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused the settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComment);
  ogg_stream_packetin(&os, &headerCode);
  // Flushing forces the three headers out now, so audio data begins on a fresh page as Ogg Vorbis
  // requires.
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) putPage(og);

  const long total = static_cast<long>(left.size());
  long pos = 0;
  bool eos = false;
  while (!eos) {
    // 9000 samples go in as 4096, 4096 and 808; the next pass finds 0 left and signals the end. An
    // empty input signals it at once.
    const long chunk = std::min(4096L, total - pos);
    if (chunk > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      for (long i = 0; i < chunk; ++i) {
        buf[0][i] = left[pos + i];
        if (channels == 2) buf[1][i] = right[pos + i];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      pos += chunk;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    }
    // One submission may yield no block or several, so blocks, packets and pages are each drained
    // before more samples go in. The loop ends only when the page marked as last has been written.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          putPage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // Released in reverse order of setup; vorbis_info must go last because the encoder state refers
  // to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace synth
