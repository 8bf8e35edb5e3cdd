/*
 * Plays the game's sounds through one singleton: common cues build a fresh library sound per play,
 * voiced cues go through SounManager in the current voice language, and the two music loops
 * restart themselves from their SOUND_COMPLETE handlers. Mute lives in volumeState and
 * volumeStateInt; each cue ends by applying volumeStateInt to the cue channel. When a praise's
 * channel completes, the player dispatches SoundsEvent soundComplete.
 */
#include "audio/Sounds.h"

#include <functional>
#include <map>

#include "audio/SounManager.h"
#include "audio/SoundClasses.h"
#include "audio/SoundsEvent.h"
#include "platform/system/Error.h"

namespace cls::sounds {
namespace {

using platform::Event;
using platform::SoundChannel;
using platform::SoundTransform;

template <class T>
std::function<std::shared_ptr<platform::Sound>()> make() {
  // Each call of the returned maker constructs a new sound of type T.
  return [] { return std::make_shared<T>(); };
}

// Cues that play one of the common sounds.
const std::map<std::string, std::function<std::shared_ptr<platform::Sound>()>>& commonCues() {
  static const std::map<std::string, std::function<std::shared_ptr<platform::Sound>()>> cues = {
      {"click", make<zel::sounds::Click>()},
      {"swipe", make<zel::sounds::Swipes>()},
      {"color", make<zel::sounds::Colors>()},
      {"banan", make<zel::sounds::Stoun>()},
      {"toad", make<zel::sounds::toadSound>()},
      {"sheep", make<zel::sounds::sheepSound>()},
      {"bird", make<zel::sounds::birdSound>()},
      {"water", make<zel::sounds::waterSound>()},
      {"trueanswer", make<zel::sounds::TrueAnsw>()},
      {"wronganswer", make<zel::sounds::WrongAnsw>()},
      {"YouWin", make<zel::sounds::YouWin>()},
      {"YouLose", make<zel::sounds::YouLose>()},
  };
  return cues;
}

// Praise cues and the voices they speak.
const std::map<std::string, std::string>& praises() {
  static const std::map<std::string, std::string> p = {
      {"molodec1", "welldone"}, {"molodec2", "perfect"}, {"molodec3", "excellent"}};
  return p;
}

// "prefix" followed by a number from first to last, exactly.
bool numbered(const std::string& cue, const std::string& prefix, int first, int last) {
  // rfind at 0 is a prefix test; the rest must equal a number's exact text: numbered("draw10",
  // "draw", 1, 10) is true, "draw010" and "draw11" are false.
  if (cue.rfind(prefix, 0) != 0) return false;
  const std::string digits = cue.substr(prefix.size());
  for (int i = first; i <= last; ++i) {
    if (digits == std::to_string(i)) return true;
  }
  return false;
}

std::shared_ptr<SoundChannel> speak(const std::string& voice) {
  auto sound = SounManager::getInstanse()->returnSound(voice);
  // A name missing from the voice table becomes a NullReferenceError naming the voice.
  if (!sound) throw platform::NullReferenceError("(no recording for the voice " + voice + ")");
  return sound->play();
}

}  // namespace

namespace {

std::shared_ptr<Sounds>& instanse() {
  static std::shared_ptr<Sounds> one;
  return one;
}

}  // namespace

Sounds* Sounds::getInstanse() {
  if (!instanse()) instanse().reset(new Sounds());
  return instanse().get();
}

void Sounds::resetForTests() {
  instanse().reset();
}

std::vector<std::string> Sounds::recordingClasses() {
  // The two music recordings come first, then the common cues in key order.
  std::vector<std::string> classes = {zel::sounds::MainBG().className(),
                                      zel::sounds::GameBG().className()};
  for (const auto& [cue, make] : commonCues()) classes.push_back(make()->className());
  return classes;
}

Sounds::Sounds()
    : sound_BG(std::make_shared<zel::sounds::MainBG>()),
      game_BG(std::make_shared<zel::sounds::GameBG>()),
      channel_BG(std::make_shared<SoundChannel>()),
      channel(std::make_shared<SoundChannel>()),
      channel_BGMain(std::make_shared<SoundChannel>()) {}

void Sounds::VolumeOff() {
  volumeState = false;
  volumeStateInt = 0.0;
  // Zeroing each transform as well as stopping keeps a channel silent until a later play replaces
  // it.
  for (const auto& c : {channel_BG, channel, channel_BGMain}) {
    c->stop();
    c->setSoundTransform(SoundTransform(0));
  }
}

void Sounds::VolumeOn() {
  volumeState = true;
  volumeStateInt = 1.0;
}

void Sounds::playBG() {
  if (!volumeState) return;
  channel_BGMain = sound_BG->play();
  channel_BGMain->setSoundTransform(SoundTransform(0.5));
  // The handler calls playBG again, so the menu music loops while sound is on, until StopBGChannel
  // removes the listener.
  channel_BGMain->addEventListener(Event::SOUND_COMPLETE, this, &Sounds::onsoundComplete);
}

void Sounds::onsoundComplete(Event&) {
  playBG();
}

void Sounds::playGameBG() {
  if (!volumeState) return;
  channel_BG = game_BG->play();
  if (volumeStateInt == 1.0) {
    channel_BG->setSoundTransform(SoundTransform(0.3, 0));
  } else if (volumeStateInt == 0.0) {
    channel_BG->setSoundTransform(SoundTransform(0));
  }
  channel_BG->addEventListener(Event::SOUND_COMPLETE, this, &Sounds::onGameBgCompl);
}

void Sounds::onGameBgCompl(Event&) {
  playGameBG();
}

void Sounds::applyCueVolume() {
  channel->setSoundTransform(SoundTransform(volumeStateInt));
}

void Sounds::playDigit(int n) {
  // n outside 1 to 10 speaks nothing, but the volume is still applied to the current cue channel;
  // playDigit(10) speaks num0.
  if (!volumeState) volumeStateInt = 0.0;
  if (n >= 1 && n <= 9) {
    channel = speak("num" + std::to_string(n));
  } else if (n == 10) {
    channel = speak("num0");
  }
  applyCueVolume();
}

void Sounds::play(const std::string& cue) {
  if (!volumeState) volumeStateInt = 0.0;
  // GameBG starts the activity music loop instead of a cue; the cue channel is not replaced.
  if (cue == "GameBG") {
    playGameBG();
  } else if (auto it = commonCues().find(cue); it != commonCues().end()) {
    // A new sound per play; the previous cue channel is dropped, not stopped.
    channel = it->second()->play();
  } else if (auto p = praises().find(cue); p != praises().end()) {
    channel = speak(p->second);
    // Only praises listen for completion; onChanellSoundComplete removes the listener again.
    channel->addEventListener(Event::SOUND_COMPLETE, this, &Sounds::onChanellSoundComplete);
  } else if (numbered(cue, "anim", 1, 9)) {
    channel = speak(cue);
  } else if (numbered(cue, "count", 1, 9) || numbered(cue, "draw", 1, 10)) {
    // Where the language has no recording the prompt is an empty sound, which refuses to
    // play: the prompt stays silent and the cue channel keeps what it had.
    try {
      channel = speak(cue);
    } catch (...) {
    }
  }
  // Runs for every cue, unknown ones included, so a muted cue still starts but plays at volume 0.
  applyCueVolume();
}

void Sounds::onChanellSoundComplete(Event&) {
  channel->removeEventListener(Event::SOUND_COMPLETE, this, &Sounds::onChanellSoundComplete);
  // Listeners on the player, not on the channel, receive the end of the praise.
  dispatchEvent(cls::events::SoundsEvent(cls::events::SoundsEvent::SOUND_COMPLETE));
}

void Sounds::StopChannel() {
  if (!channel) return;
  channel->stop();
  channel->setSoundTransform(SoundTransform(0));
}

void Sounds::StopBGChannel() {
  // Both loop listeners are removed so that a late SOUND_COMPLETE cannot restart either loop.
  channel_BGMain->stop();
  channel_BGMain->setSoundTransform(SoundTransform(0));
  channel_BGMain->removeEventListener(Event::SOUND_COMPLETE, this, &Sounds::onsoundComplete);
  channel_BG->stop();
  channel_BG->setSoundTransform(SoundTransform(0));
  channel_BG->removeEventListener(Event::SOUND_COMPLETE, this, &Sounds::onGameBgCompl);
}

}  // namespace cls::sounds
