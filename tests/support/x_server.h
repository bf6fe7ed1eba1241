// An X server (Xvfb) of its own for a test: on a display number it finds free, gone when the
// object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>

namespace qextest {

class XServer {
 public:
  // screen: Xvfb's "WxHxD". Started() tells whether the server came up.
  explicit XServer(const std::string& screen);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Started() const { return started_; }
  const std::string& Name() const { return name_; }  // ":N", for DISPLAY
  // The environment that points a child at this server ("DISPLAY=... SDL_VIDEODRIVER=x11 ...").
  std::string Environment() const;

 private:
  pid_t pid_ = -1;
  std::string name_, socket_;
  bool started_ = false;
};

// True when the shell finds the command.
bool HaveCommand(const std::string& name);

// What a shell command printed on its standard output.
std::string Capture(const std::string& command);

// Polls `ok` every 50 ms for up to `seconds`.
template <class Test>
bool Within(double seconds, Test ok) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (ok()) return true;
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace qextest
