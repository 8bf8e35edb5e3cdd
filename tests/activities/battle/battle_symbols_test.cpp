/*
 * Builds library symbols by name and checks the timelines the battle relies on. It checks frame
 * counts, the frames where the drawn children change or are empty, and that a ship keeps one crew
 * child across its damage frames. It also checks that an explosion plays once and rests on frame
 * 1, and that a stone keeps one of its four looks while it spins. Frames are compared as lists of
 * child pointers, so a change means different objects on the frame. The ship's animal child is
 * left out of that comparison and checked on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/battle/Stoun.h"
#include "platform/display/Symbols.h"
#include "tests/activities/battle/BattleFixture.h"

namespace {

using platform::MovieClip;
using platform::Symbols;

class BattleSymbolsTest : public testing_support::BattleFixture {
 protected:
  // A name that does not give a MovieClip records a failure and returns null, which callers stop
  // on with ASSERT_TRUE.
  std::shared_ptr<MovieClip> make(const std::string& name) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(Symbols::create(name));
    EXPECT_TRUE(clip) << name;
    return clip;
  }
  // The pictures shown on a frame: the drawn children other than the named ones.
  static std::vector<const platform::DisplayObject*> pictures(MovieClip& clip, int frame) {
    clip.gotoAndStop(frame);
    std::vector<const platform::DisplayObject*> out;
    for (const auto& c : clip.children()) {
      // The crew is left out because it stays the same object on every ship frame, so it would
      // hide no change.
      if (c->name != "animal") out.push_back(c.get());
    }
    return out;
  }
};

struct Timeline {
  const char* symbol;
  int frames;
  // Frame 1 is never listed here, because changes are counted only from frame 2 on.
  std::vector<int> changes;  // frames where the picture changes, after frame 1
  std::vector<int> empty;    // frames that show nothing
};

TEST_F(BattleSymbolsTest, TimelinesHaveTheirFramesAndChangeWhereTheBattleRelies) {
  const std::vector<int> damage = {5, 10, 15, 20};
  const std::vector<int> boom = {2, 5, 8};
  const Timeline timelines[] = {
      {"_Pipkin_fla.Ypur_ship_37", 20, damage, {}},
      {"_Pipkin_fla.Ypur_ship3gs_49", 20, damage, {}},
      {"_Pipkin_fla.Enemy_ship_39", 20, damage, {}},
      {"_Pipkin_fla.Enemy_ship3gs_47", 20, damage, {}},
      {"_Pipkin_fla.BoomLeft_mc_40", 31, boom, {1, 11, 20, 31}},
      {"_Pipkin_fla.BoomLeft_mc3gs_51", 31, boom, {1, 11, 20, 31}},
      {"_Pipkin_fla.BoomRight_mc_41", 10, boom, {1}},
      {"_Pipkin_fla.BoomRight_mc3gs_50", 10, boom, {1}},
      {"_Pipkin_fla.ship_animal_38", 6, {2, 3, 4, 5, 6}, {}},
      {"_Pipkin_fla.ship_animal3gs_48", 6, {2, 3, 4, 5, 6}, {}},
      {"_Pipkin_fla.stoun_body_59", 4, {2, 3, 4}, {}},
      {"_Pipkin_fla.stoun_body3gs_73", 4, {2, 3, 4}, {}},
  };
  for (const auto& t : timelines) {
    SCOPED_TRACE(t.symbol);
    auto clip = make(t.symbol);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), t.frames);
    // Two frames without a gotoAndPlay must leave the clip on frame 1.
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 1) << "rests on frame 1";
    const std::set<int> changes(t.changes.begin(), t.changes.end());
    const std::set<int> empty(t.empty.begin(), t.empty.end());
    auto before = pictures(*clip, 1);
    for (int f = 2; f <= t.frames; ++f) {
      auto now = pictures(*clip, f);
      if (empty.count(f)) {
        EXPECT_TRUE(now.empty()) << f;
      } else if (!empty.count(f - 1)) {
        EXPECT_EQ(now != before, changes.count(f) == 1) << "frame " << f;
      }
      before = now;
    }
  }
}

TEST_F(BattleSymbolsTest, ShipsKeepOneCrewThroughTheirDamage) {
  for (const char* ship : {"_Pipkin_fla.Ypur_ship_37", "_Pipkin_fla.Enemy_ship3gs_47"}) {
    SCOPED_TRACE(ship);
    auto clip = make(ship);
    auto* crew = dynamic_cast<MovieClip*>(clip->getChildByName("animal"));
    ASSERT_NE(crew, nullptr);
    crew->gotoAndStop(4);
    // The list ends back on frame 1, so a return to the undamaged frame is covered too.
    for (int f : {5, 10, 20, 1}) {
      clip->gotoAndStop(f);
      EXPECT_EQ(clip->getChildByName("animal"), crew) << f;
      EXPECT_EQ(crew->currentFrame(), 4);
    }
  }
}

TEST_F(BattleSymbolsTest, AnExplosionPlaysOnceAndRestsEmpty) {
  auto boom = make("_Pipkin_fla.BoomLeft_mc_40");
  stage().addChild(boom);
  boom->gotoAndPlay(2);
  // Forty frames run past the 31-frame timeline, so a loop would show as a later frame or as still
  // playing.
  frames(40);
  EXPECT_EQ(boom->currentFrame(), 1);
  EXPECT_FALSE(boom->isPlaying());
}

TEST_F(BattleSymbolsTest, AStoneTumblesInOneOfItsLooks) {
  using cls::interfaces::battlenumber::Stoun;
  using cls::interfaces::battlenumber::StounIphone;
  std::set<int> looks;
  for (int n = 0; n < 60; ++n) {
    std::shared_ptr<Stoun> stone;
    // Both stone types are built, alternating, so both must show all four looks between them.
    if (n % 2) {
      stone = std::make_shared<Stoun>();
    } else {
      stone = std::make_shared<StounIphone>();
    }
    EXPECT_EQ(stone->totalFrames(), 180);
    looks.insert(stone->body->currentFrame());
  }
  EXPECT_EQ(looks, (std::set<int>{1, 2, 3, 4}));

  auto stone = std::make_shared<Stoun>();
  stage().addChild(stone);
  const int look = stone->body->currentFrame();
  frames(1);
  const double r1 = stone->body->rotation;
  frames(1);
  const double r2 = stone->body->rotation;
  // 24 degrees a frame, whichever way the angle is written.
  EXPECT_NEAR(std::remainder(r2 - r1 - 24, 360.0), 0, 0.5);
  EXPECT_EQ(stone->body->currentFrame(), look);
}

}  // namespace
