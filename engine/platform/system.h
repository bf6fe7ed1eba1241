// The platform's system services: start-up of SDL, the millisecond clock (real, or virtual in
// headless mode), window-event processing with hooks, a periodic timer event, message boxes
// and the end of the program. The only code that talks to SDL lives in engine/platform/.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct Options {
  bool headless = false;   // dummy video and audio drivers, software renderer, virtual clock
  bool fullscreen = true;  // desktop full screen (letterboxed) or a resizable window
  std::string appTitle = "QEX";
  std::string iconPath;  // the window's icon, a PNG (disk or "incbin::" path); "" for none
};

// Starts SDL (video, events, game controller; audio unless headless). Returns "" or an error.
std::string Init(const Options& options);
void Shutdown();
const Options& GetOptions();
bool Headless();

// Milliseconds since Init, monotonic. Under --headless the clock is virtual: it stands still
// except that every Present (video.h) advances it by exactly 1000/60 ms.
double Millis();
void AdvanceVirtualClock(double ms);
// Tests replace the clock with their own source; nullptr restores the platform's.
void SetClockSource(std::function<double()> source);
void Delay(int ms);

enum class Event { WindowClose, Suspend, Resume, Timer };
using EventHook = std::function<void(Event)>;
// Hooks run inside ProcessEvents, in the order they were added. Returns an id for RemoveEventHook.
int AddEventHook(EventHook hook);
void RemoveEventHook(int id);

// Pumps the window system's events: feeds the input state (input.h), runs the script
// commands that are due (script.h), and calls the hooks for close, suspend, resume and for
// every period of the periodic timer that has elapsed on Millis().
void ProcessEvents();

// The periodic timer: a Timer event per elapsed period of 1000/hz ms, delivered by
// ProcessEvents (at most a few per call). hz <= 0 stops it.
void StartTimer(int hz);

// A message box titled `title` (also written to stderr; under --headless stderr only).
void MessageBox(const std::string& title, const std::string& text);

// Ends the program with the exit code (SDL is shut down first).
[[noreturn]] void Exit(int code);

}  // namespace plat
