/*
 * Runs the battle. started shows a backdrop and the type window; each choice window's event
 * removes it and shows the next (type, difficulty, side), while BACK steps one window back, or
 * leaves from the first. startBattle sets both crews and names; each turn GetTask lays out a
 * Task's numbers, sign and answer buttons and starts a countdown. A tap or a timeout leads through
 * tweens to throwStone, and onStounComplete scores, updates ship damage and starts either the next
 * turn or, at maxPoints, a delayed result window. The flag here stops delayed callbacks once the
 * battle is left or finished.
 */
#include "activities/battle/MainBattle.h"

#include <cmath>

#include "activities/Tasks.h"
#include "activities/battle/Answer.h"
#include "activities/battle/BgForMenu_mc.h"
#include "activities/battle/Stoun.h"
#include "activities/battle/window/AnimWin.h"
#include "activities/battle/window/Captions.h"
#include "activities/battle/window/DifWin.h"
#include "activities/battle/window/LooserWin.h"
#include "activities/battle/window/TypeWin.h"
#include "activities/battle/window/WinnerWin.h"
#include "audio/Sounds.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/tween/TweenLite.h"

namespace cls::interfaces::battlenumber {

using cls::events::BattleWindowEvent;
using platform::MouseEvent;
using platform::TimerEvent;
using window::AnimWin;

namespace {

cls::sounds::Sounds* sounds() {
  return cls::sounds::Sounds::getInstanse();
}

// Removes a child of `parent` if it still is one: pieces already gone are no error.
void removeIfChild(platform::DisplayObjectContainer* parent, platform::DisplayObject* child) {
  if (parent && child && child->parent() == parent) parent->removeChild(child);
}

}  // namespace

// The battle opens onto its sea, under the first choice window and its backdrop.
std::vector<platform::VectorArt::Ahead> MainBattle::openingPictures(const std::string& type) {
  return picturesOf({{SYMBOL}, {BgForMenu_mc::SYMBOL}, {window::TypeWin::SYMBOL}}, type);
}

MainBattle::MainBattle(const std::string& deviceType) : ActivityScreen(deviceType, SYMBOL) {
  // Each 100 ms tick is one tenth of a second, the unit of timeForTask and countdownText.
  timer = std::make_shared<platform::Timer>(100);
  addFrameScript(0, [this] { frame1(); });
  strings = window::battleStrings();
  gotoAndStop(_type);
  // Only these two device types set the layout positions used by the task line, the buttons and
  // the stones.
  if (_type == "Ipad") SetIpadType();
  if (_type == "Iphone") SetIphoneType();
  // The controls are only listened to from startBattle on, after the choice windows.
  setControls(*toBackMenu, *toSoundChange);
}

// A running timer outlives whatever listens to it: the countdown of a left battle stops
// with the battle instead of ticking on for nobody.
MainBattle::~MainBattle() {
  timer->stop();
}

void MainBattle::SetIphoneType() {
  stounStartX = 50, stounStartY = 135;
  stounEndX = 420, stounEndY = 135;
  stounUpX = 235, stounUpY = 80;
  answerX = 40, answerY = 260;
  fnX = 137.5, fnY = 125, snX = 237.5, signX = 180;
}

void MainBattle::SetIpadType() {
  stounStartX = 120, stounStartY = 330;
  stounEndX = 920, stounEndY = 330;
  stounUpX = 500, stounUpY = 130;
  answerX = 125, answerY = 630;
  fnX = 309, fnY = 287, snX = 509, signX = 385;
}

std::string MainBattle::countdownText(int tenths) {
  // Tenths as seconds with one decimal: 200 gives "20.0", 157 gives "15.7".
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string MainBattle::sideName(int side) const {
  // A side from 1 to 6 picks SIDES[side - 1], whose key names the caption in the strings.
  return strings.child(AnimWin::SIDES[size_t(side - 1)].key).text();
}

// --- the choice windows -------------------------------------------------------------

void MainBattle::started() {
  // The backdrop is added first so each choice window lies above it.
  _bgformenuWin = std::make_shared<BgForMenu_mc>(_type);
  addChild(_bgformenuWin);
  showTypeWin();
}

void MainBattle::showTypeWin() {
  _typeWin = std::make_shared<window::TypeWin>(_type);
  auto& w = *_typeWin;
  window::fillCaptions(strings, {{w.header_txt, "Gametype"},
                                 {w.add_txt, "Add"},
                                 {w.sub_txt, "Sub"},
                                 {w.mul_txt, "Mul"},
                                 {w.div_txt, "Div"},
                                 {w.all_txt, "All"}});
  addChild(_typeWin);
  // Each show builds a new window, so each window instance gets its own listeners.
  w.addEventListener(BattleWindowEvent::CHOOSE_TYPE, this, &MainBattle::chooseType);
  w.addEventListener(BattleWindowEvent::BACK, this, &MainBattle::onBackType);
}

void MainBattle::showDifWin() {
  _difWin = std::make_shared<window::DifWin>(_type);
  auto& w = *_difWin;
  window::fillCaptions(strings, {{w.header_txt, "Difmode"},
                                 {w.easy_txt, "Easy"},
                                 {w.medi_txt, "Medium"},
                                 {w.hard_txt, "Hard"}});
  addChild(_difWin);
  w.addEventListener(BattleWindowEvent::CHOOSE_DIF, this, &MainBattle::chooseDif);
  w.addEventListener(BattleWindowEvent::BACK, this, &MainBattle::onBackDif);
}

void MainBattle::showAnimWin() {
  _animWin = std::make_shared<AnimWin>(_type);
  auto& w = *_animWin;
  window::fillCaptions(strings, {{w.header_txt, "Team"},
                                 {w.team1_txt, "Zebras"},
                                 {w.team2_txt, "Crocodiles"},
                                 {w.team3_txt, "Jirafs"},
                                 {w.team4_txt, "Penguins"},
                                 {w.team5_txt, "Frogs"},
                                 {w.team6_txt, "Children"}});
  addChild(_animWin);
  w.addEventListener(BattleWindowEvent::CHOOSE_ANIM, this, &MainBattle::chooseAnim);
  w.addEventListener(BattleWindowEvent::BACK, this, &MainBattle::onBackAnimal);
}

void MainBattle::onBackType(BattleWindowEvent&) {
  // BACK on the first window leaves the activity altogether.
  leave();
}

void MainBattle::chooseAnim(BattleWindowEvent& e) {
  animal = e.Animal;
  team = sideName(int(animal));
  removeIfChild(this, _animWin.get());
  startBattle();
}

void MainBattle::chooseDif(BattleWindowEvent& e) {
  // An unset difficulty becomes empty, and GetTask then sets no new time.
  dificulty = e.Dificulty.value_or("");
  removeIfChild(this, _difWin.get());
  showAnimWin();
}

void MainBattle::onBackAnimal(BattleWindowEvent&) {
  removeIfChild(this, _animWin.get());
  showDifWin();
}

void MainBattle::chooseType(BattleWindowEvent& e) {
  type = e.Type.value_or("");
  removeIfChild(this, _typeWin.get());
  showDifWin();
}

void MainBattle::onBackDif(BattleWindowEvent&) {
  removeIfChild(this, _difWin.get());
  showTypeWin();
}

void MainBattle::startBattle() {
  // The backdrop goes, and the layout frame of the device type is entered again.
  removeIfChild(this, _bgformenuWin.get());
  gotoAndStop(_type);
  auto crew = [](platform::MovieClip& ship) {
    return dynamic_cast<platform::MovieClip*>(ship.getChildByName("animal"));
  };
  // The crew picture's frame is the side number; a ship without an "animal" child is left as it
  // is.
  if (auto* a = crew(*YourShip)) a->gotoAndStop(int(animal));
  TeamYour->setText(team);
  // The other side, drawn evenly from the five that are not the child's.
  int enemy = 0;
  // Redrawn until it differs from the child's side; Random::next never returns 0, so ceil(R × 6)
  // lies in 1 to 6: R = 0.51 gives ceil(3.06) = 4.
  do {
    enemy = int(std::ceil(platform::Random::next() * 6));
  } while (enemy == int(animal));
  if (auto* a = crew(*EnemyShip)) a->gotoAndStop(enemy);
  TeamEnemy->setText(sideName(enemy));
  GetTask();
  showCounters();
  timetxt->setText(countdownText(timeForTask));
  listenToControls();
  waterAnimation();
}

// The iPhone layout has no water strip: nothing sways there.
void MainBattle::waterAnimation() {
  // The two methods call each other on completion: 20 pixels right over a second, then back,
  // without end.
  auto* water = water_animation_mc.get();
  if (!water) return;
  platform::TweenVars vars;
  vars.x = water->x + 20;
  vars.onComplete = platform::Callback(this, &MainBattle::WaterStep);
  platform::TweenLite::to(water, 1, std::move(vars));
}

void MainBattle::WaterStep() {
  auto* water = water_animation_mc.get();
  if (!water) return;
  platform::TweenVars vars;
  vars.x = water->x - 20;
  vars.onComplete = platform::Callback(this, &MainBattle::waterAnimation);
  platform::TweenLite::to(water, 1, std::move(vars));
}

// --- the turns ------------------------------------------------------------------------

void MainBattle::GetTask() {
  // A left battle starts no new turn.
  if (!here) return;
  if (auto* q = answerSprite_mc->getChildByName("question_mc")) q->visible = true;
  currentTask = std::make_unique<Task>(type, dificulty);
  // Time in tenths: easy 20 s, medium 15 s, hard 10 s.
  if (dificulty == "easy") timeForTask = 200;
  if (dificulty == "medium") timeForTask = 150;
  if (dificulty == "hard") timeForTask = 100;
  answers = currentTask->getAnswers();

  fn = currentTask->getFirstNum_mc(_type);
  addChild(fn);
  // Both numbers are centred on fnX and snX; the sign's left edge sits at signX, all on the row
  // fnY.
  fn->x = fnX - fn->width() / 2;
  fn->y = fnY;
  sn = currentTask->getSecondNum_mc(_type);
  sn->x = snX - sn->width() / 2;
  sn->y = fnY;
  addChild(sn);
  sign = currentTask->getSign_mc(_type);
  sign->x = signX;
  sign->y = fnY;
  addChild(sign);

  answSprite = std::make_shared<platform::Sprite>();
  for (size_t i = 0; i < answers.size(); ++i) {
    auto button = std::make_shared<Answer>(_type, answers[i]);
    button->SetSprite(currentTask->GetAnswerSprite(wholeText(answers[i]), _type));
    // Buttons run left to right, each its width plus 15 pixels after the last: on the iPad, button
    // 2 of width w starts at 125 + 2(w + 15).
    button->x = answerX + double(i) * (button->width() + 15);
    button->y = answerY;
    // All highlights start hidden; a tap lights only selector_count2_mc.
    button->selector_mc->visible = false;
    button->selector_count_mc->visible = false;
    button->selector_count2_mc->visible = false;
    button->addEventListener(MouseEvent::MOUSE_DOWN, this, &MainBattle::onAnswerClick);
    answSprite->addChild(button);
  }
  addChild(answSprite);
  // The tick listener is added each turn and removed by stopCountdown, so each turn has one.
  timer->start();
  timer->addEventListener(TimerEvent::TIMER, this, &MainBattle::onTimer);
}

void MainBattle::stopCountdown() {
  timer->stop();
  timer->removeEventListener(TimerEvent::TIMER, this, &MainBattle::onTimer);
}

void MainBattle::muteAnswers() {
  if (!answSprite) return;
  // Removing the tap listener from every button allows one answer per turn.
  for (int i = 0; i < answSprite->numChildren(); ++i) {
    answSprite->getChildAt(i)->removeEventListener(MouseEvent::MOUSE_DOWN, this,
                                                   &MainBattle::onAnswerClick);
  }
}

void MainBattle::onTimer(TimerEvent&) {
  if (!here) return;
  --timeForTask;
  timetxt->setText(countdownText(timeForTask));
  // Only an exact zero ends the turn; stopCountdown prevents later ticks.
  if (timeForTask != 0) return;
  // Too slow: the other side throws.
  stounFlag = false;
  stopCountdown();
  muteAnswers();
  sounds()->play("banan");
  throwStone(false);
  ++EnemyPoints;
}

void MainBattle::onAnswerClick(MouseEvent& e) {
  sounds()->play("click");
  // Answer sets mouseChildren to false, so the target is the button, not its digits.
  auto* button = e.targetAs<Answer>();
  if (!button) return;
  button->selector_count2_mc->visible = true;
  tempanswer = button->value();
  if (auto* q = answerSprite_mc->getChildByName("question_mc")) q->visible = false;
  // The chosen number, as digits, is centred in the answer box and faded in over a second before
  // CheckAnswer.
  answer_mc = currentTask->GetAnswerSprite(wholeText(tempanswer), _type);
  answer_mc->x = (answerSprite_mc->width() - answer_mc->width()) / 2;
  answer_mc->y = 0;
  answerSprite_mc->addChild(answer_mc);
  answer_mc->alpha = 0;
  platform::TweenVars vars;
  vars.alpha = 1;
  vars.onComplete = platform::Callback(this, &MainBattle::CheckAnswer);
  platform::TweenLite::to(answer_mc, 1, std::move(vars));
  // Stopped and muted at the tap, so no timeout or second tap can come during the tweens.
  stopCountdown();
  muteAnswers();
}

void MainBattle::CheckAnswer() {
  if (!here) return;
  platform::TweenVars vars;
  // Answers are whole numbers, so the exact comparison holds.
  if (tempanswer == currentTask->getTrueAnswer()) {
    sounds()->play("trueanswer");
    vars.alpha = 1;  // held for a second
    vars.onComplete = platform::Callback(this, &MainBattle::TrueAnswer);
  } else {
    sounds()->play("wronganswer");
    vars.alpha = 0;
    vars.onComplete = platform::Callback(this, &MainBattle::WrongAnswer);
  }
  platform::TweenLite::to(answer_mc, 1, std::move(vars));
}

void MainBattle::TrueAnswer() {
  if (!here) return;
  platform::trace("True Answer");
  sounds()->play("banan");
  throwStone(true);
  ++YourPoints;
}

void MainBattle::WrongAnswer() {
  if (!here) return;
  platform::trace("False Answer");
  stounFlag = false;
  sounds()->play("banan");
  throwStone(false);
  ++EnemyPoints;
}

void MainBattle::throwStone(bool yours) {
  if (_type == "Ipad") {
    // The iPad throws Stoun; any other layout throws StounIphone.
    st = std::make_shared<Stoun>();
  } else {
    st = std::make_shared<StounIphone>();
  }
  // The child's stone flies from the start point to the end point, the other side's the reverse,
  // both arcing through the top point: on the iPad (120, 330) via (500, 130) to (920, 330).
  const double fromX = yours ? stounStartX : stounEndX, fromY = yours ? stounStartY : stounEndY;
  const double toX = yours ? stounEndX : stounStartX, toY = yours ? stounEndY : stounStartY;
  st->x = fromX;
  st->y = fromY;
  addChild(st);
  // Only the child's throw sets the flag; the callers clear it for the other side's.
  if (yours) stounFlag = true;
  platform::TweenVars vars;
  vars.bezierThrough = {{double(stounUpX), double(stounUpY)}, {toX, toY}};
  vars.orientToBezier = true;
  vars.ease = platform::Circ::easeIn;
  vars.onComplete = platform::Callback(this, &MainBattle::onStounComplete);
  platform::TweenMax::to(st, 1.2, std::move(vars));
}

void MainBattle::showCounters() {
  counterYour->setText(std::to_string(YourPoints));
  counterEnemy->setText(std::to_string(EnemyPoints));
}

void MainBattle::onStounComplete() {
  showCounters();
  removeIfChild(this, st.get());
  // The ship that was hit shows its next damage picture at every fifth point.
  const bool yours = stounFlag;
  const int points = yours ? YourPoints : EnemyPoints;
  (yours ? BoomRight_mc : BoomLeft_mc)->gotoAndPlay(2);
  // The hit ship's frame is the score: the child's tenth point puts EnemyShip on frame 10.
  if (points == 5 || points == 10 || points == 15 || points == 20) {
    (yours ? EnemyShip : YourShip)->gotoAndStop(points);
  }
  // A timeout leaves no answer picture to remove.
  if (answer_mc) {
    removeIfChild(answerSprite_mc, answer_mc.get());
    answer_mc = nullptr;
  }
  // One side scores per throw, so at most one side reaches maxPoints here; the loss is checked
  // first.
  if (EnemyPoints == maxPoints) {
    platform::trace("You lose");
    // The loss sound and window only come while the battle is still on.
    if (here) {
      sounds()->play("YouLose");
      startEndTimer(&MainBattle::YouLose);
    }
  } else if (YourPoints != maxPoints) {
    removeTaskLine();
    GetTask();
  } else {
    platform::trace("You win");
    startEndTimer(&MainBattle::YouWin);
  }
}

void MainBattle::startEndTimer(void (MainBattle::*handler)(TimerEvent&)) {
  // One tick after 1.5 s, so the last stone and boom play out before the result window.
  auto end = std::make_shared<platform::Timer>(1500, 1);
  end->addEventListener(TimerEvent::TIMER, this, handler);
  end->start();
}

void MainBattle::YouLose(TimerEvent&) {
  _loserWin = std::make_shared<window::LooserWin>(_type);
  hideTaskLine();
  addChild(_loserWin);
  _loserWin->Retry_btn->addEventListener(MouseEvent::CLICK, this, &MainBattle::onRetry);
  _loserWin->Menu_btn->addEventListener(MouseEvent::CLICK, this, &MainBattle::onMenuWin);
  // Clearing here stops any delayed turn callback.
  here = false;
}

void MainBattle::YouWin(TimerEvent&) {
  if (!here) return;
  sounds()->play("YouWin");
  _winnerWin = std::make_shared<window::WinnerWin>(_type);
  hideTaskLine();
  addChild(_winnerWin);
  _winnerWin->Retry_btn->addEventListener(MouseEvent::CLICK, this, &MainBattle::onRetry);
  _winnerWin->Menu_btn->addEventListener(MouseEvent::CLICK, this, &MainBattle::onMenuWin);
  _winnerWin->PlayAnim(2.2);
  here = false;
}

void MainBattle::removeTaskLine() {
  // removeIfChild skips null pieces and pieces already removed.
  for (platform::DisplayObject* piece : std::initializer_list<platform::DisplayObject*>{
           answSprite.get(), fn.get(), sn.get(), sign.get()}) {
    removeIfChild(this, piece);
  }
}

// A result window shows the final score, not the turn that ended the game: the task line
// and the answer row, with the tapped button still lit, stay until a result button removes
// them, but unseen.
void MainBattle::hideTaskLine() {
  for (platform::DisplayObject* piece : std::initializer_list<platform::DisplayObject*>{
           answSprite.get(), fn.get(), sn.get(), sign.get()}) {
    if (piece) piece->visible = false;
  }
}

void MainBattle::removeResultWindow() {
  // Only one result window exists at a time; removeIfChild skips a null one.
  if (!_loserWin) {
    removeIfChild(this, _winnerWin.get());
    _winnerWin = nullptr;
  } else {
    removeIfChild(this, _loserWin.get());
    _loserWin = nullptr;
  }
}

void MainBattle::onRetry(MouseEvent&) {
  // here is set before GetTask, which returns at once without it; the ships go back to frame 1
  // with the score.
  removeTaskLine();
  sounds()->play("click");
  here = true;
  platform::trace("onRetry");
  removeResultWindow();
  YourPoints = EnemyPoints = 0;
  showCounters();
  EnemyShip->gotoAndStop(1);
  YourShip->gotoAndStop(1);
  GetTask();
}

void MainBattle::onMenuWin(MouseEvent&) {
  // The menu path clears the task line, score and result window, then leaves.
  removeTaskLine();
  sounds()->play("click");
  here = false;
  YourPoints = EnemyPoints = 0;
  removeResultWindow();
  leave();
}

void MainBattle::leaving() {
  // Clears the task line, zeroes the score and stops both booms on their first frame.
  removeTaskLine();
  YourPoints = EnemyPoints = 0;
  BoomLeft_mc->gotoAndStop(1);
  BoomRight_mc->gotoAndStop(1);
}

}  // namespace cls::interfaces::battlenumber
