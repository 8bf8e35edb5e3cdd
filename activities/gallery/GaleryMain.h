#pragma once

#include <array>
#include <memory>
#include <string>

#include "activities/ActivityScreen.h"
#include "activities/gallery/GaleryBackground.h"
#include "activities/gallery/GaleryButtons.h"
#include "activities/gallery/GaleryPages.h"
#include "lang/Language.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TimerEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/time/Timer.h"

namespace cls::interfaces::viewnumbers {

// The digit gallery: a strip of ten pages (1 ... 9, 0) turned by swipes, arrows and, on
// iPad, the digit strip. A page's number is spoken about a second after it comes to rest;
// two hot spots speak the number again or name the animal, and on the zero page send the
// bird off.
class GaleryMain : public ActivityScreen {
 public:
  // A swipe must carry the finger further than this to turn the page.
  static constexpr double SWIPE_THRESHOLD = 50;
  static constexpr int PAGES = 10;

  explicit GaleryMain(const std::string& type);

  // The pictures its first frame shows, made ahead while its menu button is pressed.
  static std::vector<platform::VectorArt::Ahead> openingPictures(const std::string& type);

  // What tests look at.
  int pageIndex() const { return index; }
  int pageNumber() const { return changerIndex; }
  GaleryIpad* ipadStrip() const { return galery.get(); }
  platform::Sprite* iphoneStrip() const { return galeryBitmap.get(); }
  platform::MovieClip* iphoneBird() const { return galeryBird.get(); }
  GaleryButtons* buttons() const { return galeryButtons.get(); }
  Background* background() const { return BG.get(); }
  // The strip that moves: the page clips on iPad, the drawn pages on iPhone.
  platform::Sprite* strip() const;

 private:
  void SetIphoneType();
  void SetIpadType();
  void SetText();
  void started() override;
  void onNumClick(platform::MouseEvent& e);
  void onAnimClick(platform::MouseEvent& e);
  void onTime(platform::TimerEvent& e);
  void onUp(platform::TouchEvent& e);
  void onDown(platform::TouchEvent& e);
  void onTouchMove(platform::TouchEvent& e);
  void onChangerClick(platform::MouseEvent& e);
  void toRightClick(platform::MouseEvent& e);
  void toLeftClick(platform::MouseEvent& e);
  void toLeft();
  void toRight();
  void MoveGalerySimple(int position);
  void MoveGalery(int position);
  void TweenComplete();
  void waiting();
  void onTimeComplete(platform::TimerEvent& e);

  // In the order the layouts register them; the digit strip's chips exist on iPad only.
  void registerListeners(bool withDigitStrip);
  // A hot spot was tapped: the page's automatic number is held back for a while.
  void holdBackSpeech();

  int index = 0;  // 0, -1, ... -9: the strip rests at x = index * swipeDistance
  std::shared_ptr<GaleryIpad> galery;
  std::shared_ptr<platform::Sprite> galeryBitmap;
  std::shared_ptr<platform::MovieClip> galeryBird;
  std::shared_ptr<GaleryButtons> galeryButtons;
  std::shared_ptr<Background> BG;
  int changerIndex = 1;  // 1 ... 10, 10 standing for the zero
  double downX = 0;
  double upX = 0;
  int galeryTouchPointID = 0;
  bool dragged = false;  // the touch since the last TOUCH_BEGIN has moved the strip
  std::shared_ptr<platform::Timer> time;
  std::array<bool, PAGES> clicked{};
  bool clickedForZero = false;
  cls::lang::StringTree strings;  // the captions
  int swipeDistance = 0;
};

}  // namespace cls::interfaces::viewnumbers
