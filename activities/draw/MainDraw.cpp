/*
 * Runs the tracing screen as a strip of ten pages. `index` holds the strip's position, from 0 for
 * the first page down to `endPos` (-9) for the last, and `changerIndex` holds its one-based page
 * number. A move goes playSwipe, setIndex, startTween, showArrows; the tween slides `galery` to
 * index times the page width, and its end plays that page's prompt. A completed page is queued in
 * `praised` and a praise voice starts; the end of the voice calls onTime, which refreshes the
 * queued pages and slides on to the page after the last of them.
 */
#include "activities/draw/MainDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "activities/draw/DrawEvent.h"
#include "activities/draw/DrawNumber.h"
#include "activities/draw/DrawNumberIphone.h"
#include "activities/draw/Palette.h"
#include "audio/Sounds.h"
#include "audio/SoundsEvent.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenLite.h"

namespace cls::interfaces::drawnumbers {
namespace {

using cls::events::DrawEvent;
using cls::sounds::Sounds;
using platform::MouseEvent;

constexpr int kPages = 10;

// Chip names in strip order: ch1 for page 1 ... ch9, then ch0 for the zero on page 10.
std::string chipName(int slot) {
  // Slot 0 gives "ch1", slot 8 gives "ch9" and slot 9 gives "ch0".
  return "ch" + std::to_string((slot + 1) % 10);
}

}  // namespace

// The tracing game opens onto its first page.
std::vector<platform::VectorArt::Ahead> MainDraw::openingPictures(const std::string& type) {
  // The screen's own symbol plus the page symbol of the layout.
  return picturesOf({{SYMBOL}, {type == "Ipad" ? DrawNumber::SYMBOL : DrawNumberIphone::SYMBOL}},
                    type);
}

MainDraw::MainDraw(const std::string& type)
    : ActivityScreen(type, SYMBOL), CurrentColor(COLOR_RED) {
  // Frame script 0 stops the timeline, so the screen stays on the layout frame chosen below.
  addFrameScript(0, [this] { frame1(); });
  // A type other than these two builds no pages at all.
  if (_type == "Ipad") SetIpadType();
  if (_type == "Iphone") SetIphoneType();
  // The strip starts on page 1, where there is nothing to go back to.
  toLeftButton->visible = false;
  Bubble_mc->visible = false;
  setControls(*toBackMenu, *toSoundChange);
  listenToControls();
  toLeftButton->addEventListener(MouseEvent::CLICK, this, &MainDraw::toLeftClick);
  toRightButton->addEventListener(MouseEvent::CLICK, this, &MainDraw::toRightClick);
  addEventListener(platform::Event::ADDED_TO_STAGE, this, &MainDraw::onAddedToStage);
  strings = cls::lang::Language::getInstanse()->Strings().child("DrawNumbers");
}

void MainDraw::frame1() {
  stop();
}

void MainDraw::addPage(const std::shared_ptr<TracingPage>& page, int slot) {
  // Slot c sits c page widths to the right; on iPad, slot 3 is at x 3072.
  page->x = slot * swipeDistance;
  page->addEventListener(DrawEvent::DRAW_COMPLETE, this, &MainDraw::onDrawComplete);
  page->addEventListener(DrawEvent::CHANGE_COLOR, this, &MainDraw::onChangeColor);
  galery->addChild(page);
  galeryArray.push_back(page);
}

void MainDraw::SetIpadType() {
  gotoAndStop("Ipad");
  swipeDistance = 1024;
  galery = std::make_shared<platform::Sprite>();
  galeryArray.clear();
  // Page c+1 goes into slot c; palette flag 1 gives the iPad pages eight indicator dots.
  for (int c = 0; c < kPages; ++c) addPage(std::make_shared<DrawNumber>(c + 1, 1), c);
  body->addChild(galery);
  animals();
  GaleryChanger->mouseEnabled = false;
  // Every chip, ch0 to ch9, goes to one handler, which tells them apart by name through chipName.
  for (int i = 0; i < kPages; ++i) {
    getChildByName("ch" + std::to_string(i))
        ->addEventListener(MouseEvent::CLICK, this, &MainDraw::onChangerClick);
  }
}

void MainDraw::SetIphoneType() {
  gotoAndStop("Iphone");
  swipeDistance = 480;
  galery = std::make_shared<platform::Sprite>();
  galeryArray.clear();
  for (int c = 0; c < kPages; ++c) {
    auto page = std::make_shared<DrawNumberIphone>(c + 1);
    page->gotoAndStop(c + 1);
    addPage(page, c);
  }
  body->addChild(galery);
}

void MainDraw::onAddedToStage(platform::Event&) {
  removeEventListener(platform::Event::ADDED_TO_STAGE, this, &MainDraw::onAddedToStage);
  // The screen opens on page 1, so this plays "draw1".
  Sounds::getInstanse()->play("draw" + std::to_string(changerIndex));
}

void MainDraw::animals() {
  // The four tap handlers, each registered under its own tag.
  static const char toad2Click = 0, birdDrawClick = 0, shipDrawClick = 0, ship2DrawClick = 0;
  struct Animal {
    const char* tag;
    const char* name;
    int from;
    const char* cue;
  };
  for (const Animal& a : {Animal{&toad2Click, "toad2_mc", 1, "toad"},
                          Animal{&birdDrawClick, "bird_drawing_mc", 2, nullptr},
                          Animal{&shipDrawClick, "ship1_drawing_mc", 2, "sheep"},
                          Animal{&ship2DrawClick, "ship2_drawing_mc", 2, "sheep"}}) {
    auto* clip = getChild<platform::MovieClip>(a.name);
    // A clip that the frame lacks is skipped.
    if (!clip) continue;
    const std::string name = a.name;
    const int from = a.from;
    const char* cue = a.cue;
    clip->addEventListener(MouseEvent::CLICK,
                           platform::EventListener::function<MouseEvent>(
                               a.tag,
                               [this, name, from, cue](MouseEvent&) {
                                 if (auto* c = getChild<platform::MovieClip>(name)) {
                                   c->gotoAndPlay(from);
                                 }
                                 if (cue) Sounds::getInstanse()->play(cue);
                               },
                               this));
    clip->buttonMode = true;
  }
}

void MainDraw::onChangeColor(DrawEvent& e) {
  CurrentColor = e.color;
  for (const auto& page : galeryArray) {
    if (_type == "Ipad") {
      // The casts rely on SetIpadType filling the strip with DrawNumber pages and SetIphoneType
      // with DrawNumberIphone pages. The page that sent the event is updated too.
      static_cast<DrawNumber&>(*page).ChangeColor(CurrentColor, 1);
    } else {
      static_cast<DrawNumberIphone&>(*page).ChangeColor(CurrentColor);
    }
  }
}

void MainDraw::onChangerClick(MouseEvent& e) {
  auto* chip = dynamic_cast<platform::DisplayObject*>(e.target());
  if (!chip) return;
  for (int slot = 0; slot < kPages; ++slot) {
    // A target whose name matches no chip is ignored.
    if (chip->name == chipName(slot)) {
      // Slot s is shown at position -s; the chip "ch0" gives slot 9 and position -9.
      MoveGalery(-slot);
      return;
    }
  }
}

void MainDraw::playSwipe() {
  Sounds* sounds = Sounds::getInstanse();
  // The current cue is cut before the swipe sound plays.
  sounds->StopChannel();
  sounds->play("swipe");
}

void MainDraw::setIndex(int position) {
  index = position;
  // Index 0 gives page 1 and index -9 gives page 10; the chip strip's frame number is the page
  // number.
  changerIndex = -index + 1;
  if (_type == "Ipad") GaleryChanger->gotoAndStop(changerIndex);
}

void MainDraw::startTween() {
  platform::TweenVars vars;
  // On iPad, index -3 slides the strip to x -3072, which brings slot 3 (page 4) into view.
  vars.x = index * swipeDistance;
  vars.onComplete = platform::Callback(this, &MainDraw::TweenComplete);
  platform::TweenLite::to(galery, 0.5, std::move(vars));
}

void MainDraw::showArrows() {
  // Each arrow is hidden at its own end of the strip.
  toLeftButton->visible = index != 0;
  toRightButton->visible = index != endPos;
}

void MainDraw::MoveGalery(int position) {
  playSwipe();
  setIndex(position);
  startTween();
  showArrows();
}

void MainDraw::toRightClick(MouseEvent&) {
  // The arrows are crossed by name: the right arrow moves the strip left, to the next page.
  toLeft();
}

void MainDraw::toLeftClick(MouseEvent&) {
  toRight();
}

// The next page.
void MainDraw::toLeft() {
  // At the last page nothing moves; only the arrows are refreshed.
  if (index != endPos) {
    MoveGalery(index - 1);
  } else {
    showArrows();
  }
}

// The previous page.
void MainDraw::toRight() {
  if (index != 0) {
    MoveGalery(index + 1);
  } else {
    showArrows();
  }
}

void MainDraw::TweenComplete() {
  platform::trace("page " + std::to_string(changerIndex));
  // A move that ends during a praise leaves the praise alone: stopping the cue channel
  // would cut it, and the advance waits for its end. The advance brings its own prompt.
  if (!praised.empty()) return;
  Sounds* sounds = Sounds::getInstanse();
  sounds->StopChannel();
  sounds->play("draw" + std::to_string(changerIndex));
}

void MainDraw::setChipsActive(bool active) {
  if (_type != "Ipad") return;
  for (int i = 0; i < kPages; ++i) getChildByName("ch" + std::to_string(i))->visible = active;
  for (platform::MovieClip* animal :
       {ship1_drawing_mc.get(), ship2_drawing_mc.get(), bird_drawing_mc.get(), toad2_mc.get()}) {
    if (animal) animal->mouseEnabled = active;
  }
}

void MainDraw::onDrawComplete(DrawEvent& e) {
  // For example, a draw of 0.5 gives n = 2, which plays "molodec2" and shows "Perfect".
  const int n = static_cast<int>(std::ceil(3 * platform::Random::next()));
  Sounds* sounds = Sounds::getInstanse();
  sounds->play("molodec" + std::to_string(n));
  // The voice's end calls onTime.
  sounds->addEventListener(cls::events::SoundsEvent::SOUND_COMPLETE, this, &MainDraw::onTime);
  // The page traced: the one shown, unless the strip is still on its way.
  auto* done = dynamic_cast<TracingPage*>(e.target());
  // If the target is not a page, the page in slot |index| is taken.
  if (!done) done = galeryArray[std::abs(index)].get();
  // A page completed twice during one praise is queued only once.
  if (std::find(praised.begin(), praised.end(), done) == praised.end()) praised.push_back(done);
  done->removeDraw();
  toLeftButton->visible = false;
  toRightButton->visible = false;
  Bubble_mc->visible = true;
  auto* text = Bubble_mc->getChild<platform::TextField>("bub_txt");
  if (text) {
    text->autoSize = platform::TextFieldAutoSize::CENTER;
    text->wordWrap = true;
    static const char* const kKeys[] = {"Welldone", "Perfect", "Excellent"};
    text->setText(strings ? strings->child(kKeys[n - 1]).text() : "");
    // This centres the text on y 30; a text 40 high goes to y 10.
    text->y = 30 - text->textHeight() / 2;
    platform::trace("bubble " + text->text());
  }
  // With the chips and animals off, no tap can move the strip during the praise.
  setChipsActive(false);
}

void MainDraw::onTime(platform::Event&) {
  std::vector<TracingPage*> pages;
  // Swapping empties `praised` before the slide, so the TweenComplete that follows plays the new
  // page's prompt.
  pages.swap(praised);
  if (pages.empty()) pages.push_back(galeryArray[std::abs(index)].get());
  for (TracingPage* page : pages) page->refresh();
  // When `here` is false, the pages are refreshed but the bubble stays up and the strip does not
  // move.
  if (!here) return;
  Bubble_mc->visible = false;
  setChipsActive(true);
  // On to the page after the one traced; after the zero, back to 1.
  auto last = std::find_if(galeryArray.begin(), galeryArray.end(),
                           [&](const auto& p) { return p.get() == pages.back(); });
  const int slot = static_cast<int>(last - galeryArray.begin());
  // Slot 9 (the zero) equals -endPos and wraps to position 0, page 1; slot 2 (page 3) goes to -3,
  // page 4.
  setIndex(slot == -endPos ? 0 : -(slot + 1));
  startTween();
  playSwipe();
  showArrows();
}

}  // namespace cls::interfaces::drawnumbers
