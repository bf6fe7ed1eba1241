// The audio mixer: decoded or streamed samples (WAV, Ogg Vorbis) played on voices with a volume,
// pan, depth and rate each. The sound card is fed by an SDL audio callback (float stereo at
// 44100 Hz). With no device (--headless, no audio subsystem, or no sound card) the mixer keeps
// every voice's state all the same and advances it by the elapsed time of Millis() (system.h,
// the virtual clock under --headless) whenever any mixer function is called, so "is it still
// playing" answers the same way on every run.
//
// Channel handles carry a slot and a generation: once a voice has finished, its handle no
// longer matches the slot, so every call on a stale handle is a harmless no-op (queries answer
// "not playing").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

constexpr int kMixRate = 44100;  // output frames per second, stereo
constexpr int kMaxVoices = 64;   // a start beyond this many live voices plays nothing

// A sample: the whole sound decoded in memory (16-bit, mono or stereo as recorded, at its own
// rate: the voices resample as they play), or, for a long Ogg Vorbis track, the file itself,
// which every voice playing it decodes as it goes.
struct Sample;

// Loads a WAV or Ogg Vorbis file (disk path or "incbin::" store entry; the format is told by the
// content). `loop` makes every voice of the sample repeat it seamlessly. Null when the file
// cannot be read or decoded.
Sample* LoadSample(const std::string& path, bool loop);
// Stops every voice playing the sample and frees it. Ignores null.
void FreeSample(Sample* sample);
double SampleSeconds(const Sample* sample);  // 0 for null
bool SampleLoops(const Sample* sample);
bool SampleStreamed(const Sample* sample);

struct Channel {
  uint32_t slot = 0;  // 1-based voice slot; 0 = no channel
  uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  bool operator==(const Channel& o) const { return slot == o.slot && generation == o.generation; }
};

// Starts a voice at the beginning of the sample with volume 1, pan 1 (centre), depth 1 and
// rate 1. A voice started paused stays silent and does not advance until resumed, so its
// settings can be applied first. An empty handle when the sample is null or every voice is busy.
Channel StartChannel(Sample* sample, bool paused);
void StopChannel(Channel channel);
void PauseChannel(Channel channel);
void ResumeChannel(Channel channel);
// True while the voice exists: started and neither stopped nor played to its end (a paused
// voice is still playing). False for a stale or empty handle.
bool ChannelPlaying(Channel channel);

// Gain 0..1 (clamped).
void SetChannelVolume(Channel channel, float volume);
// Balance on 0..2: 1 is centre (both sides at full gain), 0 hard left, 2 hard right; the side
// away from the pan is attenuated linearly. Clamped.
void SetChannelPan(Channel channel, float pan);
// Stereo depth on 0..1: 1 keeps the sample's own stereo image, 0 folds it to mono in the middle;
// a mono sample sounds the same at any depth. Clamped.
void SetChannelDepth(Channel channel, float depth);
// Playback-rate factor: 1 is the recorded speed (and pitch), 2 twice as fast. Clamped to
// 1/16..16.
void SetChannelRate(Channel channel, float rate);

// The two groups the player sets a volume for. A sample is an effect until it is put among the
// music.
enum class SoundGroup { Effects, Music };
void SetSampleGroup(Sample* sample, SoundGroup group);
// The player's volume of a group, 0..1 (clamped), heard on top of every voice's own volume
// (which GetChannelState still reports as set).
void SetGroupVolume(SoundGroup group, float volume);
float GroupVolume(SoundGroup group);

// Read access to one voice, for tests and diagnostics.
struct ChannelState {
  bool playing = false;
  bool paused = false;
  float volume = 0, pan = 0, depth = 0, rate = 0;
  double position = 0;  // seconds into the sample
  const Sample* sample = nullptr;
};
ChannelState GetChannelState(Channel channel);
// The live voices of a sample (all samples for null), in slot order.
std::vector<Channel> ChannelsOf(const Sample* sample);
int LiveChannels();

// Brings the voices up to date with the clock when no device is open (every other function does
// this too); with a device the callback advances them and this does nothing.
void MixerUpdate();
// Mixes the live voices into `frames` interleaved stereo floats through the limiter (limiter.h)
// and advances them, as the device callback does. With a device open this does nothing (the
// callback owns the output); tests use it to hear what the mixer would play.
void MixerRender(float* out, int frames);
// Without a device: from now on, as the clock advances, the mixer renders what it plays (as
// the device would hear it) into the WAV file `path`, 16-bit stereo at kMixRate. False when
// there is a device or the file cannot be written.
bool StartMixCapture(const std::string& path);
// Completes the capture's file (AudioShutdown does too); false when it could not be written.
// True when there was no capture.
bool EndMixCapture();
// Forgets what the limiter holds (its delayed frames and gain), as a new output starts.
void ResetMixerOutput();
// True when a sound card is being fed.
bool AudioDeviceOpen();
// Stops every voice and closes the device (samples stay loaded; a later call reopens).
// Called when SDL shuts down.
void AudioShutdown();

}  // namespace plat
