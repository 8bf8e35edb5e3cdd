/*
 * Checks that JSON::parse reads objects, arrays and UTF-8 strings, and that each malformed text
 * throws a platform::Error with id 1132 whose dynamic type is SyntaxError.
 */
#include "platform/net/JSON.h"

#include <gtest/gtest.h>

using platform::JSON;

namespace {

TEST(JSON, ParsesAReply) {
  const auto data = JSON::parse(R"({"md5":"abc","bannerURL":"http://h/b.png","n":[1,2]})");
  EXPECT_EQ(data.at("md5").get<std::string>(), "abc");
  EXPECT_EQ(data.at("n").size(), 2u);
  EXPECT_EQ(JSON::parse(" \"Привет\" ").get<std::string>(), "Привет");
}

TEST(JSON, MalformedTextIsASyntaxErrorTheCallerCatches) {
  const std::string bad[] = {
      "",
      "{",
      "{'md5':'abc'}",
      "[1,]",
      "nul",
      "{\"a\":1} trailing",
      "<html>502 Bad Gateway</html>",
      "\xff\xfe",
      std::string(100000, '['),
  };
  for (const auto& text : bad) {
    try {
      JSON::parse(text);
      // Reached only if parse returned without throwing.
      ADD_FAILURE() << "parsed: " << text.substr(0, 40);
    } catch (const platform::Error& e) {  // the runtime's own error, as handlers catch it
      EXPECT_EQ(e.errorID(), 1132);
      EXPECT_NE(dynamic_cast<const platform::SyntaxError*>(&e), nullptr);
    }
  }
}

}  // namespace
