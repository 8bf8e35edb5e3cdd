/*
 * Loads each committed language file with pugixml as UTF-8 and checks it against a fixed list of
 * group and key pairs. Every key must have non-blank text, and the CountAnimals and LearnNumbers
 * texts must differ within their group. Every Russian text must also contain Cyrillic. The
 * parametrized fixture parses its file once in SetUp and reads each text through root, group and
 * name. A missing node yields an empty string, so a missing key fails as blank.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

// The two committed language files: well-formed UTF-8 XML holding every key the screens
// read, each with text to show.

namespace {

namespace fs = std::filesystem;

struct Key {
  std::string group;
  std::string name;
};

// The list holds 46 keys: 4 under main, 20 under MathBattle, 9 animals, 3 drawing praises and 10
// digit names.
std::vector<Key> everyKey() {
  std::vector<Key> keys;
  for (const char* k : {"LearnNumbers", "DrawNumbers", "MathBattle", "CountAnimals"}) {
    keys.push_back({"main", k});
  }
  for (const char* k :
       {"Gametype", "Add",    "Sub",      "Mul",    "Div",      "All",        "Difmode",
        "Easy",     "Medium", "Hard",     "Team",   "Zebras",   "Crocodiles", "Jirafs",
        "Penguins", "Frogs",  "Children", "Replay", "MainMenu", "TryAgain"}) {
    keys.push_back({"MathBattle", k});
  }
  for (int i = 1; i <= 9; ++i) keys.push_back({"CountAnimals", "anim" + std::to_string(i)});
  for (const char* k : {"Welldone", "Perfect", "Excellent"}) keys.push_back({"DrawNumbers", k});
  for (int i = 1; i <= 10; ++i) keys.push_back({"LearnNumbers", "Num" + std::to_string(i)});
  return keys;
}

// An empty string also counts as blank, because find_first_not_of returns npos for it.
bool blank(const std::string& s) {
  return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

class LanguageFile : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const fs::path path = fs::path(PIPKIN_SOURCE_DIR) / "assets" / "lang" / GetParam();
    const pugi::xml_parse_result r =
        doc.load_file(path.c_str(), pugi::parse_default, pugi::encoding_utf8);
    // A fatal failure in SetUp skips the test body. The offset in the message points at the byte
    // where parsing stopped.
    ASSERT_TRUE(r) << path << ": " << r.description() << " at byte " << r.offset;
    root = doc.document_element();
  }
  std::string text(const Key& k) const {
    return root.child(k.group.c_str()).child(k.name.c_str()).text().get();
  }

  pugi::xml_document doc;
  pugi::xml_node root;
};

TEST_P(LanguageFile, EveryKeyHasText) {
  for (const Key& k : everyKey()) {
    EXPECT_FALSE(blank(text(k))) << k.group << "." << k.name;
  }
}

// A copied line left unedited shows the same question for two animals or the same name on
// two gallery pages.
TEST_P(LanguageFile, QuestionsAndDigitNamesAreAllDifferent) {
  for (const char* group : {"CountAnimals", "LearnNumbers"}) {
    std::set<std::string> seen;
    for (const Key& k : everyKey()) {
      if (k.group != group) continue;
      // insert reports false for a text already seen in the same group, and that text is printed
      // with the key that repeats it.
      EXPECT_TRUE(seen.insert(text(k)).second)
          << k.group << "." << k.name << " repeats " << text(k);
    }
  }
}

// The name generator cuts "en.xml" to "en", so each instance is named after its language.
INSTANTIATE_TEST_SUITE_P(Assets, LanguageFile, testing::Values("en.xml", "ru.xml"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

TEST(LanguageFiles, RussianTextsAreRussian) {
  pugi::xml_document ru;
  const fs::path path = fs::path(PIPKIN_SOURCE_DIR) / "assets" / "lang" / "ru.xml";
  ASSERT_TRUE(ru.load_file(path.c_str()));
  const pugi::xml_node root = ru.document_element();
  // A single Cyrillic lead byte anywhere in the text is enough to pass, while an empty text fails.
  for (const Key& k : everyKey()) {
    const std::string t = root.child(k.group.c_str()).child(k.name.c_str()).text().get();
    // Cyrillic letters are encoded in UTF-8 with a lead byte of 0xD0 or 0xD1.
    const bool cyrillic =
        t.find('\xD0') != std::string::npos || t.find('\xD1') != std::string::npos;
    EXPECT_TRUE(cyrillic) << k.group << "." << k.name << " = " << t;
  }
}

}  // namespace
