/*
 * Checks redactedUrl against a table. Every auth_token value becomes *** wherever the key appears,
 * even after '/' or '=', repeated, or empty. Addresses without the key come back unchanged.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RedactedUrl, HidesEveryTokenValueWhereverItStands) {
  struct Case {
    std::string url;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"http://h/?auth_token=abc&appName=p", "http://h/?auth_token=***&appName=p"},
      {"http://h/?appName=p&auth_token=abc", "http://h/?appName=p&auth_token=***"},
      // A base address with a query of its own puts the key after a '/'.
      {"http://h/ok?x=1/?auth_token=abc&appName=p", "http://h/ok?x=1/?auth_token=***&appName=p"},
      {"http://h/?x=auth_token=abc#frag", "http://h/?x=auth_token=***#frag"},
      {"http://h/?auth_token=a&auth_token=b", "http://h/?auth_token=***&auth_token=***"},
      {"http://h/?auth_token=", "http://h/?auth_token=***"},
      {"http://h/?x=1", "http://h/?x=1"},
      {"http://h/path", "http://h/path"},
  };
  // Each failure prints the input address, so a failing row can be told apart from the others.
  for (const auto& c : cases) EXPECT_EQ(platform::redactedUrl(c.url), c.shown) << c.url;
}

}  // namespace
