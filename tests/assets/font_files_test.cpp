#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The shipped fonts: every face the screens name is listed in fonts.tsv with a font file
// that is there, and each file travels with its licence.

namespace {

namespace fs = std::filesystem;

const fs::path kFonts = fs::path(PIPKIN_SOURCE_DIR) / "assets" / "fonts";

struct Row {
  std::string family, style, file;
};

TEST(FontFiles, EveryFaceIsListedWithAFontFileAndItsLicence) {
  std::ifstream in(kFonts / "fonts.tsv");
  ASSERT_TRUE(in) << "fonts.tsv cannot be read";
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "face\tfamily\tstyle\tfile");
  std::map<std::string, Row> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> c;
    std::istringstream ss(line);
    for (std::string col; std::getline(ss, col, '\t');) c.push_back(col);
    ASSERT_EQ(c.size(), 4u) << line;
    EXPECT_TRUE(rows.emplace(c[0], Row{c[1], c[2], c[3]}).second) << "listed twice: " << c[0];
  }

  const std::pair<const char*, const char*> faces[] = {
      {"GillBold", "Bold"},
      {"GillSansRegular", "Regular"},
      {"BlissPro", "Bold"},
      {"Corbel", ""},
      {"org.tuv.utils.morebtn.ShelfFont__font", "Bold"},
      {"org.tuv.utils.morebtn.AlertFont__font", "Bold"}};
  for (const auto& [face, style] : faces) {
    SCOPED_TRACE(face);
    const auto it = rows.find(face);
    ASSERT_NE(it, rows.end());
    const Row& r = it->second;
    EXPECT_FALSE(r.family.empty());
    if (*style) {
      EXPECT_EQ(r.style, style);
    }

    // TrueType outlines start with the version 0x00010000.
    std::ifstream font(kFonts / r.file, std::ios::binary);
    char magic[4] = {};
    font.read(magic, 4);
    EXPECT_TRUE(font && std::string(magic, 4) == std::string("\0\1\0\0", 4)) << r.file;

    // PTSans-Bold.ttf goes with PTSans-LICENSE.txt.
    const std::string licence = r.file.substr(0, r.file.find('-')) + "-LICENSE.txt";
    EXPECT_TRUE(fs::is_regular_file(kFonts / licence)) << licence;
  }
}

}  // namespace
