#include "services/gmusic.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/error.h"
#include "engine/path.h"
#include "engine/platform/audio.h"
#include "engine/platform/folders.h"
#include "engine/platform/store.h"
#include "engine/platform/system.h"
#include "engine/sound.h"
#include "services/config.h"

std::vector<GMusicTrack*> GMusic::resident;
GMusicTrack* GMusic::current = nullptr;
GMusicTrack* GMusic::pending = nullptr;
double GMusic::fadeStart = 0;

namespace {

const char* const kResidentNames[] = {"title", "highscore", "levelselect"};

int timerHook = -1;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool SameName(const GMusicTrack* t, const std::string& name) {
  return t && Lower(t->name) == Lower(name);
}

bool IsResidentName(const std::string& name) {
  const std::string lower = Lower(name);
  return std::any_of(std::begin(kResidentNames), std::end(kResidentNames),
                     [&lower](const char* r) { return lower == r; });
}

bool MusicOn() { return GConfig::musicOn != 0; }

// A track is looked for in the working folder, then in the installed data folder; one found
// nowhere is the fatal report, which names the folders it was looked for in.
std::string TrackPath(const std::string& name) {
  const std::string file = "music/" + name + ".ogg";
  if (LIBPath::Exists(file)) return file;
  const std::string installed = plat::InstalledDataFolder();
  if (!installed.empty() && plat::FileType(installed + file) == plat::FileKind::File)
    return installed + file;
  std::error_code ec;
  std::string lookedIn = (std::filesystem::current_path(ec) / "music/").string();
  // The Windows game's data folder is its own folder, often the working folder too.
  if (!installed.empty() && !plat::SameFile(installed, "."))
    lookedIn += "\n" + installed + "music/";
  LIBError::Report("Failed to load file:\n" + file + "\nLooked in:\n" + lookedIn, "");
}

LIBSound* LoadTrackSound(const std::string& name) {
  LIBSound* sound = LIBSound::LoadSound(TrackPath(name), LIBSound::kLoop, 1);
  if (sound) plat::SetSampleGroup(sound->sample, plat::SoundGroup::Music);  // the music volume
  return sound;
}

// Lets go of a track that has left both slots (current and pending): it stops, and a level
// track is released and forgotten; a resident track stays loaded. A track that a slot still
// holds is only released (it is read again when it plays).
void Retire(GMusicTrack* t) {
  if (!t) return;
  if (t->sound) t->sound->Stop(0);
  if (t->resident) return;
  t->ReleaseTrack();
  if (t != GMusic::current && t != GMusic::pending) delete t;
}

}  // namespace

void GMusicTrack::ReleaseTrack() {
  LIBSound::ReleaseSound(sound);
  sound = nullptr;
}

void GMusic::Init() {
  resident.clear();
  current = pending = nullptr;
  fadeStart = 0;
  plat::StartTimer(kTimerHz);
  if (timerHook < 0) {
    timerHook = plat::AddEventHook([](plat::Event e) {
      if (e == plat::Event::Timer) Tick();
    });
  }
}

void GMusic::Free() {
  plat::StartTimer(0);
  if (timerHook >= 0) plat::RemoveEventHook(timerHook);
  timerHook = -1;
  Stop();
  for (GMusicTrack* t : resident) {
    t->ReleaseTrack();
    delete t;
  }
  resident.clear();
}

GMusicTrack* GMusic::FindTrack(const std::string& name) {
  for (GMusicTrack* t : resident) {
    if (SameName(t, name)) return t;
  }
  return nullptr;
}

GMusicTrack* GMusic::LoadTrack(const std::string& name) {
  if (SameName(current, name)) return current;
  if (SameName(pending, name)) return pending;
  if (GMusicTrack* t = FindTrack(name)) return t;
  auto* t = new GMusicTrack;
  t->name = name;
  t->sound = LoadTrackSound(name);
  t->resident = IsResidentName(name);
  if (t->resident) resident.push_back(t);
  return t;
}

void GMusic::Play(const std::string& name) {
  if (!MusicOn()) return;
  GMusicTrack* t = LoadTrack(name);
  GMusicTrack* replaced = nullptr;
  if (t == current) {
    // While a change is pending the current track fades out and then starts again.
    if (pending) {
      replaced = pending;
      pending = t;
    }
  } else {
    if (!pending) fadeStart = plat::Millis();
    replaced = pending;
    pending = t;
  }
  if (replaced != t && replaced != current) Retire(replaced);
}

void GMusic::Stop() {
  GMusicTrack* const c = current;
  GMusicTrack* const p = pending;
  current = pending = nullptr;
  Retire(c);
  if (p != c) Retire(p);
}

void GMusic::Tick() {
  if (!MusicOn() || !pending) return;
  if (current) {
    const double now = plat::Millis();
    if (now < fadeStart) fadeStart = now;
    const float volume = static_cast<float>(std::max(0.0, 1.0 - (now - fadeStart) / kFadeMs));
    LIBSound* s = current->sound;
    if (s) s->SetVolume(volume, 0);
    if (!s || s->volume <= 0) {
      GMusicTrack* const faded = current;
      current = nullptr;
      Retire(faded);
    }
    return;
  }
  current = pending;
  pending = nullptr;
  // A level track released at the end of its own fade is read again from its file.
  if (!current->sound) current->sound = LoadTrackSound(current->name);
  if (current->sound) {
    current->sound->SetVolume(1.0f, 0);
    current->sound->Play(1);
  }
}
