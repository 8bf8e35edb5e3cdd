/*
 * Runs the digit gallery: builds the iPad or iPhone layout, moves its strip of ten pages and
 * speaks the number of the page shown. Turns by swipe, arrow or digit chip all go through
 * MoveGalery, which sets index and changerIndex and tweens the strip; the end of that tween starts
 * a one-second wait, and when the wait ends it speaks changerIndex. A hot-spot tap marks the
 * current page in clicked, so that the wait ends silently, and a 1.5 second timer clears the mark.
 */
#include "activities/gallery/GaleryMain.h"

#include <cmath>

#include "activities/gallery/GaleryCreator.h"
#include "audio/Sounds.h"
#include "platform/display/Geometry.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenLite.h"

namespace cls::interfaces::viewnumbers {
namespace {

using platform::MouseEvent;
using platform::TimerEvent;
using platform::TouchEvent;

cls::sounds::Sounds& sounds() {
  return *cls::sounds::Sounds::getInstanse();
}

// Page turns and the iPhone bird's fade both last this long, in seconds, while the two timers
// below count milliseconds.
constexpr double PAGE_TURN_SECONDS = 0.5;
constexpr double SPEECH_DELAY_MS = 1000;
constexpr double TAP_HOLD_MS = 1500;

}  // namespace

// The gallery opens onto its first page; on the iPhone all ten are drawn as it opens.
std::vector<platform::VectorArt::Ahead> GaleryMain::openingPictures(const std::string& type) {
  if (type == "Iphone") return picturesOf({{Background::SYMBOL}, {PageIphone::SYMBOL, true}}, type);
  return picturesOf({{Background::SYMBOL}, {"gallery.ipad.page.1"}}, type);
}

GaleryMain::GaleryMain(const std::string& type) : ActivityScreen(type) {
  // Both layouts start on page one (index 0, changerIndex 1) with no page marked; a type that is
  // neither Ipad nor Iphone builds no layout.
  changerIndex = 1;
  clicked.fill(false);
  if (_type == "Ipad") {
    SetIpadType();
  } else if (_type == "Iphone") {
    SetIphoneType();
  }
}

platform::Sprite* GaleryMain::strip() const {
  return galery ? static_cast<platform::Sprite*>(galery.get()) : galeryBitmap.get();
}

void GaleryMain::SetIpadType() {
  galery = std::make_shared<GaleryIpad>();
  // One iPad page width: the page of digit n rests at x = -(n-1) * 1024, so digit 4 rests at
  // -3072.
  swipeDistance = 1024;
  galeryButtons = std::make_shared<GaleryButtons>("Ipad");
  BG = std::make_shared<Background>("Ipad");
  addChild(BG);
  addChild(galery);
  addChild(galeryButtons);
  if (index == 0) galeryButtons->toLeftButton->visible = false;
  registerListeners(true);
  SetText();
}

void GaleryMain::SetIphoneType() {
  GaleryCreator creator(std::make_shared<PageIphone>());
  galeryBitmap = creator.getSprite();
  swipeDistance = GaleryCreator::PAGE_WIDTH;
  galeryButtons = std::make_shared<GaleryButtons>("Iphone");
  BG = std::make_shared<Background>("Iphone");
  addChild(BG);
  addChild(galeryBitmap);
  galeryBird = std::make_shared<BirdAnim>();
  // 9 * 480 = 4320 is the left edge of the tenth page, the zero page; as a child of the strip, the
  // bird moves with it.
  galeryBird->x = 9 * GaleryCreator::PAGE_WIDTH;
  galeryBitmap->addChild(galeryBird);
  addChild(galeryButtons);
  if (index == 0) galeryButtons->toLeftButton->visible = false;
  registerListeners(false);
}

void GaleryMain::registerListeners(bool withDigitStrip) {
  auto& bar = *galeryButtons;
  setControls(*bar.toBackMenu, *bar.toSoundChange);
  listenToControls();
  bar.toLeftButton->addEventListener(MouseEvent::CLICK, this, &GaleryMain::toLeftClick);
  bar.toRightButton->addEventListener(MouseEvent::CLICK, this, &GaleryMain::toRightClick);
  // Chips are looked up by the names ch0 to ch9, and any chip that is absent is skipped;
  // onChangerClick reads the digit back from the name.
  for (int digit = 0; withDigitStrip && digit <= 9; ++digit) {
    auto* chip = bar.getChildByName("ch" + std::to_string(digit));
    if (chip) chip->addEventListener(MouseEvent::MOUSE_UP, this, &GaleryMain::onChangerClick);
  }
  bar.Anim_btn->addEventListener(MouseEvent::CLICK, this, &GaleryMain::onAnimClick);
  bar.Num_btn->addEventListener(MouseEvent::CLICK, this, &GaleryMain::onNumClick);
  addEventListener(TouchEvent::TOUCH_BEGIN, this, &GaleryMain::onDown);
}

void GaleryMain::SetText() {
  strings = cls::lang::Language::getInstanse()->Strings().child("LearnNumbers");
  // The zero page comes last but its caption is the tenth.
  for (int digit = 0; digit <= 9; ++digit) {
    auto* caption = galery->page(digit)->getChild<platform::TextField>("Num_txt");
    caption->setText(strings.child("Num" + std::to_string(digit == 0 ? 10 : digit)).text());
  }
}

// The first page's number is spoken after the usual wait.
void GaleryMain::started() {
  waiting();
}

// --- swipes ---------------------------------------------------------------------------

void GaleryMain::onDown(TouchEvent& e) {
  downX = e.stageX;
  dragged = false;
  // Move and up are listened to only once a touch has begun; dragged is cleared so that onUp can
  // tell a tap from a finger that wandered and came back.
  addEventListener(TouchEvent::TOUCH_MOVE, this, &GaleryMain::onTouchMove);
  addEventListener(TouchEvent::TOUCH_END, this, &GaleryMain::onUp);
}

void GaleryMain::onTouchMove(TouchEvent& e) {
  galeryTouchPointID = e.touchPointID;
  dragged = true;
  // Drag bounds: x from -span to 0 and y fixed at 0; on iPhone span = 9 * 480 = 4320, which
  // reaches from the first page's rest to the last page's.
  const double span = 9.0 * swipeDistance;
  strip()->startTouchDrag(galeryTouchPointID, false, platform::Rectangle{-span, 0, span, 0});
}

void GaleryMain::onUp(TouchEvent& e) {
  if (e.touchPointID != galeryTouchPointID) return;
  strip()->stopTouchDrag(galeryTouchPointID);
  upX = e.stageX;
  // a > 0 when the finger went left: downX 300 and upX 200 give a = 100, past 50, so the next page
  // (index - 1) is shown.
  const double d = upX - downX;
  const double a = downX - upX;
  if (d == 0) {
    // A tap does nothing. A finger that wandered and came back has dragged the strip by
    // the part of its way that the drag followed: the strip goes home.
    if (dragged && strip()->x != index * swipeDistance) MoveGalerySimple(index);
    return;
  }
  if (a > SWIPE_THRESHOLD) {
    if (index != -9) {
      index = index - 1;
      MoveGalery(index);
    }
  } else if (a < -SWIPE_THRESHOLD) {
    if (index != 0) {
      index = index + 1;
      MoveGalery(index);
    }
  } else {
    // Short of the threshold, a release at exactly the threshold included: the strip goes
    // back to the page it left.
    MoveGalerySimple(index);
  }
}

// --- page turns -----------------------------------------------------------------------

void GaleryMain::MoveGalery(int position) {
  sounds().StopChannel();
  sounds().play("swipe");
  index = position;
  // changerIndex follows index: position -3 gives 4, the page of digit 4, and -9 gives 10, the
  // zero page.
  changerIndex = std::abs(position) + 1;
  platform::TweenVars vars;
  vars.x = index * swipeDistance;
  // Only a full turn schedules speech: the tween's end calls TweenComplete, which starts the wait.
  vars.onComplete = platform::Callback(this, &GaleryMain::TweenComplete);
  if (_type == "Ipad") {
    galeryButtons->GaleryChanger->gotoAndStop(changerIndex);
    platform::TweenLite::to(galery, PAGE_TURN_SECONDS, vars);
  } else {
    platform::TweenLite::to(galeryBitmap, PAGE_TURN_SECONDS, vars);
  }
  galeryButtons->toLeftButton->visible = index != 0;
  galeryButtons->toRightButton->visible = index != -9;
  // Every full turn puts the iPad bird back on its first frame or fades the iPhone bird back in,
  // and clears clickedForZero, so each visit to the zero page can send the bird off once.
  if (_type == "Ipad") {
    auto* bird = galery->page(0)->getChild<platform::MovieClip>("birdus_mc");
    bird->gotoAndStop(1);
  } else {
    galeryBird->visible = true;
    platform::TweenVars show;
    show.alpha = 1;
    platform::TweenLite::to(galeryBird, PAGE_TURN_SECONDS, show);
  }
  clickedForZero = false;
}

// Returns the strip to a rest after a short or empty swipe. There is no sound and no onComplete,
// so no speech is scheduled and changerIndex keeps its value.
void GaleryMain::MoveGalerySimple(int position) {
  sounds().StopChannel();
  index = position;
  platform::TweenVars vars;
  vars.x = position * swipeDistance;
  platform::TweenLite::to(strip(), PAGE_TURN_SECONDS, vars);
}

// The arrows are named for the way the strip moves: the right arrow calls toLeft and shows the
// next page; the left arrow shows the one before.
void GaleryMain::toRightClick(MouseEvent&) {
  toLeft();
}
void GaleryMain::toLeftClick(MouseEvent&) {
  toRight();
}

// The strip moves left: the next page.
void GaleryMain::toLeft() {
  if (index == -9) return;
  index = index - 1;
  MoveGalery(index);
}

// The strip moves right: the page before.
void GaleryMain::toRight() {
  if (index == 0) return;
  index = index + 1;
  MoveGalery(index);
}

void GaleryMain::onChangerClick(MouseEvent& e) {
  const auto* chip = e.targetAs<platform::DisplayObject>();
  if (!chip) return;
  const std::string& name = chip->name;
  if (name.size() != 3 || name.compare(0, 2, "ch") != 0 || name[2] < '0' || name[2] > '9') return;
  // Only a name of exactly ch plus one digit gets here: ch4 gives position -3 and ch0 gives the
  // zero page at -9.
  const int digit = name[2] - '0';
  MoveGalery(digit == 0 ? -9 : -(digit - 1));
}

// --- speech ---------------------------------------------------------------------------

void GaleryMain::TweenComplete() {
  sounds().StopChannel();
  waiting();
}

void GaleryMain::waiting() {
  if (time) return;  // the wait under way is not restarted
  time = std::make_shared<platform::Timer>(SPEECH_DELAY_MS, 1);
  time->addEventListener(TimerEvent::TIMER_COMPLETE, this, &GaleryMain::onTimeComplete);
  time->start();
}

void GaleryMain::onTimeComplete(TimerEvent&) {
  // The page spoken is the one shown now, not the one that started the wait.
  if (!clicked[changerIndex - 1] && here) {
    sounds().StopChannel();
    sounds().playDigit(changerIndex);
  }
  // Clearing time lets the next turn start a fresh wait; the page's mark is cleared as well, so a
  // mark holds back one wait only.
  time = nullptr;
  clicked[changerIndex - 1] = false;
}

void GaleryMain::holdBackSpeech() {
  // Single shot, 1500 ms. When it fires it clears the mark of whichever page is shown at that
  // moment, which after a turn may be another page.
  auto hold = std::make_shared<platform::Timer>(TAP_HOLD_MS, 1);
  hold->start();
  hold->addEventListener(TimerEvent::TIMER, this, &GaleryMain::onTime);
}

void GaleryMain::onTime(TimerEvent&) {
  clicked[changerIndex - 1] = false;
}

void GaleryMain::onNumClick(MouseEvent&) {
  clicked[changerIndex - 1] = true;
  sounds().StopChannel();
  sounds().playDigit(changerIndex);
  holdBackSpeech();
}

void GaleryMain::onAnimClick(MouseEvent&) {
  clicked[changerIndex - 1] = true;
  sounds().StopChannel();
  // Pages 1 to 9 name their animal, for example anim4 on page 4. The zero page (10) sends the bird
  // off and plays bird once per visit; later taps there only stop the channel.
  if (changerIndex != 10) {
    sounds().play("anim" + std::to_string(changerIndex));
  } else if (!clickedForZero) {
    if (_type == "Ipad") {
      galery->page(0)->getChild<platform::MovieClip>("birdus_mc")->gotoAndPlay(2);
    } else {
      platform::TweenVars hide;
      hide.alpha = 0;
      platform::TweenLite::to(galeryBird, PAGE_TURN_SECONDS, hide);
    }
    clickedForZero = true;
    sounds().play("bird");
  }
  holdBackSpeech();
}

}  // namespace cls::interfaces::viewnumbers
