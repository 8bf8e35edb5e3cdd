/*
 * Drives the Sounds player under a simulated clock and checks its requests through the event log.
 * A sink keeps each log line that contains " sound ", minus the text before its first space, so
 * patterns can be anchored with "^sound start", "^sound stop", "^sound complete" or "^sound
 * volume". A Waiter listens separately for the player's SOUND_COMPLETE events. These are fewer
 * than the logged completions: two overlapping praises log two completions but raise one event.
 * Each test starts in English with an empty log, and TearDown removes the sink before the platform
 * shuts down.
 */
#include "audio/Sounds.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "audio/SounManager.h"
#include "audio/SoundsEvent.h"
#include "platform/system/Error.h"
#include "tests/support/PlatformFixture.h"

using cls::sounds::Sounds;
using cls::sounds::SounManager;

namespace {

// Counts the sound player's "soundComplete" events.
class Waiter : public platform::EventDispatcher {
 public:
  // Bound only to SOUND_COMPLETE in SetUp, so it counts the player's completion events whatever
  // its name says.
  void onTime(platform::Event&) { ++praisesEnded; }
  int praisesEnded = 0;
};

class SoundsTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Set before any play, so voice names resolve to English recordings; for example "molodec2"
    // becomes zel.sounds.en.Perfect.
    SounManager::getInstanse()->setLanguage("en");
    // The lambda captures this, which is why TearDown removes the sink by its id before the
    // fixture is destroyed.
    sink_ = platform::EventLog::addSink([this](const std::string& line) {
      // The time goes; the request stays.
      const auto space = line.find(' ');
      if (line.find(" sound ") != std::string::npos) log.push_back(line.substr(space + 1));
    });
    // Held by the fixture so that the raw pointer given to addEventListener outlives every
    // dispatch in the test.
    waiter = std::make_shared<Waiter>();
    sounds()->addEventListener(cls::events::SoundsEvent::SOUND_COMPLETE, waiter.get(),
                               &Waiter::onTime);
  }
  void TearDown() override {
    platform::EventLog::removeSink(sink_);
    PlatformFixture::TearDown();
  }
  Sounds* sounds() { return Sounds::getInstanse(); }
  // The log lines that match a pattern.
  std::vector<std::string> matching(const std::string& pattern) const {
    std::vector<std::string> out;
    // Built once per call; regex_search matches anywhere in a line unless the pattern is anchored.
    const std::regex re(pattern);
    for (const auto& l : log) {
      if (std::regex_search(l, re)) out.push_back(l);
    }
    return out;
  }
  // The loop counts milliseconds, so seconds(0.5) advances it by 500.
  void seconds(double s) { loop().advance(s * 1000); }

  std::vector<std::string> log;
  std::shared_ptr<Waiter> waiter;

 private:
  int sink_ = 0;
};

TEST_F(SoundsTest, TwoCuesInQuickSuccessionBothPlayOut) {
  sounds()->play("click");
  sounds()->play("swipe");
  seconds(2);
  EXPECT_EQ(matching("^sound start").size(), 2u);
  // No stop line means the swipe did not cut off the click, even though it started at the same
  // instant.
  EXPECT_TRUE(matching("^sound stop").empty());
  EXPECT_EQ(matching("^sound complete").size(), 2u);
}

TEST_F(SoundsTest, APraiseEndsWithSoundCompleteEvenWhenSilent) {
  sounds()->VolumeOff();
  // Cleared after VolumeOff so that only the lines caused by the play are counted.
  log.clear();
  sounds()->play("molodec2");
  ASSERT_EQ(matching("^sound start zel.sounds.en.Perfect").size(), 1u);
  // Even when muted, the praise starts at volume 0, which is why its completion still arrives
  // within 5 seconds.
  EXPECT_EQ(matching("^sound volume channel=\\d+ volume=0$").size(), 1u);
  seconds(5);
  EXPECT_EQ(waiter->praisesEnded, 1);
}

TEST_F(SoundsTest, MusicStaysOffWhileSoundIsOffAndAfterTurningItOn) {
  sounds()->VolumeOff();
  log.clear();
  sounds()->play("GameBG");
  sounds()->playBG();
  sounds()->VolumeOn();
  seconds(1);
  // While sound was off, neither play nor playBG started music, and VolumeOn alone does not start
  // it afterwards.
  EXPECT_TRUE(matching("^sound start").empty());
  sounds()->play("GameBG");
  EXPECT_EQ(matching("^sound start zel.sounds.GameBG").size(), 1u);
  EXPECT_EQ(matching("volume=0.3$").size(), 1u);
}

TEST_F(SoundsTest, TurningSoundOffStopsAPraiseWhichThenNeverCompletes) {
  sounds()->play("molodec1");
  seconds(0.5);
  sounds()->VolumeOff();
  seconds(6);
  EXPECT_EQ(waiter->praisesEnded, 0);
  EXPECT_EQ(matching("^sound stop zel.sounds.en.Welldone").size(), 1u);
}

TEST_F(SoundsTest, OnlyTheFirstOfTwoOverlappingPraisesReportsItsEnd) {
  sounds()->play("molodec1");
  seconds(0.5);
  sounds()->play("molodec3");
  seconds(10);
  // Both recordings play out, as the two completions show, but the player raises its event only
  // once.
  EXPECT_EQ(waiter->praisesEnded, 1);
  EXPECT_EQ(matching("^sound complete").size(), 2u);
}

TEST_F(SoundsTest, DigitsOneToNineAndTenForZero) {
  sounds()->playDigit(10);
  sounds()->playDigit(3);
  sounds()->playDigit(0);
  sounds()->playDigit(11);
  EXPECT_EQ(matching("^sound start").size(), 2u);
  EXPECT_EQ(matching("^sound start zel.sounds.en.num0 ").size(), 1u);
  EXPECT_EQ(matching("^sound start zel.sounds.en.num3 ").size(), 1u);
}

TEST_F(SoundsTest, PromptsWithoutARecordingAreSilentAndKeepTheCueChannel) {
  sounds()->play("click");
  // The leading and trailing ".*" make the whole line be replaced by the captured channel number.
  const std::string clickChannel =
      std::regex_replace(matching("^sound start")[0], std::regex(".*channel=(\\d+).*"), "$1");
  log.clear();
  // None of these has an English recording: count3 and draw10 exist only for Russian, "Click" is
  // compared by case, and anim10 and "nothing" are outside the tables.
  for (const char* cue : {"count3", "draw10", "Click", "anim10", "nothing"}) {
    EXPECT_NO_THROW(sounds()->play(cue)) << cue;
  }
  EXPECT_TRUE(matching("^sound start").empty());
  // Each call set the volume of the latest cue again: the click's channel.
  EXPECT_EQ(matching("^sound volume channel=" + clickChannel + " volume=1$").size(), 5u);
}

TEST_F(SoundsTest, RussianPromptsSpeak) {
  SounManager::getInstanse()->setLanguage("ru");
  sounds()->play("count3");
  sounds()->play("draw10");
  EXPECT_EQ(matching("^sound start zel.sounds.ru.RUcount3 ").size(), 1u);
  // draw10 is spoken by the recording numbered 0.
  EXPECT_EQ(matching("^sound start zel.sounds.ru.RUdraw0 ").size(), 1u);
}

TEST_F(SoundsTest, TheMenuMusicLoopsUntilStoppedAndStopBGChannelEndsBothLoops) {
  sounds()->playBG();
  EXPECT_EQ(matching("^sound start zel.sounds.MainBG").size(), 1u);
  EXPECT_EQ(matching("volume=0.5$").size(), 1u);
  // Beyond MainBG's 50.10-second length, so the loop has restarted exactly once.
  seconds(51);
  EXPECT_EQ(matching("^sound start zel.sounds.MainBG").size(), 2u);
  sounds()->play("GameBG");
  sounds()->StopBGChannel();
  // Long enough for either loop to restart twice, yet neither starts again.
  seconds(120);
  EXPECT_EQ(matching("^sound start zel.sounds.MainBG").size(), 2u);
  EXPECT_EQ(matching("^sound start zel.sounds.GameBG").size(), 1u);
}

}  // namespace
