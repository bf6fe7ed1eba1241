// The start-up graphics check (the machine must be able to open the mode at all) and the
// publisher's logo animation.
#pragma once

#include <string>

// The build's language; its first two letters, upper-cased, choose the failure message.
extern const char* const kLanguageName;

// The message shown when no graphics mode can be opened, for a language name.
std::string StartCheckMessage(const std::string& languageName);
// Opens the mode (left open) and returns 1; ends the program with the message otherwise.
int StartCheck(int width, int height, int depth, int hz);
void PublisherSplash();
