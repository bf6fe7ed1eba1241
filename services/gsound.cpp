#include "services/gsound.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/display.h"
#include "engine/random.h"
#include "engine/sound.h"

LIBSound *GSound::thrust, *GSound::warning, *GSound::bonus, *GSound::extraLife, *GSound::powerUp,
    *GSound::dink, *GSound::pad, *GSound::jump;
LIBSound* GSound::explosion[5];
LIBSound *GSound::checkpoint, *GSound::step, *GSound::die, *GSound::crystalCollect,
    *GSound::crystalReturn;
LIBSound *GSound::bullet, *GSound::threeWay, *GSound::beam, *GSound::rocket, *GSound::enemyBullet,
    *GSound::enemyBeam, *GSound::enemyRocket;
LIBSound *GSound::copter, *GSound::insect, *GSound::angel, *GSound::suck, *GSound::drip,
    *GSound::boing, *GSound::spring, *GSound::ufo, *GSound::gunpod;
LIBSound* GSound::roar[7];
LIBSound* GSound::laugh[4];
LIBSound* GSound::squawk[6];
LIBSound* GSound::monkey[4];
LIBSound* GSound::beep[2];
LIBSound *GSound::whoosh, *GSound::crack, *GSound::whip, *GSound::scream, *GSound::rasp,
    *GSound::blow, *GSound::hiss, *GSound::clang, *GSound::doorOpen, *GSound::doorShut;
LIBSound *GSound::campfire, *GSound::cast, *GSound::reel, *GSound::steam, *GSound::eruption;
LIBSound* GSound::creak[5];
LIBSound* GSound::click;

GSound::State GSound::state;
// Until the game places it: the centre of a 640x480 view at the origin.
float GSound::listenerX = 320, GSound::listenerY = 240;

namespace {

using S = GSound;

// One file, or a numbered family of `count` files name1.wav .. nameN.wav, and where it goes.
struct SoundFile {
  const char* name;
  int count;  // 0: a single file name.wav
  int flags;  // 1 = loop
  int channels;
  LIBSound** slots;
};

const SoundFile kSoundFiles[] = {
    {"thrust", 0, 1, 1, &S::thrust},
    {"warning", 0, 0, 1, &S::warning},
    {"bonus", 0, 0, 1, &S::bonus},
    {"extralife", 0, 0, 1, &S::extraLife},
    {"powerup", 0, 0, 1, &S::powerUp},
    {"dink", 0, 0, 1, &S::dink},
    {"pad", 0, 0, 1, &S::pad},
    {"jump", 0, 0, 1, &S::jump},
    {"explosion", 5, 0, 0, S::explosion},
    {"checkpoint", 0, 0, 0, &S::checkpoint},
    {"step", 0, 0, 0, &S::step},
    {"die", 0, 0, 0, &S::die},
    {"crystal_collect", 0, 0, 0, &S::crystalCollect},
    {"crystal_return", 0, 0, 0, &S::crystalReturn},
    {"bullet", 0, 0, 0, &S::bullet},
    {"3way", 0, 0, 0, &S::threeWay},
    {"beam", 0, 0, 0, &S::beam},
    {"rocket", 0, 0, 0, &S::rocket},
    {"enemybullet", 0, 0, 0, &S::enemyBullet},
    {"enemybeam", 0, 0, 0, &S::enemyBeam},
    {"enemyrocket", 0, 0, 0, &S::enemyRocket},
    {"copter", 0, 1, 1, &S::copter},
    {"insect", 0, 1, 1, &S::insect},
    {"angel", 0, 0, 1, &S::angel},
    {"suck", 0, 0, 1, &S::suck},
    {"drip", 0, 0, 1, &S::drip},
    {"boing", 0, 0, 1, &S::boing},
    {"spring", 0, 0, 0, &S::spring},
    {"ufo", 0, 0, 0, &S::ufo},
    {"gunpod", 0, 0, 0, &S::gunpod},
    {"roar", 7, 0, 1, S::roar},
    {"laugh", 4, 0, 1, S::laugh},
    {"squawk", 6, 0, 1, S::squawk},
    {"monkey", 4, 0, 1, S::monkey},
    {"beep", 2, 0, 0, S::beep},
    {"whoosh", 0, 0, 0, &S::whoosh},
    {"crack", 0, 0, 0, &S::crack},
    {"whip", 0, 0, 0, &S::whip},
    {"scream", 0, 0, 0, &S::scream},
    {"rasp", 0, 0, 0, &S::rasp},
    {"blow", 0, 0, 0, &S::blow},
    {"hiss", 0, 0, 0, &S::hiss},
    {"clang", 0, 0, 0, &S::clang},
    {"dooropen", 0, 0, 0, &S::doorOpen},
    {"doorshut", 0, 0, 0, &S::doorShut},
    {"campfire", 0, 1, 1, &S::campfire},
    {"cast", 0, 1, 1, &S::cast},
    {"reel", 0, 1, 1, &S::reel},
    {"steam", 0, 1, 1, &S::steam},
    {"eruption", 0, 1, 1, &S::eruption},
    {"creak", 5, 0, 1, S::creak},
    {"click", 0, 0, 1, &S::click},
};

const std::string kSoundFolder = "data/sound/";

// The loops that fade out by 0.1 a tick after their last request, and their volume factors.
struct FadingLoop {
  LIBSound** sound;
  float GSound::State::*level;
  float factor;
};
const FadingLoop kFadingLoops[] = {
    {&S::campfire, &S::State::campfireLevel, 1.0f},  {&S::cast, &S::State::castLevel, 1.0f},
    {&S::reel, &S::State::reelLevel, 1.0f},          {&S::steam, &S::State::steamLevel, 0.5f},
    {&S::eruption, &S::State::eruptionLevel, 0.75f},
};

// The loops that stop one tick after their last request, and their volume factors.
const FadingLoop kTickLoops[] = {
    {&S::copter, &S::State::copterLevel, 1.0f},
    {&S::insect, &S::State::insectLevel, 0.5f},
    {&S::angel, &S::State::angelLevel, 0.5f},
};

// What StopLoops silences.
LIBSound** const kLoopSounds[] = {&S::thrust,   &S::pad,  &S::copter, &S::insect, &S::angel,
                                  &S::campfire, &S::cast, &S::reel,   &S::steam,  &S::eruption};

// Every operation goes through these, so a sound that failed to decode stays silent.
bool Playing(LIBSound* s, int channel) { return s && s->IsPlaying(channel); }
void Play(LIBSound* s, int channel) {
  if (s) s->Play(channel);
}
void Stop(LIBSound* s) {
  if (s) s->Stop(0);
}
void SetVolume(LIBSound* s, float v) {
  if (s) s->SetVolume(v, 0);
}

// The view, as the display shows it (the game's 640x480 before a display opens).
float ViewWidth() { return Display::width > 0 ? static_cast<float>(Display::width) : 640.0f; }
float ViewHeight() { return Display::height > 0 ? static_cast<float>(Display::height) : 480.0f; }
float OffCentreX(float x) { return std::fabs(x - S::listenerX); }
float OffCentreY(float y) { return std::fabs(y - S::listenerY); }

// A member of a numbered family (1-based), or null when n is outside it.
template <size_t N>
LIBSound* Numbered(LIBSound* (&family)[N], int n) {
  return n >= 1 && n <= static_cast<int>(N) ? family[n - 1] : nullptr;
}

// Overlapping one-shot at `volume`.
void OneShot(LIBSound* s, float volume) {
  SetVolume(s, volume);
  Play(s, 0);
}

// Overlapping one-shot, only within range, as loud as the distance allows.
void PositionalOneShot(LIBSound* s, float x, float y, float factor = 1.0f) {
  if (GSound::InRange(x, y)) OneShot(s, GSound::Audibility(x, y) * factor);
}

// Full volume when both coordinates are negative (no position), else by distance.
float VolumeAt(float x, float y) { return x >= 0 || y >= 0 ? GSound::Audibility(x, y) : 1.0f; }

// A single-channel sound that does not restart while it plays, within range.
void UnlessPlaying(LIBSound* s, float x, float y) {
  if (!s || Playing(s, 1) || !GSound::InRange(x, y)) return;
  SetVolume(s, GSound::Audibility(x, y));
  Play(s, 1);
}

// Starts a keep-alive sound silently if it is not running; UpdateLoops sets its volume.
void StartSilent(LIBSound* s) {
  if (!s || Playing(s, 1)) return;
  SetVolume(s, 0);
  Play(s, 1);
}

void KeepAlive(LIBSound* s, float& level, float x, float y) {
  StartSilent(s);
  level = std::max(level, GSound::Audibility(x, y));
}

// Starts silently if not running, then is as loud as its loudest caller so far.
void RaiseToAudibility(LIBSound* s, float x, float y) {
  if (!s) return;
  StartSilent(s);
  s->SetVolume(std::max(s->volume, GSound::Audibility(x, y)), 0);
}

}  // namespace

int GSound::InRange(float x, float y) {
  return OffCentreX(x) < 1.25f * ViewWidth() && OffCentreY(y) < 1.25f * ViewHeight() ? 1 : 0;
}

float GSound::Audibility(float x, float y) {
  const float off = OffCentreX(x) / ViewWidth() + OffCentreY(y) / ViewHeight();
  return std::clamp(1.5f - off, 0.0f, 1.0f);
}

void GSound::Init() {
  for (const SoundFile& f : kSoundFiles) {
    if (f.count == 0) {
      *f.slots = LIBSound::LoadSound(kSoundFolder + f.name + ".wav", f.flags, f.channels);
      continue;
    }
    for (int i = 0; i < f.count; ++i) {
      const std::string path = kSoundFolder + f.name + std::to_string(i + 1) + ".wav";
      f.slots[i] = LIBSound::LoadSound(path, f.flags, f.channels);
    }
  }
  state = {};
}

void GSound::Free() {
  for (const SoundFile& f : kSoundFiles) {
    for (int i = 0; i < std::max(1, f.count); ++i) {
      LIBSound::ReleaseSound(f.slots[i]);
      f.slots[i] = nullptr;
    }
  }
  state = {};
}

void GSound::StopLoops() {
  for (LIBSound** s : kLoopSounds) Stop(*s);
  // Nothing heard in one level (the eruption's rumble) carries into the next.
  state = {};
}

void GSound::UpdateLoops() {
  // Stop whatever nobody asked for.
  if (state.thrustVolume <= 0 && state.thrustRamp <= 0) Stop(thrust);
  for (const FadingLoop& l : kTickLoops) {
    if (state.*l.level <= 0) Stop(*l.sound);
  }
  for (const FadingLoop& l : kFadingLoops) {
    if (state.*l.level <= 0) Stop(*l.sound);
  }
  // The engine rises by 0.05 a tick while requested and falls ever faster once it is not.
  if (Playing(thrust, 0)) {
    state.thrustRamp -= 0.05f;
    state.thrustVolume = std::clamp(state.thrustVolume + state.thrustRamp, 0.0f, 0.9f);
    SetVolume(thrust, state.thrustVolume);
  }
  for (const FadingLoop& l : kTickLoops) {
    if (Playing(*l.sound, 0)) SetVolume(*l.sound, state.*l.level * l.factor);
    state.*l.level = 0;
  }
  if (Playing(click, 0)) {
    SetVolume(click, state.clickLevel);
    state.clickLevel = std::max(0.0f, state.clickLevel - 0.05f);
  }
  // The levels fade whether or not their sound plays: the eruption's shakes the view.
  for (const FadingLoop& l : kFadingLoops) {
    state.*l.level = std::clamp(state.*l.level - 0.1f, 0.0f, 1.0f);
    if (Playing(*l.sound, 0)) SetVolume(*l.sound, state.*l.level * l.factor);
  }
}

// From the loop's level alone, not the mixer's channel state: the shake moves the camera and
// draws random numbers, so it must be the same with or without an audio device.
float GSound::Rumble() { return state.eruptionLevel * 2.5f; }

void GSound::SetListener(float x, float y) {
  listenerX = x;
  listenerY = y;
}

void GSound::PlayThrust() {
  StartSilent(thrust);
  state.thrustRamp = 0.1f;
}

void GSound::PlayWarning() {
  if (!Playing(warning, 1)) Play(warning, 1);
}
void GSound::PlayDink() {
  if (!Playing(dink, 1)) Play(dink, 1);
}
void GSound::PlayPad() {
  if (!Playing(pad, 1)) Play(pad, 1);
}

void GSound::PlayBonus() { Play(bonus, 1); }
void GSound::PlayExtraLife() { Play(extraLife, 1); }
void GSound::PlayPowerUp() { Play(powerUp, 1); }

void GSound::PlayExplosion(Boom boom, float x, float y) {
  LIBSound* s = Numbered(explosion, static_cast<int>(boom));
  if (!s) return;
  if ((x >= 0 || y >= 0) && !InRange(x, y)) return;
  OneShot(s, VolumeAt(x, y));
}

void GSound::PlayCheckpoint() { Play(checkpoint, 0); }
void GSound::PlayDie() { Play(die, 0); }
void GSound::PlayCrystalCollect() { Play(crystalCollect, 0); }
void GSound::PlayCrystalReturn() { Play(crystalReturn, 0); }
void GSound::PlayBullet() { Play(bullet, 0); }
void GSound::Play3Way() { Play(threeWay, 0); }
void GSound::PlayBeam() { Play(beam, 0); }
void GSound::PlayRocket() { Play(rocket, 0); }
void GSound::PlayUfo() { Play(ufo, 0); }

void GSound::PlayStep() { OneShot(step, 0.33f); }

void GSound::PlayJump() {
  if (!Playing(jump, 0)) Play(jump, 1);
}

void GSound::PlayEnemyBullet(float x, float y) { OneShot(enemyBullet, VolumeAt(x, y)); }
void GSound::PlayEnemyBeam(float x, float y) { OneShot(enemyBeam, VolumeAt(x, y)); }
void GSound::PlayEnemyRocket(float x, float y) { OneShot(enemyRocket, VolumeAt(x, y)); }

void GSound::PlayCopter(float x, float y) { KeepAlive(copter, state.copterLevel, x, y); }
void GSound::PlayInsect(float x, float y) { KeepAlive(insect, state.insectLevel, x, y); }

void GSound::PlayAngel(float x, float y, int restart) {
  if (restart != 0) {
    Play(angel, 1);
  } else {
    StartSilent(angel);
  }
  state.angelLevel = std::max(state.angelLevel, Audibility(x, y));
}

void GSound::PlaySuck(float x, float y) { RaiseToAudibility(suck, x, y); }
void GSound::PlayDrip(float x, float y) { RaiseToAudibility(drip, x, y); }
void GSound::PlayBoing(float x, float y) { RaiseToAudibility(boing, x, y); }

void GSound::PlaySpring(float x, float y) { PositionalOneShot(spring, x, y, 0.66f); }
void GSound::PlayGunpod(float x, float y) { PositionalOneShot(gunpod, x, y); }

void GSound::PlayRoar(float x, float y, int n, int full) {
  LIBSound* s = Numbered(roar, n);
  if (!s || Playing(s, 1)) return;
  if (full != 0) {
    SetVolume(s, 1.0f);
  } else {
    if (!InRange(x, y)) return;
    SetVolume(s, Audibility(x, y));
  }
  Play(s, 1);
}

void GSound::PlayLaugh(float x, float y, int n) { UnlessPlaying(Numbered(laugh, n), x, y); }
void GSound::PlaySquawk(float x, float y, int n) { UnlessPlaying(Numbered(squawk, n), x, y); }
void GSound::PlayMonkey(float x, float y, int n) { UnlessPlaying(Numbered(monkey, n), x, y); }

void GSound::PlayBeep(float x, float y, int n) { PositionalOneShot(Numbered(beep, n), x, y); }

void GSound::PlayWhoosh(float x, float y) { PositionalOneShot(whoosh, x, y); }
void GSound::PlayCrack(float x, float y) { PositionalOneShot(crack, x, y); }
void GSound::PlayWhip(float x, float y) { PositionalOneShot(whip, x, y); }
void GSound::PlayScream(float x, float y) { PositionalOneShot(scream, x, y); }
void GSound::PlayRasp(float x, float y) { PositionalOneShot(rasp, x, y); }
void GSound::PlayBlow(float x, float y) { PositionalOneShot(blow, x, y); }
void GSound::PlayHiss(float x, float y) { PositionalOneShot(hiss, x, y); }
void GSound::PlayClang(float x, float y) { PositionalOneShot(clang, x, y); }
void GSound::PlayDoorOpen(float x, float y) { PositionalOneShot(doorOpen, x, y); }
void GSound::PlayDoorShut(float x, float y) { PositionalOneShot(doorShut, x, y); }

void GSound::PlayCampfire(float x, float y) { KeepAlive(campfire, state.campfireLevel, x, y); }
void GSound::PlayCast(float x, float y) { KeepAlive(cast, state.castLevel, x, y); }
void GSound::PlayReel(float x, float y) { KeepAlive(reel, state.reelLevel, x, y); }
void GSound::PlaySteam(float x, float y) { KeepAlive(steam, state.steamLevel, x, y); }
void GSound::PlayEruption(float x, float y) { KeepAlive(eruption, state.eruptionLevel, x, y); }

void GSound::PlayCreak(int n, float x, float y) {
  if (!InRange(x, y)) return;
  if (n < 1 || n > 5) n = Rand(1, 5);
  UnlessPlaying(creak[n - 1], x, y);
}

void GSound::PlayClick(float x, float y) {
  state.clickLevel = x == 0 && y == 0 ? 1.0f : std::max(state.clickLevel, Audibility(x, y));
  if (!Playing(click, 1)) Play(click, 1);
}
