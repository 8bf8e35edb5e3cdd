/*
 * Checks that Language loads the strings file for a language code asynchronously. After getLang,
 * nothing arrives until testing_support::deliverUntilSettled runs the pending work. Only then is
 * Strings() filled and LANGUAGE_LOAD dispatched, once. The fixture points the application
 * directory at the committed assets. captionOf reads a file directly and takes its
 * main/CountAnimals text, a caption that tells which file Language actually read.
 */
#include "lang/Language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/Settings.h"
#include "tests/support/Deliver.h"
#include "tests/support/PlatformFixture.h"

using cls::lang::Language;

namespace {

// Counts "languageLoad".
class Waiter : public platform::EventDispatcher {
 public:
  void onLoad(platform::Event&) { ++loads; }
  int loads = 0;
};

class LanguageTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Points Language at the committed assets, the same files that captionOf opens.
    platform::Settings::setApplicationDirectory(std::string(PIPKIN_SOURCE_DIR) + "/assets");
  }
  // A text of the committed file, to tell which file was read.
  static std::string captionOf(const char* file) {
    std::ifstream in(std::string(PIPKIN_SOURCE_DIR) + "/assets/lang/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return platform::XML::parse(text.str()).child("main").child("CountAnimals").text();
  }
};

TEST_F(LanguageTest, RussianReadsItsOwnFileAndEveryOtherCodeTheEnglishOne) {
  const std::string ru = captionOf("ru.xml"), en = captionOf("en.xml");
  // If both files had the same caption, the cases below could not tell which one was read.
  ASSERT_NE(ru, en);
  const std::pair<const char*, const std::string&> cases[] = {
      {"ru", ru}, {"en", en}, {"de", en}, {"fr", en}, {"", en}, {"RU", en}, {"ru-RU", en}};
  for (const auto& [code, expected] : cases) {
    // A fresh instance each time, so the previous case's tree cannot satisfy this one.
    Language::resetForTests();  // each case reads its file anew
    auto* language = Language::getInstanse();
    language->setLanguage(code);
    language->getLang();
    ASSERT_TRUE(testing_support::deliverUntilSettled()) << code;
    // The code is kept as given, even when the English file is the one read, as with "de".
    EXPECT_EQ(language->language(), code);
    EXPECT_EQ(language->Strings().child("main").child("CountAnimals").text(), expected)
        << "'" << code << "'";
  }
}

TEST_F(LanguageTest, TheTreeIsEmptyUntilTheFileHasLoadedAndTheEventComesOnce) {
  auto* language = Language::getInstanse();
  auto waiter = std::make_shared<Waiter>();
  language->addEventListener(Language::LANGUAGE_LOAD, waiter.get(), &Waiter::onLoad);
  language->setLanguage("en");
  language->getLang();
  // The read is asynchronous: nothing has arrived when getLang returns.
  EXPECT_FALSE(language->loaded());
  EXPECT_TRUE(language->Strings().empty());
  // Asking for children of the empty tree yields an empty text rather than failing.
  EXPECT_EQ(language->Strings().child("main").child("LearnNumbers").text(), "");
  EXPECT_EQ(waiter->loads, 0);

  ASSERT_TRUE(testing_support::deliverUntilSettled());
  EXPECT_TRUE(language->loaded());
  EXPECT_EQ(language->Strings().child("main").child("CountAnimals").text(), captionOf("en.xml"));
  // Exactly one load event, only after delivery.
  EXPECT_EQ(waiter->loads, 1);
}

}  // namespace
