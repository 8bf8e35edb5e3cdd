#include "platform/media/AudioOutput.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/events/Event.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/MixerBackend.h"
#include "platform/media/SoundChannel.h"
#include "platform/system/Console.h"
#include "platform/system/Log.h"
#include "platform/time/RunLoop.h"

namespace platform {
struct AudioOutput::State {
  struct Voice {
    std::shared_ptr<SoundChannel> channel;  // a playing channel lives while it plays
    bool onClock = false;                   // not heard: ends when the run clock says so
    double endsAt = 0;
  };

  std::unique_ptr<AudioBackend> backend = std::make_unique<VirtualAudioBackend>();
  std::map<uint64_t, Voice> voices;
  uint64_t nextVoice = 1;  // never reset: a backend's late report cannot reach a new voice
  int nextChannelId = 1;
};

AudioOutput::State& AudioOutput::state() {
  static State* out = [] {
    RunLoop& loop = RunLoop::instance();  // built first, so it outlives the output
    static State o;
    loop.addHook(RunLoop::Phase::Deliveries, &AudioOutput::deliverClockEnds);
    loop.onReset(&AudioOutput::forgetRun);
    return &o;
  }();
  return *out;
}

namespace {

std::string channelText(int id) {
  return " channel=" + std::to_string(id);
}

}  // namespace

void AudioOutput::deliverClockEnds() {
  auto& o = state();
  const double now = RunLoop::instance().now();
  std::vector<std::pair<double, uint64_t>> due;
  for (const auto& [voice, v] : o.voices) {
    if (v.onClock && v.endsAt <= now + 1e-6) due.emplace_back(v.endsAt, voice);
  }
  std::sort(due.begin(), due.end());
  // A handler of an earlier end may stop a later one; finished() skips what is gone.
  for (const auto& [at, voice] : due) AudioOutput::finished(voice);
}

// A new run: the old run's sounds fall silent without a report, and channel ids start over.
void AudioOutput::forgetRun() {
  auto& o = state();
  auto voices = std::move(o.voices);
  o.voices.clear();
  for (auto& [voice, v] : voices) {
    if (!v.onClock) o.backend->stop(voice);
    v.channel->voice_ = 0;
  }
  o.nextChannelId = 1;
}

std::string AudioOutput::formatVolume(double volume) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", volume);
  std::string s(buf);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

bool AudioOutput::openDevice() {
  std::string why;
  auto mixer = MixerBackend::open(why);
  if (!mixer) {
    // The one thing of the sound device that the person at the console needs to know.
    Console::say("no audio device (" + why + "); the game plays silently");
    return false;
  }
  useBackend(std::move(mixer));
  return true;
}

void AudioOutput::closeDevice() {
  useBackend(std::make_unique<VirtualAudioBackend>());
}

void AudioOutput::useBackend(std::unique_ptr<AudioBackend> backend) {
  auto& o = state();
  // What the old backend was playing goes on silently, so its end is still reported.
  for (auto& [voice, v] : o.voices) {
    if (v.onClock) continue;
    o.backend->stop(voice);
    v.onClock = true;
  }
  o.backend = std::move(backend);
}

std::shared_ptr<SoundChannel> AudioOutput::start(const std::string& name,
                                                 const Recording& recording, double startTime,
                                                 int loops, const SoundTransform& transform) {
  auto& o = state();
  const double now = RunLoop::instance().now();
  auto ch = std::make_shared<SoundChannel>();
  ch->id_ = o.nextChannelId++;
  ch->voice_ = o.nextVoice++;
  ch->name_ = name;
  ch->transform_ = transform;
  ch->startedAt_ = now;
  ch->startTime_ = std::clamp(startTime, 0.0, recording.lengthMs);
  ch->lengthMs_ = recording.lengthMs;
  ch->plays_ = std::max(1, loops);
  EventLog::write("sound start " + name + channelText(ch->id_) +
                  " volume=" + formatVolume(transform.volume));

  State::Voice v;
  v.channel = ch;
  v.endsAt = now + (ch->lengthMs_ - ch->startTime_) * ch->plays_;
  v.onClock = !o.backend->start(ch->voice_, recording, ch->startTime_, ch->plays_, transform);
  o.voices[ch->voice_] = std::move(v);
  return ch;
}

void AudioOutput::stop(SoundChannel& ch) {
  if (!ch.voice_) return;  // unattached, stopped or ended: nothing plays
  auto& o = state();
  auto keep = ch.shared_from_this();
  const uint64_t voice = ch.voice_;
  ch.endPosition_ = ch.position();
  ch.voice_ = 0;
  if (auto it = o.voices.find(voice); it != o.voices.end()) {
    if (!it->second.onClock) o.backend->stop(voice);
    o.voices.erase(it);
  }
  EventLog::write("sound stop " + ch.name_ + channelText(ch.id_));
}

void AudioOutput::setTransform(SoundChannel& ch, const SoundTransform& transform) {
  ch.transform_ = transform;
  if (!ch.id_) return;  // unattached: no sound to change
  if (ch.voice_) state().backend->setTransform(ch.voice_, transform);
  // Written for an ended channel too: the request is part of what the game did.
  EventLog::write("sound volume" + channelText(ch.id_) +
                  " volume=" + formatVolume(transform.volume));
}

void AudioOutput::unheard(uint64_t voice) {
  auto& o = state();
  if (auto it = o.voices.find(voice); it != o.voices.end()) it->second.onClock = true;
}

void AudioOutput::finished(uint64_t voice) {
  auto& o = state();
  auto it = o.voices.find(voice);
  if (it == o.voices.end()) return;  // stopped meanwhile, or of an earlier run
  auto ch = it->second.channel;
  o.voices.erase(it);
  ch->endPosition_ = ch->lengthMs_;
  ch->voice_ = 0;
  EventLog::write("sound complete " + ch->name_ + channelText(ch->id_));
  ch->dispatchEvent(Event(Event::SOUND_COMPLETE));
}

}  // namespace platform
