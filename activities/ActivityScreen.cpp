#include "activities/ActivityScreen.h"

#include "activities/InterfaceEvent.h"
#include "audio/Sounds.h"
#include "device/Device.h"
#include "lang/Language.h"
#include "platform/display/Shape.h"
#include "platform/display/Symbols.h"
#include "platform/text/TextField.h"

namespace cls::interfaces {
namespace {

using platform::Shape;

// A round button with an arrow pointing left, the way back to the menu.
std::shared_ptr<Shape> backArrow(double size, uint32_t fill) {
  auto s = std::make_shared<Shape>();
  auto& g = s->graphics();
  const double r = size / 2;
  g.lineStyle(size / 16, 0xffffff);
  g.beginFill(fill);
  g.drawCircle(r, r, r);
  g.endFill();
  g.lineStyle(size / 8, 0xffffff);
  g.moveTo(r * 1.45, r);
  g.lineTo(r * 0.55, r);
  g.moveTo(r * 0.9, r * 0.6);
  g.lineTo(r * 0.55, r);
  g.lineTo(r * 0.9, r * 1.4);
  return s;
}

}  // namespace

ActivityScreen::ActivityScreen(const std::string& type, const std::string& titleKey,
                               uint32_t colour)
    : _type(type) {
  build(titleKey, colour);
}

ActivityScreen::ActivityScreen(const std::string& type, const char* symbol)
    : MovieClip(symbol), _type(type) {
  gotoAndStop(type);
  listenToTheButtons();
}

void ActivityScreen::build(const std::string& titleKey, uint32_t colour) {
  const auto* known = device::layoutOf(_type);
  const auto& layout = known ? *known : device::iphone();
  const bool ipad = &layout == &device::ipad();
  const double w = layout.stageWidth, h = layout.stageHeight;

  auto background = std::make_shared<Shape>();
  background->graphics().beginFill(colour);
  background->graphics().drawRect(0, 0, w, h);
  background->graphics().endFill();
  addChild(background);

  const double size = ipad ? 90 : 50;
  auto back = std::make_shared<platform::SimpleButton>(
      backArrow(size, 0xe8553e), nullptr, backArrow(size, 0xb23a27), backArrow(size, 0));
  back->name = "toBackMenu";
  back->x = ipad ? 24 : 10;
  back->y = ipad ? 24 : 10;
  addChild(back);

  auto soundSwitch = platform::Symbols::create(layout.soundSwitchSymbol);
  if (soundSwitch) {
    soundSwitch->name = "toSoundChange";
    // In the top-right corner, level with the back button, wherever its origin lies.
    const auto b = soundSwitch->getBounds(soundSwitch.get());
    soundSwitch->x = w - (ipad ? 24 : 10) - b.right();
    soundSwitch->y = back->y + size / 2 - (b.y + b.height / 2);
    addChild(soundSwitch);
  }

  // The activity's name, as the menu shows it, in the middle of the screen.
  auto title = std::make_shared<platform::TextField>();
  platform::TextFormat format;
  format.font = "GillBold";
  format.size = ipad ? 64 : 30;
  format.color = 0xffffff;
  format.bold = true;
  format.align = "center";
  title->setDefaultTextFormat(format);
  title->selectable = false;
  title->mouseEnabled = false;
  title->setWidth(w);
  title->setHeight(ipad ? 90 : 44);
  title->y = (h - title->height()) / 2;
  title->setText(
      cls::lang::Language::getInstanse()->Strings().child("main").child(titleKey).text());
  addChild(title);
  listenToTheButtons();
}

void ActivityScreen::listenToTheButtons() {
  toBackMenu->addEventListener(platform::MouseEvent::CLICK, this, &ActivityScreen::onBackClick);
  if (toSoundChange) {
    toSoundChange->buttonMode = true;
    toSoundChange->addEventListener(platform::MouseEvent::CLICK, this,
                                    &ActivityScreen::onSoundClick);
  }
}

void ActivityScreen::startActivity(bool state) {
  here = true;
  soundState = state;
  auto* sounds = cls::sounds::Sounds::getInstanse();
  sounds->StopBGChannel();
  if (soundState) {
    toSoundChange->gotoAndStop("On");
    sounds->play("GameBG");
  } else {
    toSoundChange->gotoAndStop("Off");
  }
}

void soundSwitchTapped(platform::MovieClip& screen, platform::MovieClip& soundSwitch,
                       bool& soundState) {
  auto* sounds = cls::sounds::Sounds::getInstanse();
  sounds->play("click");
  screen.dispatchEvent(cls::events::InterfaceEvent(cls::events::InterfaceEvent::SOUND_CHANGE));
  soundState = !soundState;
  if (soundState) {
    soundSwitch.gotoAndStop("On");
    sounds->play("click");
    sounds->play("GameBG");
  } else {
    soundSwitch.gotoAndStop("Off");
  }
}

void ActivityScreen::onSoundClick(platform::MouseEvent&) {
  soundSwitchTapped(*this, *toSoundChange, soundState);
}

void ActivityScreen::onBackClick(platform::MouseEvent&) {
  here = false;
  auto* sounds = cls::sounds::Sounds::getInstanse();
  sounds->StopChannel();
  sounds->StopBGChannel();
  dispatchEvent(cls::events::InterfaceEvent(cls::events::InterfaceEvent::BACK_TO_MENU));
}

}  // namespace cls::interfaces
