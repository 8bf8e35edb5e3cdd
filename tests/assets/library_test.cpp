/*
 * Builds small symbol libraries on disk or in memory and checks what Library::load makes of them.
 * It covers the clips, buttons, shapes, texts and vector art that Symbols::create then builds, the
 * pictures Symbols::picturesOn reads from timelines, and the LibraryError raised for broken,
 * damaged or missing input. Each test gets its own directory from the fixture, holding symbols/
 * and art/ with one square drawing, and writes its JSON symbol files there before loading. After
 * every refused load, the tests check that a symbol from an otherwise valid file is not defined.
 */
#include "platform/library/Library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Raster.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Symbols.h"
#include "platform/display/VectorArt.h"
#include "platform/text/TextField.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A 20 by 10 red rectangle whose viewBox starts at -10,-5, so the drawing is centred on its
// origin; the first test expects exactly those bounds back.
const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="-10 -5 20 10">)"
    R"(<rect x="-10" y="-5" width="20" height="10" fill="#ff0000"/></svg>)";

// A small library written to a fresh directory for one test.
class LibraryTest : public testing_support::PlatformFixture {
 protected:
  // The directory name joins gtest's random seed and the running test's name, and remove_all first
  // clears anything a previous run left under that name, so each test starts with only the square
  // drawing and an empty symbols directory.
  void SetUp() override {
    PlatformFixture::SetUp();
    dir_ = fs::temp_directory_path() /
           ("pipkin-library-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "symbols");
    fs::create_directories(dir_ / "art");
    write("art/square.svg", kSquare);
  }
  // Removes the whole directory before the base fixture tears down, so nothing a test wrote
  // outlives it.
  void TearDown() override {
    fs::remove_all(dir_);
    PlatformFixture::TearDown();
  }

  // Writes text to a path relative to the test directory, replacing any file there; the stream is
  // a temporary, so it is flushed and closed when the statement ends. Parent directories are not
  // created, so callers write only into symbols/ or art/.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  std::string dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

TEST_F(LibraryTest, DefinesClipsWithFramesLabelsChildrenAndInterpolatedMotion) {
  // One clip of 10 frames with two layers: a tweened square moved by keys, and a layer whose two
  // spans place a button on frames 1 to 4 and a text on 5 to 10 under the same name press, which
  // loads because the spans do not overlap.
  write("symbols/a.json", R"({
    "Demo.clip": {
      "frames": 10,
      "labels": {"start": 1, "end": 10},
      "layers": [
        {"symbol": "art:square.svg", "name": "box", "tween": true,
         "keys": [{"frame": 1, "x": 0, "alpha": 1}, {"frame": 9, "x": 80, "alpha": 0, "tween": false},
                  {"frame": 10, "y": 7}]},
        {"spans": [
          {"frames": [1, 4], "symbol": "demo.button", "name": "press", "x": 5, "scale": 2},
          {"frames": [5, 10], "symbol": "demo.caption", "name": "press"}
        ]}
      ]
    },
    "demo.button": {"kind": "button", "up": "art:square.svg", "hit": "demo.hit"},
    "demo.hit": {"kind": "shape", "items": [{"circle": [0, 0, 10], "fill": "#000000"}]},
    "demo.caption": {"kind": "text", "font": "GillSansC", "size": 20, "color": "#ff8800",
                     "align": "center", "width": 80, "height": 30, "text": "Hi", "selectable": false}
  })");
  // Only Demo.clip is reported as a timeline; the button, shape and text definitions are not.
  const auto contents = Library::load(dir());
  EXPECT_EQ(contents.timelines, std::vector<std::string>{"Demo.clip"});
  EXPECT_EQ(contents.leaves.size(), 4u);

  auto clip = std::dynamic_pointer_cast<MovieClip>(Symbols::create("Demo.clip"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->totalFrames(), 10);
  auto* box = clip->getChild<VectorArt>("box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->def().bounds, (Rectangle{-10, -5, 20, 10}));
  auto* press = clip->getChild<SimpleButton>("press");
  ASSERT_TRUE(press);
  EXPECT_DOUBLE_EQ(press->x, 5);
  EXPECT_DOUBLE_EQ(press->scaleX, 2);
  // The hit state is the shape demo.hit; no over state is given, so over falls back to the up
  // picture, the square.
  EXPECT_TRUE(dynamic_cast<Shape*>(press->hitTestState.get()));
  EXPECT_TRUE(dynamic_cast<VectorArt*>(press->overState.get()));  // defaults to up

  // Frame 5 lies between the keys on 1 and 9: (5 - 1) / (9 - 1) = 0.5 of the way, so x is 0 + 0.5
  // * 80 = 40 and alpha 1 - 0.5 = 0.5. Frame 5 is also in the second span, so the name press now
  // finds the caption instead of the button.
  clip->gotoAndStop(5);
  EXPECT_DOUBLE_EQ(box->x, 40);  // halfway from frame 1 to 9
  EXPECT_DOUBLE_EQ(box->alpha, 0.5);
  auto* caption = clip->getChild<TextField>("press");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text(), "Hi");
  EXPECT_EQ(caption->defaultTextFormat().color, 0xFF8800u);
  EXPECT_FALSE(caption->selectable);
  EXPECT_DOUBLE_EQ(caption->width(), 80);

  // The label end is frame 10, whose key sets only y to 7; the x of 80 reached at frame 9 stays
  // because that key has tweening off and the last key names no x.
  clip->gotoAndStop("end");
  EXPECT_DOUBLE_EQ(box->x, 80);  // a key keeps what it does not change
  EXPECT_DOUBLE_EQ(box->y, 7);
}

// The pictures a frame of a symbol shows, read from the timelines alone, are those a clip
// made of it shows on that frame, at the same scales: through nested clips (on their first
// frames), scales and turns, and a motion key part-way. Buttons and texts are not pictures.
TEST_F(LibraryTest, ThePicturesOfAFrameAreThoseItsClipShowsAtTheirScales) {
  write("art/disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)"
                        R"(<circle cx="4" cy="4" r="4"/></svg>)");
  // On Ipad (frame 1) the pictures are the square at scale 2, the disc inside demo.group, and the
  // square demo.inner shows on its first frame; the button and caption add none, so three are
  // expected.
  write("symbols/a.json", R"({
    "Demo.screen": {
      "frames": 4,
      "labels": {"Ipad": 1, "Iphone": 3},
      "layers": [
        {"spans": [
          {"frames": [1, 1], "symbol": "art:square.svg", "scale": 2},
          {"frames": [2, 4], "symbol": "art:square.svg", "scaleX": 0.5, "scaleY": 0.25, "tween": true,
           "keys": [{"frame": 2}, {"frame": 4, "scaleX": 1}]}
        ]},
        {"symbol": "demo.group", "x": 30, "scaleX": 0.5, "scaleY": 2, "rotation": 60},
        {"symbol": "demo.button", "scale": 3},
        {"symbol": "demo.caption"}
      ]
    },
    "demo.group": {"frames": 2, "layers": [
      {"symbol": "art:disc.svg", "scaleX": 3, "scaleY": 1.5, "rotation": 30},
      {"symbol": "demo.inner", "scale": 4}
    ]},
    "demo.inner": {"frames": 2, "layers": [{"spans": [
      {"frames": [1, 1], "symbol": "art:square.svg", "x": 5},
      {"frames": [2, 2], "symbol": "art:disc.svg"}
    ]}]},
    "demo.button": {"kind": "button", "up": "art:square.svg"},
    "demo.caption": {"kind": "text", "font": "GillSansC", "size": 20, "width": 80, "height": 30}
  })");
  Library::load(dir());
  using Shown = std::tuple<std::string, double, double>;
  // Sorts a copy so both lists can be compared item by item whatever order the walk and picturesOn
  // produce; tuples sort by file, then scaleX, then scaleY.
  const auto sorted = [](std::vector<Shown> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (const char* label : {"Ipad", "Iphone"}) {
    SCOPED_TRACE(label);
    auto clip = std::dynamic_pointer_cast<MovieClip>(Symbols::create("Demo.screen"));
    ASSERT_TRUE(clip);
    // On Iphone (frame 3) the second span is half way between its keys on 2 and 4, so the square's
    // scaleX is 0.5 + 0.5 * (1 - 0.5) = 0.75 while scaleY stays 0.25.
    clip->gotoAndStop(label);
    std::vector<Shown> shown;
    // Gathers each VectorArt under the clip with the scales of its concatenated matrix, going down
    // into nested MovieClips; buttons and text fields are neither, so they are skipped.
    std::function<void(const DisplayObjectContainer&)> walk = [&](const DisplayObjectContainer& c) {
      for (const auto& child : c.children()) {
        if (auto* art = dynamic_cast<const VectorArt*>(child.get())) {
          const Matrix m = art->concatenatedMatrix();
          shown.emplace_back(art->def().file, raster::axisScaleX(m), raster::axisScaleY(m));
        } else if (auto* inner = dynamic_cast<const MovieClip*>(child.get())) {
          walk(*inner);
        }
      }
    };
    walk(*clip);
    std::vector<Shown> read;
    for (const auto& p : Symbols::picturesOn("Demo.screen", clip->currentFrame())) {
      read.emplace_back(p.art->def().file, p.scaleX, p.scaleY);
    }
    ASSERT_EQ(read.size(), 3u);
    read = sorted(read);
    shown = sorted(shown);
    ASSERT_EQ(read.size(), shown.size());
    // Sizes are asserted equal above, so indexing both lists stays in range; 1e-9 allows for
    // rounding where the 60 and 30 degree turns mix with unequal scales.
    for (size_t i = 0; i < read.size(); ++i) {
      const auto& [file, sx, sy] = read[i];
      EXPECT_EQ(file, std::get<0>(shown[i]));
      EXPECT_NEAR(sx, std::get<1>(shown[i]), 1e-9) << file;
      EXPECT_NEAR(sy, std::get<2>(shown[i]), 1e-9) << file;
    }
  }
}

// One way a symbol file can be wrong: its name under symbols/, its content, the symbol the error
// must report, and text the message must contain.
struct BrokenCase {
  const char* what;
  const char* file;
  const char* content;
  const char* symbol;   // empty when the file could not be read as symbols at all
  const char* problem;  // part of the message
};

TEST_F(LibraryTest, ABrokenFileIsReportedWithItsFileAndSymbolAndDefinesNothing) {
  // In the defined-twice case the broken file repeats Good.clip from good.json; in the ring case
  // A, B and C each contain the next, and the error is reported at C, whose layer 1 leads back to
  // A.
  const std::vector<BrokenCase> cases{
      {"bad JSON", "bad.json", "{\n  \"A\": {\"frames\": 2,,}\n}", "",
       "not valid JSON near line 2"},
      {"unknown child", "child.json",
       R"({"Menu.screen": {"layers": [{"symbol": "art:square.svg"}, {"symbol": "nowhere"}]}})",
       "Menu.screen", "layer 2: unknown child symbol \"nowhere\""},
      {"missing art", "art.json", R"({"Menu.sun": {"layers": [{"symbol": "art:sun.svg"}]}})",
       "Menu.sun", "does not exist"},
      {"no frames", "frames.json", R"({"Menu.empty": {"frames": 0}})", "Menu.empty",
       "\"frames\" must be 1 or more"},
      {"label outside", "label.json", R"({"Switch": {"frames": 2, "labels": {"On": 1, "Off": 3}}})",
       "Switch", "label \"Off\" is on frame 3 of 2"},
      {"span outside", "span.json",
       R"({"Bird": {"frames": 5, "layers": [{"spans": [{"frames": [4, 6], "symbol": "art:square.svg"}]}]}})",
       "Bird", "layer 1: span 1: frames 4 to 6 lie outside"},
      {"overlapping spans", "overlap.json",
       R"({"Bird": {"frames": 5, "layers": [{"spans": [
           {"frames": [1, 3], "symbol": "art:square.svg"}, {"frames": [3, 5], "symbol": "art:square.svg"}]}]}})",
       "Bird", "span 2: overlaps"},
      {"two children of one name", "names.json",
       R"({"Menu": {"layers": [{"symbol": "art:square.svg", "name": "a"}, {"symbol": "art:square.svg", "name": "a"}]}})",
       "Menu", "two children named \"a\""},
      {"misspelt field", "typo.json",
       R"({"Toad": {"frames": 3, "layers": [{"symbol": "art:square.svg", "rotaton": 5}]}})", "Toad",
       "unknown field \"rotaton\""},
      {"keys out of order", "keys.json",
       R"({"Toad": {"frames": 9, "layers": [{"symbol": "art:square.svg",
           "keys": [{"frame": 1}, {"frame": 6}, {"frame": 4}]}]}})",
       "Toad", "key 3: keyframes must be in order"},
      {"key beyond its span", "span-key.json",
       R"({"Toad": {"frames": 9, "layers": [{"symbol": "art:square.svg",
           "keys": [{"frame": 1}, {"frame": 10}]}]}})",
       "Toad", "key 2: frame 10 lies outside the span"},
      {"unknown kind", "kind.json", R"({"Thing": {"kind": "movie"}})", "Thing", "unknown kind"},
      {"bad colour", "colour.json",
       R"({"caption": {"kind": "text", "font": "Corbel", "color": "white"}})", "caption",
       "\"color\" must be a colour"},
      {"defined twice", "twice.json", R"({"Good.clip": {"frames": 3}})", "Good.clip",
       "already defined in"},
      // Symbols that contain themselves would be built for ever.
      {"contains itself", "self.json", R"({"Loop": {"layers": [{"symbol": "Loop"}]}})", "Loop",
       "layer 1: \"Loop\" contains itself"},
      {"contains itself through another", "ring.json",
       R"({"A": {"layers": [{"symbol": "art:square.svg"}, {"symbol": "B"}]},
           "B": {"layers": [{"symbol": "C"}]}, "C": {"layers": [{"symbol": "A"}]}})",
       "C", "layer 1: \"A\" contains itself"},
      {"a button that is its own state", "button.json",
       R"({"Btn": {"kind": "button", "up": "art:square.svg", "down": "Btn"}})", "Btn",
       "down state: \"Btn\" contains itself"},
  };
  // Each case empties symbols/ and writes good.json, defining Good.clip, beside the broken file,
  // so the last check shows that a failed load keeps no symbols even from a valid file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(fs::path(dir()) / "symbols")) fs::remove(e.path());
    write("symbols/good.json", R"({"Good.clip": {"frames": 2}})");
    write(std::string("symbols/") + c.file, c.content);
    try {
      Library::load(dir());
      ADD_FAILURE() << "loaded";
    } catch (const LibraryError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find(c.file), std::string::npos) << msg;
      EXPECT_EQ(e.symbol(), c.symbol) << msg;
      // Only cases that name a symbol also require that name, in double quotes, in the message;
      // the bad JSON case skips this.
      if (*c.symbol) {
        EXPECT_NE(msg.find(std::string("\"") + c.symbol + "\""), std::string::npos) << msg;
      }
      EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
    }
    EXPECT_FALSE(Symbols::has("Good.clip"));
  }
}

TEST_F(LibraryTest, ArtBoundsComeFromTheViewBoxElseTheSize) {
  // This drawing has no viewBox, so its width and height give the bounds from the origin: 0, 0,
  // 30, 40.
  write("art/sized.svg",
        "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' width='30' height='40'/>");
  // The data-viewBox attribute must not be read as the viewBox, and the real viewBox separates its
  // numbers with commas.
  write("art/boxed.svg", "<svg data-viewBox='0 0 1 1' viewBox='-5,-6,10,12'/>");
  write("symbols/a.json",
        R"({"Pics": {"layers": [{"symbol": "art:sized.svg", "name": "a"},
                                {"symbol": "art:boxed.svg", "name": "b"}]}})");
  Library::load(dir());
  auto clip = std::dynamic_pointer_cast<MovieClip>(Symbols::create("Pics"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->getChild<VectorArt>("a")->def().bounds, (Rectangle{0, 0, 30, 40}));
  EXPECT_EQ(clip->getChild<VectorArt>("b")->def().bounds, (Rectangle{-5, -6, 10, 12}));
}

// An svg element with neither a viewBox nor width and height leaves no bounds to read, and loading
// is expected to fail.
TEST_F(LibraryTest, ArtWithoutAViewBoxOrSizeIsRefused) {
  write("art/blank.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)");
  write("symbols/a.json", R"({"Pic": {"layers": [{"symbol": "art:blank.svg"}]}})");
  try {
    Library::load(dir());
    ADD_FAILURE() << "loaded";
  } catch (const LibraryError& e) {
    EXPECT_NE(std::string(e.what()).find("has no usable viewBox"), std::string::npos) << e.what();
  }
}

// Damaged files stop loading with the damaged file's name, at once: nothing waits on a
// FIFO, nothing reads a device until memory runs out, nothing half-drawn is accepted.
TEST_F(LibraryTest, DamagedFilesAreRefusedWithTheirNames) {
  enum class Damage { Text, Fifo, DevZero, Directory };
  struct Case {
    std::string rel;  // the damaged file
    Damage damage;
    std::string text;  // its content, for Damage::Text
  };
  const std::string truncated = std::string(kSquare).substr(0, std::string(kSquare).size() / 2);
  // Two entities that each expand to the other, so expanding either never ends; loading must stop
  // with an error instead.
  const std::string entityLoop =
      "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a '&b;'><!ENTITY b '&a;'>]>"
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><text>&a;</text></svg>";
  const std::vector<Case> cases = {
      {"art/square.svg", Damage::Text, truncated},  {"art/square.svg", Damage::Text, ""},
      {"art/square.svg", Damage::Text, entityLoop}, {"art/square.svg", Damage::Fifo, ""},
      {"art/square.svg", Damage::DevZero, ""},      {"art/square.svg", Damage::Directory, ""},
      {"symbols/b.json", Damage::Fifo, ""},         {"symbols/b.json", Damage::DevZero, ""},
      {"symbols/b.json", Damage::Directory, ""},
  };
  // Each case rebuilds both directories, since an earlier case may have left a FIFO, a symlink or
  // a directory where a file belongs.
  for (const auto& c : cases) {
    const fs::path root(dir());
    fs::remove_all(root / "symbols");
    fs::remove_all(root / "art");
    fs::create_directories(root / "symbols");
    fs::create_directories(root / "art");
    write("art/square.svg", kSquare);
    write("symbols/a.json", R"({"Pic": {"layers": [{"symbol": "art:square.svg"}]}})");
    const fs::path damaged = root / c.rel;
    // Removes the copy just written so the damaged form can take its path; mkfifo and
    // create_symlink fail on a path that already exists.
    fs::remove(damaged);
    switch (c.damage) {
      case Damage::Text:
        write(c.rel, c.text);
        break;
      case Damage::Fifo:
        ASSERT_EQ(::mkfifo(damaged.c_str(), 0600), 0);
        break;
      case Damage::DevZero:
        fs::create_symlink("/dev/zero", damaged);
        break;
      case Damage::Directory:
        fs::create_directory(damaged);
        break;
    }
    // Labels failures with the path and the enum's index, 0 for Text through 3 for Directory.
    const std::string what = c.rel + " " + std::to_string(int(c.damage));
    try {
      Library::load(dir());
      ADD_FAILURE() << what << ": loaded";
    } catch (const LibraryError& e) {
      EXPECT_NE(std::string(e.what()).find(damaged.string()), std::string::npos)
          << what << ": " << e.what();
    }
    EXPECT_FALSE(Symbols::has("Pic")) << what;
  }
}

// Without symbols/ under the directory, loading throws rather than returning an empty library.
TEST_F(LibraryTest, AMissingSymbolsDirectoryIsReported) {
  fs::remove_all(fs::path(dir()) / "symbols");
  EXPECT_THROW(Library::load(dir()), LibraryError);
}

// Files already in memory load as the same files on disk would, in the order given, with
// art still found under the directory; a broken one is named as it was handed over.
TEST_F(LibraryTest, SymbolFilesInMemoryLoadLikeFilesOnDisk) {
  // The first entry defines Pic, which Holder in the second places as its child; the names serve
  // only as labels, since no file with them is written.
  const std::vector<Library::SymbolFile> files = {
      {"mem/b.json", R"({"Pic": {"layers": [{"symbol": "art:square.svg", "name": "box"}]}})"},
      {"mem/a.json", R"({"Holder": {"layers": [{"symbol": "Pic", "name": "pic"}]}})"}};
  const auto contents = Library::load(dir(), files);
  EXPECT_EQ(contents.files, (std::vector<std::string>{"mem/b.json", "mem/a.json"}));
  EXPECT_EQ(contents.timelines, (std::vector<std::string>{"Pic", "Holder"}));
  auto holder = std::dynamic_pointer_cast<MovieClip>(Symbols::create("Holder"));
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->getChild<MovieClip>("pic"));
  // Empties the registry so the next load starts without Pic, which makes the final has check
  // meaningful.
  Symbols::clear();

  try {
    // A valid first entry with a cut-off second: the error carries the second entry's given name,
    // and Pic from the first entry is not kept.
    Library::load(dir(), {files[0], {"mem/broken.json", "{\"Pic2\": "}});
    ADD_FAILURE() << "a cut-off file loaded";
  } catch (const LibraryError& e) {
    EXPECT_EQ(e.file(), "mem/broken.json");
  }
  EXPECT_FALSE(Symbols::has("Pic"));
}

// Symbol files that once escaped the loader's errors (found by fuzzing; the inputs are kept
// in fuzz/regressions/symbols_fuzz/): each is refused with the file's name.
TEST_F(LibraryTest, SymbolFilesFoundByFuzzingAreRefusedWithTheirNames) {
  // 1e999 lies beyond the range of a double; the second content is not an object of symbols at
  // all.
  const std::vector<std::string> contents = {
      R"({"Pic": {"frames": 2, "layers": [{"symbol": "art:square.svg", "x": 1e999}]}})",
      "222222222e222222.2",
  };
  for (const auto& content : contents) {
    try {
      Library::load(dir(), {{"mem/a.json", content}});
      ADD_FAILURE() << content << ": loaded";
    } catch (const LibraryError& e) {
      EXPECT_EQ(e.file(), "mem/a.json") << content;
    }
    EXPECT_FALSE(Symbols::has("Pic")) << content;
  }
}

}  // namespace
