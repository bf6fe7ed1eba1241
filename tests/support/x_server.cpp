#include "support/x_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace qextest {

namespace {

bool WaitFor(bool present, const std::string& path) {
  for (int i = 0; i < 100; ++i) {
    if (std::filesystem::exists(path) == present) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

XServer::XServer(const std::string& screen) {
  // A number of this process's own, so that tests running side by side do not meet.
  const int display = 90 + static_cast<int>(getpid() % 400);
  name_ = ":" + std::to_string(display);
  socket_ = "/tmp/.X11-unix/X" + std::to_string(display);
  pid_ = fork();
  if (pid_ == 0) {
    execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  started_ = pid_ > 0 && WaitFor(true, socket_);
}

XServer::~XServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  WaitFor(false, socket_);
}

std::string XServer::Environment() const {
  // The X client libraries keep allocations to the end of the process: no leak report there.
  return "DISPLAY=" + name_ +
         " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
}

bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace qextest

namespace qextest {

std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace qextest
