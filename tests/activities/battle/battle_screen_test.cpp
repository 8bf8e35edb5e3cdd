/*
 * Drives a MainBattle on the BattleFixture stage with simulated taps and waited time, then checks
 * what it shows and what it plays. The fixture's SetUp and TearDown bracket each test. The open
 * helper builds and starts a battle and counts its BACK_TO_MENU events in left. The choose helper
 * walks the type, difficulty and side windows, and answer taps a right or wrong button and waits
 * out a whole turn. Sound starts and traces come from the fixture's log through heard; tests clear
 * the log before each step they check, so only that step's sounds are compared. The seen and
 * turnPiecesSeen helpers walk the display tree to tell what is actually drawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/InterfaceEvent.h"
#include "activities/battle/Answer.h"
#include "activities/battle/BattleDigitIphone_mc.h"
#include "activities/battle/BattleDigit_mc.h"
#include "activities/battle/MainBattle.h"
#include "activities/battle/window/AnimWin.h"
#include "activities/battle/window/DifWin.h"
#include "activities/battle/window/LooserWin.h"
#include "activities/battle/window/ResultWindow.h"
#include "activities/battle/window/TypeWin.h"
#include "activities/battle/window/WinnerWin.h"
#include "platform/system/Random.h"
#include "platform/tween/TweenLite.h"
#include "tests/activities/battle/BattleFixture.h"

namespace {

using cls::events::InterfaceEvent;
using cls::interfaces::battlenumber::Answer;
using cls::interfaces::battlenumber::BattleDigit_mc;
using cls::interfaces::battlenumber::BattleDigitIphone_mc;
using cls::interfaces::battlenumber::MainBattle;
using namespace cls::interfaces::battlenumber::window;
using platform::MovieClip;

// A battle on the stage, as Main shows it: it hears the battle leave.
class BattleScreenTest : public testing_support::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Seeding after the fixture's own setup makes the draws taken from platform::Random repeat on
    // every run.
    platform::Random::seed(12);
  }
  void TearDown() override {
    // The battle is released before the fixture tears down its stage, so it does not outlive the
    // stage it was added to.
    battle.reset();
    BattleFixture::TearDown();
  }

  // Resets left to 0 for each new battle. The listener is attached before start, and one frame
  // runs after start so the first window is in place when the test looks.
  void open(const std::string& type, const std::string& lang = "en", bool sound = true) {
    language(lang);
    layout(type);
    battle = std::make_shared<MainBattle>(type);
    stage().addChild(battle);
    left = 0;
    battle->addEventListener(InterfaceEvent::BACK_TO_MENU,
                             platform::EventListener::function<InterfaceEvent>(
                                 this, [this](InterfaceEvent&) { ++left; }));
    battle->start(sound);
    frames(1);
  }
  // The window on top of the battle.
  template <class W>
  W* top() {
    // Gives nullptr when the topmost child is not a W, which tests use to check that a window is
    // absent.
    return dynamic_cast<W*>(battle->getChildAt(battle->numChildren() - 1));
  }
  // Chooses through the three windows.
  void choose(const std::string& op, const std::string& level, const std::string& side) {
    // A failing ASSERT here returns only from choose; the calling test still runs on.
    ASSERT_NE(top<TypeWin>(), nullptr);
    tap(top<TypeWin>()->getChildByName(op));
    ASSERT_NE(top<DifWin>(), nullptr);
    tap(top<DifWin>()->getChildByName(level));
    ASSERT_NE(top<AnimWin>(), nullptr);
    tap(top<AnimWin>()->getChildByName(side));
  }
  Answer* button(bool right) {
    auto* row = battle->answerRow();
    for (int i = 0; row && i < row->numChildren(); ++i) {
      auto* a = dynamic_cast<Answer*>(row->getChildAt(i));
      // Matches a button whose value equals the true answer when right is true, or differs from it
      // when right is false. The result is nullptr when there is no row or no match.
      if (a && (a->value() == battle->task()->getTrueAnswer()) == right) return a;
    }
    return nullptr;
  }
  // One whole turn: a tap, the check and the flight; `landing` ms after the stone lands.
  void answer(bool right, double after = 0) {
    tap(button(right));
    // The verdict comes 1000 ms after the tap and the stone 2000 ms after it; the stone lands 1200
    // ms after that. So 2000 + 1200 waits from the tap to the landing, and after is extra time
    // past it.
    wait(2000 + 1200 + after);
  }
  std::string text(const char* field) {
    auto* t = dynamic_cast<platform::TextField*>(battle->getChildByName(field));
    return t ? t->text() : "(none)";
  }
  MovieClip* clip(const char* name) {
    return dynamic_cast<MovieClip*>(battle->getChildByName(name));
  }
  // Sound starts and traces in the log since the last clear, in order; the activity music,
  // which starts again whenever it ends, left out.
  std::vector<std::string> heard() const {
    std::vector<std::string> out;
    for (const auto& l : log) {
      // Both rfind calls with position 0 test for a prefix. The text "sound start " is 12
      // characters long, so substr keeps the next word up to the following space; for example,
      // "sound start zel.sounds.Click …" gives "zel.sounds.Click". When no space follows, find
      // gives npos and substr keeps the rest of the line.
      if (l.rfind("sound start ", 0) == 0 && l.find("GameBG") == std::string::npos) {
        out.push_back(l.substr(12, l.find(' ', 12) - 12));
      }
      // Traces are kept whole, prefix included, so the expected lists spell them as "trace …".
      if (l.rfind("trace ", 0) == 0) out.push_back(l);
    }
    return out;
  }

  std::shared_ptr<MainBattle> battle;
  int left = 0;
};

TEST_F(BattleScreenTest, TheChoiceChainGoesForwardAndBackKeepingTheLastChoice) {
  // The same battle object is rebuilt for each layout; resetting it at the end of the loop drops
  // the old one before the next open.
  for (const std::string type : {"Ipad", "Iphone"}) {
    SCOPED_TRACE(type);
    open(type);
    // While the windows are up, the screen's own buttons do nothing.
    EXPECT_FALSE(battle->toBackMenu->hasEventListener(platform::MouseEvent::CLICK));
    EXPECT_FALSE(battle->toSoundChange->hasEventListener(platform::MouseEvent::CLICK));
    EXPECT_EQ(top<TypeWin>()->header_txt->text(), "Choose a game");
    tap(top<TypeWin>()->toDiv);
    // Clearing here leaves only the back button's sound in the log.
    log.clear();
    tap(top<DifWin>()->back_btn);
    EXPECT_EQ(heard(), std::vector<std::string>{"zel.sounds.Click"});
    ASSERT_NE(top<TypeWin>(), nullptr);
    EXPECT_EQ(top<TypeWin>()->all_txt->text(), "All together");
    tap(top<TypeWin>()->toSub);
    tap(top<DifWin>()->toHard);
    log.clear();
    tap(top<AnimWin>()->back_btn);
    EXPECT_EQ(heard(), std::vector<std::string>{"zel.sounds.Click"});
    ASSERT_NE(top<DifWin>(), nullptr);
    EXPECT_EQ(top<DifWin>()->hard_txt->text(), "Hard");
    tap(top<DifWin>()->toMedium);
    tap(top<AnimWin>()->toFrog);
    EXPECT_EQ(battle->chosenType(), "sub");
    EXPECT_EQ(battle->chosenDificulty(), "medium");
    EXPECT_EQ(battle->task()->getType(), "sub");
    // Medium starts its countdown at 15.0.
    EXPECT_EQ(text("timetxt"), "15.0");
    EXPECT_EQ(text("counterYour"), "0");
    EXPECT_EQ(text("counterEnemy"), "0");
    EXPECT_TRUE(battle->toBackMenu->hasEventListener(platform::MouseEvent::CLICK));
    // Nothing of the windows or the backdrop is left above the battle.
    EXPECT_EQ(top<MovieClip>(), nullptr);
    battle.reset();
  }
}

TEST_F(BattleScreenTest, BackOnTheFirstWindowLeavesWithoutAClickOfItsOwn) {
  open("Iphone");
  log.clear();
  tap(top<TypeWin>()->back_btn);
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(battle->here);
  // The first window's back button leaves at once, and no click sound is started for it.
  EXPECT_EQ(countLog("sound start"), 0u);
}

TEST_F(BattleScreenTest, SidesShowTheirNamesAndTheOtherSideIsNeverTheChildsOwn) {
  // The six sides are in crew-frame order: index s shows the animal on frame s + 1, so toZebra is
  // frame 1 and toChild is frame 6.
  const std::pair<const char*, const char*> sides[] = {
      {"toZebra", "Zebras"},     {"toCrocodile", "Crocodiles"}, {"toJiraf", "Jirafs"},
      {"toPinguin", "Penguins"}, {"toFrog", "Frogs"},           {"toChild", "Children"}};
  for (const char* lang : {"en", "ru"}) {
    language(lang);
    const auto names = cls::lang::Language::getInstanse()->Strings().child("MathBattle");
    for (size_t s = 0; s < 6; ++s) {
      SCOPED_TRACE(std::string(lang) + " " + sides[s].first);
      std::set<std::string> others;
      // Forty games per side are enough for the enemy draw to reach each of the other five sides,
      // which the size check below requires.
      for (int game = 0; game < 40; ++game) {
        open("Ipad", lang);
        choose("toAdd", "toEasy", sides[s].first);
        EXPECT_EQ(text("TeamYour"), names.child(sides[s].second).text());
        auto crew = [](MovieClip* ship) {
          return dynamic_cast<MovieClip*>(ship->getChildByName("animal"))->currentFrame();
        };
        EXPECT_EQ(crew(clip("YourShip")), int(s) + 1);
        EXPECT_NE(crew(clip("EnemyShip")), int(s) + 1);
        EXPECT_NE(text("TeamEnemy"), text("TeamYour"));
        others.insert(text("TeamEnemy"));
        battle.reset();
      }
      EXPECT_EQ(others.size(), 5u);
    }
  }
}

TEST_F(BattleScreenTest, TheCountdownRunsOutAndTheOtherSideThrows) {
  // The tenths field is the starting count in tenths of a second; for example, 200 is shown as
  // "20.0".
  struct Level {
    const char* button;
    const char* first;
    int tenths;
  };
  for (const Level& l : {Level{"toEasy", "20.0", 200}, Level{"toMedium", "15.0", 150},
                         Level{"toHard", "10.0", 100}}) {
    SCOPED_TRACE(l.button);
    open("Iphone");
    choose("toMul", l.button, "toPinguin");
    EXPECT_EQ(text("timetxt"), l.first);
    wait(100);
    // One tick of 100 ms takes the count down by one tenth.
    EXPECT_EQ(text("timetxt"), MainBattle::countdownText(l.tenths - 1));
    log.clear();
    // On easy the clock stands at 100 + 19850 = 19950 ms, 50 ms before the last tick, so "0.1"
    // still shows and no stone is out yet.
    wait(100.0 * (l.tenths - 1) - 50);
    EXPECT_EQ(text("timetxt"), "0.1");
    EXPECT_EQ(battle->stone(), nullptr);
    wait(100);
    EXPECT_EQ(text("timetxt"), "0.0");
    EXPECT_EQ(heard(), std::vector<std::string>{"zel.sounds.Stoun"});
    ASSERT_NE(battle->stone(), nullptr);
    EXPECT_NEAR(battle->stone()->x, 420, 2);  // from the other side
    EXPECT_EQ(battle->EnemyPoints, 1);
    // EnemyPoints already counts the throw, but the shown counter only changes when the stone
    // lands.
    EXPECT_EQ(text("counterEnemy"), "0");  // shown at the landing
    // Taps after the countdown decided the turn are not heard.
    log.clear();
    tap(button(true));
    EXPECT_EQ(countLog("sound start"), 0u);
    // The throw came between 19950 and 20050 ms, so it lands 1200 ms later, between these checks
    // at 21100 and 21200 ms.
    wait(1050);
    EXPECT_EQ(text("counterEnemy"), "0");
    wait(100);
    EXPECT_EQ(text("counterEnemy"), "1");
    // An enemy stone explodes on the left side only.
    EXPECT_EQ(clip("BoomLeft_mc")->currentFrame() > 1, true);
    EXPECT_EQ(clip("BoomRight_mc")->currentFrame(), 1);
    battle.reset();
  }
}

TEST_F(BattleScreenTest, ARightAndAWrongAnswerWithTheirTimings) {
  struct Case {
    bool right;
    const char* verdict;
    const char* trace;
    double landX;
    const char* scorer;
    const char* boom;
  };
  const Case cases[] = {
      {true, "zel.sounds.TrueAnsw", "trace True Answer", 920, "counterYour", "BoomRight_mc"},
      {false, "zel.sounds.WrongAnsw", "trace False Answer", 120, "counterEnemy", "BoomLeft_mc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verdict);
    open("Ipad");
    choose("toAdd", "toEasy", "toZebra");
    // Waiting 300 ms moves the count off its start, so the check that it stopped is meaningful.
    wait(300);
    const std::string shown = text("timetxt");
    log.clear();
    auto* tapped = button(c.right);
    tap(tapped);
    EXPECT_EQ(heard(), std::vector<std::string>{"zel.sounds.Click"});
    // selector_count2_mc marks the tapped button.
    EXPECT_TRUE(tapped->selector_count2_mc->visible);
    // A second tap in the same turn is not heard.
    tap(button(!c.right));
    EXPECT_EQ(heard(), std::vector<std::string>{"zel.sounds.Click"});
    // At 900 ms after the tap there is no verdict yet; at 1000 ms there is one.
    wait(900);
    EXPECT_EQ(heard().size(), 1u);
    wait(100);
    EXPECT_EQ(heard(), (std::vector<std::string>{"zel.sounds.Click", c.verdict}));
    EXPECT_EQ(text("timetxt"), shown);  // the countdown stopped at the tap
    // At 2000 ms after the tap the trace comes and the stone is thrown.
    wait(1000);
    EXPECT_EQ(heard(), (std::vector<std::string>{"zel.sounds.Click", c.verdict, c.trace,
                                                 "zel.sounds.Stoun"}));
    ASSERT_NE(battle->stone(), nullptr);
    // Holding a shared pointer keeps the stone alive after the battle removes it, so its final x
    // and its detached parent can still be read.
    auto stone = std::dynamic_pointer_cast<MovieClip>(battle->stone()->sharedFromThis());
    wait(1200);
    EXPECT_EQ(stone->x, c.landX);
    EXPECT_EQ(stone->parent(), nullptr);
    EXPECT_EQ(text(c.scorer), "1");
    EXPECT_GT(clip(c.boom)->currentFrame(), 1);
    // The next turn is there at once, with its question mark back.
    EXPECT_TRUE(battle->answerSprite_mc->getChildByName("question_mc")->visible);
    battle.reset();
  }
}

TEST_F(BattleScreenTest, AnswerButtonsStandInARowOfTheLayout) {
  struct Row {
    const char* type;
    std::vector<double> xs;
    double y;
  };
  // The buttons are spaced evenly: 199 px apart on the iPad and 106 px apart on the iPhone.
  const Row rows[] = {{"Ipad", {125, 324, 523, 722}, 630}, {"Iphone", {40, 146, 252, 358}, 260}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    open(r.type);
    choose("toAdd", "toEasy", "toZebra");
    auto* row = battle->answerRow();
    ASSERT_EQ(row->numChildren(), 4);
    for (int i = 0; i < 4; ++i) {
      auto* b = dynamic_cast<Answer*>(row->getChildAt(i));
      ASSERT_NE(b, nullptr);
      EXPECT_NEAR(b->x, r.xs[size_t(i)], 0.01);
      EXPECT_EQ(b->y, r.y);
      // Buttons stand in the same order as the task's answers.
      EXPECT_EQ(b->value(), battle->task()->getAnswers()[size_t(i)]);
      EXPECT_FALSE(b->selector_mc->visible || b->selector_count_mc->visible ||
                   b->selector_count2_mc->visible);
    }
    battle.reset();
  }
}

TEST_F(BattleScreenTest, ShipsShowDamageAtEveryFifthPoint) {
  open("Ipad");
  choose("toAdd", "toEasy", "toZebra");
  // Damage changes only at multiples of five. For example, the enemy ship stays on frame 1 through
  // point 4, jumps to 5 at point 5 and holds there until point 10. Points without an entry are not
  // checked.
  const std::map<int, int> expected = {{1, 1}, {4, 1}, {5, 5}, {6, 5}, {9, 5}, {10, 10}};
  for (int point = 1; point <= 10; ++point) {
    answer(true);
    if (expected.count(point)) {
      EXPECT_EQ(clip("EnemyShip")->currentFrame(), expected.at(point)) << point;
    }
    EXPECT_EQ(clip("YourShip")->currentFrame(), 1);
  }
  // Five opposing points bring your ship to its first damage frame.
  for (int point = 1; point <= 5; ++point) answer(false);
  EXPECT_EQ(clip("YourShip")->currentFrame(), 5);
}

TEST_F(BattleScreenTest, TheTwentiethOpposingPointLosesTheGame) {
  open("Iphone", "ru");
  choose("toAdd", "toEasy", "toZebra");
  for (int i = 0; i < 19; ++i) answer(false);
  // Nineteen points still show frame 15, the last multiple of five reached.
  EXPECT_EQ(clip("YourShip")->currentFrame(), 15);
  log.clear();
  answer(false);
  EXPECT_EQ(heard(), (std::vector<std::string>{"zel.sounds.Click", "zel.sounds.WrongAnsw",
                                               "trace False Answer", "zel.sounds.Stoun",
                                               "trace You lose", "zel.sounds.YouLose"}));
  EXPECT_EQ(clip("YourShip")->currentFrame(), 20);
  EXPECT_EQ(top<LooserWin>(), nullptr);
  // The loss window appears between 1450 and 1550 ms after the landing.
  wait(1450);
  EXPECT_EQ(top<LooserWin>(), nullptr);
  wait(100);
  ASSERT_NE(top<LooserWin>(), nullptr);
  // The window picks its frame by layout and its background by language.
  EXPECT_EQ(top<LooserWin>()->currentLabel(), "Iphone");
  EXPECT_EQ(top<LooserWin>()->Background_mc->currentLabel(), "ru");
  EXPECT_FALSE(battle->here);

  // Retry: the same choices and sides, points 0, whole ships, a new task at once.
  const std::string you = text("TeamYour"), them = text("TeamEnemy"), time = text("timetxt");
  log.clear();
  tap(top<LooserWin>()->Retry_btn);
  EXPECT_EQ(heard(), (std::vector<std::string>{"zel.sounds.Click", "trace onRetry"}));
  EXPECT_EQ(top<LooserWin>(), nullptr);
  EXPECT_TRUE(battle->here);
  EXPECT_EQ(text("counterYour"), "0");
  EXPECT_EQ(text("counterEnemy"), "0");
  EXPECT_EQ(clip("YourShip")->currentFrame(), 1);
  EXPECT_EQ(clip("EnemyShip")->currentFrame(), 1);
  EXPECT_EQ(text("TeamYour"), you);
  EXPECT_EQ(text("TeamEnemy"), them);
  EXPECT_EQ(battle->task()->getType(), "add");
  EXPECT_EQ(text("timetxt"), time);  // until the first tick
  wait(100);
  // Retry restarts the easy countdown, so one tick shows 19.9.
  EXPECT_EQ(text("timetxt"), "19.9");
}

TEST_F(BattleScreenTest, TheTwentiethPointOfTheChildWinsTheGame) {
  open("Ipad");
  choose("toAdd", "toEasy", "toChild");
  for (int i = 0; i < 19; ++i) answer(true);
  log.clear();
  answer(true);
  EXPECT_EQ(heard(),
            (std::vector<std::string>{"zel.sounds.Click", "zel.sounds.TrueAnsw",
                                      "trace True Answer", "zel.sounds.Stoun", "trace You win"}));
  EXPECT_EQ(clip("EnemyShip")->currentFrame(), 20);
  wait(1450);
  EXPECT_EQ(top<WinnerWin>(), nullptr);
  wait(100);
  ASSERT_NE(top<WinnerWin>(), nullptr);
  // The win sound starts only when the window appears, after the earlier sounds.
  EXPECT_EQ(heard().back(), "zel.sounds.YouWin");
  EXPECT_TRUE(top<WinnerWin>()->Congr_mc->isPlaying());
  EXPECT_FALSE(battle->here);
  log.clear();
  tap(top<WinnerWin>()->Menu_btn);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(heard().front(), "zel.sounds.Click");
}

// Whether an object is drawn on the stage: it and every parent up to the stage visible.
bool seen(const platform::DisplayObject* o) {
  for (; o; o = o->parent()) {
    if (!o->visible) return false;
    if (o->parent() == nullptr) return dynamic_cast<const platform::Stage*>(o) != nullptr;
  }
  return false;
}

// The digit pictures and answer buttons seen on the screen outside the result window.
int turnPiecesSeen(const platform::DisplayObject* o, const platform::DisplayObject* window) {
  if (o == window) return 0;
  if (dynamic_cast<const Answer*>(o) || dynamic_cast<const BattleDigit_mc*>(o) ||
      dynamic_cast<const BattleDigitIphone_mc*>(o)) {
    return seen(o) ? 1 : 0;
  }
  int n = 0;
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(o)) {
    for (int i = 0; i < c->numChildren(); ++i) n += turnPiecesSeen(c->getChildAt(i), window);
  }
  return n;
}

TEST_F(BattleScreenTest, AResultWindowShowsTheFinalScoreWholeAndNothingOfTheFinishedTurn) {
  struct Case {
    const char* type;
    bool won;
  };
  for (const Case c :
       {Case{"Ipad", true}, Case{"Ipad", false}, Case{"Iphone", true}, Case{"Iphone", false}}) {
    SCOPED_TRACE(std::string(c.type) + (c.won ? " won" : " lost"));
    open(c.type);
    choose("toAdd", "toEasy", "toZebra");
    for (int i = 0; i < 20; ++i) answer(c.won);
    // Right after the twentieth landing the finished turn is still on the screen.
    EXPECT_GT(turnPiecesSeen(battle.get(), nullptr), 0);  // until the window comes
    // This wait covers the 1450 to 1550 ms delay before the result window appears.
    wait(1500);
    auto* window = top<ResultWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(turnPiecesSeen(&stage(), window), 0);
    EXPECT_TRUE(seen(battle->answerSprite_mc.get()));
    // The window's plate, and everything it shows on any frame, keeps clear of both
    // counters, which show 20 and the other side's points.
    EXPECT_EQ(text(c.won ? "counterYour" : "counterEnemy"), "20");
    // Both rectangles are measured in the battle's own coordinates so they can be compared
    // directly.
    const platform::Rectangle plate = window->Background_mc->getBounds(battle.get());
    for (const char* counter : {"counterYour", "counterEnemy"}) {
      const platform::Rectangle box = battle->getChildByName(counter)->getBounds(battle.get());
      // Each counter must end at least 4 px above the plate's top edge.
      EXPECT_LE(box.bottom() + 4, plate.y) << counter;
    }
    if (auto* win = dynamic_cast<WinnerWin*>(window)) {
      // Every frame of the congratulation clip is tried in turn, since its bounds change as it
      // plays.
      for (int f = 1; f <= win->Congr_mc->totalFrames(); ++f) {
        win->Congr_mc->gotoAndStop(f);
        const platform::Rectangle stars = win->Congr_mc->getBounds(battle.get());
        EXPECT_GE(stars.y, plate.y) << "frame " << f;
        EXPECT_LE(stars.bottom(), plate.bottom()) << "frame " << f;
      }
    }
    // Playing again shows the new turn.
    tap(window->Retry_btn);
    EXPECT_GT(turnPiecesSeen(&stage(), nullptr), 0);
    EXPECT_TRUE(battle->answerRow()->visible);
    battle.reset();
  }
}

TEST_F(BattleScreenTest, LeavingWhileAStoneFliesLeavesNothingToHear) {
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "dropped" : "kept");
    open("Ipad");
    choose("toAdd", "toEasy", "toZebra");
    tap(button(true));
    // At 2100 ms after the tap the stone is in flight: it was thrown at 2000 ms and lands at 3200
    // ms.
    wait(2100);
    ASSERT_NE(battle->stone(), nullptr);
    log.clear();
    tap(battle->toBackMenu);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(heard(), std::vector<std::string>{}) << "Main plays the click";
    if (dropped) {
      // The weak pointer proves that nothing else, such as a pending timer or tween, still owns
      // the battle once the test lets go of it.
      std::weak_ptr<MainBattle> gone = battle;
      stage().removeChild(battle.get());
      battle.reset();
      EXPECT_TRUE(gone.expired());
    }
    log.clear();
    // Five seconds covers the landing and the time a next turn would come, so any timer left
    // running would show up in the log.
    wait(5000);
    EXPECT_EQ(heard(), std::vector<std::string>{});
    if (!dropped) {
      // The row staying detached shows that no next turn was set up after leaving.
      EXPECT_EQ(battle->answerRow()->parent(), nullptr);  // no next turn
      battle.reset();
    }
  }
}

// The iPhone layout has no water strip; on the iPad the strip sways 20 pixels each second.
TEST_F(BattleScreenTest, TheWaterSwaysOnlyOnTheIpad) {
  open("Iphone");
  choose("toAdd", "toEasy", "toZebra");
  EXPECT_EQ(battle->water_animation_mc.get(), nullptr);
  wait(1000);
  // On the iPhone no tween is running at all.
  EXPECT_EQ(platform::TweenLite::activeCount(), 0u) << "nothing sways";
  battle.reset();
  open("Ipad");
  choose("toAdd", "toEasy", "toZebra");
  auto* water = battle->water_animation_mc.get();
  ASSERT_NE(water, nullptr);
  // Sampled every frame for four seconds: between its place and 20 pixels right, turning
  // at both ends once a second.
  const double home = -40;
  double least = 1e9, most = -1e9, last = water->x;
  int turns = 0, direction = 0;
  // Two hundred forty frames make the four seconds that the earlier comment counts.
  for (int frame = 0; frame < 240; ++frame) {
    frames(1);
    const double x = water->x;
    least = std::min(least, x);
    most = std::max(most, x);
    // When x does not move, the previous direction is kept, so a pause at an end is not counted as
    // a turn.
    const int d = x > last ? 1 : x < last ? -1 : direction;
    if (direction && d != direction) ++turns;
    direction = d;
    last = x;
  }
  EXPECT_NEAR(least, home, 0.5);
  EXPECT_NEAR(most, home + 20, 0.5);
  // Over four seconds at one turn a second, the frame on which sampling starts decides whether
  // three or four turns fall inside the window.
  EXPECT_GE(turns, 3);
  EXPECT_LE(turns, 4);
}

}  // namespace
