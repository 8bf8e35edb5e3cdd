#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/storage/FileStream.h"
#include "platform/xml/XML.h"

namespace cls::lang {

// The screen texts as a tree: groups, then keys, each key's text content shown as is.
using StringTree = platform::XML;

// The language table: loads "lang/ru.xml" for the code "ru" and "lang/en.xml" for every
// other code, in the background, and dispatches "languageLoad" once the tree is ready.
class Language : public platform::EventDispatcher {
 public:
  inline static const std::string LANGUAGE_LOAD = "languageLoad";

  static Language* getInstanse();

  void setLanguage(const std::string& code) { lang = code; }
  const std::string& language() const { return lang; }

  // Starts reading the language file of the current code.
  void getLang();

  // The root of the language file. Before it has loaded, or when the file is missing or
  // not well-formed, an empty tree: every text reads as empty and no screen can fail on it.
  StringTree Strings() const { return strings; }
  bool loaded() const { return !strings.empty(); }

  // Drops the table: the next getInstanse() builds a new one, nothing loaded (tests).
  static void resetForTests();

 private:
  Language() = default;
  void onLangLoadComplete(platform::Event& e);
  void onLangLoadError(platform::IOErrorEvent& e);

  std::string lang;
  StringTree strings;
  // The read under way: the stream lives until it reports.
  std::shared_ptr<platform::FileStream> reading;
};

}  // namespace cls::lang
