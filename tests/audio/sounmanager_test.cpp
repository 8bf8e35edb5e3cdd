/*
 * Checks which recording SounManager::returnSound hands back for a voice name under each language
 * code, using a table of cases run against the one shared manager. describe folds the answer into
 * one string. It gives "null" for a name outside the tables, "empty" for a Sound with no class,
 * which is what a language gives for a name it has no recording of, and otherwise the class name.
 * The language persists on the singleton, so each test resets it to "" before it ends.
 */
#include "audio/SounManager.h"

#include <gtest/gtest.h>

#include <string>

using cls::sounds::SounManager;

namespace {

struct VoiceCase {
  const char* language;
  const char* name;
  const char* expected;  // the class of the recording, "empty", or "null"
};

std::string describe(const std::shared_ptr<platform::Sound>& s) {
  if (!s) return "null";
  return s->className().empty() ? "empty" : s->className();
}

TEST(SounManagerTest, AnswersEachVoiceNameFromTheTableOfTheLanguage) {
  const VoiceCase cases[] = {
      {"ru", "draw10", "zel.sounds.ru.RUdraw0"},
      {"ru", "draw1", "zel.sounds.ru.RUdraw1"},
      {"ru", "count9", "zel.sounds.ru.RUcount9"},
      {"ru", "num0", "zel.sounds.ru.RUnum0"},
      {"ru", "anim9", "zel.sounds.ru.RUanim9"},
      {"ru", "welldone", "zel.sounds.ru.RUWelldone"},
      {"ru", "excellent", "zel.sounds.ru.RUExcellent"},
      {"en", "count1", "empty"},
      {"en", "draw10", "empty"},
      {"en", "welldone", "zel.sounds.en.Welldone"},
      {"en", "perfect", "zel.sounds.en.Perfect"},
      {"en", "num7", "zel.sounds.en.num7"},
      {"en", "anim1", "zel.sounds.en.anim1"},
      // Every other code, exactly compared, speaks English.
      {"de", "num3", "zel.sounds.en.num3"},
      {"de", "count3", "empty"},
      {"fr", "num3", "zel.sounds.en.num3"},
      {"ru-RU", "num3", "zel.sounds.en.num3"},
      {"RU", "count3", "empty"},
      {"", "num3", "zel.sounds.en.num3"},
      // Names outside the tables.
      {"en", "Welldone", "null"},
      {"ru", "Welldone", "null"},
      {"en", "num10", "null"},
      {"ru", "anim0", "null"},
      {"ru", "anim10", "null"},
      {"en", "draw0", "null"},
      {"ru", "draw0", "null"},
      {"en", "molodec1", "null"},
      {"ru", "molodec1", "null"},
  };
  auto* manager = SounManager::getInstanse();
  for (const auto& c : cases) {
    // Set for every case, since the previous case's language stays on the shared manager.
    manager->setLanguage(c.language);
    EXPECT_EQ(describe(manager->returnSound(c.name)), c.expected) << c.language << " / " << c.name;
  }
  // Leaves the manager as later tests expect it, not with the last case's "ru".
  manager->setLanguage("");
}

TEST(SounManagerTest, EveryCallGivesANewObject) {
  auto* manager = SounManager::getInstanse();
  manager->setLanguage("en");
  auto a = manager->returnSound("num5");
  auto b = manager->returnSound("num5");
  // Each call builds a fresh Sound for the same name, while getInstanse keeps returning the same
  // manager.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(SounManager::getInstanse(), manager);
  manager->setLanguage("");
}

}  // namespace
