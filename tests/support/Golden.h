#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// Compares lines with a checked-in text under tests/<relativePath>. With
// PIPKIN_UPDATE_GOLDEN=1 in the environment it writes the text instead.
inline void expectGolden(const std::string& relativePath, const std::vector<std::string>& lines) {
  const std::string path = std::string(PIPKIN_TEST_DATA_DIR) + "/" + relativePath;
  std::string actual;
  for (const auto& l : lines) actual += l + "\n";
  if (const char* u = std::getenv("PIPKIN_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::ofstream(path) << actual;
    return;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in.good()) << "missing golden file " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "golden trace " << relativePath;
}

}  // namespace testing_support
