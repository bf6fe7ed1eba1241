// Every sound effect of the game, synthesised: explosions, engines and loops, creature voices,
// interface beeps and mechanical noises. Each effect is a recipe built from a few shared voices
// (filtered noise, pitched thumps, inharmonic partials, tone sequences, a formant voice, a
// stick-slip creak) and finished the same way: DC removed, ends faded, brought to the loudness of
// its kind (never over -1 dBFS); loops are crossfaded so their end leads into their start.
#include <algorithm>
#include <cmath>
#include <vector>

#include "families.h"
#include "registry.h"
#include "synth.h"

namespace gen {
namespace {

using synth::Buffer;
using synth::Drift;
using synth::Env;
using synth::Noise;
using synth::NoteHz;
using synth::Osc;
using synth::Perc;
using synth::Svf;

// Every oscillator, filter, render and WAV header in this family takes this one rate, which is
// what keeps pitches and lengths right. Loops and step counters that work in samples, such as the
// filter updates in Vocal, change their timing if it changes.
constexpr int kRate = 22050;
constexpr double kPeakDb = -1.0;
constexpr double kTwoPi = synth::kTwoPi;

// Rounds to the nearest sample by adding a half before truncating, which is right only for times
// of zero or more. For example 0.012 s is 264.6 samples and gives 265.
int Samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

// u is progress, 0 at the start and 1 at the end of the glide. It can pass 1: Sweep divides by the
// glide time, not by the length of the sound, so the 0.22 s jump with its 0.12 s glide reaches
// about 1.83.
double Exp(double from, double to, double u) { return synth::Glide(from, to, u); }

// ---- shared voices (at the effects' rate) ----

using synth::Band;
using synth::Partial;

// cutoff and amp are functions of the time in seconds and may carry state, as the Drift lambdas
// below do. Taking them as template parameters lets each recipe pass its lambdas directly.
template <class Cut, class Amp>
Buffer FilteredNoise(double secs, uint32_t seed, Band band, double q, Cut cutoff, Amp amp) {
  return synth::FilteredNoise(kRate, secs, seed, band, q, cutoff, amp);
}

Buffer Thump(double secs, double f0, double f1, double sweepTau, double ampTau) {
  return synth::Thump(kRate, secs, f0, f1, sweepTau, ampTau);
}

Buffer Partials(double secs, double hz, const std::vector<Partial>& ps, double attack = 0.0005) {
  return synth::Partials(kRate, secs, hz, ps, attack);
}

enum class Wave { kSine, kTriangle, kSquare, kPulse25, kSaw };

// The Osc carries the running phase, so a voice needs an Osc of its own and exactly one call per
// output sample; a second call in the same sample would raise its pitch.
float WaveSample(Osc& o, Wave w, double hz) {
  switch (w) {
    case Wave::kSine:
      return o.Sine(hz);
    case Wave::kTriangle:
      return o.Triangle(hz);
    case Wave::kSquare:
      return o.Pulse(hz, 0.5);
    case Wave::kPulse25:
      return o.Pulse(hz, 0.25);
    case Wave::kSaw:
      return o.Saw(hz);
  }
  return 0;
}

// start and dur are in seconds. note is a semitone number, 12 to the octave, which NoteHz turns
// into a frequency. Notes may overlap or start together, which makes a chord.
struct Tone {
  double start, dur, note;
};

// The recipes fill this by position, so the order of the fields matters. release is the time the
// note rings on after its dur, and sustain is the level it holds until then.
struct ToneShape {
  Wave wave;
  double decay, sustain, release;
  double vibratoHz = 0, vibratoSemis = 0;
  double brightHz = 6000;  // one-pole low-pass that takes the edge off square waves
};

// A melody of enveloped notes (interface chimes, fanfares, beeps).
Buffer Tones(const std::vector<Tone>& notes, const ToneShape& s) {
  Buffer out;
  for (const Tone& n : notes) {
    // A fresh oscillator and filter for each note keep the phase and filter memory of one note out
    // of the next, so notes can overlap freely.
    Osc osc(kRate);
    synth::OnePole lp(kRate, s.brightHz);
    const double hz = NoteHz(n.note);
    // The buffer runs past the note by its release time, so the tail isn't cut off. In the bonus
    // chime the first note ends at 0.07 s, but its 0.08 s release still sounds under the second.
    Buffer b = synth::Render(kRate, n.dur + s.release, [&](double t) {
      // The vibrato fades in over the first 0.125 s (t * 8 reaches 1), so the attack is in tune. A
      // vibratoHz of 0 makes the sine 0 and leaves the pitch steady. The depth is in semitones,
      // hence the division by 12 in the power of two.
      const double vib = s.vibratoSemis * std::sin(kTwoPi * s.vibratoHz * t) * std::min(1.0, t * 8);
      const double f = hz * std::pow(2.0, vib / 12.0);
      return lp.Low(WaveSample(osc, s.wave, f)) *
             synth::Adsr(t, n.dur, 0.003, s.decay, s.sustain, s.release);
    });
    // The target starts out empty and grows as notes are mixed in, so the length of the melody
    // follows from its last sounding note.
    synth::Mix(out, b, Samples(n.start), 1.0f);
  }
  return out;
}

// A pitched sweep: the glide runs exponentially from f0 to f1 over `glide` seconds.
Buffer Sweep(double secs, Wave w, double f0, double f1, double glide, double attack, double tau) {
  Osc osc(kRate);
  return synth::Render(kRate, secs, [&](double t) {
    return WaveSample(osc, w, Exp(f0, f1, t / glide)) * Perc(t, attack, tau);
  });
}

// Sparse crackles: short decaying rings at random times, pitches and strengths.
void AddPops(Buffer& b, double perSecond, double fLo, double fHi, double tauLo, double tauHi,
             float gain, uint32_t seed) {
  // All the random values of the pops come from this one generator, in a fixed order. The same
  // seed gives the same crackle, and adding or moving a draw changes every pop after it.
  Noise r(seed);
  // The length is read before anything is mixed in, so the buffer has to have its full size when
  // it is passed; an empty one gets no pops. A pop that rings past the end can't prolong the loop
  // either.
  const double secs = static_cast<double>(b.size()) / kRate;
  double t = 0;
  while (true) {
    // Exponentially distributed gaps with a mean of 1 / perSecond, as for independent random
    // events. The lower bound of 1e-6 keeps the logarithm finite and limits a gap to about 13.8 /
    // perSecond seconds.
    t += -std::log(std::max(1e-6f, 1.0f - r.Uniform(0, 1))) / perSecond;
    if (t >= secs) break;
    // A uniform draw through an exponential glide spreads the pitches evenly by interval, not by
    // hertz: between 700 and 3500 Hz the middle draw gives about 1565 Hz, not 2100.
    const double hz = Exp(fLo, fHi, r.Uniform(0, 1));
    const double tau = r.Uniform(static_cast<float>(tauLo), static_cast<float>(tauHi));
    const float amp = gain * r.Uniform(0.3f, 1.0f);
    Osc osc(kRate, r.Uniform(0, 1));
    Noise grit(r.Next());
    // Six time constants are enough for the ring to decay to about 0.25 % of its strength, so the
    // end of the pop makes no audible step.
    Buffer pop = synth::Render(kRate, tau * 6, [&](double u) {
      return (osc.Sine(hz) * 0.6 + grit.White() * 0.4) * Perc(u, 0.0003, tau);
    });
    synth::Mix(b, pop, Samples(t), amp);
  }
}

// ---- the formant voice: roars, laughs, squawks, monkeys, screams ----

enum Vowel { kA, kE, kI, kO, kU };
// One row per Vowel in the order of the enum, because Vocal indexes it with the enum value. The
// columns are the three resonances in hertz.
constexpr double kFormants[5][3] = {
    {730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010}, {570, 840, 2410}, {300, 870, 2240}};
constexpr double kFormantGain[3] = {1.0, 0.6, 0.3};

// Pitch glides from f0a to f0b and the vowel from va to vb over dur seconds. A list of these has
// to be sorted by start, because Vocal only steps forward through it.
struct Syllable {
  double start, dur, f0a, f0b;
  Vowel va, vb;
  double level = 1.0;
};

// Recipes give these values by position. {0.55, 0.6, 32, 0.6, 0.05, 0.5} means formantScale,
// rough, growlHz, sub, harsh and breath, with no vibrato.
struct VoiceShape {
  double formantScale = 1;  // < 1 a big throat, > 1 a small one
  double rough = 0;         // depth of the growl (amplitude flutter)
  double growlHz = 30;
  double sub = 0;    // sub-octave pulse mixed into the source
  double harsh = 0;  // random pitch jitter per sample (squawks, rasps)
  double breath = 0.1;
  double vibratoHz = 0, vibratoSemis = 0;
};

// Source and filter: a saw wave, its sub-octave and breath noise form a raw throat sound, which
// three resonators shape into vowels. One set of oscillators and filters serves all syllables, so
// the voice carries on from one to the next. The list needs at least one syllable.
Buffer Vocal(const std::vector<Syllable>& syl, const VoiceShape& v, uint32_t seed) {
  double end = 0;
  for (const Syllable& s : syl) end = std::max(end, s.start + s.dur);
  Noise noise(seed);
  Drift jitter(kRate, 9, seed + 1);
  Osc src(kRate), sub(kRate), growl(kRate);
  std::vector<Svf> formant(3, Svf(kRate));
  size_t cur = 0;
  int i = 0;
  return synth::Render(kRate, end + 0.08, [&](double t) {
    while (cur + 1 < syl.size() && t >= syl[cur + 1].start) ++cur;
    const Syllable& s = syl[cur];
    // u is the position within the syllable. In the gap after a syllable it is above 1, and before
    // the first one it is below 0; both leave x and env at 0, so the output is silent and the
    // oscillators stand still.
    const double u = s.dur > 0 ? (t - s.start) / s.dur : 1.0;
    double x = 0, env = 0;
    if (u >= 0 && u <= 1) {
      // The rise is a quarter of a short syllable but at most 35 ms, so a 0.06 s chatter syllable
      // rises in 15 ms and a long roar in 35 ms. The last 30 % of any syllable is its fall.
      const double rise = std::min(0.035, 0.25 * s.dur), fall = 0.3 * s.dur;
      const double local = t - s.start;
      // The smallest of full level, the rising line and the falling line gives a trapezoid. The
      // next line rounds its corners with a smoothstep, so 0.25 becomes about 0.16 while 0 and 1
      // stay put.
      env = std::min({1.0, local / rise, (s.dur - local) / fall});
      env = env * env * (3 - 2 * env);
      const double vib = v.vibratoSemis * std::sin(kTwoPi * v.vibratoHz * t);
      double f0 = Exp(s.f0a, s.f0b, u) * std::pow(2.0, vib / 12.0) * (1.0 + 0.012 * jitter.Next());
      // A new random pitch factor on every sample, unlike the slow drift in the line above. It
      // breaks up the tone itself, which makes the voice raspy.
      f0 *= 1.0 + v.harsh * 0.3 * noise.White();
      x = src.Saw(f0) + v.sub * sub.Pulse(f0 * 0.5, 0.5);
      // The growl factor swings between 1 and 1 - rough: with rough at 0.6 the level flutters
      // between full and 40 %, growlHz times a second.
      x *= 1.0 - v.rough * (0.5 + 0.5 * growl.Sine(v.growlHz));
      // Breath is strongest at the onset, 1.5 times its setting, and settles towards 0.3 times
      // with a time constant of 50 ms, like the puff of air that starts a syllable.
      x += noise.White() * v.breath * (0.3 + 1.2 * std::exp(-local / 0.05));
      // The filters are retuned every 32 voiced samples, about 1.5 ms, which is fine enough for a
      // vowel glide and saves most of the work. The counter starts at 0, so they are tuned before
      // the first voiced sample passes through.
      if ((i++ & 31) == 0) {
        for (int k = 0; k < 3; ++k) {
          const double hz =
              (kFormants[s.va][k] * (1 - u) + kFormants[s.vb][k] * u) * v.formantScale;
          // Dividing the frequency by a bandwidth of 70, 100 or 130 Hz gives the resonance. An
          // unscaled kA has its first formant at 730 Hz, so its q is about 10.4.
          formant[k].Set(hz, hz / (70.0 + 30.0 * k));
        }
      }
    }
    double out = 0;
    // The resonators also run in the gaps, on zero input, so their ringing dies down there. The
    // envelope is applied after them and hides that ringing.
    for (int k = 0; k < 3; ++k) out += formant[k].Peak(static_cast<float>(x)) * kFormantGain[k];
    return out * env * s.level;
  });
}

// A run of repeated syllables (laughs, chatter, hoots): each one's pitch scaled from the last.
std::vector<Syllable> Run(int count, double dur, double gap, double f0, double step, double bend,
                          Vowel va, Vowel vb) {
  // Each syllable starts dur + gap after the last, and bend is the ratio of its end pitch to its
  // start pitch. The villain's laugh starts its syllables at 165, 155 and 146 Hz, 0.21 s apart.
  // The level drops 0.08 each time, so a run must stay at 12 syllables or fewer to keep every
  // level above zero.
  std::vector<Syllable> v;
  for (int k = 0; k < count; ++k) {
    const double f = f0 * std::pow(step, k);
    v.push_back({k * (dur + gap), dur, f, f * bend, va, vb, 1.0 - 0.08 * k});
  }
  return v;
}

// ---- effect recipes ----

Buffer Explosion(int size) {
  static const double kLen[5] = {0.5, 0.8, 1.2, 1.8, 2.6};
  // size runs from 1 to 5 and indexes the table directly. s maps it to 0..1 and makes bigger
  // blasts longer, darker and heavier: size 3 gives d = 1.2 s and s = 0.5.
  const double d = kLen[size - 1], s = (size - 1) / 4.0;
  const uint32_t seed = 100 + size;
  // An exponential decay never quite reaches zero; this straight ramp takes the long noise layers
  // to exactly zero at d.
  auto fadeToEnd = [d](double t) { return std::max(0.0, 1.0 - t / d); };
  // The cutoff collapses from bright to dull as the blast cools: from 6180 Hz with a 0.06 s time
  // constant at size 1, and from 3180 Hz with 0.18 s at size 5, towards 180 Hz in both cases.
  Buffer body = FilteredNoise(
      d, seed, Band::kLow, 0.8,
      [&](double t) { return 180 + (6000 - 3000 * s) * std::exp(-t / (0.06 + 0.12 * s)); },
      [&](double t) { return Perc(t, 0.002, d * 0.22) * fadeToEnd(t); });
  Buffer rumble = FilteredNoise(
      d, seed + 10, Band::kLow, 0.7, [&](double) { return 110 + 60 * (1 - s); },
      [&](double t) { return Perc(t, 0.01, d * 0.4) * fadeToEnd(t); });
  Buffer crack = FilteredNoise(
      0.05, seed + 20, Band::kHigh, 0.7, [](double) { return 2500; },
      [](double t) { return Perc(t, 0.0005, 0.012); });
  Buffer thump = Thump(d, 120 - 25 * s, 34, 0.05, 0.1 + 0.15 * s);
  Buffer mix;
  synth::Mix(mix, body, 0, 1.0f);
  synth::Mix(mix, rumble, 0, static_cast<float>(3.0 + 2.0 * s));
  synth::Mix(mix, crack, 0, 0.6f);
  synth::Mix(mix, thump, 0, 0.7f);
  if (size >= 2) {
    // The debris gets a buffer of its own, sized first because AddPops takes its time span from
    // it, so the linear fade below thins out only the crackle and not the blast.
    Buffer debris(Samples(d * 0.7), 0.0f);
    AddPops(debris, 30 + 10 * s, 700, 3500, 0.002, 0.008, 0.25f, seed + 30);
    for (size_t i = 0; i < debris.size(); ++i)
      debris[i] *= static_cast<float>(1.0 - i / (debris.size() + 1.0));
    synth::Mix(mix, debris, Samples(0.05), 1.0f);
  }
  // tanh bends the summed layers into -1..1 instead of clipping them hard. The quiet parts pass
  // almost in proportion, while the loud start is squashed and gains harmonics, which makes it
  // sound denser.
  for (float& v : mix) v = static_cast<float>(std::tanh(v * 1.4));
  return mix;
}

Buffer Thrust() {  // loop: 1.5 s + 0.25 s crossfade
  // This length is the loop plus the loopFade of the table entry, here 1.5 + 0.25 s. The two have
  // to be changed together, or the loop no longer has its intended length.
  const double secs = 1.75;
  // The lambda holds this by reference and draws from it as the noise is made, so the low layer
  // wavers slowly while the roar and the hiss stay steady.
  Drift flutter(kRate, 9, 7);
  Buffer low = FilteredNoise(
      secs, 11, Band::kLow, 0.7, [](double) { return 260; },
      [&](double) { return 1.0 + 0.18 * flutter.Next(); });
  Buffer roar = FilteredNoise(
      secs, 12, Band::kBand, 0.9, [](double) { return 900; }, [](double) { return 1.0; });
  Buffer hiss = FilteredNoise(
      secs, 13, Band::kHigh, 0.7, [](double) { return 3500; }, [](double) { return 1.0; });
  Buffer mix;
  synth::Mix(mix, low, 0, 2.5f);
  synth::Mix(mix, roar, 0, 0.35f);
  synth::Mix(mix, hiss, 0, 0.08f);
  for (float& v : mix) v = static_cast<float>(std::tanh(v * 1.5));
  return mix;
}

// Rotor chop: 12 blade passes per second over a 96 Hz engine, one second per loop.
Buffer Copter() {
  Noise noise(21);
  Svf slap(kRate);
  slap.Set(520, 1.4);
  Osc engine(kRate), body(kRate);
  synth::OnePole engineLp(kRate, 450);
  // Of the 1.1 s, 0.1 s is the crossfade. The remaining second holds whole cycles of everything
  // periodic (12 blades, 62 Hz and 96 Hz), so the overlapping parts meet in phase.
  return synth::Render(kRate, 1.1, [&](double t) {
    // ph runs from 0 to 1 between two blade passes, about 83 ms. The blade pulse falls with a time
    // constant of 0.13 of that, about 11 ms; squared for the slap it falls twice as fast, so the
    // slap is sharper than the thud beneath it.
    const double ph = t * 12 - std::floor(t * 12);
    const double blade = std::exp(-ph / 0.13);
    const double v = slap.Peak(noise.White()) * blade * blade * 1.4 + body.Sine(62) * blade * 0.5;
    return v + engineLp.Low(engine.Saw(96)) * 0.3;
  });
}

// A buzzing wing beat: modulations are whole cycles per second so the loop returns in phase.
Buffer Insect() {
  Osc src(kRate);
  Svf f1(kRate), f2(kRate);
  f1.Set(1300, 2.5);
  f2.Set(3000, 3);
  return synth::Render(kRate, 1.1, [&](double t) {
    const double hz = 215 * (1 + 0.025 * std::sin(kTwoPi * 5 * t));
    const double x = src.Saw(hz);
    const double am =
        (0.75 + 0.25 * std::sin(kTwoPi * 35 * t)) * (0.85 + 0.15 * std::sin(kTwoPi * t));
    return (f1.Peak(static_cast<float>(x)) + 0.5 * f2.Peak(static_cast<float>(x)) + 0.15 * x) * am;
  });
}

Buffer Campfire() {  // loop: 2 s + 0.3 s
  const double secs = 2.3;
  Drift swell(kRate, 2.5, 31);
  Buffer mix = FilteredNoise(
      secs, 32, Band::kLow, 0.7, [](double) { return 380; },
      [&](double) { return 1.4 + 0.4 * swell.Next(); });
  Buffer flame = FilteredNoise(
      secs, 33, Band::kBand, 0.7, [](double) { return 1600; }, [](double) { return 0.12; });
  synth::Mix(mix, flame, 0, 1.0f);
  // Two layers of pops: many short high snaps and a few lower, longer cracks. They come after the
  // noise because AddPops spreads them over the length the buffer already has.
  AddPops(mix, 16, 1200, 5000, 0.0015, 0.006, 0.9f, 34);
  AddPops(mix, 5, 400, 1200, 0.004, 0.012, 0.6f, 35);
  return mix;
}

// The line whirring off a spinning spool: a 60 Hz flutter on a whine and a band of noise.
Buffer Cast() {
  Osc whine(kRate), flutter(kRate);
  Noise noise(41);
  Svf band(kRate);
  band.Set(2600, 1.5);
  // All the rates here, 60 Hz, 3 Hz and the 1380 Hz centre, make whole cycles in the one-second
  // loop, so keep them whole numbers when tuning.
  return synth::Render(kRate, 1.1, [&](double t) {
    const double am = 0.6 + 0.4 * flutter.Sine(60);
    const double w = whine.Sine(1380 + 40 * std::sin(kTwoPi * 3 * t)) * 0.25;
    return (band.Peak(noise.White()) * 0.9 + w) * am;
  });
}

// A reel ratchet: 16 clicks per second over a low gear hum.
Buffer Reel() {
  const double secs = 1.1;
  Buffer click = Partials(0.03, 3200, {{1, 1, 0.004}, {1.7, 0.5, 0.003}, {0.5, 0.4, 0.006}});
  Buffer mix(Samples(secs), 0.0f);
  Noise r(51);
  // Clicks fall at 1/32 s, 3/32 s and so on, half a step away from the loop's seam. The last two,
  // at 1.03125 and 1.09375 s, lie exactly one second after the first two, so the crossfade lays
  // click upon click.
  for (int k = 0; k < 18; ++k)
    synth::Mix(mix, click, Samples((k + 0.5) / 16.0), r.Uniform(0.8f, 1.0f));
  // The last click starts at about 1.094 s and lasts 0.03 s, which takes the buffer past 1.1 s.
  // Cutting it back keeps the loop at one second, and so at 16 clicks, after the 0.1 s crossfade.
  mix.resize(Samples(secs));
  Osc hum(kRate);
  synth::OnePole lp(kRate, 300);
  for (size_t i = 0; i < mix.size(); ++i) mix[i] += lp.Low(hum.Saw(80)) * 0.2f;
  return mix;
}

Buffer Steam() {  // loop: 1.5 s + 0.2 s
  const double secs = 1.7;
  Drift sputter(kRate, 6, 61);
  Buffer hiss = FilteredNoise(
      secs, 62, Band::kHigh, 0.7, [](double) { return 2600; },
      [&](double) { return 1.0 + 0.12 * sputter.Next(); });
  Buffer jet = FilteredNoise(
      secs, 63, Band::kBand, 0.9, [](double) { return 6000; }, [](double) { return 0.5; });
  synth::Mix(hiss, jet, 0, 1.0f);
  return hiss;
}

Buffer Eruption() {  // loop: 2.5 s + 0.3 s
  const double secs = 2.8;
  Drift swell(kRate, 1.5, 71);
  Buffer mix = FilteredNoise(
      secs, 72, Band::kLow, 0.8, [](double) { return 110; },
      [&](double) { return 4.0 + 1.2 * swell.Next(); });
  Buffer body = FilteredNoise(
      secs, 73, Band::kLow, 0.7, [](double) { return 520; }, [](double) { return 0.5; });
  synth::Mix(mix, body, 0, 1.0f);
  Noise r(74);
  // Bubbles start at random gaps of 0.08 to 0.3 s. The last may start just before 2.7 s, and as
  // each lasts 0.09 s it ends inside the 2.8 s buffer and doesn't lengthen the loop.
  for (double t = 0.05; t < secs - 0.1; t += r.Uniform(0.08f, 0.3f)) {
    Buffer blob =
        Sweep(0.09, Wave::kSine, r.Uniform(70, 120), r.Uniform(160, 260), 0.08, 0.01, 0.03);
    synth::Mix(mix, blob, Samples(t), r.Uniform(0.3f, 0.7f));
  }
  AddPops(mix, 9, 500, 2200, 0.003, 0.01, 0.45f, 75);
  for (float& v : mix) v = static_cast<float>(std::tanh(v * 1.2));
  return mix;
}

// A rocket leaving its tube: a rising band of noise over a short rumble.
Buffer Launch(double f0, double f1, double secs, uint32_t seed) {
  Buffer whoosh = FilteredNoise(
      secs, seed, Band::kBand, 1.2, [&](double t) { return Exp(f0, f1, t / secs); },
      [&](double t) {
        // The keys have to stay in order of time, so secs must be longer than 0.15.
        return Env({{0, 0}, {0.03, 1}, {0.15, 0.7}, {secs, 0}}).At(t);
      });
  Buffer rumble = FilteredNoise(
      secs, seed + 1, Band::kLow, 0.7, [](double) { return 220; },
      [](double t) { return Perc(t, 0.01, 0.15); });
  synth::Mix(whoosh, rumble, 0, 2.0f);
  return whoosh;
}

// A sliding door: motor whine and rumble between a latch click and a clunk.
Buffer Door(bool open) {
  // slide is the moment the door reaches its end: the motor level falls to zero there and the
  // clunk starts there. The motor's pitch rises while opening, 110 to 165 Hz, and sinks while
  // shutting, 160 to 105 Hz.
  const double slide = open ? 0.75 : 0.45, secs = open ? 1.0 : 0.9;
  const double fa = open ? 110 : 160, fb = open ? 165 : 105;
  Osc motor(kRate);
  synth::OnePole lp(kRate, 700);
  Env level({{0, 0}, {0.05, 0.6}, {slide - 0.08, 0.6}, {slide, 0}});
  Buffer mix = synth::Render(kRate, secs, [&](double t) {
    return lp.Low(motor.Saw(Exp(fa, fb, t / slide))) * level.At(t);
  });
  Buffer rumble = FilteredNoise(
      secs, open ? 81 : 82, Band::kLow, 0.7, [](double) { return 200; },
      [&](double t) { return level.At(t); });
  synth::Mix(mix, rumble, 0, 2.0f);
  synth::Mix(mix, Partials(0.05, 1900, {{1, 1, 0.004}, {2.3, 0.5, 0.003}}), 0, 0.5f);
  // A shutting door ends in a lower thump with a longer ring and twice the gain (1.2 against 0.6),
  // so the two sounds can be told apart by their ends.
  const double f0 = open ? 150 : 110, tau = open ? 0.06 : 0.13;
  synth::Mix(mix, Thump(0.35, f0, 45, 0.03, tau), Samples(slide), open ? 0.6f : 1.2f);
  Buffer knock = FilteredNoise(
      0.1, 83, Band::kLow, 0.7, [](double) { return 1200; },
      [](double t) { return Perc(t, 0.0005, 0.025); });
  synth::Mix(mix, knock, Samples(slide), open ? 0.8f : 1.5f);
  return mix;
}

// Wood under strain: a train of stick-slip pulses exciting two body resonances.
struct CreakShape {
  double secs, rateA, rateB, rateC, resA, resB;
};

// Here the level shapes the input of the resonators and not their output, so they ring on
// naturally after the last pulse; the extra 0.05 s gives them room. The level's keys stay in order
// only if secs is above 0.18.
Buffer Creak(const CreakShape& c, uint32_t seed) {
  Noise noise(seed);
  Svf a(kRate), b(kRate);
  a.Set(c.resA, 14);
  b.Set(c.resB, 9);
  Env rate({{0, c.rateA}, {c.secs * 0.5, c.rateB}, {c.secs, c.rateC}});
  Env level({{0, 0}, {0.06, 1}, {c.secs - 0.12, 0.9}, {c.secs, 0}});
  double phase = 0;
  return synth::Render(kRate, c.secs + 0.05, [&](double t) {
    // phase counts pulses: it grows by rate / kRate per sample and fires on reaching 1. At 110
    // pulses a second that is about every 200 samples, and the noise makes the spacing uneven, as
    // in real wood.
    phase += rate.At(t) * (1 + 0.15 * noise.White()) / kRate;
    double x = 0;
    if (phase >= 1) {
      // Subtracting 1 instead of resetting to 0 keeps the remainder, so rounding to whole samples
      // doesn't slow the pulse rate.
      phase -= 1;
      x = noise.Uniform(0.6f, 1.0f);
    }
    x = x * level.At(t) + noise.White() * 0.01 * level.At(t);
    return a.Peak(static_cast<float>(x)) + 0.7 * b.Peak(static_cast<float>(x));
  });
}

Buffer Roar(int n) {
  struct RoarVoice {
    double dur, f0a, f0b;
    Vowel va, vb;
    VoiceShape shape;
  };
  static const RoarVoice kRoars[7] = {
      {1.4, 85, 60, kA, kO, {0.55, 0.6, 32, 0.6, 0.05, 0.5}},    // big boss roar
      {1.1, 140, 90, kA, kA, {0.7, 0.5, 28, 0.3, 0.05, 0.4}},    // snarl
      {0.7, 180, 120, kE, kA, {0.8, 0.7, 40, 0.2, 0.2, 0.8}},    // spitting roar
      {1.6, 55, 48, kO, kU, {0.5, 0.5, 20, 0.8, 0.04, 0.4}},     // deep rumble
      {1.2, 90, 130, kO, kA, {0.6, 0.55, 30, 0.5, 0.06, 0.5}},   // rising challenge
      {0.5, 160, 110, kA, kO, {0.75, 0.4, 36, 0.3, 0.08, 0.5}},  // bark
      {1.8, 120, 45, kA, kU, {0.6, 0.8, 26, 0.5, 0.08, 0.6}},    // dying roar
  };
  // n runs from 1 to 7, as in the file names. It also offsets the seed, so each roar has its own
  // noise.
  const RoarVoice& s = kRoars[n - 1];
  Buffer b = Vocal({{0, s.dur, s.f0a, s.f0b, s.va, s.vb}}, s.shape, 200 + n);
  for (float& v : b) v = static_cast<float>(std::tanh(v * 2.0));
  return b;
}

Buffer Laugh(int n) {
  switch (n) {
    case 1:  // a villain's laugh
      return Vocal(Run(5, 0.14, 0.07, 165, 0.94, 0.9, kA, kA), {0.85, 0.2, 30, 0.2, 0.02, 0.7},
                   301);
    case 2: {  // a cackle that jumps up and down
      std::vector<Syllable> v = Run(7, 0.085, 0.045, 430, 0.97, 0.92, kE, kA);
      // Every second syllable is raised by 18 %, nearly three semitones. Start and end pitch are
      // scaled alike, so the fall within the syllable stays the same.
      for (size_t k = 1; k < v.size(); k += 2) v[k].f0a *= 1.18, v[k].f0b *= 1.18;
      return Vocal(v, {1.3, 0.15, 50, 0, 0.15, 0.5}, 302);
    }
    case 3:  // a giggle
      return Vocal(Run(6, 0.07, 0.04, 330, 1.03, 1.05, kI, kE), {1.25, 0.1, 40, 0, 0.02, 0.6}, 303);
    default:  // a belly laugh
      return Vocal(Run(3, 0.22, 0.12, 112, 0.92, 0.85, kO, kO), {0.75, 0.25, 24, 0.35, 0.02, 0.6},
                   304);
  }
}

Buffer Squawk(int n) {
  static const VoiceShape kParrot{2.3, 0.35, 95, 0, 0.45, 0.5};
  static const std::vector<Syllable> kCalls[6] = {
      {{0, 0.30, 900, 700, kA, kO}},
      {{0, 0.14, 1100, 1300, kE, kA}, {0.17, 0.25, 1000, 700, kA, kA}},
      {{0, 0.35, 1400, 1700, kE, kI}},
      {{0, 0.18, 1200, 900, kA, kE}},
      {{0, 0.30, 600, 450, kA, kO}},
      {{0, 0.12, 1600, 1500, kI, kI}, {0.15, 0.28, 1100, 800, kA, kA}},
  };
  VoiceShape shape = kParrot;
  // The fifth call is the low one, at 600 to 450 Hz; a larger throat and more rasp go with it. The
  // change is made on a copy, since the shared parrot shape is constant.
  if (n == 5) shape.formantScale = 1.8, shape.harsh = 0.6;
  Buffer b = Vocal(kCalls[n - 1], shape, 400 + n);
  for (float& v : b) v = static_cast<float>(std::tanh(v * 2.5));
  return b;
}

Buffer Monkey(int n) {
  static const VoiceShape kApe{1.6, 0.1, 60, 0, 0.05, 0.5};
  std::vector<Syllable> v;
  VoiceShape shape = kApe;
  switch (n) {
    case 1:  // hoo-hoo-haa-haa
      v = Run(4, 0.13, 0.06, 420, 1.06, 1.25, kU, kU);
      // Run gives all four syllables the same vowel; the last two are changed to kA here. This
      // relies on the count of 4 in the line above.
      v[2].va = v[3].va = kA, v[2].vb = v[3].vb = kA;
      break;
    case 2:  // screech
      v = {{0, 0.16, 900, 1250, kI, kA}, {0.2, 0.3, 1100, 950, kA, kA}};
      shape.harsh = 0.35;
      break;
    case 3:  // chatter
      v = Run(6, 0.06, 0.035, 650, 1.02, 1.2, kE, kA);
      break;
    default:  // rising hoots
      v = Run(5, 0.11, 0.05, 300, 1.22, 1.15, kU, kA);
      break;
  }
  return Vocal(v, shape, 500 + n);
}

Buffer Creaks(int n) {
  static const CreakShape kCreaks[5] = {
      {0.6, 45, 110, 80, 520, 1350}, {0.8, 120, 40, 60, 380, 980},   {0.5, 70, 75, 65, 700, 1800},
      {1.0, 30, 90, 40, 300, 850},   {0.4, 150, 90, 110, 900, 2200},
  };
  return Creak(kCreaks[n - 1], 600 + n);
}

// Bells for the checkpoint and crystal sounds: a few near-harmonic partials.
Buffer Bell(double note, double secs, double tau) {
  // Each entry is frequency ratio, strength and decay time. The higher partials fade sooner, so
  // the bell starts bright and mellows into its fundamental.
  return Partials(secs, NoteHz(note),
                  {{1, 1, tau},
                   {2.0, 0.45, tau * 0.6},
                   {3.01, 0.25, tau * 0.4},
                   {4.2, 0.18, tau * 0.25},
                   {5.43, 0.1, tau * 0.15}},
                  0.001);
}

Buffer Angel() {
  const VoiceShape choir{1.25, 0, 30, 0, 0, 0.25, 5.2, 0.25};
  Buffer mix;
  const double notes[3] = {72, 76, 79};
  for (int k = 0; k < 3; ++k) {
    const double f = NoteHz(notes[k]);
    // The three voices of the chord enter 20 ms apart and have seeds of their own, so they sound
    // like separate singers and not like one organ tone.
    synth::Mix(mix, Vocal({{0.02 * k, 1.3, f, f * 1.01, kA, kO}}, choir, 700 + k), 0, 1.0f);
  }
  for (int k = 0; k < 6; ++k) {  // a harp run up the chord
    static const double kRun[6] = {84, 88, 91, 96, 100, 103};
    synth::Mix(mix, Bell(kRun[k], 0.5, 0.12), Samples(0.1 + 0.07 * k), 0.25f);
  }
  return mix;
}

// Adds b, scaled by gain, to a starting at `at` seconds. a is taken by value, so the caller's
// named buffer stays as it was and calls can be nested to stack several layers.
Buffer Mix2(Buffer a, const Buffer& b, double at, float gain) {
  synth::Mix(a, b, Samples(at), gain);
  return a;
}

// Noise whose cutoff glides from f0 to f1 over the whole length; equal values hold it still. env
// is used only during the call, so a temporary may be passed.
Buffer Noisy(double secs, uint32_t seed, Band band, double q, double f0, double f1,
             const Env& env) {
  return FilteredNoise(
      secs, seed, band, q, [&](double t) { return Exp(f0, f1, t / secs); },
      [&](double t) { return env.At(t); });
}

Buffer Crack() {
  Buffer mix =
      Noisy(0.01, 901, Band::kHigh, 0.7, 1500, 1500, Env({{0, 1}, {0.004, 0.6}, {0.01, 0}}));
  const double at[3] = {0, 0.05, 0.11};
  const float level[3] = {1.0f, 0.45f, 0.3f};
  // Three splintering rings, each later, higher and weaker than the last: 1800 Hz at once, 2150 Hz
  // after 50 ms and 2500 Hz after 110 ms.
  for (int k = 0; k < 3; ++k) {
    Buffer ring = Partials(0.25, 1800 + 350 * k,
                           {{1, 1, 0.03}, {1.63, 0.7, 0.02}, {2.4, 0.5, 0.015}, {3.1, 0.3, 0.01}});
    synth::Mix(mix, ring, Samples(at[k]), level[k]);
  }
  synth::Mix(mix, Thump(0.2, 220, 120, 0.02, 0.05), 0, 0.8f);
  return mix;
}

Buffer Whip() {
  Buffer swish = Noisy(0.2, 911, Band::kBand, 1.3, 500, 4000, Env({{0, 0}, {0.17, 1}, {0.2, 0}}));
  Buffer snap = Noisy(0.03, 912, Band::kHigh, 0.7, 3000, 3000, Env({{0, 1}, {0.03, 0}}));
  Buffer ring = Partials(0.15, 2500, {{1, 1, 0.015}, {1.5, 0.5, 0.01}});
  // The snap and its ring enter at 0.18 s, just after the swish peaks at 0.17 s. Move both when
  // the swish's envelope changes.
  return Mix2(Mix2(swish, snap, 0.18, 1.8f), ring, 0.18, 0.8f);
}

Buffer Click() {
  Buffer mix = Partials(0.05, 2400, {{1, 1, 0.004}, {1.5, 0.5, 0.003}, {0.25, 0.6, 0.006}});
  Buffer tick = Noisy(0.01, 921, Band::kHigh, 0.7, 4000, 4000, Env({{0, 1}, {0.0015, 0}}));
  return Mix2(mix, tick, 0, 0.6f);
}

// ---- the table of effects ----

// How loud a kind of sound is heard: the level of its loudest 100 ms (RMS, dBFS). Shots repeat
// all the time and stay quiet under the music; explosions are the loudest; a warning is clear
// over the music but never louder than the fight. No effect's peak goes over -1 dBFS.
enum Loudness : int {
  // An unscoped enum, so the value passes straight on as a number of decibels. Two names may share
  // a value, as kMachine and kWarning do, so code can't tell those kinds apart by it.
  kShot = -21,     // the player's and the enemies' shots, a shot hitting armour
  kBody = -18,     // steps, jumps, interface clicks
  kMachine = -15,  // engines, loops, doors, traps and whatever moves in the world
  kWarning = -15,  // low fuel, a creature's beeps
  kVoice = -13,    // the creatures' roars, laughs and squawks
  kEvent = -12,    // rewards, the player's death
  kBlast = -8,     // explosions
};

struct Effect {
  const char* file;
  Loudness loudness;
  double loopFade;  // seconds crossfaded into the start; 0 for a one-shot
  // A plain function pointer, so a recipe written as a lambda in the table can't capture anything.
  // Each call builds its oscillators and noise anew and starts from the same state.
  Buffer (*make)();
};

const ToneShape kChime{Wave::kPulse25, 0.15, 0.3, 0.08};
const ToneShape kBeep{Wave::kTriangle, 0.2, 0.8, 0.02};

const Effect kEffects[] = {
    {"thrust.wav", kMachine, 0.25, Thrust},
    {"warning.wav", kWarning, 0,
     [] {
       return Tones({{0, 0.16, 81}, {0.2, 0.16, 76}}, {Wave::kSquare, 1, 1, 0.03, 0, 0, 1800});
     }},
    {"bonus.wav", kEvent, 0,
     [] {
       return Tones({{0, 0.07, 83}, {0.07, 0.3, 88}}, kChime);
     }},
    {"extralife.wav", kEvent, 0,
     [] {
       std::vector<Tone> run;
       const double up[7] = {72, 76, 79, 84, 88, 91, 96};
       // The seven notes follow each other without a gap and the last ends at 0.42 s, just where
       // the two held notes come in together.
       for (int k = 0; k < 7; ++k) run.push_back({0.06 * k, 0.06, up[k]});
       run.push_back({0.42, 0.55, 91});
       run.push_back({0.42, 0.55, 96});
       return Tones(run, {Wave::kPulse25, 0.4, 0.5, 0.12, 6, 0.3, 5000});
     }},
    {"powerup.wav", kEvent, 0,
     [] {
       std::vector<Tone> run;
       const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
       // k / 7 is the octave and k % 7 the step of the major scale. k = 9 gives 72 + 12 + 4 = 88,
       // and the run ends at k = 12 on 93.
       for (int k = 0; k < 13; ++k)
         run.push_back({0.045 * k, 0.05, 72.0 + 12 * (k / 7) + scale[k % 7]});
       return Tones(run, {Wave::kSquare, 0.2, 0.6, 0.06, 0, 0, 4000});
     }},
    {"dink.wav", kShot, 0,
     [] {
       return Partials(0.2, 2100,
                       {{1, 1, 0.05}, {2.76, 0.6, 0.03}, {5.4, 0.4, 0.015}, {8.9, 0.25, 0.01}});
     }},
    {"pad.wav", kEvent, 0,
     [] {
       Osc a(kRate), b(kRate), c(kRate);
       Env level({{0, 0}, {0.06, 1}, {0.5, 0.8}, {0.8, 0}});
       Buffer tone = synth::Render(kRate, 0.8, [&](double t) {
         const double f = Exp(300, 900, t / 0.8);
         const double trem = 0.7 + 0.3 * std::sin(kTwoPi * 24 * t);
         return (a.Sine(f) + 0.5 * b.Sine(f * 1.5) + 0.3 * c.Triangle(f * 2.01)) * trem *
                level.At(t);
       });
       return Mix2(tone, Noisy(0.8, 931, Band::kBand, 3, 2000, 6000, level), 0, 0.5f);
     }},
    {"jump.wav", kBody, 0, [] { return Sweep(0.22, Wave::kPulse25, 220, 660, 0.12, 0.003, 0.08); }},
    {"explosion1.wav", kBlast, 0, [] { return Explosion(1); }},
    {"explosion2.wav", kBlast, 0, [] { return Explosion(2); }},
    {"explosion3.wav", kBlast, 0, [] { return Explosion(3); }},
    {"explosion4.wav", kBlast, 0, [] { return Explosion(4); }},
    {"explosion5.wav", kBlast, 0, [] { return Explosion(5); }},
    {"checkpoint.wav", kEvent, 0,
     [] { return Mix2(Bell(79, 0.9, 0.4), Bell(86, 0.8, 0.45), 0.12, 0.9f); }},
    {"step.wav", kBody, 0,
     [] {
       Buffer grit =
           Noisy(0.05, 941, Band::kLow, 0.7, 1500, 800, Env({{0, 1}, {0.02, 0.2}, {0.05, 0}}));
       return Mix2(Thump(0.12, 140, 60, 0.015, 0.035), grit, 0, 0.5f);
     }},
    {"die.wav", kEvent, 0,
     [] {
       return Vocal({{0, 0.55, 300, 150, kA, kU}}, {1.1, 0.1, 30, 0, 0.02, 0.3, 7, 0.5}, 951);
     }},
    {"crystal_collect.wav", kEvent, 0,
     [] {
       Buffer mix;
       const double run[5] = {88, 92, 95, 100, 104};
       for (int k = 0; k < 5; ++k)
         synth::Mix(mix, Bell(run[k], 0.45, 0.12), Samples(0.05 * k), 1.0f);
       return mix;
     }},
    {"crystal_return.wav", kEvent, 0,
     [] {
       Buffer mix;
       const double chord[4] = {72, 76, 79, 83};
       for (int k = 0; k < 4; ++k) {
         // Two saws 0.4 % apart, about 7 cents, beat slowly against each other and make the chord
         // shimmer. The filter opens from 400 to 5000 Hz over 0.4 s and is retuned every 16
         // samples, starting with the first.
         Osc o1(kRate), o2(kRate);
         Svf lp(kRate);
         const double f = NoteHz(chord[k]);
         int i = 0;
         Buffer v = synth::Render(kRate, 1.1, [&](double t) {
           if ((i++ & 15) == 0) lp.Set(Exp(400, 5000, t / 0.4), 0.8);
           return lp.Low(o1.Saw(f) + o2.Saw(f * 1.004)) * Perc(t, 0.04, 0.35);
         });
         synth::Mix(mix, v, Samples(0.03 * k), 0.5f);
       }
       return Mix2(mix, Bell(96, 0.9, 0.3), 0.12, 0.6f);
     }},
    {"bullet.wav", kShot, 0,
     [] {
       Buffer tick = Noisy(0.02, 961, Band::kHigh, 0.7, 3000, 3000, Env({{0, 1}, {0.01, 0}}));
       return Mix2(Sweep(0.13, Wave::kSquare, 1400, 350, 0.09, 0.001, 0.05), tick, 0, 0.3f);
     }},
    {"3way.wav", kShot, 0,
     [] {
       Buffer mix;
       const double from[3] = {1200, 1500, 1800};
       for (int k = 0; k < 3; ++k)
         synth::Mix(mix, Sweep(0.16, Wave::kSquare, from[k], from[k] / 4, 0.11, 0.001, 0.06), 0,
                    0.5f);
       return mix;
     }},
    {"beam.wav", kShot, 0,
     [] {
       Osc saw(kRate), ring(kRate);
       return synth::Render(kRate, 0.35, [&](double t) {
         const double trem = 0.75 + 0.25 * std::sin(kTwoPi * 40 * t);
         // Multiplying the saw by a 1750 Hz tone adds sum and difference frequencies, which gives
         // the beam its metallic edge. The factor stays between 0 and 1.
         return saw.Saw(Exp(700, 500, t / 0.35)) * (0.5 + 0.5 * ring.Sine(1750)) * trem *
                Perc(t, 0.005, 0.12);
       });
     }},
    {"rocket.wav", kShot, 0, [] { return Launch(600, 2400, 0.55, 971); }},
    {"enemybullet.wav", kShot, 0,
     [] {
       return Mix2(Sweep(0.16, Wave::kTriangle, 900, 220, 0.12, 0.001, 0.06),
                   Sweep(0.16, Wave::kPulse25, 900, 220, 0.12, 0.001, 0.05), 0, 0.3f);
     }},
    {"enemybeam.wav", kShot, 0,
     [] {
       Osc a(kRate), b(kRate);
       synth::OnePole lp(kRate, 2500);
       return synth::Render(kRate, 0.4, [&](double t) {
         // Both saws share this 60 Hz wobble, so they keep their 1 % distance and beat at about 3
         // Hz.
         const double vib = 1 + 0.06 * std::sin(kTwoPi * 60 * t);
         return lp.Low(a.Saw(300 * vib) + b.Saw(303 * vib)) * Perc(t, 0.005, 0.18);
       });
     }},
    {"enemyrocket.wav", kShot, 0, [] { return Launch(400, 1500, 0.55, 981); }},
    {"copter.wav", kMachine, 0.1, Copter},
    {"insect.wav", kMachine, 0.1, Insect},
    {"angel.wav", kVoice, 0, Angel},
    {"suck.wav", kMachine, 0,
     [] {
       Buffer air = Noisy(0.8, 991, Band::kBand, 2, 300, 3500, Env({{0, 0}, {0.6, 1}, {0.8, 0}}));
       Osc o(kRate);
       Buffer slurp = synth::Render(kRate, 0.8, [&](double t) {
         return o.Sine(Exp(200, 600, t / 0.8)) * Env({{0, 0}, {0.6, 1}, {0.8, 0}}).At(t);
       });
       return Mix2(air, slurp, 0, 0.15f);
     }},
    {"drip.wav", kMachine, 0,
     [] {
       Buffer plop = Sweep(0.15, Wave::kSine, 600, 1600, 0.04, 0.001, 0.03);
       return Mix2(plop,
                   Noisy(0.03, 1001, Band::kHigh, 0.7, 4000, 4000, Env({{0, 0.5}, {0.01, 0}})), 0,
                   0.5f);
     }},
    {"boing.wav", kMachine, 0,
     [] {
       Osc a(kRate), b(kRate);
       return synth::Render(kRate, 0.7, [&](double t) {
         const double f =
             180 * (1 + 0.35 * std::sin(kTwoPi * 14 * t) * std::exp(-t / 0.25)) * (1 + 0.5 * t);
         return (a.Sine(f) * 0.7 + b.Triangle(f) * 0.3) * Perc(t, 0.003, 0.25);
       });
     }},
    {"blow.wav", kMachine, 0,
     [] {
       Buffer air = Noisy(0.9, 1011, Band::kBand, 1, 2000, 400,
                          Env({{0, 0}, {0.08, 1}, {0.5, 0.6}, {0.9, 0}}));
       return Mix2(air,
                   Noisy(0.9, 1012, Band::kLow, 0.7, 250, 250, Env({{0, 0}, {0.1, 1}, {0.9, 0}})),
                   0, 1.5f);
     }},
    {"spring.wav", kMachine, 0,
     [] {
       Osc a(kRate), b(kRate);
       Buffer twang = synth::Render(kRate, 0.5, [&](double t) {
         const double f = 420 * (1 + 0.4 * std::exp(-t / 0.12) * std::sin(kTwoPi * 28 * t));
         return (a.Sine(f) + 0.3 * b.Sine(f * 4.1)) * Perc(t, 0.002, 0.18);
       });
       return Mix2(twang, Thump(0.2, 220, 120, 0.02, 0.04), 0, 0.6f);
     }},
    {"ufo.wav", kMachine, 0,
     [] {
       Osc a(kRate), b(kRate), ring(kRate);
       Env level({{0, 0}, {0.05, 1}, {0.9, 0.8}, {1.2, 0}});
       return synth::Render(kRate, 1.2, [&](double t) {
         // The falling term reaches 360 Hz at 1.2 s, so the pitch never goes below 900 - 350 - 360
         // = 190 Hz. A longer sound or a deeper swing has to keep it above zero.
         const double f = 900 + 350 * std::sin(kTwoPi * 9 * t) - 300 * t;
         const double v = a.Sine(f) + 0.15 * b.Pulse(f * 0.5, 0.5);
         return v * (0.7 + 0.3 * ring.Sine(37)) * level.At(t);
       });
     }},
    {"gunpod.wav", kShot, 0,
     [] {
       Buffer burst =
           Noisy(0.1, 1021, Band::kLow, 0.7, 2500, 2500, Env({{0, 1}, {0.03, 0.2}, {0.1, 0}}));
       return Mix2(Thump(0.25, 300, 90, 0.02, 0.06), burst, 0, 0.6f);
     }},
    {"roar1.wav", kVoice, 0, [] { return Roar(1); }},
    {"roar2.wav", kVoice, 0, [] { return Roar(2); }},
    {"roar3.wav", kVoice, 0, [] { return Roar(3); }},
    {"roar4.wav", kVoice, 0, [] { return Roar(4); }},
    {"roar5.wav", kVoice, 0, [] { return Roar(5); }},
    {"roar6.wav", kVoice, 0, [] { return Roar(6); }},
    {"roar7.wav", kVoice, 0, [] { return Roar(7); }},
    {"laugh1.wav", kVoice, 0, [] { return Laugh(1); }},
    {"laugh2.wav", kVoice, 0, [] { return Laugh(2); }},
    {"laugh3.wav", kVoice, 0, [] { return Laugh(3); }},
    {"laugh4.wav", kVoice, 0, [] { return Laugh(4); }},
    {"squawk1.wav", kVoice, 0, [] { return Squawk(1); }},
    {"squawk2.wav", kVoice, 0, [] { return Squawk(2); }},
    {"squawk3.wav", kVoice, 0, [] { return Squawk(3); }},
    {"squawk4.wav", kVoice, 0, [] { return Squawk(4); }},
    {"squawk5.wav", kVoice, 0, [] { return Squawk(5); }},
    {"squawk6.wav", kVoice, 0, [] { return Squawk(6); }},
    {"monkey1.wav", kVoice, 0, [] { return Monkey(1); }},
    {"monkey2.wav", kVoice, 0, [] { return Monkey(2); }},
    {"monkey3.wav", kVoice, 0, [] { return Monkey(3); }},
    {"monkey4.wav", kVoice, 0, [] { return Monkey(4); }},
    {"beep1.wav", kWarning, 0,
     [] {
       return Tones({{0, 0.09, 88}}, kBeep);
     }},
    {"beep2.wav", kWarning, 0,
     [] {
       return Tones({{0, 0.07, 76}, {0.09, 0.07, 83}}, kBeep);
     }},
    {"whoosh.wav", kMachine, 0,
     [] {
       // The 0.55 s length is also the last key of the cutoff and the divisor in the loudness
       // curve. Change all of them together: the squared sine reaches zero at the end only if they
       // agree.
       return FilteredNoise(
           0.55, 1031, Band::kBand, 1.5,
           [](double t) {
             return Env({{0, 400}, {0.25, 2200}, {0.55, 500}}).At(t);
           },
           [](double t) { return std::pow(std::sin(synth::kPi * t / 0.55), 2.0); });
     }},
    {"crack.wav", kMachine, 0, Crack},
    {"whip.wav", kMachine, 0, Whip},
    {"scream.wav", kVoice, 0,
     [] {
       return Vocal({{0, 0.9, 880, 620, kA, kE}}, {1.35, 0.05, 30, 0, 0.03, 0.3, 6.5, 0.8}, 1041);
     }},
    {"rasp.wav", kVoice, 0,
     [] {
       return Vocal({{0, 0.6, 95, 85, kA, kE}}, {0.9, 0.9, 45, 0.2, 0.5, 1.0}, 1051);
     }},
    {"hiss.wav", kMachine, 0,
     [] {
       Env level({{0, 0}, {0.06, 1}, {0.5, 0.8}, {0.8, 0}});
       Buffer hiss = Noisy(0.8, 1061, Band::kHigh, 0.7, 3500, 3500, level);
       return Mix2(hiss, Noisy(0.8, 1062, Band::kBand, 1.5, 6500, 6500, level), 0, 0.7f);
     }},
    {"clang.wav", kMachine, 0,
     [] {
       std::vector<Partial> ps;
       const double ratio[6] = {1, 2.32, 3.86, 5.12, 6.7, 8.9};
       const double amp[6] = {1, 0.7, 0.5, 0.35, 0.25, 0.15};
       const double tau[6] = {0.6, 0.45, 0.3, 0.25, 0.18, 0.12};
       for (int k = 0; k < 6; ++k) {
         ps.push_back({ratio[k], amp[k], tau[k]});
         // Each partial gets a weaker twin 0.3 % higher. The pairs beat at about 1.3 Hz for the
         // 420 Hz fundamental and 11 Hz for the top one, like the uneven ring of struck metal.
         ps.push_back({ratio[k] * 1.003, amp[k] * 0.6, tau[k]});
       }
       Buffer hit = Noisy(0.02, 1071, Band::kHigh, 0.7, 2000, 2000, Env({{0, 1}, {0.006, 0}}));
       return Mix2(Partials(1.2, 420, ps), hit, 0, 1.0f);
     }},
    {"dooropen.wav", kMachine, 0, [] { return Door(true); }},
    {"doorshut.wav", kMachine, 0, [] { return Door(false); }},
    {"campfire.wav", kMachine, 0.3, Campfire},
    {"cast.wav", kMachine, 0.1, Cast},
    {"reel.wav", kMachine, 0.1, Reel},
    {"steam.wav", kMachine, 0.2, Steam},
    {"eruption.wav", kMachine, 0.3, Eruption},
    {"creak1.wav", kMachine, 0, [] { return Creaks(1); }},
    {"creak2.wav", kMachine, 0, [] { return Creaks(2); }},
    {"creak3.wav", kMachine, 0, [] { return Creaks(3); }},
    {"creak4.wav", kMachine, 0, [] { return Creaks(4); }},
    {"creak5.wav", kMachine, 0, [] { return Creaks(5); }},
    {"click.wav", kBody, 0, Click},
};

// Shared finish: no DC, no clicks at the ends, the loudness of its kind.
Buffer Finish(Buffer b, Loudness loudness, double loopFade) {
  if (loopFade > 0) {
    // The crossfade has to come first, because the two steps after it treat the buffer as a closed
    // loop. There are no fades at the ends here: they would be heard as a dip on every pass.
    synth::LoopCrossfade(b, Samples(loopFade));
    synth::HighPassLoop(b, kRate, 25);
    synth::RemoveMean(b);
  } else {
    // The filter can leave the ends away from zero, so the fades follow it: 33 samples in, which
    // keeps the attack sharp, and 265 out. The last DC correction is the kind that leaves the
    // faded ends alone.
    synth::HighPass(b, kRate, 25);
    synth::FadeIn(b, Samples(0.0015));
    synth::FadeOut(b, Samples(0.012));
    synth::RemoveDcKeepEnds(b, Samples(0.012));
  }
  // Runs last, as all the steps before it change the level. Loudness is measured over 100 ms, 2205
  // samples, and the peak limit holds even if a spiky sound then stays below its target.
  synth::NormalizeLoudness(b, loudness, Samples(0.1), kPeakDb);
  return b;
}

}  // namespace

void GenSounds(Out& out) {
  // Takes each recipe through the same path: make, Finish, encode, write. The seeds are all fixed
  // numbers, so the same build makes the same sounds every time.
  for (const Effect& e : kEffects)
    out.Bytes(std::string("data/sound/") + e.file,
              synth::EncodeWav(Finish(e.make(), e.loudness, e.loopFade), kRate));
}

QEX_FAMILY("sounds", GenSounds);

}  // namespace gen
