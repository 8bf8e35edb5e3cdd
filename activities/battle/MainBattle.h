#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/ActivityScreen.h"
#include "activities/battle/BattleWindowEvent.h"
#include "activities/battle/Task.h"
#include "lang/Language.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TimerEvent.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"

namespace cls::interfaces::battlenumber {

class BgForMenu_mc;
namespace window {
class TypeWin;
class DifWin;
class AnimWin;
class WinnerWin;
class LooserWin;
}  // namespace window

// The arithmetic battle. Three choice windows (operation, difficulty, side) lead to the
// battle itself: turns of a task and four answers against a countdown, a stone thrown at
// the ship of whoever was wrong or too slow, until one side has 20 points. `here` is true
// while the child plays; late timer ticks and tween completions look at it first.
class MainBattle : public ActivityScreen {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.battlenumber.MainBattle";

  explicit MainBattle(const std::string& type);

  // The pictures its first frame shows, made ahead while its menu button is pressed.
  static std::vector<platform::VectorArt::Ahead> openingPictures(const std::string& type);
  ~MainBattle() override;
  void frame1() { stop(); }

  // The layout frame's children.
  platform::Named<platform::TextField> TeamYour{this, "TeamYour"};
  platform::Named<platform::TextField> counterEnemy{this, "counterEnemy"};
  platform::Named<platform::SimpleButton> toBackMenu{this, "toBackMenu"};
  platform::Named<platform::MovieClip> toSoundChange{this, "toSoundChange"};
  platform::Named<platform::TextField> TeamEnemy{this, "TeamEnemy"};
  platform::Named<platform::MovieClip> answerSprite_mc{this, "answerSprite_mc"};
  platform::Named<platform::TextField> counterYour{this, "counterYour"};
  platform::Named<platform::MovieClip> BoomRight_mc{this, "BoomRight_mc"};
  platform::Named<platform::MovieClip> BoomLeft_mc{this, "BoomLeft_mc"};
  platform::Named<platform::TextField> timetxt{this, "timetxt"};
  platform::Named<platform::MovieClip> YourShip{this, "YourShip"};
  platform::Named<platform::MovieClip> water_animation_mc{this, "water_animation_mc"};
  platform::Named<platform::MovieClip> EnemyShip{this, "EnemyShip"};

  // What a test or the bench may read.
  int YourPoints = 0;
  int EnemyPoints = 0;
  int timeForTask = 200;
  const std::string& chosenType() const { return type; }
  const std::string& chosenDificulty() const { return dificulty; }
  double chosenAnimal() const { return animal; }
  const Task* task() const { return currentTask.get(); }
  platform::Sprite* answerRow() const { return answSprite.get(); }
  platform::MovieClip* stone() const { return st.get(); }

  // The countdown as shown: whole seconds, a point, tenths ("20.0", "0.5").
  static std::string countdownText(int tenths);

 private:
  void SetIphoneType();
  void SetIpadType();
  void started() override;
  void leaving() override;
  void startBattle();
  void onBackType(cls::events::BattleWindowEvent& e);
  void chooseAnim(cls::events::BattleWindowEvent& e);
  void chooseDif(cls::events::BattleWindowEvent& e);
  void onBackAnimal(cls::events::BattleWindowEvent& e);
  void chooseType(cls::events::BattleWindowEvent& e);
  void onBackDif(cls::events::BattleWindowEvent& e);
  void waterAnimation();
  void WaterStep();
  void GetTask();
  void onTimer(platform::TimerEvent& e);
  void onAnswerClick(platform::MouseEvent& e);
  void CheckAnswer();
  void TrueAnswer();
  void WrongAnswer();
  void onMenuWin(platform::MouseEvent& e);
  void onRetry(platform::MouseEvent& e);
  void onStounComplete();
  void YouLose(platform::TimerEvent& e);
  void YouWin(platform::TimerEvent& e);

  void showTypeWin();
  void showDifWin();
  void showAnimWin();
  // The answer buttons stop listening: the turn is decided.
  void muteAnswers();
  void stopCountdown();
  // Throws a stone from the child's side (`yours`) or from the other one.
  void throwStone(bool yours);
  void removeTaskLine();
  void hideTaskLine();
  void removeResultWindow();
  void startEndTimer(void (MainBattle::*handler)(platform::TimerEvent&));
  void showCounters();
  std::string sideName(int side) const;

  std::unique_ptr<Task> currentTask;
  std::vector<double> answers;
  std::shared_ptr<platform::MovieClip> st;
  std::shared_ptr<platform::Sprite> answSprite;
  std::shared_ptr<platform::Sprite> fn, sn, sign;
  std::shared_ptr<window::TypeWin> _typeWin;
  std::shared_ptr<window::DifWin> _difWin;
  std::shared_ptr<window::AnimWin> _animWin;
  std::shared_ptr<window::WinnerWin> _winnerWin;
  std::shared_ptr<window::LooserWin> _loserWin;
  std::shared_ptr<BgForMenu_mc> _bgformenuWin;
  std::shared_ptr<platform::Timer> timer;
  std::string type = "add";
  std::string dificulty = "easy";
  double animal = 1;
  std::string team;
  std::shared_ptr<platform::Sprite> answer_mc;
  double tempanswer = 0;
  bool stounFlag = false;
  int maxPoints = 20;
  cls::lang::StringTree strings;
  int stounStartX = 0, stounStartY = 0, stounEndX = 0, stounEndY = 0, stounUpX = 0, stounUpY = 0,
      answerY = 0, answerX = 0;
  double fnX = 0, fnY = 0, snX = 0, signX = 0;
};

}  // namespace cls::interfaces::battlenumber
