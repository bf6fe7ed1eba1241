// Scripted input (--script FILE): one command a line, "<ms> <action> ...", ms on the program's
// clock. Actions: down KEY, up KEY, press KEY (down, and up one tick later), type TEXT,
// mouse X Y, click left|right, joy axis N V, joy button N down|up, screenshot FILE, quit.
// Lines starting with # are comments. ProcessEvents runs the commands that are due.
#pragma once

#include <string>

namespace plat {

// Loads a script; "" or an error naming the line ("script line 4: unknown command 'jump'").
std::string LoadScript(const std::string& path);
std::string LoadScriptText(const std::string& text);
// Runs every command whose time has come (called by ProcessEvents).
void RunScript(double nowMs);
// Screenshots asked for by the script are taken after the next Present.
void TakePendingScreenshots();

}  // namespace plat
