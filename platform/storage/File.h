#pragma once

#include <string>

namespace platform {

// A path inside one of the two directories the game may touch: the application directory
// (read-only data: lang/, sounds, the symbol library) and the application storage
// directory (the caches). A path never leaves its base directory: one that would (an
// absolute path, "..") refers to nothing, does not exist, and fails to open. So does every
// path in the storage directory when there is none.
class File {
 public:
  static File applicationDirectory();
  static File applicationStorageDirectory();

  // The file at a relative path below this one ("lang/en.xml").
  File resolvePath(const std::string& path) const;

  bool exists() const;
  // Removes the file. Returns whether no file is left at the path (nothing to remove is
  // fine); false for a refused path or one that cannot be removed, such as a directory.
  bool deleteFile() const;
  // The path on disk; empty for a path that was refused.
  std::string nativePath() const;
  // The path below the base directory ("lang/en.xml"); empty for the directory itself.
  const std::string& relativePath() const { return relative_; }
  // The last component ("en.xml").
  std::string name() const;
  bool valid() const { return valid_; }

 private:
  File(std::string base, std::string relative, bool valid)
      : base_(std::move(base)), relative_(std::move(relative)), valid_(valid) {}

  std::string base_;
  std::string relative_;
  bool valid_;
};

}  // namespace platform
