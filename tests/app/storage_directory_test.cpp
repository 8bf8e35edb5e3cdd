#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/StorageDirectory.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory of its own for each test, removed afterwards.
class StorageDirectoryTest : public ::testing::Test {
 protected:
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

TEST_F(StorageDirectoryTest, WhatCannotBeCreatedOrWrittenIsRefusedWithAReason) {
  // /proc refuses new files even to root, for whom permission bits mean nothing.
  for (const std::string& dir : {at("a-file"), at("a-file/sub"), std::string("/proc/self"),
                                 std::string("/proc/pipkin-storage"), std::string()}) {
    std::string why;
    EXPECT_FALSE(app::prepareStorageDirectory(dir, why)) << "accepted: '" << dir << "'";
    EXPECT_FALSE(why.empty()) << dir;
  }
  EXPECT_TRUE(fs::is_regular_file(root_ / "a-file")) << "a refused path lost its file";
}

}  // namespace
