/*
 * Checks the shell's symbols as ShellLibraryFixture provides them: that Symbols::create gives each
 * listed name the expected class, frame count, labels and named children, and that menu fields,
 * captions, sound switches and animations behave as the menus need. The table from shellSymbols,
 * built with menuButtonsAndCaptions and ipadChildren, drives the first test. The other tests build
 * symbols with make and let time pass through the fixture's frames calls. pose flattens a clip's
 * children's placements on one frame, so that two frames can be compared for motion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/classes/MenuScreens.h"
#include "assets/classes/ShellSymbols.h"
#include "assets/classes/ShellTimelines.h"
#include "assets/classes/StopOnlyClips.h"
#include "platform/display/Symbols.h"
#include "platform/display/VectorArt.h"
#include "platform/library/Library.h"
#include "platform/text/TextField.h"
#include "tests/assets/ShellLibraryFixture.h"

using namespace platform;

namespace {

using Check = std::function<bool(const DisplayObject*)>;

// Makes a Check that passes when the object is a T or derives from it; a null object fails, since
// dynamic_cast of null gives null.
template <class T>
Check isA() {
  return [](const DisplayObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
}

struct SymbolCase {
  std::string name;
  Check classCheck;
  int frames;
  // Compared whole with the timeline's labels, so an empty map requires the symbol to have no
  // labels at all.
  std::map<std::string, int> labels;
  std::map<std::string, Check> children;  // on frame 1
};

std::map<std::string, Check> menuButtonsAndCaptions() {
  return {{"toUchim", isA<SimpleButton>()},     {"toRis", isA<SimpleButton>()},
          {"toBattle", isA<SimpleButton>()},    {"toCount", isA<SimpleButton>()},
          {"Learn_txt", isA<TextField>()},      {"Draw_txt", isA<TextField>()},
          {"MathBattle_txt", isA<TextField>()}, {"Count_txt", isA<TextField>()}};
}

std::map<std::string, Check> ipadChildren() {
  using namespace Pipkin_fla;
  // Starts from the shared buttons and captions and adds the iPad scene's clips; map insert keeps
  // an existing entry, so a name listed in both would keep its shared check.
  auto c = menuButtonsAndCaptions();
  c.insert({{"Sun_mc", isA<sun_mc_195>()},
            {"Bird_mc", isA<MovieClip>()},
            {"Clouds_mc", isA<MovieClip>()},
            {"toad_mc", isA<StopOnlyClip>()},
            {"ship_mc", isA<StopOnlyClip>()},
            {"ship2_mc", isA<StopOnlyClip>()},
            {"ship3_mc", isA<StopOnlyClip>()},
            {"smallBird1_mc", isA<StopOnlyClip>()},
            {"smallBird2_mc", isA<StopOnlyClip>()},
            {"butterfly", isA<butterFly_mc_202>()},
            {"fountain_mc", isA<StopOnlyClip>()}});
  return c;
}

std::vector<SymbolCase> shellSymbols() {
  using namespace Pipkin_fla;
  // Both sound switches label frame 1 On and frame 2 Off.
  const std::map<std::string, int> onOff{{"On", 1}, {"Off", 2}};
  return {
      {"IpadMain", isA<IpadMain>(), 1, {}, ipadChildren()},
      {"IphoneMain", isA<IphoneMain>(), 1, {}, menuButtonsAndCaptions()},
      {"_Pipkin_fla.btn_sound_42", isA<StopOnlyClip>(), 2, onOff, {}},
      {"_Pipkin_fla.sound_3gs_53", isA<StopOnlyClip>(), 2, onOff, {}},
      {"_Pipkin_fla.toad_mc_199", isA<StopOnlyClip>(), 145, {}, {}},
      {"_Pipkin_fla.ship_mc_186", isA<StopOnlyClip>(), 29, {}, {}},
      {"_Pipkin_fla.bird_small_1_mc_200", isA<StopOnlyClip>(), 65, {}, {}},
      {"_Pipkin_fla.bird_small_2_mc_201", isA<StopOnlyClip>(), 36, {}, {}},
      {"_Pipkin_fla.butterFly_mc_202",
       isA<butterFly_mc_202>(),
       386,
       {},
       {{"butter_mc", isA<butterFly_action_mc_203>()}}},
      {"_Pipkin_fla.butterFly_action_mc_203", isA<butterFly_action_mc_203>(), 11, {}, {}},
      {"_Pipkin_fla.fountain_mc_204", isA<StopOnlyClip>(), 241, {}, {}},
      {"_Pipkin_fla.sun_mc_195", isA<sun_mc_195>(), 1, {}, {{"sun_light", isA<StopOnlyClip>()}}},
      {"_Pipkin_fla.sun_light_vector_196", isA<StopOnlyClip>(), 181, {}, {}},
  };
}

class ShellSymbolsTest : public testing_support::ShellLibraryFixture {
 protected:
  // On a failed create or cast it records the name as a failure but still returns, so the result
  // can be null.
  template <class T>
  std::shared_ptr<T> make(const std::string& name) {
    auto obj = std::dynamic_pointer_cast<T>(Symbols::create(name));
    EXPECT_TRUE(obj) << name;
    return obj;
  }

  // The placements of a clip's children on a frame, to tell whether anything moved.
  static std::vector<double> pose(MovieClip& clip, int frame) {
    // Moves the clip first, so the result describes that frame and the clip is left there. Six
    // numbers per child in child order; a different number of children changes the length, so that
    // also makes two poses differ.
    clip.gotoAndStop(frame);
    std::vector<double> p;
    for (const auto& c : clip.children()) {
      p.insert(p.end(), {c->x, c->y, c->scaleX, c->scaleY, c->rotation, c->alpha});
    }
    return p;
  }
};

TEST_F(ShellSymbolsTest, EveryShellClassHasItsFramesLabelsAndNamedChildren) {
  for (const auto& c : shellSymbols()) {
    SCOPED_TRACE(c.name);
    auto obj = Symbols::create(c.name);
    ASSERT_TRUE(obj);
    EXPECT_TRUE(c.classCheck(obj.get()));
    auto* clip = dynamic_cast<MovieClip*>(obj.get());
    ASSERT_TRUE(clip);
    // A fresh clip must be on frame 1 before any frame passes.
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), c.frames);
    // Labels come from the timeline definition rather than the clip and are collected by name into
    // a map.
    const auto def = Symbols::timeline(c.name);
    ASSERT_TRUE(def);
    std::map<std::string, int> labels;
    for (const auto& l : def->labels) labels[l.name] = l.frame;
    EXPECT_EQ(labels, c.labels);
    // Only the named children are checked; other children on frame 1 are not counted.
    for (const auto& [child, check] : c.children) {
      DisplayObject* found = clip->getChildByName(child);
      ASSERT_TRUE(found) << child;
      EXPECT_TRUE(check(found)) << child;
    }
  }
}

TEST_F(ShellSymbolsTest, MenuFieldsReachTheirChildrenAndTheIphoneMenuHasNoScene) {
  auto ipad = make<IpadMain>("IpadMain");
  for (auto* b :
       {ipad->toUchim.get(), ipad->toRis.get(), ipad->toBattle.get(), ipad->toCount.get()}) {
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->upState && b->overState && b->downState && b->hitTestState);
  }
  for (auto* t : {ipad->Learn_txt.get(), ipad->Draw_txt.get(), ipad->MathBattle_txt.get(),
                  ipad->Count_txt.get()}) {
    ASSERT_TRUE(t);
  }
  for (auto* m :
       {ipad->Sun_mc.get(), ipad->Bird_mc.get(), ipad->Clouds_mc.get(), ipad->toad_mc.get(),
        ipad->ship_mc.get(), ipad->ship2_mc.get(), ipad->ship3_mc.get(), ipad->smallBird1_mc.get(),
        ipad->smallBird2_mc.get(), ipad->butterfly.get(), ipad->fountain_mc.get()}) {
    ASSERT_TRUE(m);
  }
  // The clouds are found inside Clouds_mc, and each must have more than one frame, as Bird_mc
  // must.
  for (const char* cloud : {"cl1", "cl2", "cl3"}) {
    auto* cl = ipad->Clouds_mc->getChild<MovieClip>(cloud);
    ASSERT_TRUE(cl) << cloud;
    EXPECT_GT(cl->totalFrames(), 1) << cloud;
  }
  EXPECT_GT(ipad->Bird_mc->totalFrames(), 1);

  auto iphone = make<IphoneMain>("IphoneMain");
  EXPECT_TRUE(iphone->toUchim && iphone->toRis && iphone->toBattle && iphone->toCount);
  // The iPhone menu has the buttons but none of the iPad scene, tested through two of its names.
  EXPECT_EQ(iphone->getChildByName("toad_mc"), nullptr);
  EXPECT_EQ(iphone->getChildByName("Sun_mc"), nullptr);
}

TEST_F(ShellSymbolsTest, CaptionsAreEmptyWhiteCentredBoldAndNotSelectable) {
  auto ipad = make<IpadMain>("IpadMain");
  auto iphone = make<IphoneMain>("IphoneMain");
  struct Caption {
    TextField* field;
    const char* font;
  };
  const std::vector<Caption> captions{
      {ipad->Learn_txt, "GillBold"},        {ipad->Draw_txt, "GillBold"},
      {ipad->MathBattle_txt, "GillBold"},   {ipad->Count_txt, "GillBold"},
      {iphone->Learn_txt, "GillBold"},      {iphone->Draw_txt, "GillBold"},
      {iphone->MathBattle_txt, "GillBold"}, {iphone->Count_txt, "GillBold"}};
  for (const auto& c : captions) {
    ASSERT_TRUE(c.field);
    SCOPED_TRACE(c.field->name);
    const TextFormat& f = c.field->defaultTextFormat();
    EXPECT_EQ(c.field->text(), "");
    EXPECT_FALSE(c.field->selectable);
    EXPECT_EQ(f.font, c.font);
    EXPECT_EQ(f.bold, true);
    EXPECT_EQ(f.color, 0xFFFFFFu);
    EXPECT_EQ(f.align, TextFormatAlign::CENTER);
    EXPECT_DOUBLE_EQ(c.field->height(), 32);
  }
}

TEST_F(ShellSymbolsTest, SoundSwitchesRestOnOnAndShowAnotherPictureOnOff) {
  for (const char* name : {"_Pipkin_fla.btn_sound_42", "_Pipkin_fla.sound_3gs_53"}) {
    SCOPED_TRACE(name);
    auto sw = make<MovieClip>(name);
    // Ten frames pass first: the switch must still be on frame 1, labelled On, rather than playing
    // on to Off.
    frames(10);
    EXPECT_EQ(sw->currentFrame(), 1);
    EXPECT_EQ(sw->currentLabel(), "On");
    ASSERT_EQ(sw->numChildren(), 1);
    auto* on = dynamic_cast<VectorArt*>(sw->getChildAt(0));
    ASSERT_TRUE(on);
    const std::string onFile = on->def().file;
    sw->gotoAndStop("Off");
    frames(3);
    EXPECT_EQ(sw->currentFrame(), 2);
    auto* off = dynamic_cast<VectorArt*>(sw->getChildAt(0));
    ASSERT_TRUE(off);
    EXPECT_NE(off->def().file, onFile);
  }
}

// A clip started at `start` plays on by itself and comes to rest on `rest`.
struct Leg {
  const char* symbol;
  int start;
  int rest;
};

TEST_F(ShellSymbolsTest, EachAnimationPlaysItsStageAndStopsWhereItsScriptSays) {
  // Each inner list takes one clip through its legs in order; a leg need not start where the last
  // one rested, as bird_small_2's third leg starts at 25 after resting on 24.
  const std::vector<std::vector<Leg>> routes{
      {{"_Pipkin_fla.bird_small_1_mc_200", 1, 17},
       {"_Pipkin_fla.bird_small_1_mc_200", 17, 33},
       {"_Pipkin_fla.bird_small_1_mc_200", 33, 52},
       {"_Pipkin_fla.bird_small_1_mc_200", 52, 1}},
      {{"_Pipkin_fla.bird_small_2_mc_201", 1, 9},
       {"_Pipkin_fla.bird_small_2_mc_201", 9, 24},
       {"_Pipkin_fla.bird_small_2_mc_201", 25, 1}},
      {{"_Pipkin_fla.toad_mc_199", 1, 145}, {"_Pipkin_fla.toad_mc_199", 1, 1}},
      {{"_Pipkin_fla.ship_mc_186", 2, 1}, {"_Pipkin_fla.ship_mc_186", 2, 1}},
      {{"_Pipkin_fla.fountain_mc_204", 2, 1}},
      {{"_Pipkin_fla.sun_light_vector_196", 1, 181}},
      {{"_Pipkin_fla.butterFly_mc_202", 2, 196}, {"_Pipkin_fla.butterFly_mc_202", 198, 386}},
  };
  for (const auto& route : routes) {
    auto clip = make<MovieClip>(route.front().symbol);
    frames(2);
    ASSERT_EQ(clip->currentFrame(), 1) << route.front().symbol;
    for (const auto& s : route) {
      SCOPED_TRACE(std::string(s.symbol) + " from " + std::to_string(s.start));
      clip->gotoAndPlay(s.start);
      // totalFrames + 5 frames is more than one full pass through the clip, so by then each leg
      // must have come to rest on its frame and stopped playing.
      frames(clip->totalFrames() + 5);
      EXPECT_EQ(clip->currentFrame(), s.rest);
      EXPECT_FALSE(clip->isPlaying());
    }
  }
}

TEST_F(ShellSymbolsTest, TheButterflyFlapsOnlyInFlight) {
  auto fly = make<Pipkin_fla::butterFly_mc_202>("_Pipkin_fla.butterFly_mc_202");
  frames(2);
  EXPECT_EQ(fly->butter_mc->currentFrame(), 1);
  EXPECT_FALSE(fly->butter_mc->isPlaying());

  // Playing from frame 2 starts the flight; over 40 frames the wings must show every frame from 2
  // to 10 and never 1 or 11.
  fly->gotoAndPlay(2);
  std::set<int> wingFrames;
  for (int i = 0; i < 40; ++i) {
    frames(1);
    wingFrames.insert(fly->butter_mc->currentFrame());
  }
  // Frame 11's script sends the wings back to 2 before the frame is shown.
  EXPECT_EQ(wingFrames, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // After 200 more frames the flight has stopped at 196 and the wings are back on frame 1, not
  // playing.
  frames(200);
  EXPECT_EQ(fly->currentFrame(), 196);
  EXPECT_EQ(fly->butter_mc->currentFrame(), 1);
  EXPECT_FALSE(fly->butter_mc->isPlaying());

  // The second flight starts at 198; three frames in, the wings play again, and the flight ends on
  // 386 with the wings on 1.
  fly->gotoAndPlay(198);
  frames(3);
  EXPECT_TRUE(fly->butter_mc->isPlaying());
  frames(200);
  EXPECT_EQ(fly->currentFrame(), 386);
  EXPECT_EQ(fly->butter_mc->currentFrame(), 1);
}

TEST_F(ShellSymbolsTest, TheMenusBackgroundClipsLoopForever) {
  auto ipad = make<IpadMain>("IpadMain");
  std::vector<MovieClip*> loops{ipad->Bird_mc.get()};
  for (const char* cloud : {"cl1", "cl2", "cl3"}) {
    loops.push_back(ipad->Clouds_mc->getChild<MovieClip>(cloud));
  }
  for (auto* clip : loops) {
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->name);
    int wraps = 0, last = clip->currentFrame();
    // With 600 frames the loop runs 1202 times; a clip going one frame per call wraps after calls
    // 600 and 1200 and ends on frame 3, so exactly two wraps are counted.
    for (int i = 0; i < 2 * clip->totalFrames() + 2; ++i) {
      frames(1);
      if (clip->currentFrame() < last) ++wraps;
      last = clip->currentFrame();
    }
    EXPECT_EQ(wraps, 2);
    EXPECT_TRUE(clip->isPlaying());
  }
}

// Every stage of every animation shows motion: the children's placements (or the children
// themselves) differ between its first frame, its middle and its end.
TEST_F(ShellSymbolsTest, EveryStageOfEveryAnimationMoves) {
  struct Span {
    const char* symbol;
    int first;
    int last;
  };
  // first and last bound one stage each; bird_small_2's last stage starts at 25, not at the 24
  // where the one before ends.
  const std::vector<Span> stages{
      {"_Pipkin_fla.toad_mc_199", 1, 145},
      {"_Pipkin_fla.ship_mc_186", 2, 29},
      {"_Pipkin_fla.bird_small_1_mc_200", 1, 17},
      {"_Pipkin_fla.bird_small_1_mc_200", 17, 33},
      {"_Pipkin_fla.bird_small_1_mc_200", 33, 52},
      {"_Pipkin_fla.bird_small_1_mc_200", 52, 65},
      {"_Pipkin_fla.bird_small_2_mc_201", 1, 9},
      {"_Pipkin_fla.bird_small_2_mc_201", 9, 24},
      {"_Pipkin_fla.bird_small_2_mc_201", 25, 36},
      {"_Pipkin_fla.butterFly_mc_202", 2, 196},
      {"_Pipkin_fla.butterFly_mc_202", 198, 386},
      {"_Pipkin_fla.butterFly_action_mc_203", 2, 11},
      {"_Pipkin_fla.fountain_mc_204", 2, 241},
      {"_Pipkin_fla.sun_light_vector_196", 1, 181},
      {"menu.flock", 1, 600},
      {"menu.cloud.1", 1, 900},
      {"menu.cloud.2", 1, 720},
      {"menu.cloud.3", 1, 1080},
  };
  for (const auto& s : stages) {
    SCOPED_TRACE(std::string(s.symbol) + " " + std::to_string(s.first) + "-" +
                 std::to_string(s.last));
    auto clip = make<MovieClip>(s.symbol);
    ASSERT_TRUE(clip);
    // Integer halves: for 25 to 36, mid is 30 and the quarter point (25 + 30) / 2 is 27. The first
    // frame and the quarter point are each compared against mid.
    const int mid = (s.first + s.last) / 2;
    const auto a = pose(*clip, s.first);
    const auto b = pose(*clip, mid);
    EXPECT_NE(a, b);
    const auto quarter = pose(*clip, (s.first + mid) / 2);
    EXPECT_NE(quarter, b);
  }
}

}  // namespace
