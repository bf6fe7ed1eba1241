// One looping music track at a time. A change fades the old track out over one second, then
// starts the new one at full volume. Tracks are Ogg Vorbis files on disk, "music/" + name +
// ".ogg". The front-end tracks ("title", "levelselect", "highscore") stay loaded once used;
// level tracks are released when they stop. The fade runs from a 30 Hz platform timer whose
// events arrive inside window-event processing, so music keeps fading while a screen loads.
// Nothing plays while the music setting is off.
#pragma once

#include <string>
#include <vector>

class LIBSound;

class GMusicTrack {
 public:
  std::string name;
  LIBSound* sound = nullptr;  // null once released (or when the file could not be decoded)
  bool resident = false;      // in the resident list: kept loaded for the whole display run

  // Releases the sound (which stops it).
  void ReleaseTrack();
};

class GMusic {
 public:
  static constexpr int kTimerHz = 30;
  static constexpr double kFadeMs = 1000;

  static void Init();
  static void Free();
  static GMusicTrack* FindTrack(const std::string& name);
  static GMusicTrack* LoadTrack(const std::string& name);
  static void Play(const std::string& name);
  static void Stop();
  static void Tick();

  static std::vector<GMusicTrack*> resident;
  static GMusicTrack* current;
  static GMusicTrack* pending;
  static double fadeStart;  // ms on the platform clock
};
