// Start-up of SDL, the clock, window events with hooks, the periodic timer, message boxes and
// the end of the program.
#include "engine/platform/system.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/platform/audio.h"
#include "engine/platform/input.h"
#include "engine/platform/os.h"
#include "engine/platform/script.h"
#include "engine/platform/sdl_internal.h"
#include "engine/platform/video.h"

namespace plat {
namespace {

// Most Timer events one ProcessEvents delivers; a longer stall drops the rest.
constexpr int kMaxTimerEventsPerCall = 4;

struct SystemState {
  Options options;
  bool started = false;
  bool suspended = false;
  uint64_t counterStart = 0;
  double virtualMs = 0;
  std::function<double()> clockSource;
  std::vector<std::pair<int, EventHook>> hooks;
  int nextHookId = 1;
  double timerPeriod = 0;  // 0: no periodic timer
  double timerDue = 0;
};

SystemState& State() {
  static SystemState state;
  return state;
}

double RealMillis() {
  const SystemState& s = State();
  const uint64_t freq = SDL_GetPerformanceFrequency();
  if (freq == 0) return 0;
  return static_cast<double>(SDL_GetPerformanceCounter() - s.counterStart) * 1000.0 /
         static_cast<double>(freq);
}

// Suspend and resume are sent once per change, however many window events announce it.
void SetSuspended(bool suspended) {
  SystemState& s = State();
  if (s.suspended == suspended) return;
  s.suspended = suspended;
  internal::DispatchEvent(suspended ? Event::Suspend : Event::Resume);
}

void HandleWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      internal::DispatchEvent(Event::WindowClose);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      SetSuspended(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      SetSuspended(false);
      break;
    default:
      break;
  }
}

void PumpSdlEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    internal::InputHandleEvent(event);
    if (event.type == SDL_QUIT) {
      internal::DispatchEvent(Event::WindowClose);
    } else if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(event.window);
    }
  }
}

void DeliverTimerEvents() {
  SystemState& s = State();
  if (s.timerPeriod <= 0) return;
  const double now = Millis();
  // A clock that went backwards restarts the period from now.
  if (now < s.timerDue - s.timerPeriod) s.timerDue = now + s.timerPeriod;
  int delivered = 0;
  while (now >= s.timerDue && delivered < kMaxTimerEventsPerCall) {
    s.timerDue += s.timerPeriod;
    ++delivered;
    internal::DispatchEvent(Event::Timer);
    if (s.timerPeriod <= 0) return;  // a hook stopped the timer
  }
  if (now >= s.timerDue) s.timerDue = now + s.timerPeriod;
}

// SDL falls back to a video driver without a screen (offscreen, dummy) when no display answers;
// a game that nobody can see is no use, unless that driver was asked for by name.
std::string CheckDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool screenless = name == "offscreen" || name == "dummy";
  if ((!screenless || (asked && name == asked)) && SDL_GetNumVideoDisplays() > 0) return "";
  return "no display to show the game on (DISPLAY or WAYLAND_DISPLAY is not set, or its "
         "display does not answer); --headless runs the game without a window";
}

}  // namespace

namespace internal {

bool SdlStarted() { return State().started; }

void DispatchEvent(Event event) {
  // A copy, so that hooks may add or remove hooks while they run.
  const auto hooks = State().hooks;
  for (const auto& [id, hook] : hooks) {
    if (hook) hook(event);
  }
}

}  // namespace internal

std::string Init(const Options& options) {
  SystemState& s = State();
  s.options = options;
  if (s.started) return "";
  os::UseConsole(options.headless);  // a headless run reports on a console
  if (options.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  // Joysticks keep reporting while the window is in the background or absent (dummy driver).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER;
  std::string error;
  if (SDL_Init(flags) != 0) error = std::string("SDL_Init failed: ") + SDL_GetError();
  if (error.empty() && !options.headless) error = CheckDisplay();
  if (!error.empty()) {
    SDL_Quit();
    return error;
  }
  // A machine without a sound device still plays, silently: the mixer checks for audio.
  if (!options.headless && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    std::fprintf(stderr, "%s: no sound (%s)\n", options.appTitle.c_str(), SDL_GetError());
  s.started = true;
  s.suspended = false;
  s.counterStart = SDL_GetPerformanceCounter();
  s.virtualMs = 0;
  ResetInput();
  return "";
}

void Shutdown() {
  SystemState& s = State();
  const bool wasStarted = s.started;
  s.started = false;
  ResetInput();  // closes the game controller while SDL still runs
  if (wasStarted) {
    // The window, renderer and audio device go before SDL, so nothing keeps stale handles.
    ShutdownGraphics();
    AudioShutdown();
    SDL_Quit();
  }
}

const Options& GetOptions() { return State().options; }

bool Headless() { return State().options.headless; }

double Millis() {
  SystemState& s = State();
  if (s.clockSource) return s.clockSource();
  if (s.options.headless) return s.virtualMs;
  return RealMillis();
}

void AdvanceVirtualClock(double ms) {
  if (ms > 0) State().virtualMs += ms;
}

void SetClockSource(std::function<double()> source) { State().clockSource = std::move(source); }

void Delay(int ms) {
  if (ms <= 0) return;
  // The virtual clock only moves when the program says so: a wait is a step of the clock.
  if (Headless()) {
    AdvanceVirtualClock(ms);
    return;
  }
  SDL_Delay(static_cast<Uint32>(ms));
}

int AddEventHook(EventHook hook) {
  SystemState& s = State();
  const int id = s.nextHookId++;
  s.hooks.emplace_back(id, std::move(hook));
  return id;
}

void RemoveEventHook(int id) {
  auto& hooks = State().hooks;
  for (auto it = hooks.begin(); it != hooks.end(); ++it) {
    if (it->first == id) {
      hooks.erase(it);
      return;
    }
  }
}

void ProcessEvents() {
  if (State().started) PumpSdlEvents();
  RunScript(Millis());
  DeliverTimerEvents();
}

void StartTimer(int hz) {
  SystemState& s = State();
  if (hz <= 0) {
    s.timerPeriod = 0;
    return;
  }
  s.timerPeriod = 1000.0 / hz;
  s.timerDue = Millis() + s.timerPeriod;
}

void MessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  const SystemState& s = State();
  if (!s.started || s.options.headless) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void Exit(int code) {
  Shutdown();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace plat
