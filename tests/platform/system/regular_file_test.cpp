/*
 * Tests readRegularFile against a temporary directory holding a ten-byte file, a fifo, a folder, a
 * link to /dev/zero and a link to the file. A read succeeds only for a regular file, or a link to
 * one, no larger than the limit. On failure the output is emptied and the error holds both the
 * cause and the path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/RegularFile.h"

namespace fs = std::filesystem;

namespace {

TEST(RegularFile, ReadsUpToTheLimitAndRefusesAnythingElseAtOnce) {
  // The process id keeps concurrent runs apart, and remove_all clears leftovers from an earlier
  // run.
  const fs::path dir = fs::temp_directory_path() / ("pipkin-regular-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "ten") << "0123456789";
  // Opening a fifo for reading waits for a writer, so this case checks that it is refused without
  // being read.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_symlink(dir / "ten", dir / "link");

  struct Case {
    std::string name;
    size_t limit;
    bool ok;
    std::string why;  // part of the error
  };
  const Case cases[] = {
      {"ten", 10, true, ""},
      {"link", 10, true, ""},  // a link to a regular file is that file
      {"ten", 9, false, "file too large"},
      {"fifo", 100, false, "not a regular file"},
      {"zero", 100, false, "not a regular file"},
      {"folder", 100, false, "not a regular file"},
      {"none", 100, false, "cannot open"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    // out starts as "old" so each case shows it is either replaced by the content or cleared.
    std::string out = "old", error;
    // Ten bytes with limit 10 succeed while limit 9 fails, so a file exactly at the limit is
    // allowed.
    EXPECT_EQ(platform::readRegularFile(path, c.limit, out, error), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(out, "0123456789") << c.name;
    } else {
      EXPECT_TRUE(out.empty()) << c.name;
      EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
      EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
