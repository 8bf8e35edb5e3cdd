/*
 * Runs the counting game. Each task hides the nine animal slots, builds a Task from the previous
 * count and kind, shows that many animals of the kind with random facing, speaks the question and
 * lays out up to four answer buttons. A tap disables every button and checks its value against the
 * count. A right answer plays praise and starts the next task when the sound ends; a wrong one
 * drops the button, removes it and lets the rest be tapped again.
 */
#include "activities/count/MainCount.h"

#include <cmath>

#include "activities/Tasks.h"
#include "audio/Sounds.h"
#include "platform/system/Random.h"
#include "platform/tween/TweenLite.h"

namespace cls::interfaces::countnumbers {
namespace {

using cls::sounds::Sounds;
using platform::MouseEvent;

}  // namespace

std::vector<platform::VectorArt::Ahead> MainCount::openingPictures(const std::string& type) {
  return picturesOf({{SYMBOL}}, type);
}

MainCount::MainCount(const std::string& type) : ActivityScreen(type, SYMBOL) {
  strings = cls::lang::Language::getInstanse()->Strings().child("CountAnimals");
  // Any other device type gets neither layout frame, and no answer or drop positions are set here.
  if (_type == "Ipad") {
    SetIpadType();
  } else if (_type == "Iphone") {
    SetIphoneType();
  }
  setControls(*toBackMenu, *toSoundChange);
  listenToControls();
}

void MainCount::SetIpadType() {
  gotoAndStop("Ipad");
  answerY = 630;
  answerX = 125;
  dropY = 800;
}

void MainCount::SetIphoneType() {
  gotoAndStop("Iphone");
  answerY = 260;
  answerX = 40;
  dropY = 340;
}

void MainCount::started() {
  startTask(0, 0);
}

void MainCount::next() {
  // The finished task's count and kind are passed on, so the new Task is built knowing them.
  startTask(CountOfAnimals, Who);
}

void MainCount::startTask(double previousCount, double previousKind) {
  // All nine slots are hidden first, so a smaller count leaves no animal from the last task
  // showing.
  for (int i = 1; i <= 9; ++i) {
    if (auto* animal = getChildByName("anim_" + std::to_string(i))) animal->visible = false;
  }
  currentTask = std::make_unique<Task>(previousCount, previousKind);
  answers = currentTask->getAnswers();
  CountOfAnimals = currentTask->CountOfAnimals();
  Who = currentTask->who();

  auto* sounds = Sounds::getInstanse();
  sounds->StopChannel();
  sounds->play("count" + wholeText(Who));
  quest_txt->setText(strings.child("anim" + wholeText(Who)).text());

  for (int i = 1; i <= CountOfAnimals; ++i) {
    auto* animal = getChild<platform::MovieClip>("anim_" + std::to_string(i));
    if (!animal) continue;
    // Each animal faces either way, with even odds.
    const double mirrored = std::floor(platform::Random::next() + 0.5);
    animal->visible = true;
    animal->gotoAndStop(static_cast<int>(Who));
    animal->rotationY = mirrored * 180;
  }

  answSprite = std::make_shared<platform::Sprite>();
  for (size_t j = 0; j < answers.size() && j < 4; ++j) {
    const double v = answers[j];
    auto button = std::make_shared<Answer>(_type, v);
    button->SetSprite(currentTask->GetAnswerSprite(wholeText(v), _type));
    // Buttons are spaced by their width plus 15: with a width of 100 on the Ipad layout they sit
    // at 125, 240, 355 and 470.
    button->x = static_cast<double>(j) * (button->width() + 15) + answerX;
    button->y = answerY;
    button->selector_mc->visible = true;
    button->selector_count_mc->visible = false;
    button->selector_count2_mc->visible = false;
    button->addEventListener(MouseEvent::MOUSE_DOWN, this, &MainCount::onAnswerClick);
    answSprite->addChild(button);
  }
  addChild(answSprite);
}

void MainCount::onAnswerClick(MouseEvent& e) {
  auto* button = dynamic_cast<Answer*>(e.target());
  if (!button) return;
  button->selector_count2_mc->visible = true;
  tempanswer = button->value();
  // No button reacts until this answer is settled.
  for (int i = 0; i < answSprite->numChildren(); ++i) {
    answSprite->getChildAt(i)->removeEventListener(MouseEvent::MOUSE_DOWN, this,
                                                   &MainCount::onAnswerClick);
  }
  CheckAnswer(*button);
}

void MainCount::CheckAnswer(Answer& button) {
  // The button is kept as a shared pointer so the drop tween and WrongAnswer can still reach it.
  tempButton = std::static_pointer_cast<Answer>(button.sharedFromThis());
  auto* sounds = Sounds::getInstanse();
  if (tempanswer == currentTask->CountOfAnimals()) {
    const double n = std::ceil(platform::Random::next() * 3);
    sounds->play("molodec" + wholeText(n));
    sounds->addEventListener(cls::events::SoundsEvent::SOUND_COMPLETE, this, &MainCount::onTime);
  } else {
    sounds->play("wronganswer");
    platform::TweenVars vars;
    vars.y = dropY;
    vars.onComplete = platform::Callback(this, &MainCount::WrongAnswer);
    // The wrong button falls to dropY over one second; only then is it removed and the others
    // re-armed.
    platform::TweenLite::to(tempButton, 1, vars);
  }
}

void MainCount::WrongAnswer() {
  answSprite->removeChild(tempButton);
  for (int i = 0; i < answSprite->numChildren(); ++i) {
    answSprite->getChildAt(i)->addEventListener(MouseEvent::MOUSE_DOWN, this,
                                                &MainCount::onAnswerClick);
  }
}

void MainCount::onTime(cls::events::SoundsEvent&) {
  removeChild(answSprite);
  next();
}

}  // namespace cls::interfaces::countnumbers
