/*
 * Runs prepareStorageDirectory and prepareDefaultStorageDirectory against real files inside a
 * scratch directory made for each test. Both functions return whether the directory can be used
 * and write a reason into their string argument when it cannot. The tests cover creating missing
 * directories, keeping files that already exist, removing leftover probe files while sparing
 * look-alikes, refusing a link at the probe's name, and refusing unusable paths. The last test
 * picks the default directory from XDG_DATA_HOME or HOME. It changes the environment, the working
 * directory and Settings, and restores all three at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/StorageDirectory.h"
#include "platform/storage/FileStream.h"
#include "platform/system/Settings.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory of its own for each test, removed afterwards.
class StorageDirectoryTest : public ::testing::Test {
 protected:
  // Putting the pid and the test name in the path keeps concurrent runs and separate tests apart.
  // remove_all first clears anything a crashed run left behind. "a-file" holds "x" and serves both
  // as a link target and as a path that cannot be a directory.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("pipkin-storage-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    std::ofstream(root_ / "a-file") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string at(const std::string& relative) const { return (root_ / relative).string(); }
  fs::path root_;
};

// "new/" comes after "new", so it checks both a trailing slash and a directory that was already
// prepared. is_empty shows that the probe file written to test writability is deleted again.
TEST_F(StorageDirectoryTest, AMissingDirectoryIsCreatedWithItsParentsAndLeftEmpty) {
  for (const char* dir : {"new", "deep/er/still", "new/"}) {
    std::string why;
    EXPECT_TRUE(app::prepareStorageDirectory(at(dir), why)) << dir << ": " << why;
    EXPECT_TRUE(fs::is_directory(at(dir))) << dir;
    EXPECT_TRUE(fs::is_empty(at(dir))) << dir << ": the write test left a file behind";
  }
}

TEST_F(StorageDirectoryTest, AnExistingDirectoryKeepsItsFiles) {
  std::ofstream(root_ / "banerKey.ban") << "cached";
  std::string why;
  EXPECT_TRUE(app::prepareStorageDirectory(root_.string(), why)) << why;
  std::ifstream in(root_ / "banerKey.ban");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "cached");
}

// Only regular files named ".pipkin-write-test-" followed by digits are removed. An empty suffix,
// a non-digit suffix, a name without the leading dot, a directory and a symlink all have to
// remain.
TEST_F(StorageDirectoryTest, TheWriteTestFileOfAKilledStartIsRemoved) {
  fs::create_directories(root_ / "storage");
  for (const char* name : {".pipkin-write-test-4242", ".pipkin-write-test-1"}) {
    std::ofstream(root_ / "storage" / name) << "ok";
  }
  // Names that only look alike, and what is not a file, stay.
  const std::vector<std::string> kept = {".pipkin-write-test-", ".pipkin-write-test-12a",
                                         "pipkin-write-test-12", ".pipkin-write-test-7",
                                         ".pipkin-write-test-8"};
  for (const auto& name : {kept[0], kept[1], kept[2]}) std::ofstream(root_ / "storage" / name);
  fs::create_directory(root_ / "storage" / kept[3]);
  fs::create_symlink(root_ / "a-file", root_ / "storage" / kept[4]);
  std::string why;
  ASSERT_TRUE(app::prepareStorageDirectory(at("storage"), why)) << why;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(root_ / "storage")) {
    left.push_back(e.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  auto want = kept;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(left, want);
  EXPECT_TRUE(fs::is_regular_file(root_ / "a-file"));
}

// The write test's file is named by the process: a link planted at that name is never
// written through (it used to cut the file it points to to "ok", or make one where it
// points), and is not the test's to remove.
TEST_F(StorageDirectoryTest, TheWriteTestNeverGoesThroughALinkAtItsName) {
  // This is the exact name the write test builds from this process's pid.
  const std::string probe = ".pipkin-write-test-" + std::to_string(::getpid());
  // There are two targets: an existing file whose content "x" must not change, and a missing path
  // that must not be created through the link.
  for (const char* pointsTo : {"a-file", "made-through-the-link"}) {
    SCOPED_TRACE(pointsTo);
    fs::remove_all(root_ / "storage");
    fs::create_directories(root_ / "storage");
    fs::create_symlink(root_ / pointsTo, root_ / "storage" / probe);
    std::string why;
    // A link at the probe name is expected to be refused with a reason containing "<probe> is in
    // the way", and the link itself is left in place.
    EXPECT_FALSE(app::prepareStorageDirectory(at("storage"), why));
    EXPECT_NE(why.find(probe + " is in the way"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_symlink(root_ / "storage" / probe));
    std::ifstream in(root_ / "a-file");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "x");
    EXPECT_FALSE(fs::exists(root_ / "made-through-the-link"));
  }
}

// The paths refused here are a regular file, a path below a file, /proc/self, a new directory
// under /proc, and the empty string. Each refusal must come with a reason that is not empty.
TEST_F(StorageDirectoryTest, WhatCannotBeCreatedOrWrittenIsRefusedWithAReason) {
  // /proc refuses new files even to root, for whom permission bits mean nothing.
  for (const std::string& dir : {at("a-file"), at("a-file/sub"), std::string("/proc/self"),
                                 std::string("/proc/pipkin-storage"), std::string()}) {
    std::string why;
    EXPECT_FALSE(app::prepareStorageDirectory(dir, why)) << "accepted: '" << dir << "'";
    EXPECT_FALSE(why.empty()) << dir;
  }
  // A refused path must not delete the file that was in its way.
  EXPECT_TRUE(fs::is_regular_file(root_ / "a-file")) << "a refused path lost its file";
}

// The default directory comes from the environment. When there is none, or it cannot be
// used, the game plays without a cache: nothing is written anywhere, least of all in the
// directory it was started from.
TEST_F(StorageDirectoryTest, TheDefaultDirectoryIsTheEnvironmentsOrNoneAtAll) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::optional<std::string> used;  // below root_; none: no cache
    std::string reason;               // part of the console line when there is none
  };
  const std::string r = root_.string();
  // XDG_DATA_HOME takes priority and gets "pip-kin" appended directly, while HOME gets
  // ".local/share/pip-kin" appended. An empty or relative XDG_DATA_HOME is skipped in favour of
  // HOME. A relative HOME counts as no HOME at all. An absolute location that cannot be used names
  // its full path in the reason.
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME first", r + "/xdg", r + "/home", "xdg/pip-kin", ""},
      {"else HOME", std::nullopt, r + "/home", "home/.local/share/pip-kin", ""},
      {"an empty XDG_DATA_HOME", "", r + "/home", "home/.local/share/pip-kin", ""},
      {"a relative XDG_DATA_HOME", "rel/data", r + "/home", "home/.local/share/pip-kin", ""},
      {"a relative XDG_DATA_HOME, no HOME", "rel/data", std::nullopt, std::nullopt,
       "neither XDG_DATA_HOME nor HOME"},
      {"neither", std::nullopt, std::nullopt, std::nullopt, "neither XDG_DATA_HOME nor HOME"},
      {"a relative HOME", std::nullopt, "rel/home", std::nullopt, "neither XDG_DATA_HOME nor HOME"},
      {"XDG_DATA_HOME in /proc", "/proc/pipkin-data", r + "/home", std::nullopt,
       "cannot use the storage directory /proc/pipkin-data/pip-kin: "},
      {"HOME a file", std::nullopt, r + "/a-file", std::nullopt,
       "cannot use the storage directory " + r + "/a-file/.local/share/pip-kin: "},
  };
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto set = [](const char* name, const std::optional<std::string>& v) {
    if (v) {
      ::setenv(name, v->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  };
  // The environment is saved first so that the tests that run after this one see their original
  // values.
  const auto savedXdg = saved("XDG_DATA_HOME"), savedHome = saved("HOME");
  const fs::path savedCwd = fs::current_path();
  fs::create_directories(root_ / "cwd");
  fs::current_path(root_ / "cwd");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These are cleared on every case, so each expected directory has to be created afresh by that
    // case.
    fs::remove_all(root_ / "xdg");
    fs::remove_all(root_ / "home");
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    // Resetting stops the storage directory of the previous case from leaking into this one.
    platform::Settings::reset();
    std::string why;
    EXPECT_EQ(app::prepareDefaultStorageDirectory(why), c.used.has_value());
    if (c.used) {
      EXPECT_EQ(platform::Settings::storageDirectory(), (root_ / *c.used).string());
      EXPECT_TRUE(fs::is_directory(root_ / *c.used));
    } else {
      EXPECT_EQ(platform::Settings::storageDirectory(), "");
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
      // A cache file cannot be written anywhere.
      platform::FileStream out;
      // With no storage directory, opening a cache file for writing must throw IOError, and the
      // check below confirms that no file appeared.
      EXPECT_THROW(
          out.open(platform::File::applicationStorageDirectory().resolvePath("banerKey.ban"),
                   platform::FileMode::WRITE),
          platform::IOError);
      EXPECT_FALSE(
          platform::File::applicationStorageDirectory().resolvePath("banerKey.ban").exists());
    }
    EXPECT_TRUE(fs::is_empty(root_ / "cwd")) << "a folder was made where the game started";
  }
  // The loop uses no ASSERT, so a failing case cannot skip these restorations.
  fs::current_path(savedCwd);
  set("XDG_DATA_HOME", savedXdg);
  set("HOME", savedHome);
  platform::Settings::reset();
}

}  // namespace
