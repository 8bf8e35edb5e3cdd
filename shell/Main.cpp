#include "shell/Main.h"

#include "activities/InterfaceEvent.h"
#include "activities/battle/MainBattle.h"
#include "activities/count/MainCount.h"
#include "activities/draw/MainDraw.h"
#include "activities/gallery/GaleryMain.h"
#include "audio/SounManager.h"
#include "audio/Sounds.h"
#include "device/Device.h"
#include "platform/display/Symbols.h"
#include "platform/input/Multitouch.h"
#include "platform/system/Capabilities.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/text/TextField.h"
#include "services/banner/BanerNewApp.h"
#include "services/shelf/ZLMoreUtil.h"
#include "services/stats/ZLAnalityc.h"
#include "shell/MenuScene.h"

using platform::MouseEvent;
using platform::MovieClip;
using cls::events::InterfaceEvent;
using cls::sounds::Sounds;
using org::tuv::utils::morebtn::ZLMoreUtil;
using org::zel::utils::analitycs::ZLAnalityc;
using org::zel::utils::banerapp::BanerNewApp;

const std::string Main::APP_ID = "pip-kin";
const std::string Main::APP_VERISON = "1.7";
const std::string Main::TITLE = "pip - kin";

std::string Main::APP_HASH() { return platform::Settings::appHash(); }

namespace {

// The numbers print as the device would: 1536, not 1536.000000.
std::string number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

Main::Main(platform::Stage& stage) : stage_(stage) {
  _soundState = true;
  platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;
  ZLAnalityc::init(APP_HASH(), APP_ID, APP_VERISON);
  stage_.scaleMode = platform::StageScaleMode::NO_SCALE;
  stage_.align = platform::StageAlign::TOP_LEFT;
  language = platform::Capabilities::language();
  const double screenHeight = platform::Capabilities::screenResolutionY();
  platform::trace(number(screenHeight));
  if (const auto* layout = device::layoutFor(screenHeight)) {
    initBanner(*layout);
    if (layout == &device::ipad()) {
      SetIpadType();
    } else {
      SetIphoneType();
    }
  }
  platform::trace(type_ ? *type_ : "null");

  auto* lang = cls::lang::Language::getInstanse();
  lang->setLanguage(language);
  lang->getLang();
  lang->addEventListener(cls::lang::Language::LANGUAGE_LOAD, this, &Main::onLangLoad);

  cls::sounds::SounManager::getInstanse()->setLanguage(language);
  Sounds::getInstanse()->playBG();
  stage_.addEventListener(platform::StageOrientationEvent::ORIENTATION_CHANGING, this,
                          &Main::onOrientationChange);
}

platform::DisplayObject* Main::activity() const {
  if (mc) return mc.get();
  if (mb) return mb.get();
  if (md) return md.get();
  if (mv) return mv.get();
  return nullptr;
}

void Main::buildMenu(const std::string& symbol) {
  window_ = std::dynamic_pointer_cast<MovieClip>(platform::Symbols::create(symbol));
  if (!window_) window_ = std::make_shared<MovieClip>();  // a library without the menu
  window_->x = 0;
  window_->y = 0;
  addChild(window_);
  wireMenuButtons();
}

void Main::wireMenuButtons() {
  auto wire = [this](const char* name, void (Main::*handler)(MouseEvent&)) {
    if (auto* button = window_->getChildByName(name)) {
      button->addEventListener(MouseEvent::CLICK, this, handler);
    }
  };
  wire("toUchim", &Main::onUchim);
  wire("toRis", &Main::onRis);
  wire("toBattle", &Main::onBattle);
  wire("toCount", &Main::onCount);
  // The captions lie over the buttons' lower part; they take no taps even before the
  // language file has filled them, or when it never does.
  for (const char* field : {"Learn_txt", "Draw_txt", "MathBattle_txt", "Count_txt"}) {
    if (auto* text = window_->getChild<platform::TextField>(field)) text->mouseEnabled = false;
  }
}

void Main::SetIpadType() {
  const auto& ipad = device::ipad();
  type_ = ipad.type;
  buildMenu(ipad.menuSymbol);
  if (window_) MenuScene::animals(*window_, this);
  ZLMoreUtil::setMore(TITLE, language, &stage_, ipad.stageWidth, ipad.stageHeight);
}

void Main::SetIphoneType() {
  type_ = device::iphone().type;
  buildMenu(device::iphone().menuSymbol);
}

bool Main::onIpad() const { return type_ == device::ipad().type; }

void Main::initBanner(const device::Layout& layout) {
  BanerNewApp::init(APP_ID, platform::Capabilities::language(), layout.bannerInterface, "1",
                    "landscape", &stage_, layout.stageWidth, layout.stageHeight);
}

void Main::onLangLoad(platform::Event&) {
  strings = cls::lang::Language::getInstanse()->Strings().child("main");
  platform::trace(strings->text());
  SetText();
}

void Main::SetText() {
  // Nothing to fill while an activity is shown; the captions are set when the menu returns.
  if (!window_) return;
  const std::pair<const char*, const char*> captions[] = {{"Learn_txt", "LearnNumbers"},
                                                          {"Draw_txt", "DrawNumbers"},
                                                          {"MathBattle_txt", "MathBattle"},
                                                          {"Count_txt", "CountAnimals"}};
  for (const auto& [field, key] : captions) {
    auto* text = window_->getChild<platform::TextField>(field);
    if (!text) continue;
    // Without a language file the captions stay as authored: empty.
    if (strings) text->setText(strings->child(key).text());
    text->mouseEnabled = false;
  }
}

void Main::onOrientationChange(platform::StageOrientationEvent& e) {
  if (e.afterOrientation == platform::StageOrientation::DEFAULT ||
      e.afterOrientation == platform::StageOrientation::UPSIDE_DOWN) {
    e.preventDefault();
  }
}

void Main::leaveMenu() {
  ZLMoreUtil::dispose();
  BanerNewApp::dispose();
  if (onIpad() && window_) MenuScene::StopTweens(*window_);
  Sounds::getInstanse()->play("click");
  removeChild(window_);
  window_ = nullptr;
}

void Main::showScreen(const std::shared_ptr<MovieClip>& screen) {
  screen->addEventListener(InterfaceEvent::BACK_TO_MENU, this, &Main::BackToMenu);
  screen->addEventListener(InterfaceEvent::SOUND_CHANGE, this, &Main::onSoundChange);
  addChild(screen);
}

void Main::onCount(MouseEvent&) {
  leaveMenu();
  mc = std::make_shared<cls::interfaces::countnumbers::MainCount>(type_.value_or(""));
  showScreen(mc);
  mc->init(_soundState);
}

void Main::onBattle(MouseEvent&) {
  leaveMenu();
  mb = std::make_shared<cls::interfaces::battlenumber::MainBattle>(type_.value_or(""));
  showScreen(mb);
  mb->init(_soundState);
}

void Main::onRis(MouseEvent&) {
  leaveMenu();
  md = std::make_shared<cls::interfaces::drawnumbers::MainDraw>(_soundState, type_.value_or(""));
  showScreen(md);
  md->start(_soundState);
}

void Main::onUchim(MouseEvent&) {
  leaveMenu();
  mv = std::make_shared<cls::interfaces::viewnumbers::GaleryMain>(_soundState,
                                                                  type_.value_or(""));
  showScreen(mv);
  mv->start(_soundState);
}

void Main::BackToMenu(InterfaceEvent& e) {
  auto* sounds = Sounds::getInstanse();
  sounds->StopChannel();
  sounds->play("click");
  sounds->playBG();
  removeChild(e.targetAs<platform::DisplayObject>());
  md = nullptr;
  mb = nullptr;
  mv = nullptr;
  mc = nullptr;
  const auto& layout = onIpad() ? device::ipad() : device::iphone();
  buildMenu(layout.menuSymbol);
  SetText();
  if (onIpad()) {
    MenuScene::animals(*window_, this);
    ZLMoreUtil::setMore(TITLE, language, &stage_, layout.stageWidth, layout.stageHeight);
  }
  initBanner(layout);
}

void Main::onSoundChange(InterfaceEvent&) {
  platform::trace("On Sound Click");
  _soundState = !_soundState;
  platform::trace(std::string("Sound - ") + (_soundState ? "true" : "false"));
  if (!_soundState) {
    Sounds::getInstanse()->VolumeOff();
  } else {
    Sounds::getInstanse()->VolumeOn();
  }
}
