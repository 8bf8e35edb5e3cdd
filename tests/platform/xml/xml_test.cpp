/*
 * Tests XML parsing of a small language file and lookup of texts by group and key through child()
 * and operator[]. A missing group or key yields an empty node with empty text rather than an
 * error. The tests also check that nodes keep their parsed document alive and that malformed input
 * throws XMLSyntaxError.
 */
#include "platform/xml/XML.h"

#include <gtest/gtest.h>

using platform::XML;
using platform::XMLSyntaxError;

namespace {

// Covers a declaration, a comment, CDATA, an entity, non-Latin text, text padded by white space
// and a self-closing element.
const char* const kLanguageFile = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- the menu and two screens -->
<lang>
  <main>
    <LearnNumbers>Learn numbers</LearnNumbers>
    <DrawNumbers>
      Draw numbers
    </DrawNumbers>
    <MathBattle><![CDATA[Math & battle]]></MathBattle>
  </main>
  <MathBattle>
    <Replay>Ещё раз</Replay>
    <MainMenu>Menu &amp; more</MainMenu>
    <Empty/>
  </MathBattle>
</lang>
)";

TEST(XML, ReadsTextsByGroupAndKey) {
  const XML strings = XML::parse(kLanguageFile);
  EXPECT_EQ(strings.name(), "lang");
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"main", "LearnNumbers"}, "Learn numbers"},
      {{"main", "DrawNumbers"}, "Draw numbers"},  // surrounding white space is dropped
      {{"main", "MathBattle"}, "Math & battle"},
      {{"MathBattle", "Replay"}, "Ещё раз"},
      {{"MathBattle", "MainMenu"}, "Menu & more"},
      {{"MathBattle", "Empty"}, ""},
      {{"main", "CountAnimals"}, ""},   // a missing key
      {{"CountAnimals", "anim1"}, ""},  // a missing group
  };
  for (const auto& [key, text] : cases) {
    EXPECT_EQ(strings.child(key.first).child(key.second).text(), text)
        << key.first << "." << key.second;
    EXPECT_EQ(strings[key.first][key.second].text(), text);
  }
  EXPECT_TRUE(strings["CountAnimals"].empty());
  EXPECT_FALSE(strings["main"].empty());
  // Even a default-constructed XML answers child lookups with empty text.
  EXPECT_EQ(XML().child("a").text(), "");
}

TEST(XML, NodesKeepTheirDocument) {
  XML key;
  {
    const XML strings = XML::parse("<lang><main><Count>Count</Count></main></lang>");
    // The node is copied out of the document, whose own variable ends at the close of the block.
    key = strings["main"]["Count"];
  }
  EXPECT_EQ(key.text(), "Count");
}

TEST(XML, MalformedTextThrows) {
  const char* const bad[] = {
      "", "   ", "just text", "<lang>", "<lang></main>", "<a/><b/>", "<a>x</a>trailing<",
  };
  for (const char* text : bad) {
    EXPECT_THROW(XML::parse(text), XMLSyntaxError) << text;
  }
}

}  // namespace
