/*
 * Plays the counting game as opened from the shell's menu, with a seeded random source so each run
 * sees the same tasks. The fixture's helpers read the screen through its display list. They take
 * the topmost child as the row of answer buttons, the visible animal places as the count, their
 * frame as the kind, and the button whose value equals the count as the right one. The tests tap
 * buttons and advance frames, then check the log of sound events and the display state. They cover
 * the layout of a task, the praise for a right tap and the differing task after it, a wrong
 * button's one-second drop, muting, and leaving during the praise.
 */
#include "activities/count/MainCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/battle/Answer.h"
#include "platform/system/Random.h"
#include "tests/shell/ShellFixture.h"

using cls::interfaces::battlenumber::Answer;
using cls::interfaces::countnumbers::MainCount;
using platform::MovieClip;

namespace {

// Expectations per layout: screenHeight is what start() is given to reach that layout, buttonXs
// the x of each of the four buttons, answerY their row, and dropY where a wrong button ends its
// drop.
struct Layout {
  double screenHeight;
  const char* type;
  std::vector<double> buttonXs;
  double answerY;
  double dropY;
};

const std::vector<Layout>& layouts() {
  static const std::vector<Layout> l{{1536, "Ipad", {125, 324, 523, 722}, 630, 800},
                                     {640, "Iphone", {40, 146, 252, 358}, 260, 340}};
  return l;
}

// The counting game opened from the menu, as the child opens it.
class CountingScreen : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // A fixed seed makes the tasks repeat from run to run; TearDown restores random seeding so
    // later tests do not inherit the sequence.
    platform::Random::seed(11);
  }
  void TearDown() override {
    platform::Random::randomize();
    ShellFixture::TearDown();
  }

  void open(double screenHeight, const std::string& lang) {
    start(screenHeight, lang);
    tap(menuChild("toCount"));
  }
  // Null whenever the shell's current activity is not the counting screen, for example after
  // leaving to the menu.
  MainCount* screen() const { return dynamic_cast<MainCount*>(main->activity()); }
  // The row of answer buttons: the screen's topmost child.
  platform::Sprite* row() const {
    auto* s = screen();
    return s ? dynamic_cast<platform::Sprite*>(s->getChildAt(s->numChildren() - 1)) : nullptr;
  }
  std::vector<Answer*> buttons() const {
    std::vector<Answer*> b;
    if (auto* r = row()) {
      for (int i = 0; i < r->numChildren(); ++i)
        b.push_back(dynamic_cast<Answer*>(r->getChildAt(i)));
    }
    return b;
  }
  // How many animals show, and of which kind (the frame they all show).
  int shownAnimals(int* kind = nullptr) const {
    int n = 0;
    for (int i = 1; i <= 9; ++i) {
      auto* a = screen()->getChild<MovieClip>("anim_" + std::to_string(i));
      if (a && a->visible) {
        ++n;
        // Overwritten for each visible place, so kind ends up as the frame of the last visible
        // one.
        if (kind) *kind = a->currentFrame();
      }
    }
    return n;
  }
  // Null if no button's value equals the number of animals shown.
  Answer* right() const {
    const int count = shownAnimals();
    for (auto* b : buttons()) {
      if (b->value() == count) return b;
    }
    return nullptr;
  }
  std::vector<Answer*> wrong() const {
    std::vector<Answer*> w;
    for (auto* b : buttons()) {
      if (b->value() != shownAnimals()) w.push_back(b);
    }
    return w;
  }
  // Lets the praise, and any cue before it, play to its end.
  void untilPraiseEnds() { frames(60 * 6); }  // the longest praise lasts 4.4 s
  // Counts log lines that start a sound naming Welldone, Perfect or Excellent. The Russian praises
  // match as well, since their names carry the same words after RU.
  size_t praisesStarted() const {
    size_t n = 0;
    for (const auto& l : log) {
      if (l.rfind("sound start ", 0) != 0) continue;
      for (const char* p : {"Welldone", "Perfect", "Excellent"})
        n += l.find(p) != std::string::npos;
    }
    return n;
  }
  // The count and kind on show, to tell one task from the next.
  std::pair<int, int> task() const {
    int kind = 0;
    const int count = shownAnimals(&kind);
    return {count, kind};
  }
};

TEST_F(CountingScreen, ATaskShowsItsAnimalsQuestionAndFourButtonsOnEachLayout) {
  for (const auto& l : layouts()) {
    for (const char* lang : {"en", "ru"}) {
      SCOPED_TRACE(std::string(l.type) + " " + lang);
      // The language singleton is reset so each pass picks up its own language, and the log is
      // cleared so the question sound is counted from this opening only.
      cls::lang::Language::resetForTests();
      log.clear();
      open(l.screenHeight, lang);
      ASSERT_TRUE(screen());
      EXPECT_EQ(screen()->currentLabel(), l.type);
      // Clouds exist only on the Ipad layout.
      EXPECT_EQ(screen()->Clouds_mc.get() != nullptr, std::string(l.type) == "Ipad");

      int kind = 0;
      const int count = shownAnimals(&kind);
      ASSERT_GE(count, 1);
      ASSERT_GE(kind, 1);
      // The first `count` places show, the others are hidden.
      for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(screen()->getChildByName("anim_" + std::to_string(i))->visible, i <= count) << i;
      }
      const auto strings = cls::lang::Language::getInstanse()->Strings().child("CountAnimals");
      const std::string question = strings.child("anim" + std::to_string(kind)).text();
      EXPECT_FALSE(question.empty());
      EXPECT_EQ(screen()->quest_txt->text(), question);
      // The question is spoken for the kind shown, in Russian only: the English voice has
      // no counting questions.
      const bool ru = lang == std::string("ru");
      // The trailing space ends the match right after the kind's number, so this counts the
      // question for the shown kind. The next line counts every counting question, so no other one
      // was spoken.
      EXPECT_EQ(countLog("sound start zel.sounds.ru.RUcount" + std::to_string(kind) + " "),
                ru ? 1u : 0u);
      EXPECT_EQ(countLog("sound start zel.sounds.ru.RUcount"), ru ? 1u : 0u);

      const auto b = buttons();
      ASSERT_EQ(b.size(), 4u);
      std::set<double> values;
      for (size_t j = 0; j < b.size(); ++j) {
        EXPECT_NEAR(b[j]->x, l.buttonXs[j], 1e-6) << j;
        EXPECT_EQ(b[j]->y, l.answerY) << j;
        // A fresh button shows only selector_mc; selector_count2_mc appears once it is tapped,
        // whether right or wrong.
        EXPECT_TRUE(b[j]->selector_mc->visible);
        EXPECT_FALSE(b[j]->selector_count_mc->visible);
        EXPECT_FALSE(b[j]->selector_count2_mc->visible);
        values.insert(b[j]->value());
      }
      // Four distinct values, one of them the count, so exactly one button is right.
      EXPECT_EQ(values.size(), 4u);
      EXPECT_TRUE(values.count(count));
      main.reset();
    }
  }
}

TEST_F(CountingScreen, EveryQuestionFitsItsFieldInBothLanguagesOnBothLayouts) {
  for (const auto& l : layouts()) {
    for (const char* lang : {"en", "ru"}) {
      cls::lang::Language::resetForTests();
      open(l.screenHeight, lang);
      ASSERT_TRUE(screen());
      auto& field = *screen()->quest_txt;
      const auto strings = cls::lang::Language::getInstanse()->Strings().child("CountAnimals");
      for (int kind = 1; kind <= 9; ++kind) {
        field.setText(strings.child("anim" + std::to_string(kind)).text());
        SCOPED_TRACE(std::string(l.type) + " " + field.text());
        EXPECT_FALSE(field.text().empty());
        // The text plus a gutter on each side must fit within the field, for each of the nine
        // questions set into it in turn.
        EXPECT_LE(field.textWidth() + 2 * platform::TextField::GUTTER, field.width());
        EXPECT_LE(field.textHeight() + 2 * platform::TextField::GUTTER, field.height());
      }
      main.reset();
    }
  }
}

TEST_F(CountingScreen, ARightTapIsPraisedThenANewTaskDiffersInCountAndKind) {
  for (const auto& l : layouts()) {
    SCOPED_TRACE(l.type);
    open(l.screenHeight, "en");
    // Six rounds in a row, so each new task is also checked against the one before it.
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(round);
      const auto before = task();
      auto* oldRow = row();
      Answer* r = right();
      ASSERT_TRUE(r);
      log.clear();
      tap(r);
      EXPECT_TRUE(r->selector_count2_mc->visible);
      EXPECT_EQ(praisesStarted(), 1u);

      // While the praise plays, no button reacts and nothing moves.
      for (auto* w : wrong()) tap(w);
      tap(r);
      // Had any of these taps counted, a wrong one would have played WrongAnsw, and the right one
      // would have started a second praise.
      EXPECT_EQ(countLog("sound start zel.sounds.WrongAnsw"), 0u);
      EXPECT_EQ(praisesStarted(), 1u);
      EXPECT_EQ(row(), oldRow);
      // No button has begun a drop while the praise plays.
      for (auto* b : buttons()) EXPECT_EQ(b->y, l.answerY);

      untilPraiseEnds();
      // A new row replaces the old one once the praise, and any cue before it, has played.
      ASSERT_NE(row(), oldRow);
      EXPECT_EQ(buttons().size(), 4u);
      const auto after = task();
      // Each new task must differ from the previous one in both count and kind.
      EXPECT_NE(after.first, before.first);
      EXPECT_NE(after.second, before.second);
      // The old row is gone from the screen: one row of buttons only.
      int rows = 0;
      for (int i = 0; i < screen()->numChildren(); ++i) {
        // A row is counted as a Sprite that is neither a MovieClip nor a SimpleButton, so
        // MovieClips such as the animal places are not mistaken for rows.
        rows += dynamic_cast<platform::Sprite*>(screen()->getChildAt(i)) &&
                !dynamic_cast<platform::MovieClip*>(screen()->getChildAt(i)) &&
                !dynamic_cast<platform::SimpleButton*>(screen()->getChildAt(i));
      }
      EXPECT_EQ(rows, 1);
    }
    main.reset();
  }
}

TEST_F(CountingScreen, AWrongButtonDropsBelowTheScreenAndOnlyTheRightOneIsLeft) {
  for (const auto& l : layouts()) {
    SCOPED_TRACE(l.type);
    open(l.screenHeight, "en");
    auto wrongOnes = wrong();
    ASSERT_EQ(wrongOnes.size(), 3u);
    for (size_t k = 0; k < wrongOnes.size(); ++k) {
      Answer* w = wrongOnes[k];
      // A weak pointer, so holding it does not keep the dropped button alive; after the drop the
      // button must be either released or off the display list.
      std::weak_ptr<platform::DisplayObject> dropped = w->sharedFromThis();
      log.clear();
      tap(w);
      EXPECT_EQ(countLog("sound start zel.sounds.WrongAnsw"), 1u);
      EXPECT_TRUE(w->selector_count2_mc->visible);
      // Twenty frames into the drop, the button is already below its row.
      frames(20);
      EXPECT_GT(w->y, l.answerY);
      // A tap during the drop does nothing, on any button.
      for (auto* b : buttons()) {
        if (b != w) tap(b);
      }
      EXPECT_EQ(countLog("sound start zel.sounds.WrongAnsw"), 1u);
      EXPECT_EQ(praisesStarted(), 0u);
      // With 20 frames already passed, 60 more carry the button past the end of its one-second
      // drop, after which it has left the row.
      frames(60);
      const auto gone = dropped.lock();
      EXPECT_TRUE(!gone || gone->parent() == nullptr);
      EXPECT_EQ(buttons().size(), 3 - k);
    }
    ASSERT_EQ(buttons().size(), 1u);
    EXPECT_EQ(buttons()[0], right());
    // With the three wrong buttons gone, tapping the last one is praised like any right tap.
    tap(buttons()[0]);
    EXPECT_EQ(praisesStarted(), 1u);
    main.reset();
  }
}

TEST_F(CountingScreen, ADropTakesOneSecondAndEndsBelowTheScreen) {
  for (const auto& l : layouts()) {
    SCOPED_TRACE(l.type);
    open(l.screenHeight, "en");
    Answer* w = wrong()[0];
    tap(w);
    frames(58);  // the tap took two frames: the drop ends at one second
    // The drop ends exactly at dropY, 800 on Ipad and 340 on Iphone, below the stage's height in
    // both cases.
    EXPECT_EQ(w->y, l.dropY);
    EXPECT_GT(w->y, stage().stageHeight());
    main.reset();
  }
}

TEST_F(CountingScreen, AnimalsFaceEitherWayAndANewTaskShowsOnlyItsOwn) {
  open(1536, "en");
  std::set<double> facings;
  // Twelve tasks under seed 11 must show both facings, 0 and 180, and never a visible place beyond
  // the count.
  for (int round = 0; round < 12; ++round) {
    const int count = shownAnimals();
    for (int i = 1; i <= 9; ++i) {
      auto* a = screen()->getChild<MovieClip>("anim_" + std::to_string(i));
      if (!a->visible) continue;
      facings.insert(a->rotationY);
      EXPECT_LE(i, count);
    }
    tap(right());
    untilPraiseEnds();
  }
  EXPECT_EQ(facings, (std::set<double>{0, 180}));
}

TEST_F(CountingScreen, WithTheSoundOffOrSwitchedOffDuringThePraiseTheGameGoesOn) {
  for (bool offBefore : {true, false}) {
    SCOPED_TRACE(offBefore ? "off before the tap" : "switched off during the praise");
    open(640, "ru");
    auto* soundSwitch = screen()->toSoundChange.get();
    // Either the switch is turned off before the right tap, or the right tap comes first and the
    // switch is turned off while the praise plays.
    if (offBefore) tap(soundSwitch);
    const auto before = task();
    log.clear();
    tap(right());
    if (!offBefore) tap(soundSwitch);
    // A single tap on the switch from its starting state leaves it on Off.
    EXPECT_EQ(soundSwitch->currentLabel(), "Off");
    // Muting stops the switch's click and the music, never the praise itself.
    for (const auto& line : log) {
      EXPECT_FALSE(line.rfind("sound stop", 0) == 0 && line.find("Welldone") != std::string::npos);
      EXPECT_FALSE(line.rfind("sound stop", 0) == 0 && line.find("Perfect") != std::string::npos);
      EXPECT_FALSE(line.rfind("sound stop", 0) == 0 && line.find("Excellent") != std::string::npos);
    }
    // Even when muted, the end of the praise still leads to a new task that differs in count and
    // kind.
    untilPraiseEnds();
    const auto after = task();
    EXPECT_NE(after.first, before.first);
    EXPECT_NE(after.second, before.second);
    main.reset();
  }
}

TEST_F(CountingScreen, LeavingDuringThePraiseEndsTheGameAndANewScreenPlaysAsTheFirst) {
  open(1536, "ru");
  // Weak, so the check below can see that the screen was freed once it was left.
  std::weak_ptr<platform::DisplayObject> left = main->activity()->sharedFromThis();
  tap(right());
  // The screen is left right after the right tap, while the praise is playing.
  tap(activityChild("toBackMenu"));
  EXPECT_TRUE(left.expired());
  log.clear();
  // Five seconds, longer than the longest praise, during which the left screen must neither finish
  // its praise nor ask a next question.
  frames(60 * 5);
  // The praise was cut off, and no next task of the left screen is heard.
  EXPECT_EQ(countLog("sound start zel.sounds.ru.RUcount"), 0u);
  EXPECT_EQ(countLog("sound complete zel.sounds.ru.RUWelldone") +
                countLog("sound complete zel.sounds.ru.RUPerfect") +
                countLog("sound complete zel.sounds.ru.RUExcellent"),
            0u);

  // Reopened from the menu; a leftover timer from the left screen would show up as a second
  // question in some round.
  tap(menuChild("toCount"));
  ASSERT_TRUE(screen());
  for (int round = 0; round < 3; ++round) {
    const auto before = task();
    log.clear();
    tap(right());
    untilPraiseEnds();
    // Exactly one next task: one question, one row.
    EXPECT_EQ(countLog("sound start zel.sounds.ru.RUcount"), 1u);
    EXPECT_NE(task().first, before.first);
    EXPECT_EQ(buttons().size(), 4u);
  }
}

}  // namespace
