/*
 * Checks the counting screen's symbols as built from the asset library, without the shell or the
 * game running. For each layout it checks the class, frame count and size of the nine animal
 * places, the question field's format, the buttons, the clouds, and that the screen fits its
 * stage. A second test measures every animal, of every kind and facing, against the stage margins,
 * the question board, and a row of four answer buttons starting where the game's first button
 * stands. A last test checks that the animal symbols stay on the frame they are sent to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/battle/Answer.h"
#include "activities/count/CountSymbols.h"
#include "activities/count/MainCount.h"
#include "assets/classes/CountTimelines.h"
#include "assets/classes/ShellSymbols.h"
#include "assets/classes/ShellTimelines.h"
#include "assets/classes/StopOnlyClips.h"
#include "platform/display/Symbols.h"
#include "platform/display/VectorArt.h"
#include "platform/library/Library.h"
#include "tests/support/Ink.h"
#include "tests/support/PlatformFixture.h"

using cls::interfaces::countnumbers::MainCount;
using platform::MovieClip;
using platform::Rectangle;

namespace {

class CountSymbols : public testing_support::PlatformFixture {
 protected:
  // The symbol registry is emptied before the library is loaded and the shell and counting symbols
  // are registered. TearDown empties it again, so no registration carries over between tests.
  void SetUp() override {
    PlatformFixture::SetUp();
    platform::Symbols::clear();
    platform::Library::load(std::string(PIPKIN_SOURCE_DIR) + "/assets");
    registerShellSymbols();
    registerCountSymbols();
  }
  void TearDown() override {
    platform::Symbols::clear();
    PlatformFixture::TearDown();
  }
};

// One layout's expected measures: animalSize is the side of each animal's square, fieldWidth and
// typeSize are the question field's width and font size, and clouds says whether the screen has
// Clouds_mc. large also selects the stage size, 1024 by 768 or 480 by 320.
struct LayoutCase {
  std::string type;
  double animalSize;
  double fieldWidth;
  double typeSize;
  bool clouds;
  bool large;  // the animals' class
};

TEST_F(CountSymbols, EachLayoutHasItsAnimalsQuestionFieldAndButtons) {
  const std::vector<LayoutCase> cases{{"Ipad", 166, 506, 32, true, true},
                                      {"Iphone", 78, 254, 16, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto screen = std::make_shared<MainCount>(c.type);
    EXPECT_EQ(screen->currentLabel(), c.type);
    // Each of the nine places anim_1 to anim_9 must be of the layout's animal class, with one
    // frame per kind.
    for (int i = 1; i <= 9; ++i) {
      SCOPED_TRACE(i);
      auto* animal = screen->getChild<MovieClip>("anim_" + std::to_string(i));
      ASSERT_TRUE(animal);
      if (c.large) {
        EXPECT_TRUE(dynamic_cast<Pipkin_fla::animal_mc_86*>(animal));
      } else {
        EXPECT_TRUE(dynamic_cast<Pipkin_fla::animal_3gs_87*>(animal));
      }
      EXPECT_EQ(animal->totalFrames(), 9);
      // Every kind is a square of the layout's size centred on its place, so that a mirrored
      // animal stays where it stood.
      for (int kind = 1; kind <= 9; ++kind) {
        animal->gotoAndStop(kind);
        const Rectangle b = animal->getBounds(animal);
        EXPECT_NEAR(b.width, c.animalSize, 0.01) << kind;
        EXPECT_NEAR(b.height, c.animalSize, 0.01) << kind;
        // Measured in the animal's own coordinates, a centre of 0 puts the origin mid-square: on
        // Ipad, a 166 square spans -83 to 83 on both axes.
        EXPECT_NEAR(b.x + b.width / 2, 0, 0.01) << kind;
        EXPECT_NEAR(b.y + b.height / 2, 0, 0.01) << kind;
      }
    }
    auto* field = screen->quest_txt.get();
    ASSERT_TRUE(field);
    // The field starts empty; a task fills it with its question, as the counting screen tests
    // show.
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->selectable);
    EXPECT_NEAR(field->width(), c.fieldWidth, 1e-6);
    const auto& f = field->defaultTextFormat();
    EXPECT_EQ(f.font, "GillBold");
    EXPECT_EQ(f.size, c.typeSize);
    EXPECT_EQ(f.color, 0xFFFFFFu);
    EXPECT_EQ(f.align, platform::TextFormatAlign::CENTER);
    EXPECT_TRUE(screen->toBackMenu);
    // The layout's sound switch, whose frame script only stops it.
    EXPECT_TRUE(dynamic_cast<Pipkin_fla::StopOnlyClip*>(screen->toSoundChange.get()));
    EXPECT_EQ(screen->Clouds_mc.get() != nullptr, c.clouds);
    // The whole screen stays on the stage of its layout.
    const Rectangle all = screen->getBounds(screen.get());
    EXPECT_GE(all.x, 0);
    EXPECT_GE(all.y, 0);
    EXPECT_LE(all.right(), c.large ? 1024 : 480);
    EXPECT_LE(all.bottom(), c.large ? 768 : 320);
  }
}

// Every animal, of every kind and mirrored or not, is seen whole at each of its places: on
// the stage, clear of the question board and of the answer buttons below.
TEST_F(CountSymbols, EveryAnimalIsSeenWholeClearOfTheBoardAndTheButtons) {
  struct Layout {
    std::string type;
    int w, h;
    double answerX, answerY;
  };
  // Each animal must stay 3 pixels inside the stage, and at least 3 pixels from the ink of both
  // the board and the buttons.
  const int margin = 3;
  for (const Layout& l :
       {Layout{"Ipad", 1024, 768, 125, 630}, Layout{"Iphone", 480, 320, 40, 260}}) {
    SCOPED_TRACE(l.type);
    auto screen = std::make_shared<MainCount>(l.type);
    const platform::DisplayObject* board = nullptr;
    // The board is found by its art file's path containing "/board-"; if several children match,
    // the last one wins.
    for (int i = 0; i < screen->numChildren(); ++i) {
      auto* art = dynamic_cast<platform::VectorArt*>(screen->getChildAt(i));
      if (art && art->def().file.find("/board-") != std::string::npos) board = art;
    }
    ASSERT_TRUE(board);
    const testing_support::Ink boardInk(*screen, board, l.w, l.h);
    auto row = std::make_shared<platform::Sprite>();
    // Four answer buttons of value 5, each placed its own width plus 15 pixels after the previous
    // one, so the fourth starts at answerX + 3 × (width + 15).
    for (int j = 0; j < 4; ++j) {
      auto button = std::make_shared<cls::interfaces::battlenumber::Answer>(l.type, 5);
      button->x = l.answerX + j * (button->width() + 15);
      button->y = l.answerY;
      row->addChild(button);
    }
    const testing_support::Ink buttons(row, l.w, l.h);
    // A row with no width would let the near checks below pass trivially.
    ASSERT_GT(buttons.bounds().width, 0);
    for (int i = 1; i <= 9; ++i) {
      auto* place = screen->getChild<MovieClip>("anim_" + std::to_string(i));
      // Forced visible, so each place is measured whatever visibility the screen gave it.
      place->visible = true;
      for (int kind = 1; kind <= 9; ++kind) {
        for (double mirrored : {0.0, 180.0}) {
          SCOPED_TRACE("anim_" + std::to_string(i) + " kind " + std::to_string(kind) +
                       (mirrored ? " mirrored" : ""));
          place->gotoAndStop(kind);
          // A rotationY of 180 mirrors the animal; both facings are measured for every kind.
          place->rotationY = mirrored;
          const testing_support::Ink animal(*screen, place, l.w, l.h);
          const Rectangle b = animal.bounds();
          EXPECT_GE(b.x, margin);
          EXPECT_GE(b.y, margin);
          EXPECT_LE(b.right(), l.w - margin);
          EXPECT_LE(b.bottom(), l.h - margin);
          EXPECT_FALSE(animal.near(boardInk, margin)) << "touches the board";
          EXPECT_FALSE(animal.near(buttons, margin)) << "under the buttons";
        }
      }
    }
    // The buttons themselves stand whole on the stage.
    EXPECT_LE(buttons.bounds().bottom(), l.h - margin);
  }
}

TEST_F(CountSymbols, AnimalsRestOnTheirFrame) {
  for (const char* name : {"_Pipkin_fla.animal_mc_86", "_Pipkin_fla.animal_3gs_87"}) {
    // Created by symbol name from the registry filled in SetUp, so the check covers the registered
    // classes themselves, outside any screen.
    auto animal = std::dynamic_pointer_cast<MovieClip>(platform::Symbols::create(name));
    ASSERT_TRUE(animal) << name;
    stage().addChild(animal);
    // After twenty frames on the stage an animal is still on frame 1, and after gotoAndStop(6) it
    // stays on frame 6: its timeline does not run on by itself.
    frames(20);
    EXPECT_EQ(animal->currentFrame(), 1) << name;
    animal->gotoAndStop(6);
    frames(20);
    EXPECT_EQ(animal->currentFrame(), 6) << name;
  }
}

}  // namespace
