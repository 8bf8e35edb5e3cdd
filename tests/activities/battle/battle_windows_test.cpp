/*
 * Checks the battle's choice and result windows on both layouts, using a stage set up by the
 * battle fixture. The first test builds each choice window from a table of buttons. It taps one
 * button at a time and compares the single BattleWindowEvent heard, its carried fields and the
 * click sound against that button's row. Further tests check that every named child stays within
 * the layout's stage, and that the result windows take their picture and captions from the
 * language. The last two check that the winner's congratulation runs for the time given to
 * PlayAnim and then rests, and that removing its window early produces no trace output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/battle/BattleWindowEvent.h"
#include "activities/battle/window/AnimWin.h"
#include "activities/battle/window/DifWin.h"
#include "activities/battle/window/LooserWin.h"
#include "activities/battle/window/TypeWin.h"
#include "activities/battle/window/WinnerWin.h"
#include "tests/activities/battle/BattleFixture.h"

namespace {

using cls::events::BattleWindowEvent;
using namespace cls::interfaces::battlenumber::window;
using platform::MovieClip;

class BattleWindowsTest : public testing_support::BattleFixture {};

// One row of a window's table: the button's child name, the event type a tap must send, and
// whether the tap plays the click sound.
struct Choice {
  const char* button;
  std::string event;
  std::string field;  // what the event carries: Type, Dificulty or Team, or "" for none
  double animal;      // NaN unless a side
  bool click;
};

// Builds a window from the layout name, paired with every button row expected of that window.
struct WindowCase {
  std::function<std::shared_ptr<MovieClip>(const std::string&)> make;
  std::vector<Choice> choices;
};

// Marks rows whose event carries no Animal; NaN never equals itself, so such rows are checked with
// std::isnan instead of EXPECT_EQ.
const double NONE = std::nan("");

// In the animal window's rows, each team text goes with its Animal number: for example,
// toCrocodile must send Team "Crocodiles" with Animal 2.
std::vector<WindowCase> windowCases() {
  using E = BattleWindowEvent;
  return {
      {[](const std::string& t) { return std::make_shared<TypeWin>(t); },
       {{"toAdd", E::CHOOSE_TYPE, "add", NONE, true},
        {"toSub", E::CHOOSE_TYPE, "sub", NONE, true},
        {"toMul", E::CHOOSE_TYPE, "mul", NONE, true},
        {"toDiv", E::CHOOSE_TYPE, "div", NONE, true},
        {"toAny", E::CHOOSE_TYPE, "any", NONE, true},
        // The way back from the first window leaves the battle; the menu plays the click.
        {"back_btn", E::BACK, "", NONE, false}}},
      {[](const std::string& t) { return std::make_shared<DifWin>(t); },
       {{"toEasy", E::CHOOSE_DIF, "easy", NONE, true},
        {"toMedium", E::CHOOSE_DIF, "medium", NONE, true},
        {"toHard", E::CHOOSE_DIF, "hard", NONE, true},
        {"back_btn", E::BACK, "", NONE, true}}},
      {[](const std::string& t) { return std::make_shared<AnimWin>(t); },
       {{"toZebra", E::CHOOSE_ANIM, "Zebras", 1, true},
        {"toCrocodile", E::CHOOSE_ANIM, "Crocodiles", 2, true},
        {"toJiraf", E::CHOOSE_ANIM, "Giraffes", 3, true},
        {"toPinguin", E::CHOOSE_ANIM, "Penguins", 4, true},
        {"toFrog", E::CHOOSE_ANIM, "Frogs", 5, true},
        {"toChild", E::CHOOSE_ANIM, "Children", 6, true},
        {"back_btn", E::BACK, "", NONE, true}}},
  };
}

// A fresh window is made for every button, so no tap ever follows an earlier tap on the same
// window.
TEST_F(BattleWindowsTest, EachButtonSendsItsChoiceWithItsClick) {
  for (const std::string type : {"Ipad", "Iphone"}) {
    layout(type);
    for (const auto& w : windowCases()) {
      for (const auto& c : w.choices) {
        SCOPED_TRACE(type + " " + c.button);
        auto win = w.make(type);
        EXPECT_EQ(win->currentLabel(), type);
        stage().addChild(win);
        std::vector<BattleWindowEvent> heard;
        // One listener is registered for all four event types, so heard holds every event the tap
        // sends, whatever its type. The size check of one then catches both a missing dispatch and
        // a doubled one.
        auto record = platform::EventListener::function<BattleWindowEvent>(
            &heard, [&heard](BattleWindowEvent& e) { heard.push_back(e); });
        for (const auto& t : {BattleWindowEvent::CHOOSE_TYPE, BattleWindowEvent::CHOOSE_DIF,
                              BattleWindowEvent::CHOOSE_ANIM, BattleWindowEvent::BACK}) {
          win->addEventListener(t, record);
        }
        // Cleared after the window is built and added, so the sound count below sees only what the
        // tap started.
        log.clear();
        tap(win->getChildByName(c.button));
        ASSERT_EQ(heard.size(), 1u);
        const auto& e = heard[0];
        EXPECT_EQ(e.type(), c.event);
        EXPECT_EQ(countLog("sound start zel.sounds.Click"), c.click ? 1u : 0u);
        // Takes the first of Type, Dificulty and Team that is set, or "" when none is. The row's
        // field is matched against whichever one the event carries: for example, toHard gives
        // Dificulty "hard".
        const std::string carried = e.Type.value_or(e.Dificulty.value_or(e.Team.value_or("")));
        EXPECT_EQ(carried, c.field);
        if (std::isnan(c.animal)) {
          EXPECT_TRUE(std::isnan(e.Animal));
        } else {
          EXPECT_EQ(e.Animal, c.animal);
        }
        // Taken off the stage so the next case starts with no earlier window on it.
        stage().removeChild(win.get());
      }
    }
  }
}

// Every named child of a window lies on the stage of its layout, a few pixels from the edge.
TEST_F(BattleWindowsTest, WindowsFitTheirLayout) {
  const std::vector<std::function<std::shared_ptr<MovieClip>(const std::string&)>> makers = {
      [](const std::string& t) { return std::make_shared<TypeWin>(t); },
      [](const std::string& t) { return std::make_shared<DifWin>(t); },
      [](const std::string& t) { return std::make_shared<AnimWin>(t); },
      [](const std::string& t) { return std::make_shared<WinnerWin>(t); },
      [](const std::string& t) { return std::make_shared<LooserWin>(t); }};
  // Set once, before any window is made; the result windows take their captions from the language,
  // as the next test shows.
  language("en");
  for (const std::string type : {"Ipad", "Iphone"}) {
    layout(type);
    // Stage size per layout: 1024 by 768 for Ipad, 480 by 320 for Iphone. The checks below keep a
    // 3-pixel margin inside it, so on Iphone a child's right edge may reach at most 477.
    const double w = type == "Ipad" ? 1024 : 480, h = type == "Ipad" ? 768 : 320;
    for (const auto& make : makers) {
      auto win = make(type);
      stage().addChild(win);
      for (const auto& child : win->children()) {
        // Unnamed children, and those whose name begins with "instance", are skipped (rfind at
        // position 0 is a prefix test); only the remaining named children are held to the margin.
        if (child->name.empty() || child->name.rfind("instance", 0) == 0) continue;
        SCOPED_TRACE(type + " " + child->name);
        // Bounds are taken in stage coordinates, so the window's own placement is included.
        const auto b = child->getBounds(&stage());
        EXPECT_GE(b.x, 3);
        EXPECT_GE(b.y, 3);
        EXPECT_LE(b.right(), w - 3);
        EXPECT_LE(b.bottom(), h - 3);
      }
      stage().removeChild(win.get());
    }
  }
}

TEST_F(BattleWindowsTest, ResultWindowsShowThePictureAndCaptionsOfTheLanguage) {
  struct Lang {
    const char* code;
    const char* picture;
    const char* replay;
    const char* tryAgain;
    const char* menu;
  };
  // German and French expect the English picture and captions; only Russian has its own.
  const Lang langs[] = {{"en", "en", "Play again", "Try again", "Main menu"},
                        {"ru", "ru", "Играть ещё", "Попробуй ещё", "Главное меню"},
                        {"de", "en", "Play again", "Try again", "Main menu"},
                        {"fr", "en", "Play again", "Try again", "Main menu"}};
  for (const auto& l : langs) {
    language(l.code);
    for (const std::string type : {"Ipad", "Iphone"}) {
      SCOPED_TRACE(std::string(l.code) + " " + type);
      // Made without layout() and without the stage; the label still follows the type given to the
      // constructor.
      WinnerWin win(type);
      LooserWin loss(type);
      EXPECT_EQ(win.currentLabel(), type);
      EXPECT_EQ(loss.currentLabel(), type);
      EXPECT_EQ(win.Background_mc->currentLabel(), l.picture);
      EXPECT_EQ(loss.Background_mc->currentLabel(), l.picture);
      EXPECT_EQ(win.rep_txt->text(), l.replay);
      EXPECT_EQ(win.menu_txt->text(), l.menu);
      EXPECT_EQ(loss.try_txt->text(), l.tryAgain);
      EXPECT_EQ(loss.menu_txt->text(), l.menu);
      // Every caption has mouseEnabled off, so the text fields take no pointer input themselves.
      for (auto* t :
           {win.rep_txt.get(), win.menu_txt.get(), loss.try_txt.get(), loss.menu_txt.get()}) {
        EXPECT_FALSE(t->mouseEnabled);
      }
      EXPECT_TRUE(win.Retry_btn && win.Menu_btn && loss.Retry_btn && loss.Menu_btn);
    }
  }
}

TEST_F(BattleWindowsTest, TheCongratulationPlaysForItsTimeAndRestsOnFrameFifty) {
  language("en");
  // Where everything of the congratulation is, to tell whether anything still moves.
  auto pose = [](platform::DisplayObjectContainer& c) {
    std::vector<double> p;
    // Held in a std::function declared before it is assigned, so the lambda can call itself for
    // nested containers. Each descendant appends five numbers in walk order, so two poses are
    // equal only if nothing at any depth has moved.
    std::function<void(platform::DisplayObjectContainer&)> walk = [&](auto& node) {
      for (const auto& child : node.children()) {
        p.insert(p.end(), {child->x, child->y, child->rotation, child->alpha, child->scaleX});
        if (auto* inner = dynamic_cast<platform::DisplayObjectContainer*>(child.get())) {
          walk(*inner);
        }
      }
    };
    walk(c);
    return p;
  };
  for (const std::string type : {"Ipad", "Iphone"}) {
    SCOPED_TRACE(type);
    layout(type);
    auto win = std::make_shared<WinnerWin>(type);
    stage().addChild(win);
    auto& congr = *win->Congr_mc;
    // Five frames after being added, the congratulation is still on frame 1 of its 51: it does not
    // start before PlayAnim.
    frames(5);
    EXPECT_EQ(congr.currentFrame(), 1);
    EXPECT_EQ(congr.totalFrames(), 51);
    const auto still = pose(congr);
    // Timeline in milliseconds: at 1000 it still plays and has moved. At 2250, past the 2.2 s
    // asked for, it has stopped on frame 50 rather than the last frame, 51. Two seconds later, it
    // and everything inside it are unchanged.
    win->PlayAnim(2.2);
    wait(1000);
    EXPECT_TRUE(congr.isPlaying());
    EXPECT_NE(pose(congr), still);
    wait(1250);
    EXPECT_FALSE(congr.isPlaying());
    EXPECT_EQ(congr.currentFrame(), 50);
    const auto rest = pose(congr);
    wait(2000);
    EXPECT_EQ(congr.currentFrame(), 50);
    EXPECT_EQ(pose(congr), rest) << "nothing moves at rest";
    stage().removeChild(win.get());
  }
}

// A window taken away before its congratulation ends is finished quietly.
TEST_F(BattleWindowsTest, AWindowGoneBeforeItsCongratulationEndsIsNoFault) {
  language("en");
  {
    auto win = std::make_shared<WinnerWin>("Iphone");
    stage().addChild(win);
    win->PlayAnim(2.2);
    wait(500);
    stage().removeChild(win.get());
  }
  // Cleared just before waiting, so only output from the 3000 ms after removal counts.
  traces.clear();
  wait(3000);
  EXPECT_TRUE(traces.empty());
}

}  // namespace
