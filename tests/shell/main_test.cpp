#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "activities/battle/MainBattle.h"
#include "activities/count/MainCount.h"
#include "activities/draw/MainDraw.h"
#include "activities/gallery/GaleryMain.h"
#include "platform/display/MovieClip.h"
#include "platform/display/VectorArt.h"
#include "platform/events/StageOrientationEvent.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "platform/xml/XML.h"
#include "tests/shell/ShellFixture.h"

using platform::MovieClip;
using platform::TextField;

namespace {

class MainTest : public testing_support::ShellFixture {
 protected:
  std::string caption(const char* name) {
    auto* t = dynamic_cast<TextField*>(menuChild(name));
    return t ? t->text() : "<none>";
  }
  // The battle's own buttons work once its three choice windows are through.
  void chooseIfBattle(const std::string& button) {
    if (button != "toBattle") return;
    for (const char* choice : {"toAdd", "toEasy", "toZebra"}) {
      auto* screen = dynamic_cast<platform::DisplayObjectContainer*>(main->activity());
      auto* window = dynamic_cast<platform::DisplayObjectContainer*>(
          screen->getChildAt(screen->numChildren() - 1));
      tap(window->getChildByName(choice));
    }
  }
  // Puts a finger down on a menu button and shows the frame with it pressed; where it is.
  platform::Point pressMenuButton(const char* button, platform::Renderer& renderer) {
    const auto b = menuChild(button)->getBounds(&stage());
    const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
    platform::Input::touchBegin(0, at.x, at.y);
    frames(1);
    renderer.render(stage());
    return at;
  }
};

struct DeviceCase {
  double height;
  const char* type;  // "" for none
  const char* banner;
  bool scene;
};

TEST_F(MainTest, TheScreenHeightChoosesTheLayout) {
  const DeviceCase cases[] = {
      {1536, "Ipad", "iPad", true},     {1024, "Ipad", "iPad", true},
      {960, "Iphone", "iPhone", false}, {640, "Iphone", "iPhone", false},
      {480, "Iphone", "iPhone", false}, {1000, "", "", false},
  };
  for (const auto& c : cases) {
    log.clear();
    cls::lang::Language::resetForTests();  // so that each case reads it anew
    start(c.height, "en");
    EXPECT_EQ(main->type().value_or(""), c.type) << c.height;
    EXPECT_EQ(main->window() != nullptr, std::string(c.type) != "") << c.height;
    EXPECT_EQ(menuChild("toad_mc") != nullptr, c.scene) << c.height;
    // The menu music starts and the language file is read on every device.
    EXPECT_EQ(countLog("sound start zel.sounds.MainBG"), 1u) << c.height;
    EXPECT_TRUE(cls::lang::Language::getInstanse()->loaded()) << c.height;
    main.reset();
  }
}

TEST_F(MainTest, TheDeviceLanguageGoesUnchangedToTheLanguageAndVoiceTables) {
  for (const char* lang : {"de", "fr", "ru", ""}) {
    start(640, lang);
    EXPECT_EQ(cls::lang::Language::getInstanse()->language(), lang) << lang;
    EXPECT_EQ(cls::sounds::SounManager::getInstanse()->language(), lang) << lang;
    main.reset();
    cls::lang::Language::resetForTests();
  }
}

TEST_F(MainTest, CaptionsComeFromTheLanguageFileOnceItHasLoaded) {
  for (const char* lang : {"en", "ru", "de"}) {
    platform::Capabilities::setScreenResolutionY(1536);
    platform::Capabilities::setLanguage(lang);
    loop().reset(1024, 768);
    main = std::make_shared<Main>(stage());
    stage().addChild(main);
    EXPECT_EQ(caption("Learn_txt"), "") << "before the file has loaded";
    testing_support::deliverUntilSettled();
    const auto strings = cls::lang::Language::getInstanse()->Strings().child("main");
    EXPECT_FALSE(strings.child("LearnNumbers").text().empty());
    EXPECT_EQ(caption("Learn_txt"), strings.child("LearnNumbers").text()) << lang;
    EXPECT_EQ(caption("Draw_txt"), strings.child("DrawNumbers").text()) << lang;
    EXPECT_EQ(caption("MathBattle_txt"), strings.child("MathBattle").text()) << lang;
    EXPECT_EQ(caption("Count_txt"), strings.child("CountAnimals").text()) << lang;
    main.reset();
    cls::lang::Language::resetForTests();
  }
}

TEST_F(MainTest, OpeningAndLeavingEveryActivityLeavesExactlyOneMenu) {
  for (double height : {1536.0, 640.0}) {
    start(height, "en");
    for (int round = 0; round < 5; ++round) {
      for (const char* button : kMenuButtons) {
        tap(menuChild(button));
        ASSERT_NE(main->activity(), nullptr) << button;
        EXPECT_EQ(main->window(), nullptr);
        EXPECT_EQ(main->numChildren(), 1);
        std::weak_ptr<platform::DisplayObject> left = main->activity()->sharedFromThis();
        tap(activityChild("toBackMenu"));
        EXPECT_EQ(main->activity(), nullptr);
        EXPECT_TRUE(left.expired()) << button << ": the screen left behind lives on";
        ASSERT_NE(main->window(), nullptr);
        EXPECT_EQ(main->numChildren(), 1);
        EXPECT_EQ(main->getChildAt(0), main->window());
        // Only the iPad menu has the scene, on every return.
        EXPECT_EQ(menuChild("toad_mc") != nullptr, height > 1000) << button;
      }
    }
    // The captions are set again on every new menu.
    EXPECT_FALSE(caption("Count_txt").empty());
    main.reset();
  }
}

// A finger put down on the menu whose lift never arrives must not deaden the menu: the next
// press, of that touch or of another finger, ends it, and the tap opens the activity.
TEST_F(MainTest, AFingerWhoseLiftIsLostLeavesTheMenuWorking) {
  for (int lostId : {0, 1}) {  // the tap's own touch; another finger
    SCOPED_TRACE(lostId);
    start(1536, "en");
    platform::Input::touchBegin(lostId, 500, 700);
    frames(3);
    tap(menuChild("toCount"));
    EXPECT_NE(dynamic_cast<cls::interfaces::countnumbers::MainCount*>(main->activity()), nullptr);
    main.reset();
  }
}

TEST_F(MainTest, TheSoundSwitchMutesAndRestartsTheActivityMusicOnly) {
  start(1536, "en");
  for (const char* button : kMenuButtons) {
    SCOPED_TRACE(button);
    log.clear();
    tap(menuChild(button));
    chooseIfBattle(button);
    auto* soundSwitch = dynamic_cast<MovieClip*>(activityChild("toSoundChange"));
    ASSERT_NE(soundSwitch, nullptr);
    EXPECT_EQ(soundSwitch->currentLabel(), "On");
    EXPECT_EQ(countLog("sound start zel.sounds.GameBG"), 1u);

    log.clear();
    tap(soundSwitch);  // off
    EXPECT_EQ(soundSwitch->currentLabel(), "Off");
    EXPECT_EQ(countLog("sound stop zel.sounds.GameBG"), 1u);
    EXPECT_EQ(countLog("sound stop zel.sounds.Click"), 1u);  // the switch's own click is cut

    log.clear();
    tap(soundSwitch);  // on: a silent click, an audible click, the music from its beginning
    EXPECT_EQ(soundSwitch->currentLabel(), "On");
    ASSERT_EQ(countLog("sound start zel.sounds.Click"), 2u);
    EXPECT_EQ(countLog("sound start zel.sounds.GameBG"), 1u);
    EXPECT_EQ(countLog("sound start zel.sounds.MainBG"), 0u);
    std::vector<std::string> volumes;
    for (const auto& l : log) {
      if (l.rfind("sound volume", 0) == 0) volumes.push_back(l.substr(l.rfind('=') + 1));
    }
    ASSERT_GE(volumes.size(), 3u);
    EXPECT_EQ(volumes[0], "0");  // the first click, played while sound was still off

    tap(activityChild("toBackMenu"));
    EXPECT_EQ(countLog("sound start zel.sounds.MainBG"), 1u);
  }
}

TEST_F(MainTest, LeavingWithSoundOffKeepsTheMenuSilentAndTheNextSwitchOff) {
  start(640, "en");
  tap(menuChild("toBattle"));
  chooseIfBattle("toBattle");
  tap(activityChild("toSoundChange"));
  log.clear();
  tap(activityChild("toBackMenu"));
  EXPECT_EQ(countLog("sound start zel.sounds.MainBG"), 0u);
  ASSERT_NE(main->window(), nullptr);
  tap(menuChild("toRis"));
  auto* soundSwitch = dynamic_cast<MovieClip*>(activityChild("toSoundChange"));
  ASSERT_NE(soundSwitch, nullptr);
  EXPECT_EQ(soundSwitch->currentLabel(), "Off");
  EXPECT_EQ(countLog("sound start zel.sounds.GameBG"), 0u);
}

// A finger pressed on a menu button has the workers make the pictures its activity opens
// onto while it is down, so that the frame that opens the activity on the release draws
// at once: it makes nothing the size of a quarter of the stage (a backdrop alone is the
// whole stage) in either layout.
TEST_F(MainTest, APressOnAMenuButtonHasItsActivitysPicturesMadeBeforeTheRelease) {
  using platform::VectorArt;
  VectorArt::clearCache();
  VectorArt::useWorkers(2);
  for (double height : {1536.0, 640.0}) {
    start(height, "en");
    const device::Layout& layout = *device::layoutFor(height);
    platform::Renderer renderer(layout.stageWidth, layout.stageHeight);
    const uint64_t quarterStage = uint64_t(layout.stageWidth) * layout.stageHeight;
    for (const char* button : kMenuButtons) {
      SCOPED_TRACE(std::string(button) + " at " + std::to_string(height));
      renderer.render(stage());
      VectorArt::waitForWorkers();
      const platform::Point at = pressMenuButton(button, renderer);
      VectorArt::startKeptAhead();  // the pressed button is on the screen
      VectorArt::waitForWorkers();
      const uint64_t made = VectorArt::rasterisedBytes();
      platform::Input::touchEnd(0, at.x, at.y);
      frames(1);
      ASSERT_NE(main->activity(), nullptr);
      renderer.render(stage());
      EXPECT_LT(VectorArt::rasterisedBytes() - made, quarterStage);
      tap(activityChild("toBackMenu"));
    }
    main.reset();
  }
  VectorArt::useWorkers(0);
  VectorArt::clearCache();
}

// A press that opens nothing (dragged off its button and released, or lost where it was)
// lets go of the pictures made for it: a child's presses changed one after another must not
// leave every activity's pictures behind.
TEST_F(MainTest, APressThatOpensNothingLetsGoOfItsPictures) {
  using platform::Input;
  using platform::VectorArt;
  struct Case {
    const char* what;
    void (*end)(platform::Point at);  // ends the press begun there
  };
  const Case cases[] = {
      {"dragged off and released",
       [](platform::Point at) {
         Input::touchMove(0, at.x, at.y + 200);
         Input::touchEnd(0, at.x, at.y + 200);
       }},
      {"lost on the button", [](platform::Point) { Input::touchCancel(0); }},
  };
  VectorArt::clearCache();
  VectorArt::useWorkers(2);
  for (double height : {1536.0, 640.0}) {
    start(height, "en");
    const device::Layout& layout = *device::layoutFor(height);
    platform::Renderer renderer(layout.stageWidth, layout.stageHeight);
    for (const auto& c : cases) {
      for (const char* button : kMenuButtons) {
        SCOPED_TRACE(std::string(c.what) + ": " + button + " at " + std::to_string(height));
        const platform::Point at = pressMenuButton(button, renderer);
        VectorArt::trimCache();
        const size_t menuOnly = VectorArt::cachedBytes();
        VectorArt::startKeptAhead();
        VectorArt::waitForWorkers();
        VectorArt::trimCache();  // the pictures made join the cache
        const double made = double(VectorArt::cachedBytes()) - menuOnly;
        ASSERT_GT(made, layout.stageWidth * layout.stageHeight);
        c.end(at);
        frames(1);
        renderer.render(stage());  // the menu's own frame may draw a little anew
        VectorArt::trimCache();
        EXPECT_EQ(main->activity(), nullptr);
        EXPECT_LT(double(VectorArt::cachedBytes()) - menuOnly, made / 4);
      }
    }
    main.reset();
  }
  VectorArt::useWorkers(0);
  VectorArt::clearCache();
}

TEST_F(MainTest, PortraitIsRefusedAndLandscapeAllowed) {
  for (double height : {1536.0, 640.0}) {
    start(height, "en");
    using platform::StageOrientation;
    EXPECT_TRUE(stage().changeOrientation(StageOrientation::ROTATED_LEFT));
    EXPECT_FALSE(stage().changeOrientation(StageOrientation::DEFAULT));
    EXPECT_FALSE(stage().changeOrientation(StageOrientation::UPSIDE_DOWN));
    EXPECT_EQ(stage().orientation(), StageOrientation::ROTATED_LEFT);
    EXPECT_TRUE(stage().changeOrientation(StageOrientation::ROTATED_RIGHT));
    EXPECT_EQ(stage().orientation(), StageOrientation::ROTATED_RIGHT);
    main.reset();
  }
}

TEST_F(MainTest, ATapOnACaptionOpensTheActivityBeneathIt) {
  using cls::interfaces::battlenumber::MainBattle;
  using cls::interfaces::countnumbers::MainCount;
  using cls::interfaces::drawnumbers::MainDraw;
  using cls::interfaces::viewnumbers::GaleryMain;
  using Opens = bool (*)(platform::DisplayObject*);
  const std::pair<const char*, Opens> captions[] = {
      {"Learn_txt", [](platform::DisplayObject* a) { return !!dynamic_cast<GaleryMain*>(a); }},
      {"Draw_txt", [](platform::DisplayObject* a) { return !!dynamic_cast<MainDraw*>(a); }},
      {"MathBattle_txt", [](platform::DisplayObject* a) { return !!dynamic_cast<MainBattle*>(a); }},
      {"Count_txt", [](platform::DisplayObject* a) { return !!dynamic_cast<MainCount*>(a); }},
  };
  for (double height : {1536.0, 640.0}) {
    start(height, "en");
    for (const auto& [caption, opens] : captions) {
      SCOPED_TRACE(std::string(caption) + " at " + std::to_string(height));
      tap(menuChild(caption));
      EXPECT_TRUE(opens(main->activity()));
      tap(activityChild("toBackMenu"));
    }
    main.reset();
  }
}

TEST_F(MainTest, LeavingTheIpadMenuStopsItsLoopingClips) {
  start(1536, "en");
  auto* clouds = dynamic_cast<MovieClip*>(menuChild("Clouds_mc"));
  ASSERT_NE(clouds, nullptr);
  std::vector<std::shared_ptr<platform::DisplayObject>> loops;
  for (auto* clip : {menuChild("Sun_mc"), menuChild("Bird_mc"), clouds->getChildByName("cl1"),
                     clouds->getChildByName("cl2"), clouds->getChildByName("cl3")}) {
    ASSERT_NE(dynamic_cast<MovieClip*>(clip), nullptr);
    loops.push_back(clip->sharedFromThis());  // kept to look at once the menu is gone
    EXPECT_TRUE(dynamic_cast<MovieClip*>(clip)->isPlaying()) << clip->name;
  }
  tap(menuChild("toUchim"));
  for (const auto& clip : loops) {
    EXPECT_FALSE(std::static_pointer_cast<MovieClip>(clip)->isPlaying()) << clip->name;
  }
}

}  // namespace

namespace {

// A language directory of our own, for the cases where the file is missing or broken.
class BrokenLanguageTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("pipkin-lang-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "lang");
    std::filesystem::create_directory_symlink(std::string(PIPKIN_SOURCE_DIR) + "/assets/sounds",
                                              dir / "sounds");
    platform::Settings::setApplicationDirectory(dir.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    ShellFixture::TearDown();
  }
  std::string caption(const char* name) {
    auto* t = dynamic_cast<TextField*>(menuChild(name));
    return t ? t->text() : "<none>";
  }
  // Every activity opens and closes, and the menu is back each time.
  void playThrough() {
    for (const char* button : kMenuButtons) {
      tap(menuChild(button));
      ASSERT_NE(main->activity(), nullptr) << button;
      tap(activityChild("toBackMenu"));
      ASSERT_NE(main->window(), nullptr) << button;
    }
  }
  std::filesystem::path dir;
};

TEST_F(BrokenLanguageTest, AMissingOrBrokenFileLeavesEveryTextEmptyAndTheGameWorking) {
  for (const char* content : {"", "<strings><main><LearnNumbers>Learn</main>", "not xml at all"}) {
    std::filesystem::remove(dir / "lang" / "en.xml");
    if (*content) std::ofstream(dir / "lang" / "en.xml") << content;
    start(1536, "en");
    EXPECT_FALSE(cls::lang::Language::getInstanse()->loaded()) << content;
    EXPECT_EQ(caption("Learn_txt"), "") << content;
    playThrough();
    EXPECT_EQ(caption("Count_txt"), "") << content;
    main.reset();
    cls::lang::Language::resetForTests();
  }
}

TEST_F(BrokenLanguageTest, WithoutAFileACaptionStillOpensTheActivityBeneathIt) {
  start(1536, "en");
  ASSERT_FALSE(cls::lang::Language::getInstanse()->loaded());
  tap(menuChild("Count_txt"));
  EXPECT_NE(main->activity(), nullptr);
}

TEST_F(BrokenLanguageTest, AFileWithoutAKeyLeavesOnlyThatCaptionEmpty) {
  std::ofstream(dir / "lang" / "en.xml")
      << "<strings><main><LearnNumbers>Learn</LearnNumbers><DrawNumbers>Draw</DrawNumbers>"
         "<MathBattle>Battle</MathBattle></main></strings>";
  start(1536, "en");
  EXPECT_EQ(caption("Learn_txt"), "Learn");
  EXPECT_EQ(caption("MathBattle_txt"), "Battle");
  EXPECT_EQ(caption("Count_txt"), "");
}

TEST_F(MainTest, ALanguageFileArrivingDuringAnActivityFillsTheNextMenu) {
  platform::Capabilities::setScreenResolutionY(640);
  platform::Capabilities::setLanguage("ru");
  loop().reset(480, 320);
  main = std::make_shared<Main>(stage());
  stage().addChild(main);
  tap(menuChild("toCount"));  // before the file has been delivered
  testing_support::deliverUntilSettled();
  ASSERT_NE(main->activity(), nullptr);
  tap(activityChild("toBackMenu"));
  const auto strings = cls::lang::Language::getInstanse()->Strings().child("main");
  EXPECT_EQ(caption("Count_txt"), strings.child("CountAnimals").text());
}

}  // namespace
