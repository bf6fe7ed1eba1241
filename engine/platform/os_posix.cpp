// The system calls of Linux and other POSIX systems.
#ifndef _WIN32
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/platform/os.h"

namespace plat::os {

// lstat looks at the link itself and not its target, so a dangling link still counts as an entry.
bool EntryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (a.empty() || b.empty() || stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0)
    return false;
  // Inode numbers repeat between file systems, so the device must match too.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// fsync does not see stdio's own buffer: the caller must flush the file first.
bool SyncFile(std::FILE* file) { return fsync(fileno(file)) == 0; }

std::FILE* CreateUniqueFile(const std::string& path, std::string& made) {
  // mkostemp replaces the six X's inside this string, so afterwards it holds the real name.
  std::string name = path + ".XXXXXX";
  const int fd = mkostemp(name.data(), O_CLOEXEC);  // O_EXCL: never an existing file or link
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    // close and unlink may overwrite errno, which the caller reads for the reason.
    const int why = errno;
    close(fd);
    unlink(name.c_str());
    errno = why;
    return nullptr;
  }
  made = name;
  return file;
}

bool TakePermissions(std::FILE* file, const std::string& like) {
  // mkstemp makes the file for its owner only.
  struct stat st;
  mode_t mode = 0;
  if (stat(like.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so the second call puts it back. A mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return fchmod(fileno(file), mode) == 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool MoveReplacing(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool MakeFolders(const std::string& path) {
  // The search starts at 1 to step over a leading slash: "/a/b" makes "/a", then "/a/b".
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // mkdir also answers EEXIST for a plain file, so the finished path must still prove to be a
  // folder.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string AccountHome() {
  const passwd* account = getpwuid(getuid());
  return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

bool FolderWritable(const std::string& folder) {
  return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

void UseConsole(bool) {}  // a terminal program has the terminal it was started from

}  // namespace plat::os
#endif
