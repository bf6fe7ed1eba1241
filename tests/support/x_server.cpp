#include "support/x_server.h"

#include <poll.h>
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

// The first line written to `fd` within `ms` milliseconds, without its newline ("" if none came).
std::string ReadLine(int fd, int ms) {
  std::string line;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, ms) > 0) {
    char c;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  return line;
}

}  // namespace

XServer::XServer(const std::string& screen) {
  // Xvfb picks the first free display itself and writes its number down the pipe once it accepts
  // clients: test runs side by side, or another server on the machine, never meet on one number.
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  const std::string display = pid_ > 0 ? ReadLine(fds[0], 10000) : "";
  close(fds[0]);
  if (display.empty()) return;
  name_ = ":" + display;
  socket_ = "/tmp/.X11-unix/X" + display;
  started_ = true;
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
