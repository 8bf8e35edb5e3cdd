#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace cls::sounds {

// The one sound player: cues by name, spoken digits, the menu and activity music loops,
// and the global mute. Three channels: the menu music, the activity music and the latest
// cue. A new cue does not cut off the one before; only StopChannel does. When a praise
// ends it dispatches SoundsEvent "soundComplete".
class Sounds : public platform::EventDispatcher {
 public:
  static Sounds* getInstanse();

  // Sound off: stops all three channels. Sound on: later sounds are heard; nothing restarts.
  void VolumeOff();
  void VolumeOn();
  // Starts the menu music loop, only while sound is on.
  void playBG();
  // Speaks a digit: 1 to 9, and 10 for zero.
  void playDigit(int n);
  // Plays a cue; any other string plays nothing. A voice the tables do not know is a
  // null-reference error to the caller, except for the counting and tracing prompts,
  // whose errors are dropped so that they stay silent where there is no recording.
  void play(const std::string& cue);
  void StopChannel();
  void StopBGChannel();

  // Every recording class the cues and the music play, so start-up can check the library.
  static std::vector<std::string> recordingClasses();

  // Drops the player: the next getInstanse() builds a new one, sound on, no channel (tests).
  static void resetForTests();

 private:
  Sounds();

  void onsoundComplete(platform::Event& e);
  void onChanellSoundComplete(platform::Event& e);
  void playGameBG();
  void onGameBgCompl(platform::Event& e);
  void applyCueVolume();

  std::shared_ptr<platform::Sound> sound_BG;
  std::shared_ptr<platform::Sound> game_BG;
  std::shared_ptr<platform::SoundChannel> channel_BG;
  std::shared_ptr<platform::SoundChannel> channel;
  bool volumeState = true;
  double volumeStateInt = 1.0;
  std::shared_ptr<platform::SoundChannel> channel_BGMain;
};

}  // namespace cls::sounds
