/*
 * Pins the graphics-mode failure message for each supported language setting, with English for an
 * empty one.
 */
#include "app/start_check.h"

#include <gtest/gtest.h>

TEST(StartCheck, MessageFollowsTheLanguagesFirstTwoLetters) {
  // Accented letters are single Latin-1 bytes, such as \xE9, so a table converted to UTF-8 would
  // fail here.
  const struct {
    const char* language;
    const char* message;
  } cases[] = {
      {"English", "Unable to create graphics mode"},
      {"French", "Impossible de g\xE9rer le mode graphique"},
      {"fr", "Impossible de g\xE9rer le mode graphique"},
      {"German", "Aufl\xF6sung konnte nicht eingestellt werden"},
      {"Italian", "Impostazione modo grafico non riuscita"},
      {"Spanish", "No se puede colocar el modo de graficos"},
      {"", "Unable to create graphics mode"},
  };
  for (const auto& c : cases) EXPECT_EQ(StartCheckMessage(c.language), c.message) << c.language;
}
