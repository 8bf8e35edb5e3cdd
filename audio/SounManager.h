#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/media/Sound.h"

namespace cls::sounds {

// The voice tables: given a voice name, a new sound holding that recording in the voice
// language. Russian for the code "ru"; English for every other code, where the counting
// questions and tracing prompts are empty sounds (silent prompts). Unknown names give null.
class SounManager : public platform::EventDispatcher {
 public:
  static SounManager* getInstanse();

  // A new sound for the voice name, or null when the table has no such name.
  std::shared_ptr<platform::Sound> returnSound(const std::string& name);

  const std::string& language() const { return _language; }
  void setLanguage(const std::string& code) { _language = code; }
  // Every recording class the two tables name, so start-up can check the library has them.
  static std::vector<std::string> recordingClasses();
  // Drops the tables: the next getInstanse() builds new ones, no language set (tests).
  static void resetForTests();

 private:
  SounManager() = default;
  std::shared_ptr<platform::Sound> ruSound(const std::string& name);
  std::shared_ptr<platform::Sound> enSound(const std::string& name);

  std::string _language;  // empty until Main sets it, which selects English
};

}  // namespace cls::sounds
