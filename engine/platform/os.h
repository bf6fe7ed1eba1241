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
// The characters that end a folder's name in a path.
#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif
// Makes a new, empty file for writing whose name is `path` and a unique ending, in the same
// folder, never through a link and never one that exists; its name goes to `made`. Null when it
// cannot be made (errno tells why).
std::FILE* CreateUniqueFile(const std::string& path, std::string& made);
// Gives the new file the permissions of the file at `like`, or the usual ones for a new file
// when there is none there; errno tells why not.
bool TakePermissions(std::FILE* file, const std::string& like);
// After a rename in the folder: its new entry is pushed down to the disk as well.
void SyncFolder(const std::string& folder);
// Puts `from` in the place of `to`, in one step, replacing the file there; errno tells why not.
bool MoveReplacing(const std::string& from, const std::string& to);
// Makes the folder and every missing one above it (for the owner only, where that can be
// said); false when one cannot be made.
bool MakeFolders(const std::string& path);
// The home folder of the account the program runs as, "" when the system does not say.
std::string AccountHome();
// True when files can be made in the folder ("" for the working folder).
bool FolderWritable(const std::string& folder);
// Gives a program started without a console ones to print to: the console it was started
// from, or with `own` a new one. Nothing where standard output already goes somewhere.
void UseConsole(bool own);

}  // namespace plat::os
