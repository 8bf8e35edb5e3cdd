/*
 * Two voice tables map a voice name to a maker that builds a new Sound each call: English classes
 * under zel.sounds.en., Russian ones under zel.sounds.ru.RU. SounManager is a lazily created
 * singleton that picks the table by its language code, with English as the fallback.
 */
#include "audio/SounManager.h"

#include <functional>
#include <map>

namespace cls::sounds {
namespace {

using Maker = std::function<std::shared_ptr<platform::Sound>()>;

// Each call builds a fresh Sound bound to the class name; nothing is cached.
std::shared_ptr<platform::Sound> recording(const std::string& className) {
  return std::make_shared<platform::Sound>(className);
}

// Voice name -> recording class. Within a row the numbers run in step, except "draw10",
// the prompt of the tenth tracing page, whose digit is 0.
std::map<std::string, Maker> englishTable() {
  std::map<std::string, Maker> t;
  // en captures the class name for later: en("num3") builds zel.sounds.en.num3 only when the maker
  // runs.
  auto en = [](std::string cls) { return [cls] { return recording("zel.sounds.en." + cls); }; };
  // A default-constructed Sound has an empty className, which recordingClasses uses to skip it.
  auto empty = [] { return std::make_shared<platform::Sound>(); };
  for (int i = 0; i <= 9; ++i) t["num" + std::to_string(i)] = en("num" + std::to_string(i));
  for (int i = 1; i <= 9; ++i) {
    t["anim" + std::to_string(i)] = en("anim" + std::to_string(i));
    t["count" + std::to_string(i)] = empty;
  }
  // English fills draw1 to draw10 with empty sounds, so these names are found yet have no
  // recording.
  for (int i = 1; i <= 10; ++i) t["draw" + std::to_string(i)] = empty;
  t["welldone"] = en("Welldone");
  t["perfect"] = en("Perfect");
  t["excellent"] = en("Excellent");
  return t;
}

std::map<std::string, Maker> russianTable() {
  std::map<std::string, Maker> t;
  auto ru = [](std::string cls) { return [cls] { return recording("zel.sounds.ru.RU" + cls); }; };
  for (int i = 0; i <= 9; ++i) t["num" + std::to_string(i)] = ru("num" + std::to_string(i));
  for (int i = 1; i <= 9; ++i) {
    t["anim" + std::to_string(i)] = ru("anim" + std::to_string(i));
    t["count" + std::to_string(i)] = ru("count" + std::to_string(i));
    t["draw" + std::to_string(i)] = ru("draw" + std::to_string(i));
  }
  // The loop above stops at draw9, so the tenth prompt is mapped here to the draw0 recording.
  t["draw10"] = ru("draw0");
  t["welldone"] = ru("Welldone");
  t["perfect"] = ru("Perfect");
  t["excellent"] = ru("Excellent");
  return t;
}

std::shared_ptr<platform::Sound> answer(const std::map<std::string, Maker>& table,
                                        const std::string& name) {
  auto it = table.find(name);
  // Unknown names give null, and the maker runs only on a hit.
  return it == table.end() ? nullptr : it->second();
}

}  // namespace

namespace {

std::shared_ptr<SounManager>& instanse() {
  static std::shared_ptr<SounManager> one;
  return one;
}

}  // namespace

// Created on the first call; later calls return the same object until resetForTests.
SounManager* SounManager::getInstanse() {
  if (!instanse()) instanse().reset(new SounManager());
  return instanse().get();
}

void SounManager::resetForTests() {
  instanse().reset();
}

std::vector<std::string> SounManager::recordingClasses() {
  std::vector<std::string> classes;
  // Builds fresh copies of both tables and runs every maker, English rows first, each table in key
  // order.
  for (const auto& table : {englishTable(), russianTable()}) {
    for (const auto& [name, make] : table) {
      if (auto sound = make(); !sound->className().empty()) classes.push_back(sound->className());
    }
  }
  return classes;
}

std::shared_ptr<platform::Sound> SounManager::returnSound(const std::string& name) {
  if (_language == "en") return enSound(name);
  if (_language == "ru") return ruSound(name);
  // Any other code, including the empty one before setLanguage, falls back to English.
  return enSound(name);
}

std::shared_ptr<platform::Sound> SounManager::ruSound(const std::string& name) {
  // Built on first use and kept for the process; resetForTests does not rebuild it.
  static const auto table = russianTable();
  return answer(table, name);
}

std::shared_ptr<platform::Sound> SounManager::enSound(const std::string& name) {
  static const auto table = englishTable();
  return answer(table, name);
}

}  // namespace cls::sounds
