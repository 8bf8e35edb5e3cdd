/*
 * Checks decodeOggVorbis against SDL_mixer's own loader and on damaged input. The fixture opens
 * the mixer on SDL's dummy audio driver at a chosen rate and closes it again in TearDown; scratch
 * writes test bytes to a file under the test temp directory. The first test decodes one recording
 * at three mixer rates and compares its length, frame alignment and sample difference with
 * Mix_LoadWAV. The second expects non-Ogg files to be reported as NotOgg and broken Ogg as Failed
 * with a reason, never with a chunk.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/media/OggDecoder.h"

namespace {

using platform::decodeOggVorbis;
using platform::OggDecoded;
namespace fs = std::filesystem;

// One of the game's recordings: mono Ogg Vorbis at 44.1 kHz.
const std::string RECORDING = PIPKIN_SOURCE_DIR "/assets/sounds/zel.sounds.Stoun.ogg";

class OggDecoderTest : public ::testing::Test {
 protected:
  // Closing here as well as in the tests means no mixer is left open when an assertion stops a
  // test early.
  void TearDown() override { closeMixer(); }

  bool openMixer(int rate) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Opens with two channels at the default format. open_ records success, so closeMixer calls
    // Mix_CloseAudio only after an open that worked.
    open_ = Mix_OpenAudio(rate, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    return open_;
  }
  void closeMixer() {
    if (open_) Mix_CloseAudio();
    open_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::string scratch(const std::string& name, const std::string& bytes) {
    // Each call with the same name overwrites the file, so the cases below share one path.
    const fs::path dir = fs::path(testing::TempDir()) / "ogg_decoder_test";
    fs::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

 private:
  bool open_ = false;
};

// Root mean square of the difference, in units of the largest sample.
double rmsDifference(const Mix_Chunk& a, const Mix_Chunk& b) {
  // Both buffers are read as 16-bit samples, as MIX_DEFAULT_FORMAT gives, and only as many samples
  // as the shorter buffer holds are compared.
  const auto* x = reinterpret_cast<const int16_t*>(a.abuf);
  const auto* y = reinterpret_cast<const int16_t*>(b.abuf);
  const size_t n = std::min(a.alen, b.alen) / 2;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += std::pow(double(x[i]) - y[i], 2);
  // Dividing by 32768 makes the bound of 0.01 one percent of full scale.
  return std::sqrt(sum / double(n)) / 32768.0;
}

// The game's recordings come out as SDL_mixer's own loader gives them, at the mixer's rate
// whether or not it is the recording's, so what a player hears is unchanged.
TEST_F(OggDecoderTest, DecodesLikeTheMixersOwnLoaderAtAnyMixerRate) {
  for (const int rate : {44100, 48000, 22050}) {
    SCOPED_TRACE(rate);
    ASSERT_TRUE(openMixer(rate)) << Mix_GetError();
    int actual = 0, channels = 0;
    Uint16 format = 0;
    // The rate and format actually granted are used, since they can differ from those asked for.
    Mix_QuerySpec(&actual, &format, &channels);

    OggDecoded ours = decodeOggVorbis(RECORDING);
    ASSERT_EQ(ours.outcome, OggDecoded::Outcome::Decoded) << ours.why;
    Mix_Chunk* theirs = Mix_LoadWAV(RECORDING.c_str());
    ASSERT_NE(theirs, nullptr) << Mix_GetError();

    // 16-bit stereo is 2 bytes times 2 channels, so 4 bytes a frame.
    const double frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const double seconds = 144207 / 44100.0;  // the recording's length
    EXPECT_NEAR(ours.chunk->alen / frameBytes / actual, seconds, 0.005);
    // The tolerance is 2 ms of audio in bytes: at 48000 Hz that is 0.002 * 48000 * 4 = 384.
    EXPECT_NEAR(double(ours.chunk->alen), double(theirs->alen), 0.002 * actual * frameBytes);
    EXPECT_EQ(ours.chunk->alen % static_cast<Uint32>(frameBytes), 0u);
    EXPECT_LT(rmsDifference(*ours.chunk, *theirs), 0.01);
    Mix_FreeChunk(ours.chunk);
    Mix_FreeChunk(theirs);
    // The mixer is closed before the next rate so that each open takes effect.
    closeMixer();
  }
}

TEST_F(OggDecoderTest, OtherFilesAreLeftToTheMixerAndDamagedOggIsRefusedWithAReason) {
  ASSERT_TRUE(openMixer(44100)) << Mix_GetError();
  std::ifstream in(RECORDING, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string bytes;
    OggDecoded::Outcome outcome;
  };
  const Case cases[] = {
      {"a WAV file", "RIFF\x24\0\0\0WAVEfmt ", OggDecoded::Outcome::NotOgg},
      {"an empty file", "", OggDecoded::Outcome::NotOgg},
      {"only the Ogg mark", "OggS", OggDecoded::Outcome::Failed},
      {"Ogg mark then noise", "OggS" + std::string(5000, '\x5a'), OggDecoded::Outcome::Failed},
      {"the headers alone", whole.substr(0, 200), OggDecoded::Outcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case is expected to leave a null chunk, whatever its outcome.
    OggDecoded d = decodeOggVorbis(scratch("case.ogg", c.bytes));
    EXPECT_EQ(d.outcome, c.outcome);
    EXPECT_EQ(d.chunk, nullptr);
    if (c.outcome == OggDecoded::Outcome::Failed) {
      EXPECT_FALSE(d.why.empty());
    }
  }
  // Cut short, it plays what there is (or is refused), and never reads past its end.
  OggDecoded cut = decodeOggVorbis(scratch("cut.ogg", whole.substr(0, whole.size() / 2)));
  if (cut.outcome == OggDecoded::Outcome::Decoded) {
    EXPECT_GT(cut.chunk->alen, 0u);
    Mix_FreeChunk(cut.chunk);
  } else {
    EXPECT_EQ(cut.outcome, OggDecoded::Outcome::Failed);
  }
  // A missing file is expected to be Failed, not NotOgg.
  EXPECT_EQ(decodeOggVorbis("/no/such/file.ogg").outcome, OggDecoded::Outcome::Failed);
}

}  // namespace
