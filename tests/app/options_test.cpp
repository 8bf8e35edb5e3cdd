/*
 * Checks app::parseOptions, app::usage and app::stageSizeFor from the outside. It covers which
 * command-line words fill which Options fields, which words are refused with which OptionError
 * message, and how a screen height picks the stage size. The helper words() turns a test line into
 * the argument list the parser receives.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::OptionError;
using app::Options;
using app::parseOptions;

namespace {

// Splits on single spaces and drops empty pieces, so "a  b" gives {"a", "b"} and an empty line
// gives nothing; quoting is not understood.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from < line.size()) {
    const size_t space = line.find(' ', from);
    const size_t end = space == std::string::npos ? line.size() : space;
    if (end > from) out.push_back(line.substr(from, end - from));
    from = end + 1;
  }
  return out;
}

TEST(OptionsTest, DefaultsAreTheIpadInAWindow) {
  const Options o = parseOptions({});
  EXPECT_EQ(o.screenHeight, 1536);
  EXPECT_FALSE(o.headless);
  // When nothing is given, every optional setting is unset and only the height has a default.
  EXPECT_FALSE(o.language || o.storage || o.statsUrl || o.apiUrl || o.seed || o.script || o.log);
}

TEST(OptionsTest, EveryOptionIsTakenInBothSpellings) {
  // Both lines must give the same values: once with option and value as separate words, once
  // joined by '='. --headless takes no value in either form.
  for (const char* line :
       {"--device iphone --lang ru --storage /tmp/s --stats-url http://127.0.0.1:1/s "
        "--api-url http://127.0.0.1:2/a --seed 42 --headless --script a.txt --log out.log",
        "--device=iphone --lang=ru --storage=/tmp/s --stats-url=http://127.0.0.1:1/s "
        "--api-url=http://127.0.0.1:2/a --seed=42 --headless --script=a.txt --log=out.log"}) {
    SCOPED_TRACE(line);
    const Options o = parseOptions(words(line));
    EXPECT_EQ(o.screenHeight, 640);
    EXPECT_EQ(o.language, "ru");
    EXPECT_EQ(o.storage, "/tmp/s");
    EXPECT_EQ(o.statsUrl, "http://127.0.0.1:1/s");
    EXPECT_EQ(o.apiUrl, "http://127.0.0.1:2/a");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.log, "out.log");
  }
}

TEST(OptionsTest, ScreenHeightComesFromTheDeviceOrTheLastOptionGiven) {
  // Both --device and --screen-height set the height, and the later one wins: iphone then 1200
  // gives 1200, while 1200 then iphone gives 640.
  const std::pair<const char*, double> cases[] = {
      {"--device ipad", 1536},
      {"--device iphone", 640},
      {"--screen-height 1000", 1000},
      {"--screen-height 2048.5", 2048.5},
      {"--device iphone --screen-height 1200", 1200},
      {"--screen-height 1200 --device iphone", 640},
  };
  for (const auto& [line, height] : cases)
    EXPECT_EQ(parseOptions(words(line)).screenHeight, height) << line;
}

TEST(OptionsTest, WhatItDoesNotUnderstandIsRefusedWithTheReason) {
  // Each message names the option and quotes the refused word. Zero, negative or suffixed heights
  // fail, as do -1 and a 23-digit seed, and --script is refused without --headless.
  const std::pair<const char*, const char*> cases[] = {
      {"--fullscreen", "unknown option '--fullscreen'"},
      {"game.swf", "unknown option 'game.swf'"},
      {"-h", "unknown option '-h'"},
      {"--device android", "--device is ipad or iphone, not 'android'"},
      {"--device", "--device wants a value"},
      {"--screen-height tall", "--screen-height wants a positive number, not 'tall'"},
      {"--screen-height 0", "--screen-height wants a positive number, not '0'"},
      {"--screen-height -640", "--screen-height wants a positive number, not '-640'"},
      {"--screen-height 640px", "--screen-height wants a positive number, not '640px'"},
      {"--seed -1", "--seed wants a whole number, not '-1'"},
      {"--seed 99999999999999999999999",
       "--seed wants a whole number, not '99999999999999999999999'"},
      {"--lang=", "--lang wants a language code"},
      {"--headless=yes", "--headless takes no value"},
      {"--script a.txt", "--script needs --headless"},
      {"--log", "--log wants a value"},
  };
  for (const auto& [line, message] : cases) {
    try {
      parseOptions(words(line));
      // Reached only if the parser returned instead of throwing.
      ADD_FAILURE() << "accepted: " << line;
    } catch (const OptionError& e) {
      EXPECT_EQ(std::string(e.what()), message) << line;
    }
  }
}

TEST(OptionsTest, LanguageIsTakenAsATagOrLocaleNameInAnyCase) {
  // The code is lowercased and cut at the first '-' or '_'. C stands for English, and a later
  // --lang replaces an earlier one.
  const std::pair<const char*, const char*> cases[] = {
      {"--lang ru", "ru"},    {"--lang RU", "ru"},
      {"--lang ru-RU", "ru"}, {"--lang ru_RU", "ru"},
      {"--lang=ru_ru", "ru"}, {"--lang ru_RU.UTF-8", "ru"},
      {"--lang En-GB", "en"}, {"--lang de", "de"},
      {"--lang C", "en"},     {"--lang ru --lang en_US", "en"},
  };
  for (const auto& [line, code] : cases)
    EXPECT_EQ(parseOptions(words(line)).language, code) << line;

  // Digits, a single letter, and path or query characters are all refused with the same message
  // quoting the tag.
  for (const char* tag : {"1", "r", "ru1", "../ru", "ru?x=1"}) {
    try {
      parseOptions({"--lang", tag});
      ADD_FAILURE() << "accepted: " << tag;
    } catch (const OptionError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("--lang wants a language code such as en, ru "
                                                   "or ru_RU, not '") +
                                           tag + "'");
    }
  }
}

TEST(OptionsTest, HelpIsAnOptionAndTheUsageNamesEveryOption) {
  EXPECT_TRUE(parseOptions({"--help"}).help);
  const std::string text = app::usage();
  for (const char* option : {"--device ipad|iphone", "--screen-height N", "--lang CODE",
                             "--storage DIR", "--stats-url URL", "--api-url URL", "--seed N",
                             "--headless", "--script FILE", "--log FILE", "--help"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

TEST(OptionsTest, StageIsTheIpadsAboveAThousandPixelsElseTheIphones) {
  // Heights above 1000 get the 1024 by 768 stage and 1000 or less the 480 by 320 one, so 1000 and
  // 1001 fall on either side.
  const std::pair<double, app::StageSize> cases[] = {
      {1536, {1024, 768}}, {1001, {1024, 768}}, {1000, {480, 320}},
      {999, {480, 320}},   {640, {480, 320}},
  };
  for (const auto& [height, size] : cases) EXPECT_EQ(app::stageSizeFor(height), size) << height;
}

}  // namespace
