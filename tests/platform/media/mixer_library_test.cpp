#include <gtest/gtest.h>

#include "platform/media/MixerLibrary.h"

namespace platform {
namespace {

// The game loads SDL_mixer by name when it opens the sound device; the tests link it, so
// the library loaded must be that same one, every function found.
TEST(MixerLibraryTest, LoadsTheLinkedLibraryOnce) {
  std::string why;
  const MixerLibrary* mixer = MixerLibrary::load(&why);
  ASSERT_NE(mixer, nullptr) << why;
  EXPECT_EQ(mixer, MixerLibrary::load());
  EXPECT_EQ(mixer->Init, &Mix_Init);
  EXPECT_EQ(mixer->QuerySpec, &Mix_QuerySpec);
  EXPECT_EQ(mixer->PlayChannelTimed, &Mix_PlayChannelTimed);
  EXPECT_EQ(mixer->SetPanning, &Mix_SetPanning);
}

}  // namespace
}  // namespace platform
