#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/ActivityScreen.h"
#include "activities/battle/Answer.h"
#include "activities/count/Task.h"
#include "audio/SoundsEvent.h"
#include "lang/Language.h"
#include "platform/display/SimpleButton.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextField.h"

namespace cls::interfaces::countnumbers {

// The counting game: some animals of one kind, the question how many there are, and four
// answer buttons. A right tap is praised and, once the praise has ended, the next task
// comes; a wrong button drops off the screen and the child tries again. One frame per
// layout, "Ipad" and "Iphone".
class MainCount : public ActivityScreen {
 public:
  static constexpr const char* SYMBOL = "MainCount";

  // `type` is the device type, "Ipad" or "Iphone".
  explicit MainCount(const std::string& type);

  // The pictures its first frame shows, made ahead while its menu button is pressed.
  static std::vector<platform::VectorArt::Ahead> openingPictures(const std::string& type);

  platform::Named<platform::TextField> quest_txt{this, "quest_txt"};
  platform::Named<platform::SimpleButton> toBackMenu{this, "toBackMenu"};
  platform::Named<platform::MovieClip> toSoundChange{this, "toSoundChange"};
  platform::Named<platform::MovieClip> anim_1{this, "anim_1"};
  platform::Named<platform::MovieClip> anim_2{this, "anim_2"};
  platform::Named<platform::MovieClip> anim_3{this, "anim_3"};
  platform::Named<platform::MovieClip> anim_4{this, "anim_4"};
  platform::Named<platform::MovieClip> Clouds_mc{this, "Clouds_mc"};
  platform::Named<platform::MovieClip> anim_5{this, "anim_5"};
  platform::Named<platform::MovieClip> anim_6{this, "anim_6"};
  platform::Named<platform::MovieClip> anim_7{this, "anim_7"};
  platform::Named<platform::MovieClip> anim_8{this, "anim_8"};
  platform::Named<platform::MovieClip> anim_9{this, "anim_9"};

 private:
  using Answer = battlenumber::Answer;

  void SetIpadType();
  void SetIphoneType();
  void started() override;
  void next();
  // Shows a new task whose count and kind differ from the ones given.
  void startTask(double previousCount, double previousKind);

  void onAnswerClick(platform::MouseEvent& e);
  void CheckAnswer(Answer& button);
  void WrongAnswer();
  void onTime(cls::events::SoundsEvent& e);

  cls::lang::StringTree strings;
  std::unique_ptr<Task> currentTask;
  std::vector<double> answers;
  std::shared_ptr<platform::Sprite> answSprite;
  double answerY = 0;
  double dropY = 0;
  double answerX = 0;
  double CountOfAnimals = 0;
  double Who = 0;
  double tempanswer = 0;
  std::shared_ptr<Answer> tempButton;
};

}  // namespace cls::interfaces::countnumbers
