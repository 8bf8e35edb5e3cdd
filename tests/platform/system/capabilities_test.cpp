/*
 * Tests that Capabilities turns a language tag or locale name, in any case, into a lowercase
 * language code, and that the environment's language comes from the first non-empty one of LC_ALL,
 * LC_MESSAGES and LANG. "C", "POSIX", nothing set, or a value that is no language all give "en".
 * LocaleEnvironment wraps each case, so every case starts from its own three values and the
 * process environment is put back when the case ends.
 */
#include "platform/system/Capabilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using platform::Capabilities;

namespace {

// Sets the three locale variables for one case and puts them back afterwards.
class LocaleEnvironment {
 public:
  // Reads the old values before setting the new ones. A variable that was absent is saved as
  // nullopt, so the destructor removes it again instead of leaving it set to an empty string.
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_[index(name)] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    set("LC_ALL", all);
    set("LC_MESSAGES", messages);
    set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (const char* name : kNames) {
      const auto& v = saved_[index(name)];
      set(name, v ? v->c_str() : nullptr);
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // Maps a name to its slot in saved_. It is only called with names from kNames, so the fallback 0
  // is never reached.
  static int index(const char* name) {
    for (int i = 0; i < 3; ++i) {
      if (std::string(kNames[i]) == name) return i;
    }
    return 0;
  }
  // A null value removes the variable, while an empty string sets it to an empty value. The
  // table's {"", "", ...} case relies on that difference.
  static void set(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  std::optional<std::string> saved_[3];
};

TEST(Capabilities, LanguageComesFromTheFirstLocaleVariableSet) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
      {nullptr, nullptr, "de_DE@euro", "de"},
      {nullptr, nullptr, "fr", "fr"},
      {nullptr, nullptr, "EN_us", "en"},
      {nullptr, "ru_RU.UTF-8", "de_DE.UTF-8", "ru"},
      {"de_AT.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", "de"},
      {"", "", "ru_RU.UTF-8", "ru"},  // an empty variable counts as unset
      {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, "POSIX", "en"},
      {"C", nullptr, "ru_RU.UTF-8", "en"},  // the first one set decides, even "C"
      {nullptr, nullptr, nullptr, "en"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so its destructor restores the environment at the end of each
    // case, before the next case sets its values.
    LocaleEnvironment env(c.all, c.messages, c.lang);
    // The message prints "-" for each unset variable, so a failure names its case; for example, "-
    // ru_RU.UTF-8 de_DE.UTF-8".
    EXPECT_EQ(Capabilities::languageFromEnvironment(), c.expected)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace

// The option and the environment read a language the same way: any tag or locale name, in
// any case, gives its language code; what is not one gives nothing.
TEST(Capabilities, LanguageCodeOfATagOrLocaleName) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"ru", "ru"},
      {"RU", "ru"},
      {"ru-RU", "ru"},
      {"ru_RU", "ru"},
      {"ru_RU.UTF-8", "ru"},
      {"Ru_ru.utf8", "ru"},
      {"sr@latin", "sr"},
      {"zh-Hant-TW", "zh"},
      {"fil", "fil"},
      {"en_US", "en"},
      {"C", "en"},
      {"C.UTF-8", "en"},
      {"POSIX", "en"},
      {"", std::nullopt},
      {"r", std::nullopt},
      {"-RU", std::nullopt},
      {"123", std::nullopt},
      {"ru1", std::nullopt},
      {"../ru", std::nullopt},
      {"ru/../../x", std::nullopt},
      {"ru&x=1", std::nullopt},
      {"r\xc3\xbc", std::nullopt},
      {"abcdefghi", std::nullopt},
  };
  for (const auto& [text, code] : cases) {
    EXPECT_EQ(Capabilities::languageCode(text), code) << "'" << text << "'";
  }
}

// Like an unset environment, "12_34" has no language letters, so the result falls back to "en"
// rather than being empty.
TEST(Capabilities, AnEnvironmentLocaleThatIsNoLanguageGivesEnglish) {
  LocaleEnvironment env(nullptr, nullptr, "12_34");
  EXPECT_EQ(Capabilities::languageFromEnvironment(), "en");
}
