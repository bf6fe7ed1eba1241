// The few calls that differ between the operating systems, for the platform's own files
// (os_posix.cpp, os_windows.cpp; each builds on its own system only).
#pragma once

#include <cstdio>
#include <string>

namespace plat::os {

// True when anything at all is at the path on disk, a link that points nowhere too.
bool EntryExists(const std::string& path);
// True when both paths name one existing file (through links too).
bool SameFile(const std::string& a, const std::string& b);
// Pushes what was written to the file down to the disk; errno tells why it failed.
bool SyncFile(std::FILE* file);
// Puts `from` in the place of `to`, in one step, replacing the file there; errno tells why not.
bool MoveReplacing(const std::string& from, const std::string& to);
// True when files can be made in the folder ("" for the working folder).
bool FolderWritable(const std::string& folder);
// Gives a program started without a console ones to print to: the console it was started
// from, or with `own` a new one. Nothing where standard output already goes somewhere.
void UseConsole(bool own);

}  // namespace plat::os
