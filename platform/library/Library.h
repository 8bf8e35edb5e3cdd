#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// A library file that cannot be used. The message names the file and, where one was
// being read, the symbol; start-up stops with it.
class LibraryError : public std::runtime_error {
 public:
  LibraryError(std::string file, std::string symbol, const std::string& problem);
  const std::string& file() const { return file_; }
  const std::string& symbol() const { return symbol_; }

 private:
  std::string file_;
  std::string symbol_;
};

// The asset library on disk: symbol descriptions under symbols/*.json and vector art
// under art/ (assets/FORMAT.md describes both). Loading defines every timeline and every
// leaf maker in Symbols, so that Symbols::create works by name.
class Library {
 public:
  struct Contents {
    std::vector<std::string> files;      // the symbol files read, in name order
    std::vector<std::string> timelines;  // clip symbols, in file order
    std::vector<std::string> leaves;     // art, text, shapes and buttons, in file order
  };

  // Reads the whole library under directory (the application directory). Throws
  // LibraryError on the first broken file; nothing is defined then.
  static Contents load(const std::string& directory);

  // A symbol file already in memory: the name errors show, and its bytes.
  struct SymbolFile {
    std::string name;
    std::string content;
  };
  // The same from symbol files already read, in the order given; art is still found under
  // directory/art.
  static Contents load(const std::string& directory, const std::vector<SymbolFile>& files);
};

}  // namespace platform
