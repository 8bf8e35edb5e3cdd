#include "platform/media/Sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/events/Event.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/MixerBackend.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundLibrary.h"
#include "platform/system/Error.h"
#include "platform/system/Settings.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Counts the SOUND_COMPLETE events of the channels it listens to, with the clock of each.
class Ends : public EventDispatcher {
 public:
  void onEnd(Event& e) { at.push_back(RunLoop::instance().now()); }
  std::vector<double> at;
};

// An application directory of its own with a small sound library, and the sound lines of
// the event log without their times.
class SoundTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    dir_ = fs::temp_directory_path() / ("pipkin-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sounds");
    writeManifest(
        "class\tfile\tseconds\n"
        "zel.sounds.Click\tzel.sounds.Click.ogg\t0.760\n"
        "zel.sounds.MainBG\tzel.sounds.MainBG.ogg\t50.100\n"
        "test.Tick\ttick.wav\t0.1\n");
    sink_ = EventLog::addSink([this](const std::string& line) {
      timed.push_back(line);
      log.push_back(line.substr(line.find(' ') + 1));
    });
    ends = std::make_shared<Ends>();
  }
  void TearDown() override {
    EventLog::removeSink(sink_);
    fs::remove_all(dir_);
    PlatformFixture::TearDown();
  }

  // Writing the manifest under a new directory name makes the library read it again.
  void writeManifest(const std::string& text) {
    const fs::path fresh = dir_ / ("app" + std::to_string(++generation_));
    fs::create_directories(fresh / "sounds");
    std::ofstream(fresh / "sounds" / "manifest.tsv") << text;
    Settings::setApplicationDirectory(fresh.string());
  }
  std::string appDir() const { return Settings::applicationDirectory(); }

  std::shared_ptr<SoundChannel> play(const std::string& name, double start = 0, int loops = 0,
                                     const SoundTransform* t = nullptr) {
    Sound sound(name);
    auto ch = sound.play(start, loops, t);
    ch->addEventListener(Event::SOUND_COMPLETE, ends.get(), &Ends::onEnd);
    return ch;
  }

  std::vector<std::string> log;    // "sound start ..." without the time
  std::vector<std::string> timed;  // the lines as written
  std::shared_ptr<Ends> ends;
  fs::path dir_;

 private:
  int sink_ = 0;
  // Never the same directory twice in a process: the library reads a manifest again only
  // when the directory changes, and it may still know one of an earlier test.
  inline static int generation_ = 0;
};

TEST_F(SoundTest, CompletesInTheFirstFrameAtOrAfterItsEndOnTheVirtualClock) {
  struct Case {
    const char* name;
    double startTime;
    int loops;
    double endsAt;  // ms of the clock at which the sound is over
  };
  const Case cases[] = {
      {"zel.sounds.Click", 0, 0, 760},
      {"zel.sounds.Click", 0, 1, 760},  // loops counts the plays in all: 1 is once
      {"zel.sounds.Click", 0, 3, 2280},
      {"zel.sounds.Click", 500, 0, 260},
      {"zel.sounds.Click", 500, 2, 520},  // each repeat starts again at the start time
      {"zel.sounds.Click", 9000, 0, 0},   // past the end: over at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.startTime) + " loops " +
                 std::to_string(c.loops));
    loop().reset(480, 320);
    ends->at.clear();
    play(c.name, c.startTime, c.loops);
    // The frame before the end hears nothing; the one that reaches it delivers the end.
    const int lastSilentFrame =
        static_cast<int>(std::ceil(c.endsAt / RunLoop::FRAME_MS - 1e-9)) - 1;
    if (lastSilentFrame > 0) frames(lastSilentFrame);
    EXPECT_TRUE(ends->at.empty()) << "ended at " << ends->at.front();
    frames(1);
    ASSERT_EQ(ends->at.size(), 1u);
    EXPECT_GE(ends->at[0], c.endsAt);
    EXPECT_LE(ends->at[0], c.endsAt + RunLoop::FRAME_MS);
    frames(200);
    EXPECT_EQ(ends->at.size(), 1u) << "a sound ends once";
  }
}

TEST_F(SoundTest, WritesEveryRequestToTheEventLog) {
  const SoundTransform half(0.5);
  auto music = play("zel.sounds.MainBG", 0, 0, &half);
  frames(1);
  auto click = play("zel.sounds.Click");
  click->setSoundTransform(SoundTransform(0.3, -1));
  music->stop();
  frames(60);
  click->setSoundTransform(SoundTransform(0));  // after its end: still the game's request
  EXPECT_EQ(log, (std::vector<std::string>{
                     "sound start zel.sounds.MainBG channel=1 volume=0.5",
                     "sound start zel.sounds.Click channel=2 volume=1",
                     "sound volume channel=2 volume=0.3",
                     "sound stop zel.sounds.MainBG channel=1",
                     "sound complete zel.sounds.Click channel=2",
                     "sound volume channel=2 volume=0",
                 }));
  EXPECT_EQ(timed[1].substr(0, timed[1].find(' ')), "16");  // the clock, in whole ms
  EXPECT_EQ(timed[4].substr(0, timed[4].find(' ')), "783");
}

TEST_F(SoundTest, StoppedSoundNeverCompletesAndStopTwiceIsHarmless) {
  auto ch = play("zel.sounds.Click");
  frames(10);
  const double where = ch->position();
  EXPECT_NEAR(where, 10 * RunLoop::FRAME_MS, 1e-6);
  ch->stop();
  ch->stop();
  frames(120);
  EXPECT_TRUE(ends->at.empty());
  EXPECT_EQ(ch->position(), where) << "the position stays where the sound stopped";
  EXPECT_EQ(log, (std::vector<std::string>{"sound start zel.sounds.Click channel=1 volume=1",
                                           "sound stop zel.sounds.Click channel=1"}));
}

TEST_F(SoundTest, UnattachedChannelTakesStopAndVolumeQuietly) {
  auto ch = std::make_shared<SoundChannel>();
  ch->stop();
  ch->setSoundTransform(SoundTransform(0.25, 0.5));
  EXPECT_EQ(ch->soundTransform().volume, 0.25);
  EXPECT_EQ(ch->soundTransform().pan, 0.5);
  EXPECT_EQ(ch->position(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(SoundTest, EmptySoundRefusesToPlay) {
  Sound empty;
  EXPECT_THROW(empty.play(), InvalidSoundError);
  EXPECT_EQ(empty.length(), 0);
  EXPECT_TRUE(log.empty()) << "an empty sound asks nothing of the device";
}

TEST_F(SoundTest, ClassWithoutRecordingThrowsACatchableErrorAndTracesIt) {
  Sound missing("zel.sounds.Nothing");
  EXPECT_EQ(missing.length(), 0);
  try {
    missing.play();
    FAIL() << "played a sound the library does not have";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("zel.sounds.Nothing"), std::string::npos);
  }
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("zel.sounds.Nothing"), std::string::npos);
}

TEST_F(SoundTest, SubclassPlaysItsClassAndKnowsItsLength) {
  struct Click : Sound {
    Click() : Sound("zel.sounds.Click") {}
  };
  Click click;
  EXPECT_DOUBLE_EQ(click.length(), 760);
  click.play();
  EXPECT_EQ(log.at(0), "sound start zel.sounds.Click channel=1 volume=1");
}

TEST_F(SoundTest, PlayingChannelLivesWithoutReferencesAndEarlierSoundsPlayOut) {
  Sound("zel.sounds.MainBG").play();  // nobody keeps it
  auto first = play("zel.sounds.Click");
  frames(5);
  auto second = play("zel.sounds.Click");  // does not cut the first short
  frames(60);
  ASSERT_EQ(ends->at.size(), 2u);
  EXPECT_LT(ends->at[0], ends->at[1]);
  EXPECT_EQ(log.back(), "sound complete zel.sounds.Click channel=3");
  loop().advance(50100);
  EXPECT_EQ(log.back(), "sound complete zel.sounds.MainBG channel=1");
}

TEST_F(SoundTest, StopInsideACompletionHandlerIsHarmless) {
  auto a = play("zel.sounds.Click");
  auto b = play("zel.sounds.Click");
  // Both end in the same frame; the first one's handler stops the second.
  auto stopper = std::make_shared<Ends>();
  a->addEventListener(Event::SOUND_COMPLETE,
                      EventListener::function<Event>(stopper.get(), [&](Event&) { b->stop(); }));
  frames(60);
  EXPECT_EQ(ends->at.size(), 1u);
  EXPECT_EQ(log.back(), "sound stop zel.sounds.Click channel=2");
}

TEST_F(SoundTest, NewRunSilencesTheOldOneAndCountsChannelsFromOne) {
  auto old = play("zel.sounds.Click");
  loop().reset(480, 320);
  old->stop();  // of the old run: nothing plays any more
  play("zel.sounds.Click");
  frames(60);
  EXPECT_EQ(ends->at.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound start zel.sounds.Click channel=1 volume=1",
                                           "sound start zel.sounds.Click channel=1 volume=1",
                                           "sound complete zel.sounds.Click channel=1"}));
}

TEST_F(SoundTest, VolumeIsWrittenAsAShortDecimal) {
  const std::pair<double, const char*> cases[] = {
      {1, "1"},           {0, "0"},       {0.5, "0.5"},        {0.3, "0.3"},
      {0.1 + 0.2, "0.3"}, {0.25, "0.25"}, {1.0 / 3, "0.3333"}, {-0.0, "0"},
      {1e-9, "0"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(AudioOutput::formatVolume(v), text) << v;
}

TEST_F(SoundTest, ManifestLinesThatMakeNoSenseAreSkippedWithATrace) {
  writeManifest(
      "class\tfile\tseconds\n"
      "zel.sounds.Click\tclick.ogg\t0.5\n"
      "zel.sounds.NoLength\tx.ogg\n"
      "zel.sounds.Bad\tx.ogg\tlong\n"
      "zel.sounds.Negative\tx.ogg\t-1\n"
      "\n"
      "zel.sounds.Windows\tw.ogg\t1.5\r\n");
  EXPECT_DOUBLE_EQ(Sound("zel.sounds.Click").length(), 500);
  EXPECT_DOUBLE_EQ(Sound("zel.sounds.Windows").length(), 1500);
  for (const char* name : {"zel.sounds.NoLength", "zel.sounds.Bad", "zel.sounds.Negative"}) {
    EXPECT_EQ(Sound(name).length(), 0) << name;
  }
  EXPECT_EQ(traces.size(), 3u);
}

TEST_F(SoundTest, MissingManifestLeavesEveryClassUnknown) {
  Settings::setApplicationDirectory((dir_ / "nowhere").string());
  EXPECT_THROW(Sound("zel.sounds.Click").play(), Error);
  EXPECT_EQ(Sound("zel.sounds.Click").length(), 0);
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(traces[0].find("manifest.tsv"), std::string::npos);
}

// Start-up stops on a damaged manifest, so it names the first fault with its file and line.
TEST_F(SoundTest, DamageNamesTheFirstFaultOfTheManifest) {
  struct Case {
    std::string manifest;  // empty: the manifest is a FIFO
    std::string damage;    // part of the report; empty when the manifest is sound
  };
  const std::string header = "class\tfile\tseconds\n";
  const std::vector<Case> cases = {
      {header + "a\ta.ogg\t1\n\nb\tb.ogg\t2\n", ""},
      {header + "a\ta.ogg\t1\nb\tmissing.ogg\t2\n", "manifest.tsv:3: no recording"},
      {header + "a\ta.ogg\t1\nb\ta.ogg\n", "manifest.tsv:3: not class, file, seconds"},
      {header + "a\tsub\t1\n", "manifest.tsv:2: no recording"},
      {"\x7f"
       "ELF\x01\x02garbage\n",
       "manifest.tsv:1: not the header"},
      {"", "not a regular file"},
      // A recording there but unplayable: it would only show as a silent button.
      {header + "a\ta.ogg\t1\nb\tempty.ogg\t2\n", "manifest.tsv:3: the recording"},
      {header + "a\tempty.ogg\t1\n", "empty.ogg is empty"},
      {header + "a\ttext.ogg\t1\n", "text.ogg is not Ogg Vorbis"},
      {header + "a\tfalse.ogg\t1\n", "false.ogg is not Ogg Vorbis"},
  };
  const fs::path recording = fs::path(PIPKIN_SOURCE_DIR) / "assets/sounds/zel.sounds.Click.ogg";
  for (const auto& c : cases) {
    writeManifest(c.manifest);
    const fs::path sounds = fs::path(appDir()) / "sounds";
    fs::copy_file(recording, sounds / "a.ogg");
    fs::copy_file(recording, sounds / "b.ogg");
    std::ofstream(sounds / "empty.ogg");
    std::ofstream(sounds / "text.ogg") << "x";
    // An Ogg page's capture pattern, then no page.
    std::ofstream(sounds / "false.ogg") << "OggS" << std::string(200, '\x5a');
    fs::create_directories(sounds / "sub");
    if (c.manifest.empty()) {
      fs::remove(sounds / "manifest.tsv");
      ASSERT_EQ(::mkfifo((sounds / "manifest.tsv").c_str(), 0600), 0);
    }
    const std::string damage = SoundLibrary::damage();
    if (c.damage.empty()) {
      EXPECT_EQ(damage, "") << c.manifest;
    } else {
      EXPECT_NE(damage.find(c.damage), std::string::npos) << c.manifest << " -> " << damage;
    }
  }
}

// A backend that hears everything, so the output's contract with a real device shows.
class FakeDevice : public AudioBackend {
 public:
  bool start(uint64_t voice, const Recording&, double, int plays, const SoundTransform&) override {
    calls.push_back("start " + std::to_string(plays));
    voices.push_back(voice);
    return true;
  }
  void stop(uint64_t voice) override { calls.push_back("stop"); }
  void setTransform(uint64_t, const SoundTransform& t) override {
    calls.push_back("volume " + AudioOutput::formatVolume(t.volume));
  }
  std::vector<std::string> calls;
  std::vector<uint64_t> voices;
};

TEST_F(SoundTest, HeardVoicesEndWhenTheDeviceSaysSoNotByTheClock) {
  auto device = std::make_unique<FakeDevice>();
  FakeDevice* fake = device.get();
  AudioOutput::useBackend(std::move(device));
  auto a = play("zel.sounds.Click", 0, 2);
  auto b = play("zel.sounds.Click");
  b->setSoundTransform(SoundTransform(0.5));
  frames(200);
  EXPECT_TRUE(ends->at.empty()) << "the device has not reported an end";
  AudioOutput::finished(fake->voices[0]);
  EXPECT_EQ(ends->at.size(), 1u);
  b->stop();
  AudioOutput::finished(fake->voices[1]);  // the end that halting reports
  AudioOutput::finished(fake->voices[0]);  // a second report of the same end
  EXPECT_EQ(ends->at.size(), 1u);
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"start 2", "start 1", "volume 0.5", "stop"}));
}

TEST_F(SoundTest, VoicesOfAClosedDeviceStillEndOnTheClock) {
  AudioOutput::useBackend(std::make_unique<FakeDevice>());
  play("zel.sounds.Click");
  AudioOutput::closeDevice();
  frames(60);
  EXPECT_EQ(ends->at.size(), 1u);
}

// SDL2_mixer on SDL's dummy driver: no sound card, but real mixing in real time.
class MixerTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    writeTick(appDir() + "/sounds/tick.wav", 100);
  }
  // A mono 16-bit WAV of a tone, ms long.
  static void writeTick(const std::string& path, int ms) {
    const uint32_t rate = 22050, samples = rate * ms / 1000, bytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    u32(36 + bytes);
    f << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f << "data";
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25 % 2) ? 8000 : -8000));
  }
  // Runs frames on the real clock until the condition holds or ms have passed.
  template <class F>
  bool runUntil(F done, double ms) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (std::chrono::steady_clock::now() < until) {
      loop().runFrameAt(loop().now() + RunLoop::FRAME_MS);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
};

TEST_F(MixerTest, WithoutAnAudioDeviceTheGamePlaysSilentlyOnTheClock) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(AudioOutput::openDevice());
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("no audio device"), std::string::npos);
  play("test.Tick");
  frames(7);
  EXPECT_EQ(ends->at.size(), 1u);
}

TEST_F(MixerTest, TheMixerReportsTheEndAndNothingAfterStop) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(AudioOutput::openDevice()) << (traces.empty() ? "" : traces[0]);
  play("test.Tick");
  EXPECT_TRUE(runUntil([&] { return ends->at.size() == 1; }, 5000)) << "no end reported";

  auto stopped = play("test.Tick");
  stopped->stop();
  auto next = play("test.Tick");  // may take the halted mixer channel at once
  EXPECT_TRUE(runUntil([&] { return ends->at.size() == 2; }, 5000));
  runUntil([] { return false; }, 300);
  EXPECT_EQ(ends->at.size(), 2u) << "a stopped voice reported an end";
  EXPECT_EQ(log.back(), "sound complete test.Tick channel=3");
  EXPECT_TRUE(traces.empty()) << traces[0];
}

// A decoded minute of music is ten megabytes: a sound is kept decoded while a voice plays it,
// and afterwards only among the most recently used within a small budget.
TEST_F(MixerTest, DecodedSoundIsKeptWhileItPlaysAndOnlyWithinABudgetAfter) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string manifest = "class\tfile\tseconds\ntest.Short\tshort.wav\t0.5\n";
  for (int i = 1; i <= 7; ++i) {
    manifest += "test.Long" + std::to_string(i) + "\tlong" + std::to_string(i) + ".wav\t3\n";
  }
  writeManifest(manifest);
  writeTick(appDir() + "/sounds/short.wav", 500);
  for (int i = 1; i <= 7; ++i)
    writeTick(appDir() + "/sounds/long" + std::to_string(i) + ".wav", 3000);
  ASSERT_TRUE(AudioOutput::openDevice()) << (traces.empty() ? "" : traces[0]);

  play("test.Short");  // the oldest of all, yet playing while the others come and go
  for (int i = 1; i <= 7; ++i) play("test.Long" + std::to_string(i))->stop();
  // 3 s and 0.5 s at 44.1 kHz, 16-bit stereo; the budget holds at most three 3 s sounds idle.
  const size_t longBytes = 3 * 44100 * 4, shortBytes = 44100 * 2;
  EXPECT_LE(MixerBackend::decodedBytes(), 4 * longBytes + shortBytes) << "stopped sounds kept";
  EXPECT_GE(MixerBackend::decodedBytes(), longBytes + shortBytes);
  EXPECT_TRUE(runUntil([&] { return ends->at.size() == 1; }, 5000)) << "the playing sound was cut";
  EXPECT_TRUE(traces.empty()) << traces[0];
}

TEST_F(MixerTest, FileTheMixerCannotReadPlaysSilentlyOnTheClock) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(AudioOutput::openDevice());
  writeManifest("class\tfile\tseconds\nzel.sounds.Broken\tbroken.ogg\t0.1\n");
  std::ofstream(appDir() + "/sounds/broken.ogg") << "not a sound";
  play("zel.sounds.Broken");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("broken.ogg"), std::string::npos);
  // The refused file is closed again: SDL_mixer's own loader would keep it open.
  const fs::path broken = fs::canonical(appDir() + "/sounds/broken.ogg");
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    EXPECT_NE(fs::read_symlink(fd.path(), ec), broken) << "still open as " << fd.path();
  }
  frames(7);
  EXPECT_EQ(ends->at.size(), 1u);
}

}  // namespace

namespace {

// Music takes a tenth of a second to decode: a long recording is decoded on the worker, not
// within the frame that starts it, and its voice starts once it is ready; a voice stopped
// meanwhile stays silent, and one whose file turns out unreadable ends on the clock.
TEST_F(MixerTest, LongRecordingsAreDecodedOffTheFrameAndTheirVoicesStartWhenReady) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  writeManifest("class\tfile\tseconds\ntest.Music\tmusic.wav\t6\ntest.Broken\tbroken.ogg\t10\n");
  writeTick(appDir() + "/sounds/music.wav", 6000);
  std::ofstream(appDir() + "/sounds/broken.ogg") << "OggS but not a sound";
  ASSERT_TRUE(AudioOutput::openDevice()) << (traces.empty() ? "" : traces[0]);

  play("test.Music")->stop();
  auto music = play("test.Music");
  EXPECT_EQ(MixerBackend::decodedBytes(), 0u) << "decoded within the frame";
  EXPECT_EQ(Mix_Playing(-1), 0);
  ASSERT_TRUE(runUntil([] { return MixerBackend::decodedBytes() > 0; }, 5000));
  // The same samples as decoded at once: 6 s at 44.1 kHz, 16-bit stereo.
  EXPECT_EQ(MixerBackend::decodedBytes(), 6u * 44100 * 4);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the stopped voice was started, or the other not";
  music->stop();

  play("test.Broken");
  EXPECT_TRUE(traces.empty());
  ASSERT_TRUE(runUntil([&] { return !traces.empty(); }, 5000));
  EXPECT_NE(traces[0].find("broken.ogg"), std::string::npos);
  EXPECT_TRUE(ends->at.empty());
  loop().runFrameAt(loop().now() + 10000);
  EXPECT_EQ(ends->at.size(), 1u) << "the unreadable recording's voice never ended";
}

}  // namespace
