#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/media/Sound.h"

namespace cls::sounds {

// A class name written into a type, so that every recording of the library is a class of
// its own, as the game creates them: `new zel::sounds::Click`.
template <size_t N>
struct ClassName {
  constexpr ClassName(const char (&s)[N]) { std::copy_n(s, N, value); }
  char value[N];
};

// A sound class of the asset library: a Sound bound to one recording, with no members.
template <ClassName Name>
class SoundAsset : public platform::Sound {
 public:
  SoundAsset() : platform::Sound(Name.value) {}
};

}  // namespace cls::sounds

// The fourteen common sounds.
namespace zel::sounds {
using MainBG = cls::sounds::SoundAsset<"zel.sounds.MainBG">;
using GameBG = cls::sounds::SoundAsset<"zel.sounds.GameBG">;
using Click = cls::sounds::SoundAsset<"zel.sounds.Click">;
using Swipes = cls::sounds::SoundAsset<"zel.sounds.Swipes">;
using Colors = cls::sounds::SoundAsset<"zel.sounds.Colors">;
using Stoun = cls::sounds::SoundAsset<"zel.sounds.Stoun">;
using toadSound = cls::sounds::SoundAsset<"zel.sounds.toadSound">;
using sheepSound = cls::sounds::SoundAsset<"zel.sounds.sheepSound">;
using birdSound = cls::sounds::SoundAsset<"zel.sounds.birdSound">;
using waterSound = cls::sounds::SoundAsset<"zel.sounds.waterSound">;
using TrueAnsw = cls::sounds::SoundAsset<"zel.sounds.TrueAnsw">;
using WrongAnsw = cls::sounds::SoundAsset<"zel.sounds.WrongAnsw">;
using YouWin = cls::sounds::SoundAsset<"zel.sounds.YouWin">;
using YouLose = cls::sounds::SoundAsset<"zel.sounds.YouLose">;
}  // namespace zel::sounds
