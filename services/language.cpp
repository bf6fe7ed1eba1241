#include "services/language.h"

#include <cstdlib>

const GLanguage::Language GLanguage::kLanguages[] = {
    {"en", "localised/English.txt", "English"},
    {"de", "localised/German.txt", "Deutsch"},
    {"fr", "localised/French.txt",
     "Fran\xE7"
     "ais"},
    {"es", "localised/Spanish.txt", "Espa\xF1ol"},
    {"it", "localised/Italian.txt", "Italiano"},
};
const int GLanguage::kCount = static_cast<int>(std::size(GLanguage::kLanguages));

int GLanguage::choice = GLanguage::kAuto;

namespace {

const char* SystemGetenv(const char* name) { return std::getenv(name); }

// "C" and "POSIX" are the plain locale: English, and no later variable is asked.
bool PlainLocale(const std::string& value) {
  return value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0;
}

}  // namespace

int GLanguage::FromLocale(const std::string& locale) {
  // The language is what comes before the territory, codeset and modifier: "de_AT.UTF-8@euro".
  const std::string code = locale.substr(0, locale.find_first_of("_.@"));
  for (int i = 0; i < kCount; ++i)
    if (code == kLanguages[i].code) return i;
  return -1;
}

int GLanguage::FromEnvironment(const char* (*getenv)(const char*)) {
  // LANGUAGE is a list of preferences ("fr:de"); the others name one locale each.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (!value || !*value) continue;
    const std::string list = value;
    for (size_t start = 0; start <= list.size();) {
      const size_t end = std::min(list.find(':', start), list.size());
      const std::string entry = list.substr(start, end - start);
      if (PlainLocale(entry)) return kEnglish;
      const int found = entry.empty() ? -1 : FromLocale(entry);
      if (found >= 0) return found;
      start = end + 1;
    }
  }
  return kEnglish;
}

int GLanguage::Current() {
  if (choice >= 0 && choice < kCount) return choice;
  return FromEnvironment(SystemGetenv);
}
