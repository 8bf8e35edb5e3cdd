/*
 * Builds and inspects paths that stay inside one base directory: each File holds the base, a
 * relative path below it and a validity flag. resolvePath judges a new path on its text alone, and
 * either appends its components or returns a refused File. nativePath, exists and deleteFile then
 * treat a refused File as nothing.
 */
#include "platform/storage/File.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/system/Settings.h"

namespace platform {

File File::applicationDirectory() {
  return File(Settings::applicationDirectory(), "", true);
}

File File::applicationStorageDirectory() {
  const std::string& dir = Settings::storageDirectory();
  return File(dir, "", !dir.empty());  // without one, every path in it refers to nothing
}

File File::resolvePath(const std::string& path) const {
  // A refused path stays refused, whatever is appended to it.
  if (!valid_) return *this;
  // Judged on the text alone, component by component: nothing absolute, nothing that
  // climbs, no NUL that the system would cut the name at.
  bool ok = !path.empty() ? path[0] != '/' : true;
  if (path.find('\0') != std::string::npos) ok = false;
  std::vector<std::string> parts;
  if (!relative_.empty()) parts.push_back(relative_);
  size_t start = 0;
  // Using <= also visits the part after a trailing slash, which is empty and dropped; with
  // relative_ "lang", the path ".//en.xml" gives "lang/en.xml".
  while (ok && start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..")
      ok = false;
    else if (!part.empty() && part != ".")
      parts.push_back(part);
    start = end + 1;
  }
  if (!ok) return File(base_, "", false);
  std::string joined;
  for (const auto& p : parts) joined += (joined.empty() ? "" : "/") + p;
  return File(base_, joined, true);
}

std::string File::nativePath() const {
  if (!valid_) return "";
  return relative_.empty() ? base_ : base_ + "/" + relative_;
}

std::string File::name() const {
  const auto slash = relative_.rfind('/');
  return slash == std::string::npos ? relative_ : relative_.substr(slash + 1);
}

bool File::exists() const {
  if (!valid_) return false;
  struct stat st;
  return ::stat(nativePath().c_str(), &st) == 0;
}

bool File::deleteFile() const {
  // An empty relative path is the base directory itself, which is never removed; ENOENT counts as
  // success because nothing is left at the path.
  if (!valid_ || relative_.empty()) return false;
  return ::unlink(nativePath().c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform
