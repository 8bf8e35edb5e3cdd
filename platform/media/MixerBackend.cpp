#include "platform/media/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/media/AudioOutput.h"
#include "platform/media/MixerLibrary.h"
#include "platform/media/OggDecoder.h"
#include "platform/system/Log.h"
#include "platform/time/Background.h"
#include "platform/time/RunLoop.h"

namespace platform {
namespace {

constexpr int FIRST_CHANNELS = 16;
constexpr int MAX_CHANNELS = 256;
// Decoded sound that no voice plays, kept for the next play: the cues and a few voices.
constexpr size_t IDLE_DECODED_BYTES = size_t{2} << 20;
// Longer recordings (the music: a tenth of a second to decode) are decoded on the worker
// thread; shorter ones (cues and voices, a few milliseconds) at once, so they start on time.
constexpr double DECODE_AT_ONCE_MS = 5000;

// The voice each mixer channel plays, read by the mixer's thread when the channel ends.
std::array<std::atomic<uint64_t>, MAX_CHANNELS> voiceOn{};

MixerBackend* current = nullptr;

// Every use follows a successful open(), which loaded the library; it is never unloaded.
const MixerLibrary& mix() {
  return *MixerLibrary::load();
}

// ALSA prints every step of a failed open to stderr ("ALSA lib conf.c:... cannot find card
// '0'", eight lines without a sound card) ahead of the one line the console gives; SDL's
// own error carries the reason.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void applyTransform(int channel, const SoundTransform& t) {
  mix().Volume(channel,
               static_cast<int>(std::lround(std::clamp(t.volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
  const double pan = std::clamp(t.pan, -1.0, 1.0);
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
  mix().SetPanning(channel, left, right);
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(std::string& why) {
  if (current) {
    why = "the mixer is already open";
    return nullptr;
  }
  if (!MixerLibrary::load(&why)) return nullptr;
  snd_lib_error_set_handler(&quietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  mix().Init(MIX_INIT_OGG);
  if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = SDL_GetError();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerBackend> backend(new MixerBackend);
  backend->busy_.assign(mix().AllocateChannels(FIRST_CHANNELS), false);
  current = backend.get();
  mix().ChannelFinished(&MixerBackend::onChannelFinished);
  return backend;
}

MixerBackend::~MixerBackend() {
  current = nullptr;  // ends reported from here on find no backend
  mix().ChannelFinished(nullptr);
  mix().HaltChannel(-1);
  for (auto& [voice, p] : playing_) {
    if (p.tail) mix().FreeChunk(p.tail);
  }
  for (auto& [path, d] : chunks_) {
    if (d.chunk) mix().FreeChunk(d.chunk);
  }
  mix().CloseAudio();
  mix().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::decode(const std::string& path, std::string& why) {
  OggDecoded ogg = decodeOggVorbis(path);
  if (ogg.outcome == OggDecoded::Outcome::Decoded) return ogg.chunk;
  if (ogg.outcome == OggDecoded::Outcome::Failed) {
    why = ogg.why;
    return nullptr;
  }
  // The file is opened and closed here: on a file too short to be a sound, Mix_LoadWAV
  // leaves its own handle open (SDL_mixer 2.6).
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  Mix_Chunk* c = file ? mix().LoadWAV_RW(file, 0) : nullptr;
  if (file) SDL_RWclose(file);
  if (!c) why = SDL_GetError();
  return c;
}

Mix_Chunk* MixerBackend::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.chunk;
  }
  trimChunks();
  std::string why;
  Mix_Chunk* c = decode(path, why);
  if (!c) trace("sound: cannot load " + path + " (" + why + "); it plays silently");
  chunks_[path] = Decoded{c, ++uses_};
  return c;
}

void MixerBackend::decoded(const std::string& path, Mix_Chunk* chunk, const std::string& why) {
  auto it = current ? current->chunks_.find(path) : std::map<std::string, Decoded>::iterator{};
  if (!current || it == current->chunks_.end() || it->second.ready) {
    if (chunk) mix().FreeChunk(chunk);  // for a mixer closed since
    return;
  }
  it->second = Decoded{chunk, ++current->uses_};
  if (!chunk) trace("sound: cannot load " + path + " (" + why + "); it plays silently");
  auto waiting = std::move(current->waiting_[path]);
  current->waiting_.erase(path);
  for (const Waiting& w : waiting) {
    // A voice that cannot be heard after all ends on the run clock instead.
    if (!chunk || !current->play(w.voice, chunk, w.startMs, w.plays, w.transform)) {
      AudioOutput::unheard(w.voice);
    }
  }
}

void MixerBackend::trimChunks() {
  std::vector<std::map<std::string, Decoded>::iterator> idle;
  for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
    if (!it->second.chunk) continue;  // a file that did not load is not tried again
    const bool playing = std::any_of(playing_.begin(), playing_.end(), [&](const auto& p) {
      return p.second.whole == it->second.chunk;
    });
    if (!playing) idle.push_back(it);
  }
  std::sort(idle.begin(), idle.end(),
            [](const auto& x, const auto& y) { return x->second.lastUse > y->second.lastUse; });
  size_t kept = 0;
  for (const auto& it : idle) {
    kept += it->second.chunk->alen;
    if (kept <= IDLE_DECODED_BYTES) continue;
    mix().FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
}

size_t MixerBackend::decodedBytes() {
  if (!current) return 0;
  size_t total = 0;
  for (const auto& [path, d] : current->chunks_) total += d.chunk ? d.chunk->alen : 0;
  return total;
}

int MixerBackend::freeChannel() {
  for (size_t i = 0; i < busy_.size(); ++i) {
    if (!busy_[i]) return static_cast<int>(i);
  }
  const int n = static_cast<int>(busy_.size());
  if (n >= MAX_CHANNELS) return -1;
  busy_.assign(mix().AllocateChannels(std::min(2 * n, MAX_CHANNELS)), false);
  for (auto& [voice, p] : playing_) busy_[p.channel] = true;
  return n;
}

bool MixerBackend::start(uint64_t voice, const Recording& recording, double startMs, int plays,
                         const SoundTransform& transform) {
  auto it = chunks_.find(recording.path);
  const bool known = it != chunks_.end();
  if (!known && recording.lengthMs > DECODE_AT_ONCE_MS) {
    trimChunks();
    it = chunks_.emplace(recording.path, Decoded{nullptr, ++uses_, false}).first;
    const Delivery delivery = Delivery::begin();
    // On the pool for long jobs: a file read of the game (a language file at start) must
    // not wait behind a decode of the music.
    Background::runLong([path = recording.path, delivery] {
      std::string why;
      // Freed with the delivery if it never runs (the run ends first).
      struct Owned {
        Mix_Chunk* chunk = nullptr;
        ~Owned() {
          if (chunk) mix().FreeChunk(chunk);
        }
      };
      auto owned = std::make_shared<Owned>();
      owned->chunk = decode(path, why);
      delivery.finish(
          [path, owned, why] { decoded(path, std::exchange(owned->chunk, nullptr), why); });
    });
  }
  if (it != chunks_.end() && !it->second.ready) {
    waiting_[recording.path].push_back(Waiting{voice, startMs, plays, transform});
    return true;
  }
  Mix_Chunk* whole = chunk(recording.path);
  if (!whole) return false;
  return play(voice, whole, startMs, plays, transform);
}

bool MixerBackend::play(uint64_t voice, Mix_Chunk* whole, double startMs, int plays,
                        const SoundTransform& transform) {
  const int channel = freeChannel();
  if (channel < 0) {
    trace("sound: all " + std::to_string(MAX_CHANNELS) + " mixer channels busy; plays silently");
    return false;
  }
  Mix_Chunk* tail = nullptr;
  if (startMs > 0) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    mix().QuerySpec(&freq, &format, &channels);
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const Uint32 offset = static_cast<Uint32>(startMs / 1000.0 * freq) * frameBytes;
    if (offset >= whole->alen) return false;  // nothing left to hear
    tail = mix().QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
  }
  voiceOn[channel] = voice;
  applyTransform(channel, transform);
  if (mix().PlayChannelTimed(channel, tail ? tail : whole, plays - 1, -1) < 0) {
    trace(std::string("sound: the mixer refused to play (") + SDL_GetError() + ")");
    if (tail) mix().FreeChunk(tail);
    return false;
  }
  busy_[channel] = true;
  playing_[voice] = Playing{channel, whole, tail};
  return true;
}

void MixerBackend::release(std::map<uint64_t, Playing>::iterator it) {
  busy_[it->second.channel] = false;
  if (it->second.tail) mix().FreeChunk(it->second.tail);
  playing_.erase(it);
}

void MixerBackend::stop(uint64_t voice) {
  for (auto& [path, list] : waiting_) {
    std::erase_if(list, [&](const Waiting& w) { return w.voice == voice; });
  }
  auto it = playing_.find(voice);
  if (it == playing_.end()) return;
  const int channel = it->second.channel;
  // Forgotten first, so the end that halting reports belongs to no voice.
  Mix_Chunk* tail = it->second.tail;
  it->second.tail = nullptr;
  release(it);
  mix().HaltChannel(channel);
  if (tail) mix().FreeChunk(tail);
}

void MixerBackend::setTransform(uint64_t voice, const SoundTransform& transform) {
  for (auto& [path, list] : waiting_) {
    for (Waiting& w : list) {
      if (w.voice == voice) w.transform = transform;
    }
  }
  auto it = playing_.find(voice);
  if (it != playing_.end()) applyTransform(it->second.channel, transform);
}

void MixerBackend::onChannelFinished(int channel) {
  if (channel < 0 || channel >= MAX_CHANNELS) return;
  const uint64_t voice = voiceOn[channel].load();
  RunLoop::instance().post([voice] { ended(voice); });
}

void MixerBackend::ended(uint64_t voice) {
  if (!current) return;
  auto it = current->playing_.find(voice);
  if (it == current->playing_.end()) return;  // stopped: halting reports too
  current->release(it);
  AudioOutput::finished(voice);
}

}  // namespace platform
