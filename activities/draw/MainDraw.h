#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/ActivityScreen.h"
#include "activities/draw/TracingPage.h"
#include "lang/Language.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/events/MouseEvent.h"

namespace cls::events {
class DrawEvent;
}

namespace cls::interfaces::drawnumbers {

// The tracing game: ten tracing pages side by side on a strip (digits 1 to 9, then 0),
// moved by the arrows and on iPad by the digit chips. Arriving on a page plays its prompt;
// a completed digit is praised with a voice and a bubble, and when the praise is over the
// page is refreshed and the next one slides in, from the zero back to 1. A colour chosen
// on one page holds on all ten. On iPad a toad, a bird and two sheep play when tapped.
class MainDraw : public ActivityScreen {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.drawnumbers.MainDraw";

  explicit MainDraw(const std::string& type);

  // The pictures its first frame shows, made ahead while its menu button is pressed.
  static std::vector<platform::VectorArt::Ahead> openingPictures(const std::string& type);

  // What the tests look at.
  int pageIndex() const { return index; }
  int pageNumber() const { return changerIndex; }
  uint32_t currentColor() const { return CurrentColor; }
  TracingPage* page(int number) const { return galeryArray.at(number - 1).get(); }
  platform::Sprite* strip() const { return galery.get(); }

  platform::Named<platform::MovieClip> body{this, "body"};
  platform::Named<platform::SimpleButton> toLeftButton{this, "toLeftButton"};
  platform::Named<platform::SimpleButton> toRightButton{this, "toRightButton"};
  platform::Named<platform::SimpleButton> toBackMenu{this, "toBackMenu"};
  platform::Named<platform::MovieClip> toSoundChange{this, "toSoundChange"};
  platform::Named<platform::MovieClip> Bubble_mc{this, "Bubble_mc"};
  platform::Named<platform::MovieClip> GaleryChanger{this, "GaleryChanger"};
  platform::Named<platform::MovieClip> toad2_mc{this, "toad2_mc"};
  platform::Named<platform::MovieClip> bird_drawing_mc{this, "bird_drawing_mc"};
  platform::Named<platform::MovieClip> ship1_drawing_mc{this, "ship1_drawing_mc"};
  platform::Named<platform::MovieClip> ship2_drawing_mc{this, "ship2_drawing_mc"};

 private:
  void frame1();
  void onAddedToStage(platform::Event& e);
  void SetIphoneType();
  void SetIpadType();
  void onChangeColor(cls::events::DrawEvent& e);
  void animals();
  void onChangerClick(platform::MouseEvent& e);
  void MoveGalery(int position);
  void onDrawComplete(cls::events::DrawEvent& e);
  void onTime(platform::Event& e);
  void toRightClick(platform::MouseEvent& e);
  void toLeftClick(platform::MouseEvent& e);
  void toLeft();
  void toRight();
  void TweenComplete();

  // Shared steps of the moves.
  void addPage(const std::shared_ptr<TracingPage>& page, int slot);
  void setIndex(int position);
  void startTween();
  void playSwipe();
  void showArrows();
  void setChipsActive(bool active);

  uint32_t CurrentColor;
  std::shared_ptr<platform::Sprite> galery;
  int endPos = -9;
  int index = 0;
  int changerIndex = 1;
  std::vector<std::shared_ptr<TracingPage>> galeryArray;
  std::optional<cls::lang::StringTree> strings;
  int swipeDistance = 0;

  // The pages completed whose praise has not ended yet, in the order completed. Normally
  // the one page shown; a page completed while the strip moves is the page traced, not the
  // page the strip is heading for.
  std::vector<TracingPage*> praised;
};

}  // namespace cls::interfaces::drawnumbers
