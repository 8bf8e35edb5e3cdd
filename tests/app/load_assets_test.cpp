#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Document.h"
#include "platform/display/Symbols.h"
#include "platform/system/Settings.h"
#include "tests/support/PlatformFixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(PIPKIN_SOURCE_DIR) / "assets";

// A copy of the committed library (recordings linked, not copied) that one case damages.
class LoadAssetsTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    saved_ = platform::Settings::applicationDirectory();
    root_ = fs::temp_directory_path() / ("pipkin-assets-" + std::to_string(::getpid()));
  }
  void TearDown() override {
    platform::Symbols::clear();
    platform::Settings::setApplicationDirectory(saved_);
    fs::remove_all(root_);
    PlatformFixture::TearDown();
  }

  // A fresh copy under a new name, so that the sound library reads its manifest again.
  fs::path freshCopy() {
    const fs::path dir = root_ / std::to_string(++generation_);
    fs::create_directories(dir / "sounds");
    fs::copy(kAssets / "symbols", dir / "symbols", fs::copy_options::recursive);
    fs::copy(kAssets / "art", dir / "art", fs::copy_options::recursive);
    for (const auto& e : fs::directory_iterator(kAssets / "sounds")) {
      if (e.path().extension() == ".tsv") {
        fs::copy(e.path(), dir / "sounds" / e.path().filename());
      } else {
        fs::create_symlink(e.path(), dir / "sounds" / e.path().filename());
      }
    }
    return dir;
  }

  fs::path root_;

 private:
  std::string saved_;
  int generation_ = 0;
};

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A damage that takes the line of one class out of the manifest.
std::function<void(const fs::path&)> dropLine(const std::string& className) {
  return [className](const fs::path& d) {
    std::istringstream in(contents(d / "sounds/manifest.tsv"));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(className + "\t", 0) != 0) kept += line + "\n";
    }
    std::ofstream(d / "sounds/manifest.tsv", std::ios::trunc) << kept;
  };
}

// A damaged or missing library file stops start-up with its name, whatever the mode.
TEST_F(LoadAssetsTest, ADamagedLibraryStopsStartUpNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    std::string named;  // part of the reason, relative to the copy; empty: loads
  };
  const fs::path someArt = [] {
    for (const auto& e : fs::recursive_directory_iterator(kAssets / "art")) {
      if (e.path().extension() == ".svg") return fs::relative(e.path(), kAssets);
    }
    return fs::path();
  }();
  ASSERT_FALSE(someArt.empty());
  const std::vector<Case> cases = {
      {"intact", [](const fs::path&) {}, ""},
      {"a symbol file missing", [](const fs::path& d) { fs::remove(d / "symbols/menu-ipad.json"); },
       "symbols"},
      {"truncated art",
       [&](const fs::path& d) {
         const std::string svg = contents(d / someArt);
         std::ofstream(d / someArt, std::ios::trunc) << svg.substr(0, svg.size() / 2);
       },
       someArt.string()},
      {"a manifest line of garbage",
       [](const fs::path& d) {
         std::ofstream(d / "sounds/manifest.tsv", std::ios::app) << "junk\n";
       },
       "sounds/manifest.tsv"},
      {"a recording missing",
       [](const fs::path& d) { fs::remove(d / "sounds/zel.sounds.Click.ogg"); },
       "sounds/manifest.tsv"},
      // There, but a button would be silent: named by the manifest's line and by itself.
      {"an empty recording",
       [](const fs::path& d) {
         fs::remove(d / "sounds/zel.sounds.Click.ogg");
         std::ofstream(d / "sounds/zel.sounds.Click.ogg");
       },
       "sounds/zel.sounds.Click.ogg is empty"},
      {"a recording that does not decode",
       [](const fs::path& d) {
         fs::remove(d / "sounds/zel.sounds.en.num3.ogg");
         std::ofstream(d / "sounds/zel.sounds.en.num3.ogg") << "OggS" << std::string(4096, '\0');
       },
       "sounds/zel.sounds.en.num3.ogg is not Ogg Vorbis"},
      // A manifest without the line of a sound the game plays: the button click, a music
      // loop, a voice of each table (the Russian zero prompt only through "draw10"), the
      // shelf's own click.
      {"no line for the click", dropLine("zel.sounds.Click"), "sounds/manifest.tsv"},
      {"no line for the menu music", dropLine("zel.sounds.MainBG"), "sounds/manifest.tsv"},
      {"no line for an English digit", dropLine("zel.sounds.en.num3"), "sounds/manifest.tsv"},
      {"no line for a Russian prompt", dropLine("zel.sounds.ru.RUdraw0"), "sounds/manifest.tsv"},
      {"no line for the shelf's click", dropLine("org.tuv.utils.morebtn.IconTile__sound"),
       "sounds/manifest.tsv"},
  };
  for (const auto& c : cases) {
    platform::Symbols::clear();
    const fs::path dir = freshCopy();
    c.damage(dir);
    platform::Settings::setApplicationDirectory(dir.string());
    std::string why;
    const bool loaded = app::loadAssets(why);
    EXPECT_EQ(loaded, c.named.empty()) << c.what << ": " << why;
    if (!c.named.empty()) {
      EXPECT_NE(why.find((dir / c.named).string()), std::string::npos) << c.what << ": " << why;
    }
  }
}

}  // namespace
