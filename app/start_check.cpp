#include "app/start_check.h"

#include <cctype>

#include "engine/display.h"
#include "engine/error.h"
#include "engine/platform/input.h"
#include "engine/platform/system.h"
#include "engine/platform/video.h"
#include "manifest/pictures.h"
#include "services/config.h"
#include "services/screen.h"
#include "services/trace.h"

const char* const kLanguageName = "English";

namespace {

struct LanguageMessage {
  const char* code;
  const char* message;  // Latin-1
};

// A hex escape takes in every hex digit that follows it. The next letters here, r and s, are not
// hex digits, so each escape stays a single byte.
const LanguageMessage kMessages[] = {
    {"FR", "Impossible de g\xE9rer le mode graphique"},
    {"GE", "Aufl\xF6sung konnte nicht eingestellt werden"},
    {"IT", "Impostazione modo grafico non riuscita"},
    {"SP", "No se puede colocar el modo de graficos"},
};
const char* const kDefaultMessage = "Unable to create graphics mode";

}  // namespace

std::string StartCheckMessage(const std::string& languageName) {
  // A name shorter than two letters is accepted and simply matches no row. "german" becomes "GE";
  // "English" becomes "EN", which has no row either and gets the default.
  std::string code = languageName.substr(0, 2);
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const LanguageMessage& m : kMessages)
    if (code == m.code) return m.message;
  return kDefaultMessage;
}

int StartCheck(int width, int height, int depth, int hz) {
  plat::ShowSystemPointer(true);
  const int ok = Display::Init(width, height, GConfig::windowed, depth, hz, "", 1);
  plat::ShowSystemPointer(true);
  if (!ok) LIBError::Report(StartCheckMessage(kLanguageName), "");
  return 1;
}

namespace {

constexpr int kHoldMs = 1000, kHoldStepMs = 10;

// A key, a click or a pad button ends the splash; it is used up there and reaches no screen.
bool Skipped() { return GScreen::AnyPress() || Display::closeRequest != 0; }

// The logo stays a second, unless the player skips it.
void HoldLogo() {
  for (int waited = 0; waited < kHoldMs && !Skipped(); waited += kHoldStepMs) {
    plat::Delay(kHoldStepMs);
    plat::ProcessEvents();
  }
}

}  // namespace

void PublisherSplash() {
  GTrace::Screen("splash");
  bool skipped = false;
  // Straight from the embedded store: a logo on disk does not replace the publisher's.
  std::shared_ptr<plat::Image> logo =
      plat::Image::Load("incbin::" + manifest::PathOf(Pic::kSplashLogo), -1);
  const int oldBlend = plat::GetBlend();
  plat::SetBlend(plat::blend::kAlpha);
  plat::SetClsColor(255, 255, 255);
  plat::Cls();
  if (logo) {
    logo->MidHandle();
    for (int s = 115; s >= 15; --s) {
      plat::SetColor(255, 255, 255);
      plat::SetScale(s * 0.1f, s * 0.1f);
      plat::SetAlpha(1.0f - 0.01f * (s - 15));
      logo->Draw(Display::width / 2, Display::height / 2, 0);
      plat::SetScale(1, 1);
      plat::SetColor(0, 0, 0);
      plat::Flip(true);
      plat::ProcessEvents();  // keeps the window responsive and scripted runs in step
      plat::Cls();
      if ((skipped = Skipped())) break;
    }
  }
  plat::SetAlpha(1);
  plat::SetScale(1, 1);
  if (!skipped) HoldLogo();
  plat::FlushInput();
  plat::SetClsColor(0, 0, 0);
  plat::SetColor(255, 255, 255);
  for (int i = 0; i < 2; ++i) {
    plat::Cls();
    plat::Flip(true);
  }
  plat::SetBlend(oldBlend);
}
