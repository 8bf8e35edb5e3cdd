/*
 * Keeps one shared language table, created on first use. getLang opens the chosen file
 * asynchronously and keeps the stream in reading until one of its two handlers clears it. On
 * success the text is parsed into strings and LANGUAGE_LOAD is dispatched; on a parse or read
 * failure only a trace is written.
 */
#include "lang/Language.h"

#include "platform/storage/File.h"
#include "platform/system/Log.h"

namespace cls::lang {

namespace {

std::shared_ptr<Language>& instanse() {
  static std::shared_ptr<Language> one;
  return one;
}

}  // namespace

Language* Language::getInstanse() {
  if (!instanse()) instanse().reset(new Language());
  return instanse().get();
}

void Language::resetForTests() {
  instanse().reset();
}

void Language::getLang() {
  // Any code other than "ru", including an empty one, reads the English file.
  const std::string name = lang == "ru" ? "lang/ru.xml" : "lang/en.xml";
  const auto file = platform::File::applicationDirectory().resolvePath(name);
  reading = std::make_shared<platform::FileStream>();
  reading->addEventListener(platform::Event::COMPLETE, this, &Language::onLangLoadComplete);
  reading->addEventListener(platform::IOErrorEvent::IO_ERROR, this, &Language::onLangLoadError);
  reading->openAsync(file, platform::FileMode::READ);
}

void Language::onLangLoadComplete(platform::Event& e) {
  // Holds the stream while this handler runs, since clearing reading could otherwise destroy the
  // FileStream that fs points to.
  auto stream = reading;
  reading = nullptr;
  auto* fs = e.targetAs<platform::FileStream>();
  try {
    strings = platform::XML::parse(fs->readUTFBytes(fs->bytesAvailable()));
  } catch (const std::exception& error) {
    // Every text stays empty and the game goes on without words.
    platform::trace(std::string("The language file cannot be read: ") + error.what());
    fs->close();
    return;
  }
  fs->close();
  // Only a successful parse dispatches, so listeners hear nothing on failure.
  dispatchEvent(platform::Event(LANGUAGE_LOAD));
}

void Language::onLangLoadError(platform::IOErrorEvent& e) {
  reading = nullptr;
  platform::trace("The language file cannot be read: " + e.text);
}

}  // namespace cls::lang
