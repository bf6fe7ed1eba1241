// The sixteen music tracks, composed and rendered by the generator. A track is a form (intro,
// themes, bridge, breakdown, outro) over chord progressions in a mode; melodies are grown from
// short rhythmic motifs that repeat and answer each other, snapped to the chords on strong beats;
// bass, chords, arpeggios and drums follow the patterns of the track's groove. Each world has its
// own instruments and grooves. The score is laid on a circular timeline whose length is a whole
// number of bars, so release tails and echoes wrap into the start and the track loops seamlessly;
// every form ends in an outro as quiet as its intro, so the loop flows on instead of restarting.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "families.h"
#include "registry.h"
#include "synth.h"

namespace gen {
namespace {

using synth::Adsr;
using synth::Band;
using synth::Buffer;
using synth::Noise;
using synth::Osc;
using synth::Perc;
using synth::SinCycle;
using synth::Svf;

constexpr int kRate = 32000;
constexpr float kQuality = 0.3f;
constexpr double kMasterDb = -4.5;  // below full scale: the effects play on top

double Seconds(int samples) { return static_cast<double>(samples) / kRate; }
int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// ====================================================================================
// Instruments: each renders one note (pitch, held length, velocity) including its release.
// ====================================================================================

struct NoteIn {
  double hz;
  // Held time in seconds, without the release. The enveloped instruments render dur plus their own
  // release, so their buffers outlast the note; the ones built on Additive ignore this value and
  // ring for a fixed time.
  double dur;
  double vel;
  // Seeds the noise in a note. Play derives it from the track's seed and the pitch, so repeating a
  // pitch gives the same noise, which is what lets accompaniment notes be cached without the seed
  // in their key.
  uint32_t seed;
};

// Pitch factor of a delayed vibrato (small depths: 2^(x/12) ~ 1 + x ln2 / 12).
double Vibrato(double t, double hz, double semis, double delay) {
  // The depth grows from zero over a third of a second after the delay, so the pitch doesn't jump
  // even though the sine runs on t and may be anywhere in its cycle by then. With semis = 0.2 the
  // factor swings by 0.05776 * 0.2 = 0.0116, about 20 cents each way. Zero semis turns the vibrato
  // off, as both Subtractive basses do.
  if (semis <= 0 || t < delay) return 1.0;
  const double depth = semis * std::min((t - delay) * 3.0, 1.0);
  return 1.0 + 0.05776 * depth * SinCycle(hz * t);
}

// A decaying exponential stepped once per sample.
class Decay {
 public:
  // The factor k_ brings the value to 1/e of its start after tau seconds, whatever the rate. The
  // floor on tau keeps the division finite for a zero time constant.
  Decay(double from, double tau) : v_(from), k_(std::exp(-1.0 / (std::max(tau, 1e-4) * kRate))) {}
  // Returns the value before stepping, so the first call gives exactly `from`. The decay has no
  // clock of its own: it must be called once per output sample, and a second call in the same
  // sample would make it fall twice as fast.
  double Next() {
    const double v = v_;
    v_ *= k_;
    return v;
  }

 private:
  double v_, k_;
};

// Electric piano: a phase-modulated sine whose brightness falls after the strike.
Buffer Piano(const NoteIn& n) {
  // Higher notes die away sooner: tau is 1.3 s at 220 Hz and about 0.86 s at 880 Hz. The release
  // is used twice, in the buffer length and in the envelope, and the two must agree or the tail is
  // cut off or followed by silence. The same holds for the other enveloped instruments.
  const double rel = 0.3, tau = 1.3 * std::pow(220.0 / n.hz, 0.3);
  double pc = 0, pm = 0, pt = 0;
  const double dc = n.hz / kRate, dt = n.hz * 7.0 / kRate, bright = 0.6 + 0.4 * n.vel;
  Decay index(1.3, 0.25), tine(0.12, 0.04);
  return synth::RenderShaped(
      kRate, n.dur + rel,
      [&](double) {
        // Modulator and carrier advance by the same step, so the added partials fall on harmonics
        // of the note, while the tine runs seven times faster and fades within a few hundredths of
        // a second. The constant 0.25 keeps a little colour in the tone once the index has
        // decayed. Phases advance after being read, so the note starts at phase zero.
        const double m = SinCycle(pm);
        const double c = SinCycle(pc + (index.Next() + 0.25) * bright * m * 0.16);
        const double v = c + SinCycle(pt) * tine.Next();
        pm += dc, pc += dc, pt += dt;
        return v;
      },
      [&](double t) { return Adsr(t, n.dur, 0.002, tau, 0.0, rel); });
}

// Frequency-modulated bell (carrier 1 : modulator 3.5), long ringing decay.
Buffer Bell(const NoteIn& n) {
  const double rel = 1.2;
  double pc = 0, pm = 0;
  const double dc = n.hz / kRate, dm = n.hz * 3.5 / kRate;
  Decay index(2.0, 0.45);
  return synth::RenderShaped(
      kRate, n.dur + rel,
      [&](double) {
        const double v = SinCycle(pc + (index.Next() + 0.25) * SinCycle(pm) * 0.16);
        pc += dc, pm += dm;
        return v;
      },
      [&](double t) { return Perc(t, 0.002, 1.3) * Adsr(t, n.dur, 0, 1e9, 1, rel); });
}

// Each partial is a frequency ratio, a level and a decay time. Neither held length nor velocity is
// used here: struck bars ring for `secs` however short the note, and velocity acts later as the
// gain Play gives the event.
Buffer Additive(const NoteIn& n, double secs, const std::vector<synth::Partial>& ps) {
  return synth::Partials(kRate, secs, n.hz, ps, 0.001);
}

Buffer Glock(const NoteIn& n) {
  return Additive(n, 1.2, {{1, 1, 0.7}, {2.76, 0.3, 0.2}, {5.4, 0.12, 0.07}, {8.93, 0.06, 0.03}});
}

Buffer Marimba(const NoteIn& n) {
  // Stretches the fundamental's decay for low bars: 0.4 s at 262 Hz, about 0.53 s an octave lower.
  // The upper partials keep their short, fixed decays.
  const double k = std::pow(262.0 / n.hz, 0.4);
  Buffer b = Additive(n, 0.9, {{1, 1, 0.4 * k}, {3.93, 0.3, 0.06}, {9.2, 0.1, 0.018}});
  Noise noise(n.seed);
  // The mallet's knock: 4 ms of noise, 128 samples at this rate, fading in a straight line to
  // nothing so that it leaves no click where it stops. The second test guards against a buffer
  // shorter than the knock.
  for (int i = 0; i < Samples(0.004) && i < static_cast<int>(b.size()); ++i)
    b[i] += noise.White() * 0.25f * static_cast<float>(1.0 - i / (0.004 * kRate));
  return b;
}

Buffer Kalimba(const NoteIn& n) {
  return Additive(n, 1.1, {{1, 1, 0.6}, {5.9, 0.25, 0.04}, {3.0, 0.08, 0.15}});
}

// Plucked string (Karplus-Strong): a noise burst circulating in a damped, tuned delay.
Buffer PluckWith(const NoteIn& n, double bright, double t60) {
  // The two-point average in the loop adds half a sample of delay; take it off to stay in tune.
  const double delay = kRate / std::max(n.hz, 20.0) - 0.5;
  // The ring is a few samples longer than the delay, which leaves room for the fractional read and
  // keeps it away from the write position. At 440 Hz the delay is 72.23 samples and the ring 76;
  // with the half sample of the average the loop is 72.73, which is 32000 / 440. The 20 Hz floor
  // above bounds the size for very low pitches.
  const int size = static_cast<int>(delay) + 4;
  std::vector<float> line(size, 0.0f);
  Noise noise(n.seed);
  synth::OnePole tone(kRate, bright);
  // Filtering the burst before it enters the loop sets the brightness of the pluck: `bright` is
  // the cutoff, 5000 for Pluck and 2500 for the duller Pizzicato. The whole ring is filled so that
  // the first pass reads noise and not zeros.
  for (int i = 0; i < size; ++i) line[i] = tone.Low(noise.White());
  // Gain for one trip round the loop. A note makes hz * t60 trips in t60 seconds, so this root
  // brings it down to 0.001, or -60 dB, by then. At 440 Hz and 1.6 s that is 704 trips at about
  // 0.990 each.
  const double loss = std::pow(0.001, 1.0 / (n.hz * t60));
  int w = 0;
  float last = 0;
  const double rel = 0.08;
  return synth::RenderShaped(
      kRate, n.dur + rel,
      [&](double) {
        // Reads `delay` samples behind the write position, wrapping below zero, and interpolates
        // between two neighbours because the delay is rarely whole. With w = 0 and the 440 Hz
        // sizes, r becomes 3.77, so the result is mostly line[4].
        double r = w - delay;
        if (r < 0) r += size;
        const int i0 = static_cast<int>(r);
        const float f = static_cast<float>(r - i0);
        const float x = line[i0] * (1 - f) + line[i0 + 1 < size ? i0 + 1 : 0] * f;
        // Averages this read with the previous one, which damps high partials faster than low
        // ones, as a real string does. `last` has to hold the raw read x, not the averaged y, or
        // the filter would become recursive and change both tuning and decay.
        const float y = static_cast<float>(0.5 * (x + last) * loss);
        last = x;
        line[w] = y;
        if (++w == size) w = 0;
        return y;
      },
      [&](double t) { return Adsr(t, n.dur, 0.0005, 1e9, 1, rel); });
}

Buffer Pluck(const NoteIn& n) { return PluckWith(n, 5000, 1.6); }
Buffer Pizzicato(const NoteIn& n) { return PluckWith(n, 2500, 0.5); }

// Subtractive voice: detuned saws or pulses through a low-pass that opens on the attack.
struct SubShape {
  bool pulse;
  // Applied up to one oscillator and down to the other, so the spread between them is twice this:
  // 7 cents here puts them 14 cents apart.
  double detuneCents;
  // The cutoff follows the pitch: hz * (cutMul + envMul * vel * exp(-t / envTau)). A 440 Hz
  // SawLead at full velocity starts at 440 * 8.5 = 3740 Hz and settles towards 440 * 2.5 = 1100
  // Hz. Softer notes start darker because velocity scales the envelope's share.
  double cutMul, envMul, envTau, q;
  double a, d, s, r;
  double vibHz, vibSemis;
};

Buffer Subtractive(const NoteIn& n, const SubShape& s) {
  Osc o1(kRate), o2(kRate, 0.37);
  Svf lp(kRate);
  const double det = std::pow(2.0, s.detuneCents / 1200.0);
  int i = 0;
  return synth::RenderShaped(
      kRate, n.dur + s.r,
      [&](double t) {
        // The filter is retuned every 32 samples, 1 ms at this rate, which follows the envelope
        // closely enough without recomputing it per sample. The counter starts at zero so that the
        // filter is set before its first use. The 12 kHz cap keeps high notes below half the
        // sample rate.
        if ((i++ & 31) == 0)
          lp.Set(std::min(12000.0, n.hz * (s.cutMul + s.envMul * n.vel * std::exp(-t / s.envTau))),
                 s.q);
        const double hz = n.hz * Vibrato(t, s.vibHz, s.vibSemis, 0.25);
        const double x = s.pulse ? o1.Pulse(hz * det, 0.35) + o2.Pulse(hz / det, 0.35)
                                 : o1.Saw(hz * det) + o2.Saw(hz / det);
        return lp.Low(static_cast<float>(x * 0.5));
      },
      [&](double t) { return Adsr(t, n.dur, s.a, s.d, s.s, s.r); });
}

Buffer SawLead(const NoteIn& n) {
  return Subtractive(n, {false, 7, 2.5, 6, 0.3, 1.1, 0.01, 0.3, 0.75, 0.15, 5.5, 0.15});
}
Buffer SquareLead(const NoteIn& n) {
  return Subtractive(n, {true, 4, 3, 5, 0.2, 0.9, 0.005, 0.2, 0.6, 0.1, 6, 0.12});
}
Buffer Brass(const NoteIn& n) {
  return Subtractive(n, {false, 5, 1.5, 5, 0.12, 0.8, 0.03, 0.25, 0.8, 0.12, 5, 0.1});
}
Buffer Bass(const NoteIn& n) {
  return Subtractive(n, {false, 3, 1.5, 7, 0.12, 1.4, 0.004, 0.25, 0.6, 0.06, 0, 0});
}
Buffer SquareBass(const NoteIn& n) {
  return Subtractive(n, {true, 2, 2, 3, 0.1, 0.8, 0.008, 0.15, 0.5, 0.06, 0, 0});
}

// Sustained pads: several detuned oscillators with slow attack and release.
Buffer Pad(const NoteIn& n) {
  Osc a(kRate), b(kRate, 0.3), c(kRate, 0.6);
  Svf lp(kRate);
  // Unlike the Subtractive voices, the pad's cutoff is set once and stays put: three times the
  // pitch, at most 2600 Hz. The slow movement comes from the three saws, 9 cents apart, drifting
  // against each other.
  lp.Set(std::min(2600.0, n.hz * 3.0), 0.7);
  const double up = std::pow(2.0, 9 / 1200.0);
  return synth::RenderShaped(
      kRate, n.dur + 0.8,
      [&](double) {
        const double x = a.Saw(n.hz) + b.Saw(n.hz * up) + c.Saw(n.hz / up);
        return lp.Low(static_cast<float>(x / 3));
      },
      [&](double t) { return Adsr(t, n.dur, 0.35, 0.6, 0.8, 0.8); });
}

Buffer WarmPad(const NoteIn& n) {
  Osc a(kRate), b(kRate, 0.3), c(kRate);
  const double up = std::pow(2.0, 6 / 1200.0);
  return synth::RenderShaped(
      kRate, n.dur + 1.2,
      [&](double) {
        return a.Triangle(n.hz * up) + b.Triangle(n.hz / up) + 0.5 * c.Sine(n.hz * 0.5);
      },
      [&](double t) {
        // The two triangles and the half-level sine an octave down can add up to 2.5, and 0.4
        // brings that back to 1. The slow sine makes the level, not the pitch, waver by 8 percent.
        return 0.4 * (1.0 + 0.08 * SinCycle(4.2 * t)) * Adsr(t, n.dur, 0.7, 1.0, 0.9, 1.2);
      });
}

// A soft choir: a saw through "oh" formants with a gentle vibrato.
Buffer Choir(const NoteIn& n) {
  Osc src(kRate);
  std::array<Svf, 3> f{Svf(kRate), Svf(kRate), Svf(kRate)};
  const double form[3] = {480, 820, 2500}, gain[3] = {1, 0.5, 0.15};
  // A resonance of frequency / 80 gives the three formants the same width of about 80 Hz: 480
  // becomes 6, 820 becomes 10.25 and 2500 becomes 31.25. The filters run side by side on the same
  // input and stay put whatever note is sung, which is what makes it sound like a vowel.
  for (int k = 0; k < 3; ++k) f[k].Set(form[k], form[k] / 80.0);
  Noise noise(n.seed);
  return synth::RenderShaped(
      kRate, n.dur + 0.6,
      [&](double t) {
        const float x = src.Saw(n.hz * Vibrato(t, 5, 0.12, 0.2)) + noise.White() * 0.05f;
        double v = 0;
        for (int k = 0; k < 3; ++k) v += f[k].Peak(x) * gain[k];
        return v;
      },
      [&](double t) { return Adsr(t, n.dur, 0.3, 0.5, 0.85, 0.6); });
}

Buffer Flute(const NoteIn& n) {
  Osc o(kRate), o2(kRate), o3(kRate);
  Svf breath(kRate);
  breath.Set(std::min(8000.0, n.hz * 2), 2.5);
  Noise noise(n.seed);
  Decay chiff(0.25, 0.05);
  return synth::RenderShaped(
      kRate, n.dur + 0.12,
      [&](double t) {
        const double hz = n.hz * Vibrato(t, 5, 0.2, 0.2);
        const double tone = o.Sine(hz) + 0.2 * o2.Sine(hz * 2) + 0.06 * o3.Sine(hz * 3);
        // Breath noise is filtered around the octave above the note, so it blends with the tone.
        // Its level starts at 0.33 and falls to 0.08 with a 50 ms time constant, which gives the
        // puff at the start of a note.
        return tone + breath.Peak(noise.White()) * (0.08 + chiff.Next());
      },
      [&](double t) { return Adsr(t, n.dur, 0.05, 0.25, 0.85, 0.12); });
}

Buffer SubBass(const NoteIn& n) {
  Osc o(kRate), o2(kRate);
  return synth::RenderShaped(
      kRate, n.dur + 0.15,
      [&](double) {
        const double v = o.Sine(n.hz) + 0.3 * o2.Sine(n.hz * 2);
        return v * (1.0 - 0.15 * v * v);  // mild saturation
      },
      [&](double t) { return Adsr(t, n.dur, 0.01, 0.4, 0.8, 0.15); });
}

Buffer PluckBass(const NoteIn& n) {
  Buffer b = PluckWith(n, 1800, 1.2);
  Osc o(kRate);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    // A sine adds the body that the string loop loses. It releases over the same 0.08 s as
    // PluckWith, so both layers end where the buffer ends; if either release changes, change the
    // other with it.
    b[i] += static_cast<float>(0.6 * o.Sine(n.hz) * Adsr(t, n.dur, 0.003, 0.3, 0.4, 0.08));
  }
  return b;
}

// Overdriven power chord (root, fifth, octave) played from the root's pitch.
Buffer GuitarWith(const NoteIn& n, double tau, double cut) {
  // 1.4983 is the equal-tempered fifth, 2^(7/12). Since the fifth and octave are built in here,
  // callers play a single root note per chord, as Comp does.
  const double ratios[3] = {1.0, 1.4983, 2.0};
  std::array<Osc, 6> osc{Osc(kRate),      Osc(kRate, 0.2), Osc(kRate, 0.4),
                         Osc(kRate, 0.6), Osc(kRate, 0.8), Osc(kRate, 0.1)};
  Svf lp(kRate), body(kRate);
  lp.Set(cut, 0.8);
  body.Set(110, 0.7);
  const double rel = 0.06;
  return synth::RenderShaped(
      kRate, n.dur + rel,
      [&](double) {
        double x = 0;
        for (int k = 0; k < 3; ++k)
          x += osc[2 * k].Saw(n.hz * ratios[k] * 1.003) +
               osc[2 * k + 1].Saw(n.hz * ratios[k] / 1.003);
        // The six saws pass through one tanh together, not one each: the distortion products
        // between the strings are what make it sound like a driven amplifier. Below, half of the
        // content under about 110 Hz is taken out again so that the guitar doesn't cover the bass.
        const float driven = static_cast<float>(std::tanh(x * 1.4));
        return lp.Low(driven - 0.5f * body.Low(driven));
      },
      [&](double t) { return Adsr(t, n.dur, 0.003, tau, 0.55, rel); });
}

Buffer Guitar(const NoteIn& n) { return GuitarWith(n, 0.6, 2800); }
Buffer MutedGuitar(const NoteIn& n) { return GuitarWith(n, 0.05, 1500); }

enum Inst {
  kPiano,
  kBell,
  kGlock,
  kMarimba,
  kKalimba,
  kPluck,
  kPizzicato,
  kSawLead,
  kSquareLead,
  kBrass,
  kFlute,
  kPad,
  kWarmPad,
  kChoir,
  kGuitar,
  kMutedGuitar,
  kBass,
  kSubBass,
  kPluckBass,
  kSquareBass,
  // Sizes kInsts, which must list its functions in the order of this enum. A list that is too
  // short still compiles and leaves null pointers at its end, so a new instrument has to be added
  // in both places at the same position.
  kInstCount
};

using InstFn = Buffer (*)(const NoteIn&);

// Indexed by Inst.
const InstFn kInsts[kInstCount] = {
    Piano, Bell, Glock,   Marimba, Kalimba, Pluck,       Pizzicato, SawLead, SquareLead, Brass,
    Flute, Pad,  WarmPad, Choir,   Guitar,  MutedGuitar, Bass,      SubBass, PluckBass,  SquareBass,
};

// ====================================================================================
// Drums: rendered once per track and laid down as samples.
// ====================================================================================

enum Drum {
  kKick,
  kSnare,
  kHat,
  kOpenHat,
  kClap,
  kTomHi,
  kTomMid,
  kTomLo,
  kConga,
  kCongaLo,
  kBongo,
  kShaker,
  kClave,
  kWoodblock,
  kRim,
  kCrash,
  kTimpani,
  kLogDrum,
  kBrush,
  kSleigh,
  kTriangle,
  // Sizes kDrumKinds, whose entries must follow the order of this enum. A drum's noise seed also
  // comes from its index, so inserting one in the middle gives the later drums different noise;
  // adding at the end leaves them as they are.
  kDrumCount
};

// White noise through a filter that stays at one frequency, with a percussive envelope: rise over
// `attack`, then decay by `tau`. It is the noisy part of most drums below; `secs` has to be
// several times tau or the tail is cut short.
Buffer Noisy(double secs, uint32_t seed, Band band, double q, double hz, double attack,
             double tau) {
  return synth::FilteredNoise(
      kRate, secs, seed, band, q, [hz](double) { return hz; },
      [=](double t) { return Perc(t, attack, tau); });
}

Buffer Layer(Buffer a, const Buffer& b, float gain) {
  synth::Mix(a, b, 0, gain);
  return a;
}

// Starts half as high again and glides down to the named pitch. The length of five time constants
// lets the decay reach under 1 percent before the buffer ends.
Buffer Tom(double hz, double tau) { return synth::Thump(kRate, tau * 5, hz * 1.5, hz, 0.03, tau); }

// How each drum is made and where it sits: gain, pan, reverb send. Indexed by Drum.
struct DrumKind {
  // A plain function pointer, so the lambdas in the table can't capture anything; what varies
  // comes in through the seed, which the purely tonal drums leave unused.
  Buffer (*make)(uint32_t seed);
  // The gains balance the drums against each other. The overall drum level is set afterwards in
  // PartLevels, so scaling every gain by the same factor changes nothing in the mix. The reverb
  // send is multiplied by the gain as well.
  float gain, pan, verb;
};

const DrumKind kDrumKinds[kDrumCount] = {
    {[](uint32_t seed) {  // kick
       return Layer(synth::Thump(kRate, 0.5, 160, 52, 0.03, 0.18),
                    Noisy(0.01, seed, Band::kLow, 0.7, 4000, 0.0002, 0.002), 0.4f);
     },
     0.70f, 0.00f, 0.03f},
    {[](uint32_t seed) {  // snare
       return Layer(synth::Thump(kRate, 0.3, 240, 185, 0.02, 0.07),
                    Noisy(0.35, seed, Band::kHigh, 0.7, 1300, 0.0005, 0.11), 0.9f);
     },
     0.55f, 0.05f, 0.12f},
    {[](uint32_t seed) {  // closed hat
       return Noisy(0.15, seed, Band::kHigh, 0.8, 7500, 0.0005, 0.03);
     },
     0.22f, 0.30f, 0.05f},
    {[](uint32_t seed) {  // open hat
       return Noisy(0.7, seed, Band::kHigh, 0.8, 7000, 0.001, 0.18);
     },
     0.18f, 0.30f, 0.08f},
    {[](uint32_t seed) {  // clap: three quick bursts and a short tail
       // Starts empty and relies on Mix to extend it. The bursts fall at 0, 11 and 22 ms, and the
       // tail's 22 ms attack peaks with the last of them. Each burst gets its own seed, since
       // identical noise repeated so closely would sound like a comb filter and not like several
       // hands.
       Buffer b;
       for (int k = 0; k < 3; ++k)
         synth::Mix(b, Noisy(0.05, seed + k, Band::kBand, 1.2, 1150, 0.0005, 0.006),
                    Samples(0.011 * k), 1.0f);
       return Layer(b, Noisy(0.35, seed + 5, Band::kBand, 1.0, 1200, 0.022, 0.08), 0.8f);
     },
     0.45f, -0.10f, 0.15f},
    // high, middle and low toms
    {[](uint32_t) { return Tom(210, 0.18); }, 0.50f, -0.30f, 0.10f},
    {[](uint32_t) { return Tom(150, 0.22); }, 0.50f, 0.00f, 0.10f},
    {[](uint32_t) { return Tom(105, 0.26); }, 0.55f, 0.30f, 0.10f},
    {[](uint32_t seed) {  // conga
       return Layer(synth::Thump(kRate, 0.5, 360, 330, 0.015, 0.16),
                    Noisy(0.03, seed, Band::kBand, 1, 2500, 0.0005, 0.005), 0.3f);
     },
     0.45f, -0.35f, 0.10f},
    {[](uint32_t) {  // low conga
       return synth::Thump(kRate, 0.6, 250, 215, 0.02, 0.2);
     },
     0.50f, 0.30f, 0.10f},
    {[](uint32_t seed) {  // bongo
       return Layer(synth::Thump(kRate, 0.3, 560, 480, 0.01, 0.08),
                    Noisy(0.02, seed, Band::kBand, 1, 3500, 0.0003, 0.004), 0.3f);
     },
     0.38f, 0.45f, 0.10f},
    {[](uint32_t seed) {  // shaker
       return Noisy(0.12, seed, Band::kBand, 1.0, 6500, 0.012, 0.03);
     },
     0.32f, -0.45f, 0.05f},
    {[](uint32_t) {  // clave
       return synth::Partials(kRate, 0.2, 2500, {{1, 1, 0.03}, {2.7, 0.2, 0.01}});
     },
     0.40f, 0.50f, 0.12f},
    {[](uint32_t) {  // woodblock
       return synth::Partials(kRate, 0.25, 1050,
                              {{1, 1, 0.04}, {2.2, 0.4, 0.02}, {3.6, 0.2, 0.01}});
     },
     0.35f, -0.40f, 0.12f},
    {[](uint32_t seed) {  // rim
       return Layer(synth::Partials(kRate, 0.1, 1700, {{1, 1, 0.012}, {2.3, 0.4, 0.006}}),
                    Noisy(0.02, seed, Band::kHigh, 0.7, 3000, 0.0003, 0.004), 0.6f);
     },
     0.35f, 0.15f, 0.10f},
    {[](uint32_t seed) {  // crash
       return Layer(Noisy(2.2, seed, Band::kHigh, 0.7, 3500, 0.002, 0.7),
                    Noisy(2.2, seed + 1, Band::kBand, 0.8, 7000, 0.002, 0.9), 0.6f);
     },
     0.22f, -0.25f, 0.15f},
    {[](uint32_t seed) {  // timpani
       return Layer(synth::Partials(
                        kRate, 2.0, 68,
                        {{1, 1, 0.7}, {1.5, 0.5, 0.4}, {1.99, 0.3, 0.3}, {2.44, 0.15, 0.2}}, 0.004),
                    Noisy(0.08, seed, Band::kLow, 0.7, 900, 0.001, 0.02), 0.5f);
     },
     0.45f, 0.00f, 0.20f},
    {[](uint32_t) {  // log drum
       return Layer(synth::Thump(kRate, 0.7, 230, 150, 0.03, 0.22),
                    synth::Partials(kRate, 0.3, 320, {{1, 0.4, 0.06}}), 1.0f);
     },
     0.55f, -0.20f, 0.10f},
    {[](uint32_t seed) {  // brush
       return Noisy(0.4, seed, Band::kBand, 0.6, 4000, 0.015, 0.1);
     },
     0.30f, 0.10f, 0.12f},
    {[](uint32_t seed) {  // sleigh bells
       return Layer(synth::Partials(kRate, 0.35, 5200,
                                    {{1, 0.5, 0.06}, {1.31, 0.4, 0.05}, {1.73, 0.3, 0.04}}),
                    Noisy(0.2, seed, Band::kBand, 1.5, 8000, 0.003, 0.04), 1.0f);
     },
     0.14f, 0.45f, 0.15f},
    {[](uint32_t) {  // triangle
       return synth::Partials(kRate, 1.5, 3100, {{1, 1, 0.6}, {2.7, 0.4, 0.3}, {5.1, 0.2, 0.15}});
     },
     0.12f, -0.50f, 0.30f},
};

// ====================================================================================
// Mixing: a circular stereo timeline with a reverb and a ping-pong echo.
// ====================================================================================

class Reverb {
 public:
  explicit Reverb(double room, int spread) {
    // Delay lengths in samples at 44.1 kHz, chosen unequal so that the echoes don't line up into
    // an audible pitch. Scaled converts them: 1116 becomes 809 here. `spread` lengthens the lines
    // of one channel so that left and right differ.
    const int combs[4] = {1116, 1188, 1277, 1356}, allpass[2] = {556, 441};
    for (int k = 0; k < 4; ++k) comb_[k].assign(Scaled(combs[k] + spread), 0.0f);
    for (int k = 0; k < 2; ++k) all_[k].assign(Scaled(allpass[k] + spread), 0.0f);
    feedback_ = static_cast<float>(room);
  }
  // Four damped combs in parallel, then two all-passes in series that thicken the echoes. In a
  // comb the oldest sample is read before its slot is overwritten, and what goes back is
  // low-passed, so the tail darkens as it fades. The low-pass has unit gain at low frequencies,
  // which makes feedback_ the loop gain: it must stay below 1 or the reverb grows without end. The
  // palettes use 0.78 to 0.90.
  float Process(float x) {
    float out = 0;
    for (int k = 0; k < 4; ++k) {
      auto& c = comb_[k];
      const float y = c[ci_[k]];
      damp_[k] = y * 0.6f + damp_[k] * 0.4f;
      c[ci_[k]] = x + damp_[k] * feedback_;
      if (++ci_[k] == c.size()) ci_[k] = 0;
      out += y;
    }
    for (int k = 0; k < 2; ++k) {
      auto& a = all_[k];
      const float b = a[ai_[k]];
      a[ai_[k]] = out + b * 0.5f;
      out = b - out;
      if (++ai_[k] == a.size()) ai_[k] = 0;
    }
    return out * 0.25f;
  }

 private:
  static size_t Scaled(int n) { return static_cast<size_t>(n * kRate / 44100); }
  std::array<std::vector<float>, 4> comb_;
  std::array<std::vector<float>, 2> all_;
  std::array<size_t, 4> ci_{};
  std::array<size_t, 2> ai_{};
  std::array<float, 4> damp_{};
  float feedback_;
};

class Mixer {
 public:
  // `length` is the loop in samples and must be positive, because Add takes positions modulo it.
  // The four buffers share that length and are indexed together.
  explicit Mixer(int length)
      : n_(length), l_(length, 0.0f), r_(length, 0.0f), verb_(length, 0.0f), echo_(length, 0.0f) {}

  int Length() const { return n_; }

  // Adds a mono voice at a time (s); whatever runs past the end wraps to the start.
  void Add(const Buffer& v, double time, float gain, float pan, float verb, float echo) {
    // Equal-power panning: -1 to 1 becomes an angle of 0 to 90 degrees, with the cosine for the
    // left and the sine for the right. In the centre both are 0.707, so a voice keeps its loudness
    // as it moves across. The two sends are mono and take no pan.
    const float a = static_cast<float>((std::clamp(pan, -1.0f, 1.0f) + 1.0) * synth::kPi / 4);
    int at = Samples(time) % n_;
    if (at < 0) at += n_;
    Accumulate(l_, v, at, std::cos(a) * gain);
    Accumulate(r_, v, at, std::sin(a) * gain);
    if (verb > 0) Accumulate(verb_, v, at, gain * verb);
    if (echo > 0) Accumulate(echo_, v, at, gain * echo);
  }

  // Runs the effects as if the track had been looping forever (a warm-up lap, then the kept
  // lap), then masters both channels to the same peak.
  void Finish(double room, double echoSeconds, float echoFeedback, Buffer& outL, Buffer& outR) {
    // The right reverb has slightly longer lines, so the mono send comes back as two different
    // tails and sounds wide.
    Reverb vl(room, 0), vr(room, 23);
    const int d = std::max(1, Samples(echoSeconds));
    std::vector<float> el(d, 0.0f), er(d, 0.0f);
    synth::OnePole echoTone(kRate, 3500);
    int ei = 0;
    outL = l_;
    outR = r_;
    // Both laps feed the same input. The first fills the reverb and echo lines with what rings
    // over from the end of the loop, and the second starts with that already sounding, so the
    // tails cross the seam. Its output alone is added to the dry signal; adding the first lap too
    // would double the effects.
    for (int lap = 0; lap < 2; ++lap) {
      for (int i = 0; i < n_; ++i) {
        const float wl = vl.Process(verb_[i]), wr = vr.Process(verb_[i]);
        // Ping-pong: the left tap feeds the right line and the right tap the left one.
        const float tl = el[ei], tr = er[ei];
        // Both taps are read before either slot is written, so each line gets the other's old
        // sample. New sound enters on the left alone: with feedback 0.35 the repeats come at 0.6
        // left after one delay, 0.21 right after two and about 0.07 left after three. The tone
        // filter acts once on entry and not on each repeat.
        el[ei] = echoTone.Low(echo_[i]) + tr * echoFeedback;
        er[ei] = tl * echoFeedback;
        if (++ei == d) ei = 0;
        if (lap == 1) {
          outL[i] += wl + tl * 0.6f;
          outR[i] += wr + tr * 0.6f;
        }
      }
    }
    synth::HighPassLoop(outL, kRate, 30);
    synth::HighPassLoop(outR, kRate, 30);
    synth::RemoveMean(outL);
    synth::RemoveMean(outR);
    // One peak for both channels keeps the stereo balance; scaling them separately would shift the
    // image. A silent mix returns on the next line, before the division.
    const float peak = std::max(synth::Peak(outL), synth::Peak(outR));
    if (peak <= 0) return;
    // Gentle saturation of the loudest peaks, then the final level.
    const float drive = 1.3f / peak,
                norm = static_cast<float>(synth::DbToGain(kMasterDb) / std::tanh(1.3));
    // The loudest sample becomes tanh(1.3) * norm, which is exactly the master level of -1.5 dB,
    // about 0.84. Quieter samples are lifted relative to it: one at half the peak ends at
    // tanh(0.65) / tanh(1.3), about 0.66 of the final peak.
    for (Buffer* b : {&outL, &outR})
      for (float& s : *b) s = std::tanh(s * drive) * norm;
  }

 private:
  // Expects `at` within the loop, which Add ensures. With a loop of 1000 and a voice of 1300
  // samples placed at 900, it runs 100, then 1000, then 200 samples, so a voice longer than the
  // loop piles up on itself. The restrict pointers promise that `v` is not one of the mixer's own
  // buffers.
  void Accumulate(Buffer& into, const Buffer& v, int at, float g) const {
    size_t done = 0;
    while (done < v.size()) {  // in runs up to the end of the loop, then from its start
      const size_t run = std::min(v.size() - done, static_cast<size_t>(n_ - at));
      float* __restrict dst = into.data() + at;
      const float* __restrict src = v.data() + done;
      for (size_t i = 0; i < run; ++i) dst[i] += src[i] * g;
      done += run;
      at = 0;
    }
  }

  int n_;
  Buffer l_, r_, verb_, echo_;
};

// ====================================================================================
// Harmony: modes, chords and pitch spelling in scale steps.
// ====================================================================================

using Mode = std::array<int, 7>;
// Semitones above the tonic for the seven degrees. Chords stack every other degree, so the mode
// alone decides their quality: degree 0 is 0-4-7, major, in kIonian and 0-3-7, minor, in kAeolian.
// kHarmonicMinor raises the last degree by a semitone, which turns the chord on degree 4 major.
constexpr Mode kIonian{0, 2, 4, 5, 7, 9, 11}, kDorian{0, 2, 3, 5, 7, 9, 10},
    kPhrygian{0, 1, 3, 5, 7, 8, 10}, kLydian{0, 2, 4, 6, 7, 9, 11},
    kMixolydian{0, 2, 4, 5, 7, 9, 10}, kAeolian{0, 2, 3, 5, 7, 8, 10},
    kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// Division rounding down, for positive b. Plain C++ division rounds towards zero, which would put
// steps just below the tonic in the wrong octave: here -1 over 7 gives -1, and Mod7(-1) gives 6.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int Mod7(int a) { return a - 7 * FloorDiv(a, 7); }

// Scale step (0 = tonic, 7 = tonic an octave up) to a MIDI note.
int StepToMidi(int root, const Mode& m, int step) {
  // For example root 65 in kIonian: step 4 is 65 + 7 = 72, and step -1 is 65 - 12 + 11 = 64, the
  // leading note just under the tonic.
  return root + 12 * FloorDiv(step, 7) + m[Mod7(step)];
}

bool IsChordTone(int step, int degree) {
  const int rel = Mod7(step - degree);
  return rel == 0 || rel == 2 || rel == 4;
}

// The nearest chord tone to a scale step, searching outwards (up first when `upFirst`).
int SnapToChord(int step, int degree, bool upFirst = true) {
  // A step is either a chord tone or next to one, so the search ends at distance 1 at the latest
  // and `upFirst` matters in ties alone. Step 4 over degree 3 lies between its root and third:
  // upwards gives 5, downwards gives 3.
  for (int d = 0; d < 4; ++d) {
    const int a = upFirst ? step + d : step - d, b = upFirst ? step - d : step + d;
    if (IsChordTone(a, degree)) return a;
    if (IsChordTone(b, degree)) return b;
  }
  return step;
}

// The root of `degree` nearest to a scale step.
int NearestRoot(int step, int degree) {
  // Up to three steps above a root goes down to it, more goes up to the next. Over degree 0, step
  // 3 returns 0 and step 4 returns 7.
  const int rel = Mod7(step - degree);
  return rel > 3 ? step - rel + 7 : step - rel;
}

// A MIDI note for pitch class `pc` within [lo, lo + 12).
int Place(int midi, int lo) { return lo + (((midi - lo) % 12) + 12) % 12; }

// ====================================================================================
// Grooves and arrangements (data).
// ====================================================================================

// A drum lane: one pattern per drum intensity (1 light, 2 normal, 3 full); "" is silent.
// Pattern letters: x full, o medium, g ghost, . nothing.
struct Lane {
  Drum drum;
  // Indexed by intensity minus one. A pattern shorter than the bar is repeated and a longer one
  // trimmed, as FitToBar does, so an unusual metre needs patterns of its own length to keep the
  // accents in place.
  const char* pattern[3];
};

struct Groove {
  // The digits are read one character each, so a beat has 1 to 9 steps. Beats may differ: "446" is
  // a bar of 14 steps whose last beat is longer. Their sum sets the bar length to which the other
  // patterns are fitted.
  const char* beats;    // beat lengths in steps, e.g. "4444" for 4/4 in sixteenths
  // This converts the tempo into a step length and is independent of the grouping in `beats`:
  // "446" still counts four steps to a tempo beat.
  int stepsPerBeat;     // steps in one tempo beat (4 sixteenths, 3 triplet eighths)
  double swing;         // delay of the off-steps, in steps
  const char* bass[2];  // simple and full: R root, r soft root, F fifth, T third, O octave,
                        // A approach to the next chord, - hold, . rest
  const char* comp;     // chord rhythm: X chord, m short (muted) chord, - hold, . rest
  const char* arp;      // chord-tone indices 0-6 (0 root, 3 octave), - hold, . rest
  std::vector<Lane> drums;
  std::vector<Lane> fill;  // replaces the drums from its first hit to the end of the bar
  Drum accent;             // struck at the start of a lively section (a crash, a triangle)
};

// Instruments of a world and how they sit in the mix.
struct Palette {
  // The second lead plays the bridge tune as well as the counter-melody. A comp instrument of
  // kGuitar is a special case in Comp: it gets single roots and a muted variant in place of
  // three-note chords.
  Inst lead, lead2, chords, comp, arp, bass;
  int leadOctave, arpOctave;  // octave shift of melody and arpeggio (0 = around middle C)
  // Goes straight into the reverb's loop, so it has to stay below 1.
  double room;                // reverb feedback
  float leadVerb, leadEcho;
  // Blends the two weights of each rhythm cell: 0 uses the sparse ones and 1 the busy ones.
  double density;  // melody busyness 0..1
};

struct Track {
  const char* family;
  const char* name;
  const Groove* groove;
  const Palette* palette;
  Mode mode;
  int root;  // MIDI tonic used to spell melodies (bass and chords take its pitch class)
  double bpm;
  uint32_t seed;
  const char* form;     // sections: letter and bar count, e.g. "I4 A8 B8 O4"
  const char* prog[3];  // per-bar chord degrees of the A, B and C material ("0 5/4" splits a bar)
};

// What plays in each kind of section.
struct SectionKind {
  char letter;
  // Chosen apart from `prog`, so a section can play chords without a tune, as D does with the
  // bridge's chords. Sections with the same theme and progression get the same melody: A and E
  // differ in arrangement alone.
  int theme;  // melody: 0, 1, 2 for the A, B, C themes; -1 none
  int prog;   // chord progression used
  bool counter, chords, comp, arp;
  int bass;   // 0 none, 1 simple, 2 full
  int drums;  // intensity 0-3
  bool crash;
};

const SectionKind kSections[] = {
    {'I', -1, 0, false, true, false, true, 1, 1, false},  // intro
    {'A', 0, 0, false, true, true, false, 2, 2, true},    // first theme
    {'B', 1, 1, true, true, true, true, 2, 3, true},      // second theme, harmonised
    {'C', 2, 2, false, true, true, true, 2, 2, true},     // bridge on the second lead
    {'D', -1, 2, false, true, false, true, 1, 1, false},  // breakdown
    {'E', 0, 0, true, true, true, true, 2, 3, true},      // first theme, full
    {'O', -1, 0, false, true, false, true, 1, 1, false},  // outro: settles back into the intro
};

// clang-format off
const std::vector<Lane> kRockFill = {
    {kSnare,  {"", "............x.xx", "........xoxoxxxx"}},
    {kTomHi,  {"", "",                 "............x..."}},
    {kTomMid, {"", "..............x.", ".............x.."}},
    {kTomLo,  {"", "",                 "..............xx"}}};

// The shared fill is copied into the groove during start-up, so kRockFill has to be defined above
// the grooves that use it. It begins at step 12 at normal intensity and at step 8 at full, and it
// is empty at light intensity, where no fill is played.
const Groove kRock = {
    "4444", 4, 0,
    {"R-------R-------", "R-R-R-R-R-R-O-A-"},
    "X---m-m-X---m-mm",
    "0.1.2.3.2.1.2.1.",
    {{kKick,    {"x.......x.......", "x.......x.x.....", "x.....x.x.x...x."}},
     {kSnare,   {"",                 "....x.......x...", "....x.......x..g"}},
     {kHat,     {"x...x...x...x...", "x.o.x.o.x.o.x.o.", "x.o.x.o.x.o.x.ox"}},
     {kOpenHat, {"",                 "",                 "..............x."}}},
    kRockFill, kCrash};

const Groove kRockDrive = {
    "4444", 4, 0,
    {"R-------O-------", "RrRrRrRrRrRrOrAr"},
    "X-m-X-m-X-m-Xm-m",
    "0123210101232101",
    {{kKick,  {"x.......x.......", "x..x....x.x.....", "x..x..x.x.x..x.."}},
     {kSnare, {"",                 "....x.......x...", "....x..g....x.gx"}},
     {kHat,   {"x.x.x.x.x.x.x.x.", "xoxoxoxoxoxoxoxo", "xoxoxoxoxoxoxoxo"}}},
    kRockFill, kCrash};

const Groove kJungle = {
    "4444", 4, 0.12,
    {"R.......F.......", "R..R..F.R..R..A."},
    "..X...X...X...X.",
    "0.2.1.3.2.0.1.2.",
    {{kLogDrum, {"x.......x.......", "x..x....x..x....", "x..x..x.x..x..x."}},
     {kConga,   {"..x...x...x...x.", "..x.x.x...x.xx.x", "..xgx.x.g.x.xx.x"}},
     {kCongaLo, {"",                 "x......x.x......", "x......x.x....x."}},
     {kShaker,  {"x.x.x.x.x.x.x.x.", "xoxoxoxoxoxoxoxo", "xoxoxoxoxoxoxoxo"}},
     {kClave,   {"",                 "x..x..x...x.x...", "x..x..x...x.x..."}},
     {kBongo,   {"",                 "",                 "........x.x..x.x"}}},
    {{kConga,   {"",                 "............x.x.", "........x.x.xxxx"}},
     {kCongaLo, {"",                 "..............xx", "............x..x"}}},
    kCrash};

// Four beats of three steps. At 96 beats a minute a step lasts 60 / (96 * 3) = 0.208 s and a bar
// 2.5 s. In the arpeggio a rest follows some notes so that the line breathes between beats.
const Groove kJungle68 = {
    "3333", 3, 0,
    {"R.....F.....", "R..F..R..O.A"},
    "..X..X..X..X",
    "0.12.32.12.1",
    {{kLogDrum,   {"x.....x.....", "x.....x..x..", "x..x..x..x.x"}},
     {kConga,     {"..x..x..x..x", "..x.xx..x.xx", "g.x.xxg.x.xx"}},
     {kShaker,    {"x.ox.ox.ox.o", "xooxooxooxoo", "xooxooxooxoo"}},
     {kWoodblock, {"",             "x.x.xx.x.x.x", "x.x.xx.x.x.x"}},
     {kCongaLo,   {"",             "x.....x.....", "x.....x...x."}}},
    {{kConga,     {"",             ".........xxx", "......x.xxxx"}},
     {kCongaLo,   {"",             "",             "......xx...x"}}},
    kCrash};

const Groove kSnow = {
    "4444", 4, 0,
    {"R---------------", "R-------F-------"},
    "X---------------",
    "0.1.2.3.4.3.2.1.",
    {{kKick,     {"",                 "x.........x.....", "x.......x.x....."}},
     {kBrush,    {"",                 "....x.......x...", "....x..g....x..g"}},
     {kSleigh,   {"x...x...x...x...", "..x...x...x...x.", "x.x.x.x.x.x.x.x."}},
     {kTriangle, {"x...............", "",                 "x..............."}}},
    {{kBrush,    {"",                 "............xoxx", "........xgxgxoxx"}}},
    kTriangle};

const Groove kSnowWaltz = {
    "444", 4, 0,
    {"R-----------", "R-------F---"},
    "....X---X---",
    "0.1.2.3.2.1.",
    {{kKick,     {"",             "x...........", "x.......x..."}},
     {kBrush,    {"",             "....x...x...", "....x...x..g"}},
     {kSleigh,   {"x...x...x...", "x.x.x.x.x.x.", "x.x.x.x.x.x."}},
     {kTriangle, {"x...........", "",             "x..........."}}},
    {{kBrush,    {"",             "........xoxx", "....xgxgxoxx"}}},
    kTriangle};

const Groove kOdd54 = {
    "44444", 4, 0,
    {"R-----------F-------", "R...F...R...O...F..."},
    "X-.-X-.-X-.-X-.-X-.-",
    "0.1.2.1.0.1.2.3.2.1.",
    {{kKick,      {"x...........x.......", "x...........x.......", "x.....x.....x...x..."}},
     {kSnare,     {"",                     "........x.......x...", "........x.......x..g"}},
     {kWoodblock, {"x...x...x...x...x...", "x...x...x...x...x...", "x.o.x.o.x.o.x.o.x.o."}},
     {kHat,       {"",                     "..x...x...x...x...x.", "..x...x...x...x...x."}}},
    {{kWoodblock, {"",                     "................x.x.", "................xxxx"}},
     {kTomMid,    {"",                     "",                     "..................x."}}},
    kTriangle};

const Groove kOdd78 = {
    "446", 4, 0,
    {"R-------F-----", "R...O...F...A."},
    "X-.-X-.-X-.X-.",
    "0.1.2.1.0.2.1.",
    {{kKick,      {"x.......x.....", "x.......x.....", "x...x...x..x.."}},
     {kSnare,     {"",               "....x.......x.", "....x.......x."}},
     {kWoodblock, {"x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.", "x.o.x.o.x.o.xo"}},
     {kClave,     {"",               "",               "x...x...x....."}}},
    {{kWoodblock, {"",               "..........xxxx", "........xxxxxx"}}},
    kCrash};

const Groove kOddWaltz = {
    "444", 4, 0,
    {"R-..........", "R-......F-.."},
    "....m-..m-..",
    "0.2.3.2.1.2.",
    {{kKick,      {"x...........", "x...........", "x.......x..."}},
     {kWoodblock, {"",             "....x...x...", "....x...x..."}},
     {kTriangle,  {"x...........", "x...........", "x..........."}},
     {kRim,       {"",             "",             "..o...o...o."}}},
    {{kWoodblock, {"",             "........xxxx", "....x.x.xxxx"}}},
    kTriangle};

const Groove kBattle = {
    "4444", 4, 0,
    {"R.R.R.R.R.R.R.R.", "RrRrRrRrRrRrOrAr"},
    "X..X..X.....X...",
    "0102010203020102",
    {{kKick,    {"x.......x.......", "x..x..x.x..x..x.", "x.xx..x.x.xx..x."}},
     {kSnare,   {"",                 "....x.......x...", "....x.......x.xx"}},
     {kHat,     {"x.x.x.x.x.x.x.x.", "xoxoxoxoxoxoxoxo", "xoxoxoxoxoxoxoxo"}},
     {kTimpani, {"x.......x.......", "x...............", "x.......x......."}}},
    kRockFill, kCrash};

const Groove kCalm = {
    "4444", 4, 0,
    {"R-------F-------", "R-------F-----A-"},
    "X-----X-----X---",
    "0.1.2.3.2.1.2.3.",
    {{kShaker, {"..x...x...x...x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x."}},
     {kKick,   {"",                 "x.......x.......", "x.......x..x...."}},
     {kRim,    {"",                 "....x.......x...", "....x.......x..."}}},
    {{kRim,    {"",                 "..............x.", "............x.x."}}},
    kTriangle};

const Groove kPop = {
    "4444", 4, 0,
    {"R-------R-------", "R.RO.RR.R.RO.RA."},
    "..X...X...X...X.",
    "0.1.2.3.0.1.2.3.",
    {{kKick, {"x.......x.......", "x...x...x...x...", "x...x...x...x.x."}},
     {kClap, {"",                 "....x.......x...", "....x.......x..."}},
     {kHat,  {"..x...x...x...x.", "..x...x...x...x.", "xox.xox.xox.xoxx"}}},
    {{kClap, {"",                 "............x.xx", "........x.x.xxxx"}}},
    kCrash};

// Odd-numbered steps come a third of a step late. At 100 beats a minute a step is 150 ms, so step
// 3 sounds at about 500 ms where it would otherwise fall at 450. The bar has an even number of
// steps, so the long-short pattern starts afresh in each one.
const Groove kSwing = {
    "4444", 4, 0.33,
    {"R-------F-------", "R---T---F---A---"},
    "..X...X...X...X.",
    "0.1.2.3.2.1.2.1.",
    {{kKick,  {"",                 "x.....x...x.....", "x.....x...x....."}},
     {kSnare, {"",                 "....x.......x...", "....x..g....x..g"}},
     {kHat,   {"x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.xxx.x.x.xxx.x."}}},
    {{kSnare, {"",                 "............x.x.", "........x.x.xxxx"}}},
    kCrash};

//                       lead         lead2        chords    comp         arp       bass
//                       lead/arp octave, room, lead reverb, lead echo, melody density
const Palette kCalmSet   {kFlute,      kBell,       kWarmPad, kPiano,      kKalimba, kSubBass,
                          0, 1, 0.86, 0.3f,  0.15f, 0.35};
const Palette kPopSet    {kSquareLead, kSawLead,    kPad,     kPluck,      kPluck,   kBass,
                          0, 0, 0.80, 0.2f,  0.2f,  0.55};
const Palette kScoreSet  {kBrass,      kSawLead,    kPad,     kPiano,      kGlock,   kPluckBass,
                          0, 1, 0.82, 0.2f,  0.12f, 0.5};
const Palette kRockSet   {kSawLead,    kSquareLead, kPad,     kGuitar,     kPluck,   kBass,
                          0, 0, 0.78, 0.15f, 0.18f, 0.6};
const Palette kJungleSet {kFlute,      kMarimba,    kWarmPad, kKalimba,    kMarimba, kPluckBass,
                          0, 0, 0.80, 0.2f,  0.12f, 0.55};
// The lead octave of 1 lifts the tune and its counter-melody by twelve semitones. This set also
// has the longest reverb of the palettes, at 0.90.
const Palette kSnowSet   {kBell,       kFlute,      kWarmPad, kPiano,      kGlock,   kSubBass,
                          1, 1, 0.90, 0.4f,  0.2f,  0.35};
const Palette kOddSet    {kSquareLead, kGlock,      kPad,     kPizzicato,  kGlock,   kSquareBass,
                          0, 1, 0.80, 0.2f,  0.15f, 0.55};
const Palette kBattleSet {kSawLead,    kBrass,      kChoir,   kBrass,      kPluck,   kBass,
                          0, 0, 0.84, 0.18f, 0.15f, 0.65};

// family, file, groove, palette, mode, tonic, tempo, seed, form, progressions of A, B and C
const Track kTracks[] = {
    {"music_title",       "title",       &kCalm,       &kCalmSet,   kIonian,        65,  78, 11,
     "I4 A8 B8 D4 A8 O4",           {"0 5 3 4", "3 4 2 5", "5 3 1 4"}},
    {"music_levelselect", "levelselect", &kPop,        &kPopSet,    kMixolydian,    67, 116, 12,
     "I4 A8 B8 D4 A8 B8 O4",        {"0 6 3 0", "3 4 6 4", "5 3 6 4"}},
    {"music_highscore",   "highscore",   &kSwing,      &kScoreSet,  kIonian,        58, 100, 13,
     "I4 A8 B8 A8 C8 O4",           {"0 5 1 4", "3 4 0 5", "1 4 0 3"}},
    {"music_level1",      "level1",      &kRock,       &kRockSet,   kAeolian,       64, 138, 21,
     "I4 A8 B8 A8 C8 D4 B8 O4",     {"0 5 6 4", "5 6 0 0", "3 4 5 6"}},
    {"music_level2",      "level2",      &kRockDrive,  &kRockSet,   kDorian,        62, 146, 22,
     "I4 A8 B8 C8 A8 D4 B8 O4",     {"0 3 0 6", "2 3 6 0", "5 6 0 3"}},
    {"music_level3",      "level3",      &kRock,       &kRockSet,   kPhrygian,      65, 132, 23,
     "I4 A8 B8 D4 C8 E8 B8 O4",     {"0 1 0 6", "5 6 1 0", "3 1 5 6"}},
    {"music_level4",      "level4",      &kJungle,     &kJungleSet, kMixolydian,    67, 112, 31,
     "I4 A8 B8 D4 A8 B8 O4",        {"0 6 0 3", "3 0 6 0", "5 3 6 4"}},
    {"music_level5",      "level5",      &kJungle68,   &kJungleSet, kIonian,        69,  96, 32,
     "I4 A8 B8 C8 E8 O4",           {"0 3 4 0", "5 3 4 4", "1 4 0 5"}},
    {"music_level6",      "level6",      &kJungle,     &kJungleSet, kDorian,        64, 120, 33,
     "I4 A8 B8 C8 D4 E8 O4",        {"0 3 0 3", "6 3 0 4", "2 3 6 0"}},
    {"music_level7",      "level7",      &kSnow,       &kSnowSet,   kAeolian,       69,  84, 41,
     "I4 A8 B8 D4 A8 O4",           {"0 5 3 4", "5 6 0 0", "3 6 2 5"}},
    {"music_level8",      "level8",      &kSnowWaltz,  &kSnowSet,   kLydian,        65, 132, 42,
     "I8 A16 B16 D8 A16 O8",        {"0 1 0 4", "5 1 3 4", "3 1 5 4"}},
    {"music_level9",      "level9",      &kSnow,       &kSnowSet,   kDorian,        62,  76, 43,
     "I4 A8 B8 A8 O4",              {"0 3 6 0", "2 3 4 0", "5 6 0 3"}},
    {"music_level10",     "level10",     &kOdd54,      &kOddSet,    kLydian,        65, 150, 51,
     "I4 A8 B8 D4 A8 C8 O4",        {"0 1 5 4", "3 1 0 4", "5 1 3 4"}},
    {"music_level11",     "level11",     &kOdd78,      &kOddSet,    kMixolydian,    69, 100, 52,
     "I4 A8 B8 C8 D4 E8 O4",        {"0 6 3 0", "5 3 6 4", "1 6 3 4"}},
    {"music_level12",     "level12",     &kOddWaltz,   &kOddSet,    kIonian,        70, 168, 53,
     "I8 A16 B16 C16 A16 O8",       {"0 4 4 0", "3 0 4 0", "5 1 4 4"}},
    {"music_level13",     "level13",     &kBattle,     &kBattleSet, kHarmonicMinor, 62, 152, 61,
     "I4 A8 B8 D4 C8 A8 B8 O4",     {"0 5 3 4", "0 6 5 4", "5 3 1 4"}},
};
// clang-format on
constexpr size_t kTrackCount = sizeof(kTracks) / sizeof(kTracks[0]);

// ====================================================================================
// Composition.
// ====================================================================================

struct Meter {
  // Filled in rising order beginning with 0, which BeatAt relies on. "446" gives 0, 4, 8 with 14
  // steps, so step 13 belongs to beat 2, whose length of 6 is measured to the end of the bar.
  std::vector<int> beatStart;  // step of each beat in the bar
  int steps = 0;               // steps in a bar
  int BeatAt(int step) const {
    int b = 0;
    while (b + 1 < static_cast<int>(beatStart.size()) && beatStart[b + 1] <= step) ++b;
    return b;
  }
  int BeatLength(int b) const {
    const int next = b + 1 < static_cast<int>(beatStart.size()) ? beatStart[b + 1] : steps;
    return next - beatStart[b];
  }
  bool OnBeat(int step) const {
    return std::find(beatStart.begin(), beatStart.end(), step) != beatStart.end();
  }
};

Meter ParseMeter(const char* beats) {
  Meter m;
  for (const char* p = beats; *p; ++p) {
    m.beatStart.push_back(m.steps);
    m.steps += *p - '0';
  }
  return m;
}

// A bar's chords: degree from the start, optionally another from the middle.
struct BarChord {
  int first, second, split;
  int At(int step) const { return step < split ? first : second; }
};

// The second chord enters at the start of beat number size / 2: step 8 in a bar of four fours, but
// step 4 in one of three. Without a slash both chords are equal and the split has no effect.
std::vector<BarChord> ParseProgression(const char* text, const Meter& m) {
  std::vector<BarChord> bars;
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    const int a = tok[0] - '0';
    const size_t slash = tok.find('/');
    const int b = slash == std::string::npos ? a : tok[slash + 1] - '0';
    bars.push_back({a, b, m.beatStart[m.beatStart.size() / 2]});
  }
  // A tonic bar stands in for an empty text, because callers take bar numbers modulo the size of
  // this list.
  if (bars.empty()) bars.push_back({0, 0, m.steps});
  return bars;
}

struct Section {
  const SectionKind* kind;
  int bars;
  int firstBar;
};

// Turns "I4 A8" into an intro at bar 0 and a first theme at bar 4. An unknown letter falls back to
// the intro, and a missing or zero count becomes one bar. The text must name at least one section,
// since Composer reads the last one for the total length.
std::vector<Section> ParseForm(const char* form) {
  std::vector<Section> out;
  std::istringstream in(form);
  std::string tok;
  int bar = 0;
  while (in >> tok) {
    const SectionKind* kind = &kSections[0];
    for (const SectionKind& k : kSections)
      if (k.letter == tok[0]) kind = &k;
    const int bars = std::max(1, std::atoi(tok.c_str() + 1));
    out.push_back({kind, bars, bar});
    bar += bars;
  }
  return out;
}

struct Cell {
  const char* s;
  // In the string, x starts a note and - continues whatever is sounding, so a cell that begins
  // with - ties over from the beat before.
  double sparse, busy;  // weights for a quiet and for a busy melody
};

// Beats of 2, 3, 4 and 6 steps have lists of their own; another length gets the four-step cells. A
// groove with a new beat length therefore needs a list here too, because PickCell trims a cell but
// doesn't lengthen it.
const std::vector<Cell>& CellsFor(int n) {
  static const std::vector<Cell> k2 = {{"x-", 3, 2}, {"xx", 0.5, 2}, {"--", 2, 1}};
  static const std::vector<Cell> k3 = {
      {"x--", 4, 1}, {"x-x", 2, 3}, {"xxx", 0.3, 2}, {"--x", 1, 1}, {"---", 2, 0.5}};
  static const std::vector<Cell> k4 = {{"x---", 4, 1},   {"x-x-", 3, 4}, {"x--x", 1, 3},
                                       {"x-xx", 0.3, 2}, {"--x-", 1, 1}, {"----", 2, 0.5}};
  static const std::vector<Cell> k6 = {
      {"x-----", 3, 1}, {"x--x--", 3, 3}, {"x-x-x-", 1, 3}, {"x----x", 1, 1}, {"x--x-x", 0.5, 2}};
  switch (n) {
    case 2:
      return k2;
    case 3:
      return k3;
    case 6:
      return k6;
    default:
      return k4;
  }
}

std::string PickCell(Noise& rng, int n, double density, bool mustStart) {
  const auto& cells = CellsFor(n);
  double total = 0;
  for (const Cell& c : cells)
    if (!mustStart || c.s[0] == 'x') total += c.sparse * (1 - density) + c.busy * density;
  // A weighted draw: r walks through the same weights that made up the total, and the cell that
  // takes it to zero or below wins. Four steps at density 0.5 weigh 2.5, 3.5, 2, 1.15, 1 and 1.25,
  // together 11.4. A draw of 0.4 gives 4.56, which passes the first cell and stops at "x-x-". Both
  // loops must skip the same cells.
  double r = rng.Uniform(0, 1) * total;
  for (const Cell& c : cells) {
    if (mustStart && c.s[0] != 'x') continue;
    r -= c.sparse * (1 - density) + c.busy * density;
    if (r <= 0) return std::string(c.s).substr(0, n);
  }
  // Reached if rounding leaves r a hair above zero after the last cell; one note held for the beat
  // keeps the bar at its full length.
  return std::string("x") + std::string(n - 1, '-');
}

std::string MotifRhythm(Noise& rng, const Meter& m, double density, bool startOnOne) {
  std::string s;
  for (size_t b = 0; b < m.beatStart.size(); ++b)
    s += PickCell(rng, m.BeatLength(static_cast<int>(b)), density, b == 0 && startOnOne);
  return s;
}

// A phrase ending: a long note on the downbeat, then a breath (and perhaps a pick-up note).
std::string CadenceRhythm(const Meter& m, bool pickup) {
  std::string s(m.steps, '.');
  s[0] = 'x';
  // In a bar of four fours the note holds for 8 steps, then rests, and the pick-up comes at step
  // 12. In a bar of three the third beat is also the last, so the pick-up follows the long note
  // without a rest. With two beats or fewer the note leaves just the last step free.
  const int hold = m.beatStart.size() > 2 ? m.beatStart[2] : m.steps - 1;
  for (int i = 1; i < hold; ++i) s[i] = '-';
  if (pickup) s[m.beatStart.back()] = 'x';
  return s;
}

std::vector<int> Contour(Noise& rng, int count) {
  // Repeated entries act as weights: single steps fill six of the fourteen places and leaps of
  // three or more just three, so the lines move mostly by step. Leaps are turned back by one step
  // afterwards, which keeps a line from climbing away.
  static const int kSteps[] = {-1, -1, -1, 1, 1, 1, -2, 2, 2, 0, 3, -3, 4, -2};
  std::vector<int> c;
  int last = 0;
  for (int k = 0; k < count; ++k) {
    int s = kSteps[rng.Int(0, static_cast<int>(std::size(kSteps)) - 1)];
    if (std::abs(last) >= 3) s = last > 0 ? -1 : 1;  // after a leap, step back
    c.push_back(s);
    last = s;
  }
  return c;
}

struct ThemeNote {
  // Counted from the start of the eight-bar theme; Melody adds the offset of the section and of
  // the repeat.
  int step;  // within the section
  int len;
  int scaleStep;
  float vel;
};

// Grows an eight-bar theme (in scale steps) from motifs: bars 1-2 state it, bar 3 repeats the
// opening a step away, bar 4 rests on a chord tone; bars 5-8 answer and close on the root.
std::vector<ThemeNote> MakeTheme(uint32_t seed, const Meter& m, const std::vector<BarChord>& prog,
                                 double density, int centre) {
  // One generator serves the rhythms, contours, shift and dynamics in a fixed order, so adding or
  // moving a draw changes everything drawn after it. Called again with the same arguments, the
  // function returns the same tune, which is how a returning section brings its melody back.
  Noise rng(seed);
  const std::string r0 = MotifRhythm(rng, m, density, true);
  const std::string r1 = MotifRhythm(rng, m, density, false);
  const std::string r2 = MotifRhythm(rng, m, density, true);
  const std::string rhythm[8] = {r0, r1, r0, CadenceRhythm(m, rng.Chance(0.5f)),
                                 r0, r1, r2, CadenceRhythm(m, false)};
  const std::vector<int> contour[3] = {Contour(rng, m.steps), Contour(rng, m.steps),
                                       Contour(rng, m.steps)};
  const int motifOf[8] = {0, 1, 0, -1, 0, 1, 2, -1};
  const int shift = rng.Chance(0.5f) ? 2 : -1;
  std::string all;
  // The bars are joined before the notes are read, so a bar that opens with a hold can lengthen
  // the last note of the bar before. A hold after a rest belongs to no note and is skipped,
  // because the previous note no longer reaches it.
  for (const std::string& r : rhythm) all += r;

  std::vector<ThemeNote> notes;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    if (all[i] == 'x') {
      notes.push_back({i, 1, 0, 0});
    } else if (all[i] == '-' && !notes.empty() && notes.back().step + notes.back().len == i) {
      ++notes.back().len;
    }
  }
  // Keeps the tune within about an octave and a half of steps: with centre 4 the range is -1 to
  // 11. A pitch that strays outside is moved back by three steps, and the moved pitch is where the
  // next interval starts from.
  const int lo = centre - 5, hi = centre + 7;
  int pitch = centre;
  int onsetInBar = 0, lastBar = -1;
  for (ThemeNote& n : notes) {
    const int bar = n.step / m.steps, inBar = n.step % m.steps;
    const int degree = prog[bar % prog.size()].At(inBar);
    onsetInBar = bar == lastBar ? onsetInBar + 1 : 0;
    lastBar = bar;
    const int motif = motifOf[bar % 8];
    if (motif >= 0 && onsetInBar == 0 && (bar % 8 == 0 || bar % 8 == 4)) {
      pitch = centre;
    } else if (motif >= 0 && onsetInBar == 0 && bar % 8 == 2) {
      pitch = centre + shift;
    } else if (motif >= 0) {
      // The contour is indexed by the note's position in the bar, so bars that share a motif take
      // the same intervals. Bar 2 therefore repeats bar 0 from a shifted start, and bars without a
      // reset carry on from the previous pitch.
      pitch += contour[motif][onsetInBar % contour[motif].size()];
    }
    if (pitch > hi) pitch -= 3;
    if (pitch < lo) pitch += 3;
    // Notes on a beat, or held for at least a beat, must fit the chord; short notes between beats
    // may pass through others. Snapping prefers the direction of the centre on a tie, and it
    // changes `pitch` itself, so later intervals build on the snapped note.
    const bool strong = m.OnBeat(inBar) || n.len >= m.BeatLength(m.BeatAt(inBar));
    if (motif < 0) {
      // Phrase ends: the half close lands on the third or fifth, the full close on the root.
      pitch =
          bar % 8 == 7 ? NearestRoot(pitch, degree) : SnapToChord(pitch, degree, pitch < centre);
    } else if (strong) {
      pitch = SnapToChord(pitch, degree, pitch < centre);
    }
    n.scaleStep = pitch;
    n.vel = static_cast<float>((inBar == 0        ? 1.0
                                : m.OnBeat(inBar) ? 0.85
                                                  : 0.7) *
                               rng.Uniform(0.9f, 1.0f));
  }
  return notes;
}

// ====================================================================================
// Rendering a track.
// ====================================================================================

// The parts of the arrangement, each brought to its own loudness before the final mix, so that
// every track is balanced whatever its instruments.
enum Part {
  kLeadPart,
  kCounterPart,
  kChordPart,
  kCompPart,
  kArpPart,
  kBassPart,
  kDrumPart,
  kPartCount
};
// Target loudness for each part, in decibels, before mastering. What matters is the differences:
// the lead sits 8 dB above its counter-melody and 3 dB above the drums. Adding the same amount to
// all of them is undone when the mix is scaled to its peak.
const double kPartDb[kPartCount] = {-20, -28, -29, -27, -29, -29, -23};

// Loudness weighting: high-pass poles at 200 and 60 Hz stand in for the ear's low sensitivity
// to bass, so a kick's or a sub bass's lowest octaves do not count as much as a melody.
double WeightedEnergy(const Buffer& b) {
  // Each pole tracks the low content and subtracts it. The result is a sum of squares and not an
  // average, so that PartLevels can add up the energies of many notes and divide once by the
  // length of the loop.
  const double a1 = 1.0 - std::exp(-synth::kTwoPi * 200 / kRate);
  const double a2 = 1.0 - std::exp(-synth::kTwoPi * 60 / kRate);
  double low1 = 0, low2 = 0, e = 0;
  for (float x : b) {
    low1 += a1 * (x - low1);
    const double h1 = x - low1;
    low2 += a2 * (h1 - low2);
    const double y = h1 - low2;
    e += y * y;
  }
  return e;
}

struct Voice {
  Buffer buf;
  double weighted;  // WeightedEnergy(buf)
};

class Composer {
 public:
  // Keeps references to the track and its tables, so these must outlive the composer; the tracks
  // are constants. The initialisers build on each other: the metre needs the groove, and the step
  // length needs the groove and tempo. At 138 beats a minute with four steps a step lasts 0.109 s.
  explicit Composer(const Track& t)
      : t_(t),
        g_(*t.groove),
        p_(*t.palette),
        meter_(ParseMeter(g_.beats)),
        stepSec_(60.0 / (t.bpm * g_.stepsPerBeat)),
        sections_(ParseForm(t.form)) {
    for (int k = 0; k < 3; ++k) prog_[k] = ParseProgression(t.prog[k], meter_);
    totalBars_ = sections_.back().firstBar + sections_.back().bars;
    // The drums are rendered up front and shared by the hits. Their seeds depend on the drum
    // alone, so a kick sounds the same in the different tracks, and the energy is measured once
    // here and not per hit.
    for (int d = 0; d < kDrumCount; ++d) {
      Buffer b = kDrumKinds[d].make(9000 + d * 17);
      const double w = WeightedEnergy(b);
      drums_[d] = {std::move(b), w};
    }
  }

  // For example 32 bars of 16 steps at 78 beats a minute: 512 * 0.1923 s, about 98.5 s. The last
  // notes' tails need no extra room because they wrap.
  double Length() const { return totalBars_ * meter_.steps * stepSec_; }

  // Works in two stages: the loops just collect events, and mixing starts once the whole score is
  // known, since the part levels depend on it. Call it once per Composer, because events_ is not
  // cleared and a second call would lay the score down twice.
  void Render(Buffer& left, Buffer& right) {
    for (size_t s = 0; s < sections_.size(); ++s) {
      const Section& sec = sections_[s];
      const Section& next = sections_[(s + 1) % sections_.size()];
      for (int b = 0; b < sec.bars; ++b) {
        const bool last = b == sec.bars - 1;
        // The section after the last is the first, as the track loops. A fill marks the final bar
        // when the kind changes, or when the section is at least eight bars long even if the same
        // kind follows.
        const bool fill = last && (next.kind != sec.kind || sec.bars >= 8);
        Harmony(sec, b);
        Drums(sec, sec.firstBar + b, b == 0 && sec.kind->crash, fill);
      }
      Melody(sec);
    }
    Mixer mix(Samples(Length()));
    const std::array<float, kPartCount> level = PartLevels(mix.Length());
    for (const Event& e : events_)
      mix.Add(e.voice->buf, e.time, e.gain * level[e.part], e.pan, e.verb, e.echo);
    // The echo time is three quarters of a tempo beat, so the repeats land between the beats in
    // time with the music: at 138 beats a minute, 0.435 s * 0.75 = 0.326 s.
    mix.Finish(p_.room, stepSec_ * g_.stepsPerBeat * 0.75, 0.35f, left, right);
  }

 private:
  struct Event {
    // Not owned. It points into drums_, notes_ or uniques_, whose elements must stay where they
    // are while events refer to them.
    const Voice* voice;
    double time;
    float gain, pan, verb, echo;
    Part part;
  };

  std::array<float, kPartCount> PartLevels(int samples) const {
    std::array<double, kPartCount> energy{};
    // Energy grows with the square of the gain, and adding the notes' energies treats overlapping
    // notes as unrelated signals. That gives a good estimate without rendering each part on its
    // own.
    for (const Event& e : events_) energy[e.part] += e.voice->weighted * e.gain * e.gain;
    std::array<float, kPartCount> level{};
    for (int p = 0; p < kPartCount; ++p) {
      const double rms = std::sqrt(energy[p] / std::max(1, samples));
      // The average runs over the whole loop, rests included, so a part that plays in a few
      // sections is raised above one that plays throughout. A part without notes gets level 0,
      // which avoids dividing by nothing.
      level[p] = rms > 1e-9 ? static_cast<float>(synth::DbToGain(kPartDb[p]) / rms) : 0.0f;
    }
    return level;
  }

  double TimeOf(int step) const {
    // The start of the note moves but its length doesn't, so swung notes also end later. The
    // parity is that of the step in the whole track, which matches the step in the bar as long as
    // a swung bar has an even number of steps.
    const bool off = g_.swing > 0 && (step % 2) == 1;
    return (step + (off ? g_.swing : 0.0)) * stepSec_;
  }

  const std::vector<BarChord>& Prog(const Section& sec) const { return prog_[sec.kind->prog]; }
  int ChordAt(const Section& sec, int barInSection, int step) const {
    const auto& p = Prog(sec);
    return p[barInSection % p.size()].At(step);
  }

  // Renders (or reuses) one note and puts it in the score. Accompaniment repeats the same
  // notes bar after bar, so those are rendered once per track; melody notes are each their own.
  void Play(Part part, Inst inst, int midi, int step, double lenSteps, float vel, float gain,
            float pan, float verb, float echo) {
    // Held a little short of its full length so that repeated notes separate, and at least 50 ms
    // so that a very short step still speaks.
    const double dur = std::max(0.05, lenSteps * stepSec_ * 0.92);
    const NoteIn n{synth::NoteHz(midi), dur, vel, t_.seed * 7919u + static_cast<uint32_t>(midi)};
    const Voice* v = nullptr;
    if (part == kLeadPart || part == kCounterPart) {
      Buffer b = kInsts[inst](n);
      const double w = WeightedEnergy(b);
      v = &uniques_.emplace_back(Voice{std::move(b), w});
    } else {
      // Parts are left out of the key, so comping and arpeggio share notes when they use the same
      // instrument. Velocity is rounded to twentieths, which is enough to tell apart the
      // accompaniment's 0.6, 0.7, 0.75, 0.8 and 0.9. If something new comes to affect the sound of
      // a note, it must join the key.
      const NoteKey key{inst, midi, Samples(dur), static_cast<int>(std::lround(vel * 20))};
      auto it = notes_.find(key);
      if (it == notes_.end()) {
        Buffer b = kInsts[inst](n);
        const double w = WeightedEnergy(b);
        it = notes_.emplace(key, Voice{std::move(b), w}).first;
      }
      v = &it->second;
    }
    // Velocity acts twice: it may already have shaped the tone of the rendered note, and here it
    // scales the loudness. The energy estimate uses this combined gain.
    events_.push_back({v, TimeOf(step), gain * vel, pan, verb, echo, part});
  }

  // Length of a pattern event at i: one step plus the holds that follow.
  static int HeldLength(const std::string& pat, size_t i) {
    int len = 1;
    while (i + len < pat.size() && pat[i + len] == '-') ++len;
    return len;
  }

  static std::string FitToBar(const char* pattern, int steps) {
    // An empty pattern becomes a bar of rests; without that case the loop below would add nothing
    // and never end.
    std::string p(pattern);
    if (p.empty()) return std::string(steps, '.');
    std::string out;
    while (static_cast<int>(out.size()) < steps) out += p;
    return out.substr(0, steps);
  }

  // Bass and chords drop the tonic's octave, since Place puts their notes in a fixed register.
  // Melodies use the full root.
  int RootPc() const { return t_.root % 12; }
  int Midi(int step) const { return StepToMidi(RootPc(), t_.mode, step); }
  // Interval in semitones from the root of `degree` up to the chord member `member` steps above.
  int Interval(int degree, int member) const { return Midi(degree + member) - Midi(degree); }

  std::vector<int> ChordNotes(int degree, int lo, int count) const {
    std::vector<int> v;
    // Folding the notes into one octave from `lo` picks the inversion, so chords change with small
    // moves. In F major from 55, degree 0 gives 57, 60, 65 and degree 5 gives 57, 62, 65: one
    // voice moves by two semitones. Sorting gives the caller a low-to-high order, which Pads uses
    // for the panning.
    for (int i = 0; i < count; ++i) v.push_back(Place(Midi(degree + 2 * i), lo));
    std::sort(v.begin(), v.end());
    return v;
  }

  void Harmony(const Section& sec, int b) {
    const SectionKind& k = *sec.kind;
    if (k.chords) Pads(sec, b);
    if (k.comp) Comp(sec, b);
    if (k.arp) Arpeggio(sec, b);
    if (k.bass > 0) BassLine(sec, b);
  }

  // Sustained chords, one per chord change.
  void Pads(const Section& sec, int b) {
    const int base = (sec.firstBar + b) * meter_.steps;
    const BarChord& c = Prog(sec)[b % Prog(sec).size()];
    // A bar whose two chords are equal is played as one long note per voice and not struck again
    // in the middle.
    const bool split = c.first != c.second;
    for (int half = 0; half < (split ? 2 : 1); ++half) {
      const int from = half == 0 ? 0 : c.split;
      const int to = split && half == 0 ? c.split : meter_.steps;
      const auto notes = ChordNotes(half == 0 ? c.first : c.second, 55, 3);
      for (size_t i = 0; i < notes.size(); ++i)
        Play(kChordPart, p_.chords, notes[i], base + from, to - from, 0.8f, 1.0f,
             static_cast<float>(i) * 0.3f - 0.3f, 0.35f, 0);
    }
  }

  // The comping rhythm: guitar power chords, or piano and plucked chords.
  void Comp(const Section& sec, int b) {
    const int base = (sec.firstBar + b) * meter_.steps;
    const std::string pat = FitToBar(g_.comp, meter_.steps);
    for (int i = 0; i < meter_.steps; ++i) {
      if (pat[i] != 'X' && pat[i] != 'm') continue;
      // The chord is the one at the moment of the strike, so a chord held past the middle of a
      // split bar keeps its harmony.
      const int degree = ChordAt(sec, b, i);
      const bool muted = pat[i] == 'm';
      const float vel = muted ? 0.7f : 0.9f;
      const int len = muted ? 1 : HeldLength(pat, i);
      // The guitar gets the root alone, since its voice adds the fifth and octave, and a muted
      // stroke switches to a different instrument. Others play three notes at a lower gain and
      // tell short strokes by length and velocity.
      if (p_.comp == kGuitar) {
        Play(kCompPart, muted ? kMutedGuitar : kGuitar, Place(Midi(degree), 40), base + i, len, vel,
             1.0f, -0.3f, 0.1f, 0);
      } else {
        for (int note : ChordNotes(degree, 57, 3))
          Play(kCompPart, p_.comp, note, base + i, len, vel, 0.6f, -0.25f, 0.2f, 0);
      }
    }
  }

  // Chord tones in a pattern: digit = member (0 root, 1 third, 2 fifth) plus 3 per octave.
  void Arpeggio(const Section& sec, int b) {
    const int base = (sec.firstBar + b) * meter_.steps;
    const std::string pat = FitToBar(g_.arp, meter_.steps);
    for (int i = 0; i < meter_.steps; ++i) {
      if (pat[i] < '0' || pat[i] > '6') continue;
      const int degree = ChordAt(sec, b, i), tone = pat[i] - '0';
      // Digit 4 is 4 % 3 = 1, the third, and 4 / 3 = 1 octave up. On the tonic chord of F major
      // that is 65 + 4 + 12 = 81, and an arpOctave of 1 makes it 93. The intervals are added to
      // the placed root and not placed themselves, so the figure keeps its shape on every chord.
      const int midi = Place(Midi(degree), 60) + Interval(degree, 2 * (tone % 3)) +
                       12 * (tone / 3 + p_.arpOctave);
      const float pan = (i / 2) % 2 ? 0.4f : 0.15f;
      Play(kArpPart, p_.arp, midi, base + i, HeldLength(pat, i), 0.75f, 1.0f, pan, 0.3f, 0.1f);
    }
  }

  void BassLine(const Section& sec, int b) {
    const int base = (sec.firstBar + b) * meter_.steps;
    const std::string pat = FitToBar(g_.bass[sec.kind->bass - 1], meter_.steps);
    for (int i = 0; i < meter_.steps; ++i) {
      const char c = pat[i];
      if (c == '-' || c == '.') continue;
      const int degree = ChordAt(sec, b, i);
      // Roots lie from 36 to 47. The fifth, third and octave are added above that, so they can go
      // higher, and they follow the mode: the fifth is diminished where the scale makes it so.
      const int root = Place(Midi(degree), 36);
      int midi = root;
      if (c == 'F') midi = root + Interval(degree, 4);
      if (c == 'T') midi = root + Interval(degree, 2);
      if (c == 'O') midi = root + 12;
      if (c == 'A') midi = Place(Midi(NextBarChord(sec, b) - 1), 36);  // a step below the next root
      Play(kBassPart, p_.bass, midi, base + i, HeldLength(pat, i), c == 'r' ? 0.6f : 0.9f, 1.0f, 0,
           0, 0);
    }
  }

  // Looks across the section border and, from the last section, back to the first, so the approach
  // note also leads into the loop's start. The section is found by its address, so `sec` must be
  // an element of sections_ and not a copy.
  int NextBarChord(const Section& sec, int b) const {
    if (b + 1 < sec.bars) return ChordAt(sec, b + 1, 0);
    for (size_t s = 0; s < sections_.size(); ++s)
      if (&sections_[s] == &sec) return ChordAt(sections_[(s + 1) % sections_.size()], 0, 0);
    return 0;
  }

  void Drums(const Section& sec, int bar, bool crash, bool fill) {
    const int level = sec.kind->drums;
    if (level <= 0) return;
    const int base = bar * meter_.steps;
    // Seeded by bar, so the small differences in loudness don't depend on what was drawn for other
    // bars and come out the same on each run.
    Noise human(t_.seed * 31u + bar);
    // The full bar length means no fill. Otherwise the earliest hit among the fill lanes decides:
    // with the rock fill at level 2 the snare starts at step 12, so the groove plays steps 0 to 11
    // and the fill the rest. All lanes stop there together, so the two never overlap.
    int fillFrom = meter_.steps;
    if (fill) {
      for (const Lane& l : g_.fill) {
        const std::string p = FitToBar(l.pattern[level - 1], meter_.steps);
        const size_t at = p.find_first_not_of('.');
        if (at != std::string::npos) fillFrom = std::min(fillFrom, static_cast<int>(at));
      }
    }
    auto hit = [&](Drum d, int step, float v) {
      const DrumKind& info = kDrumKinds[d];
      events_.push_back(
          {&drums_[d], TimeOf(base + step), info.gain * v, info.pan, info.verb, 0, kDrumPart});
    };
    auto lay = [&](const Lane& l, int from, int to) {
      const std::string p = FitToBar(l.pattern[level - 1], meter_.steps);
      for (int i = from; i < to; ++i) {
        const float v = p[i] == 'x' ? 1.0f : p[i] == 'o' ? 0.65f : p[i] == 'g' ? 0.3f : 0.0f;
        if (v > 0) hit(l.drum, i, v * human.Uniform(0.88f, 1.0f));
      }
    };
    for (const Lane& l : g_.drums) lay(l, 0, fillFrom);
    if (fill)
      for (const Lane& l : g_.fill) lay(l, fillFrom, meter_.steps);
    // Laid on top of whatever the pattern plays on the first step, and skipped in light sections.
    if (crash && level >= 2) hit(g_.accent, 0, 1.0f);
  }

  void Melody(const Section& sec) {
    const SectionKind& k = *sec.kind;
    if (k.theme < 0) return;
    const int centre = 4;  // melodies circle the fifth above the tonic
    // The theme number is part of the seed, so A, B and C get different tunes within a track while
    // a returning letter gets the same one.
    const auto theme = MakeTheme(t_.seed * 977u + k.theme, meter_, Prog(sec), p_.density, centre);
    const bool bridge = k.theme == 2;  // the bridge goes to the second lead, an octave lower
    const Inst lead = bridge ? p_.lead2 : p_.lead;
    const int octave = 12 * (bridge ? 0 : p_.leadOctave);
    const int themeSteps = 8 * meter_.steps, sectionSteps = sec.bars * meter_.steps;
    // A section of 16 bars plays the theme twice, the second time harmonised. A section under
    // eight bars plays as much of it as fits: the notes are in time order, so the first one past
    // the end stops the loop.
    for (int rep = 0; rep * themeSteps < sectionSteps; ++rep) {
      const int base = sec.firstBar * meter_.steps + rep * themeSteps;
      const bool harmonise = k.counter || rep > 0;
      for (const ThemeNote& n : theme) {
        if (n.step + rep * themeSteps >= sectionSteps) break;
        const int midi = StepToMidi(t_.root, t_.mode, n.scaleStep) + octave;
        Play(kLeadPart, lead, midi, base + n.step, n.len, n.vel, 1.0f, 0, p_.leadVerb, p_.leadEcho);
        if (harmonise) {  // a third below on the second lead; a chord tone on the strong beats
          const int bar = n.step / meter_.steps, inBar = n.step % meter_.steps;
          // Two scale steps down is a third, major or minor as the mode has it. On a beat the note
          // is then moved to the chord, at most one step away, so the second voice stays one to
          // three steps under the tune. Over degree 0 a melody step of 4 gets 2, already the
          // chord's third, and keeps it.
          int step = n.scaleStep - 2;
          if (meter_.OnBeat(inBar)) {
            const int degree = ChordAt(sec, bar, inBar);
            step = SnapToChord(step, degree, false);
            if (step >= n.scaleStep) step = SnapToChord(n.scaleStep - 3, degree, false);
          }
          const int below = StepToMidi(t_.root, t_.mode, step) + octave;
          Play(kCounterPart, p_.lead2, below, base + n.step, n.len, n.vel, 1.0f, 0.3f, p_.leadVerb,
               0);
        }
      }
    }
  }

  const Track& t_;
  const Groove& g_;
  const Palette& p_;
  // Declared after the groove reference and before the step length and sections, because members
  // are initialised in this order and the progressions are parsed against the metre.
  Meter meter_;
  double stepSec_;
  std::vector<Section> sections_;
  std::vector<BarChord> prog_[3];
  int totalBars_ = 0;
  std::array<Voice, kDrumCount> drums_;
  using NoteKey = std::array<int, 4>;  // instrument, pitch, length in samples, velocity * 20
  // A map, like the deque below, doesn't move its elements when it grows, so the pointers held by
  // events stay valid. A vector would break them when it reallocates.
  std::map<NoteKey, Voice> notes_;
  std::deque<Voice> uniques_;
  std::vector<Event> events_;
};

// The composer and both channel buffers belong to this call and the tables it reads are constants,
// so several tracks can be composed side by side without sharing a score.
void WriteTrack(Out& out, const Track& t) {
  Composer c(t);
  Buffer left, right;
  c.Render(left, right);
  out.Music(t.name,
            synth::EncodeOgg(left, right, kRate, kQuality, static_cast<int>(t.seed), t.name));
}

template <size_t I>
void GenTrack(Out& out) {
  // The index is a template argument so that each track gets a separate function taking nothing
  // but the output, which can be stored in the family list without any captured state.
  WriteTrack(out, kTracks[I]);
}

// One generator family per track, so the generator's threads share out the work.
template <size_t... I>
bool RegisterTracks(std::index_sequence<I...>) {
  (Families().push_back({kTracks[I].family, GenTrack<I>}), ...);
  // The value means nothing in itself; it gives the constant below something to be initialised
  // with, so that registration runs.
  return true;
}

// Registers the tracks while static objects are being initialised, in table order. It stands after
// kTracks because it reads the family names from there. A new row in kTracks is picked up through
// kTrackCount without a change here.
const bool kTracksRegistered = RegisterTracks(std::make_index_sequence<kTrackCount>());

}  // namespace

}  // namespace gen
