// The language of the game's texts: English, German, French, Spanish or Italian. Each has its
// text table under localised/; a line a table leaves empty is shown in English. The choice is
// the player's (a setting), or by default the one the environment names, as the desktop's
// locale variables do (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), whether or not that locale is
// installed on the machine.
#pragma once

#include <string>

class GLanguage {
 public:
  struct Language {
    const char* code;   // ISO 639-1, as the locale variables start
    const char* table;  // the text table's path
    const char* name;   // in its own language (Latin-1), for the options
  };
  static const Language kLanguages[];
  static const int kCount;
  static constexpr int kEnglish = 0;
  static constexpr int kAuto = -1;

  // The player's choice: kAuto (the environment's) or an index into kLanguages.
  static int choice;

  // The language the game shows: the choice, else the environment's, else English.
  static int Current();
  // The language the environment names, English when it names none that the game has.
  // `getenv` reads a variable (nullptr or "" when unset); tests pass their own.
  static int FromEnvironment(const char* (*getenv)(const char*));
  // The index of a code ("de", "de_DE.UTF-8", "fr_CA"), or -1.
  static int FromLocale(const std::string& locale);
};
