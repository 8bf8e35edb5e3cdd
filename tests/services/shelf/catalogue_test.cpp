/*
 * Tests of parseCatalogue, which turns a reply body into an optional Catalogue holding the
 * campaignName heading and the apps entries in order. Any body that is not the agreed shape gives
 * no value. In that case the reason is written through the optional pointer.
 */
#include "services/shelf/Catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using org::tuv::utils::morebtn::Catalogue;
using org::tuv::utils::morebtn::CatalogueEntry;
using org::tuv::utils::morebtn::parseCatalogue;

namespace {

const std::string kEntry =
    R"({"appName":"abc","image":"http://x/a.png","displayName":"ABC","link":"http://x/abc"})";

TEST(Catalogue, AReplyOfTheAgreedShapeGivesTheHeadingAndTheAppsInOrder) {
  // Keys outside the agreed ones, such as extra and more, are ignored. Non-ASCII text and escaped
  // newlines come through as their characters.
  const auto got = parseCatalogue(
      R"({"campaignName":"Наши игры","extra":[1,2],"apps":[)" + kEntry +
      R"(,{"appName":"Zähler","image":"https://y/b.jpg","displayName":"Счёт\nи игра","link":"https://y/z","more":true}]})");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->campaignName, "Наши игры");
  ASSERT_EQ(got->apps.size(), 2u);
  EXPECT_EQ(got->apps[0], (CatalogueEntry{"abc", "http://x/a.png", "ABC", "http://x/abc"}));
  EXPECT_EQ(got->apps[1],
            (CatalogueEntry{"Zähler", "https://y/b.jpg", "Счёт\nи игра", "https://y/z"}));

  // An empty heading and an empty list still make a catalogue.
  const auto empty = parseCatalogue(R"({"campaignName":"","apps":[]})");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->apps.empty());
}

TEST(Catalogue, AnythingElseIsNoCatalogueAndSaysWhy) {
  struct Case {
    std::string body;
    std::string why;
  };
  // Each reason names the first check that fails: JSON, then object, then campaignName, then apps,
  // then each entry by index.
  const std::vector<Case> cases = {
      {"", "not JSON"},
      {"<html>Bad gateway</html>", "not JSON"},
      {R"({"campaignName":"a","apps":[)", "not JSON"},
      {"{\"campaignName\":\"\xff\",\"apps\":[]}", "not JSON"},  // not UTF-8
      {R"([{"campaignName":"a","apps":[]}])", "not an object"},
      {"null", "not an object"},
      {R"({"apps":[]})", "no campaignName text"},
      {R"({"campaignName":7,"apps":[]})", "no campaignName text"},
      {R"({"campaignName":"a"})", "no apps array"},
      {R"({"campaignName":"a","apps":{"0":1}})", "no apps array"},
      {R"({"campaignName":"a","apps":[)" + kEntry + R"(,null]})", "apps[1] is not an object"},
      {R"({"campaignName":"a","apps":[false]})", "apps[0] is not an object"},
      {R"({"campaignName":"a","apps":[{"appName":"a","image":"i","displayName":"d"}]})",
       "apps[0] has no link text"},
      {R"({"campaignName":"a","apps":[{"appName":1,"image":"i","displayName":"d","link":"l"}]})",
       "apps[0] has no appName text"},
      {R"({"campaignName":"a","apps":[{"appName":"a","image":null,"displayName":"d","link":"l"}]})",
       "apps[0] has no image text"},
  };
  for (const auto& c : cases) {
    std::string why;
    // why is filled only on failure, so a fresh empty string per case avoids a stale reason.
    EXPECT_FALSE(parseCatalogue(c.body, &why).has_value()) << c.body;
    EXPECT_EQ(why, c.why) << c.body;
  }
}

}  // namespace
