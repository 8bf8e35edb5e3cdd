#include "shell/Main.h"

#include "activities/InterfaceEvent.h"
#include "activities/battle/MainBattle.h"
#include "activities/count/MainCount.h"
#include "activities/draw/MainDraw.h"
#include "activities/gallery/GaleryMain.h"
#include "audio/SounManager.h"
#include "audio/Sounds.h"
#include "platform/display/Symbols.h"
#include "platform/input/Multitouch.h"
#include "platform/system/Capabilities.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/text/TextField.h"
#include "services/banner/BanerNewApp.h"
#include "services/shelf/ZLMoreUtil.h"
#include "services/stats/ZLAnalityc.h"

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

// Taps of the iPad scene; each tag names one of the scene's handlers.
const char toadClick = 0, shipClick = 0, ship2Click = 0, ship3Click = 0, smallBird2Click = 0,
           smallBird1Click = 0, butterflyClick = 0, fountainClick = 0;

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
  if (screenHeight > 1000) {
    BanerNewApp::init(APP_ID, platform::Capabilities::language(), "iPad", "1", "landscape", &stage_,
                      1024, 768);
    SetIpadType();
  } else if (screenHeight < 1000) {
    BanerNewApp::init(APP_ID, platform::Capabilities::language(), "iPhone", "1", "landscape",
                      &stage_, 480, 320);
    SetIphoneType();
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
  type_ = "Ipad";
  buildMenu("IpadMain");
  animals();
  ZLMoreUtil::setMore(TITLE, language, &stage_, 1024.0, 768.0);
}

void Main::SetIphoneType() {
  type_ = "Iphone";
  buildMenu("IphoneMain");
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

void Main::StopTweens() {
  if (!window_) return;
  for (const char* name : {"Sun_mc", "Bird_mc"}) {
    if (auto* clip = window_->getChild<MovieClip>(name)) clip->stop();
  }
  if (auto* clouds = window_->getChild<MovieClip>("Clouds_mc")) {
    for (const char* name : {"cl1", "cl2", "cl3"}) {
      if (auto* cloud = clouds->getChild<MovieClip>(name)) cloud->stop();
    }
  }
}

void Main::animals() {
  struct Scene {
    int count = 1;   // the next flight stage of smallBird2_mc
    int count2 = 1;  // the next flight stage of smallBird1_mc
    bool butterFlyBool = true;
  };
  auto scene = std::make_shared<Scene>();
  auto clip = [this](const char* name) -> MovieClip* {
    return window_ ? window_->getChild<MovieClip>(name) : nullptr;
  };
  auto on = [this, &clip](const char* name, const char* tag, std::function<void()> fn) {
    if (auto* c = clip(name)) {
      c->addEventListener(MouseEvent::CLICK,
                          platform::EventListener::function<MouseEvent>(
                              tag, [fn](MouseEvent&) { fn(); }, this));
      c->buttonMode = true;
    }
  };
  auto play = [clip](const char* name, int frame) {
    if (auto* c = clip(name)) c->gotoAndPlay(frame);
  };
  auto cue = [](const char* name) { Sounds::getInstanse()->play(name); };

  on("toad_mc", &toadClick, [=] {
    play("toad_mc", 1);
    cue("toad");
  });
  on("ship_mc", &shipClick, [=] {
    play("ship_mc", 2);
    cue("sheep");
  });
  on("ship2_mc", &ship2Click, [=] {
    play("ship2_mc", 2);
    cue("sheep");
  });
  on("ship3_mc", &ship3Click, [=] {
    play("ship3_mc", 2);
    cue("sheep");
  });
  scene->count = 1;
  scene->count2 = 1;
  on("smallBird2_mc", &smallBird2Click, [=] {
    cue("bird");
    static const int starts[] = {1, 9, 25};
    play("smallBird2_mc", starts[scene->count - 1]);
    scene->count = scene->count % 3 + 1;
  });
  on("smallBird1_mc", &smallBird1Click, [=] {
    cue("bird");
    static const int starts[] = {1, 17, 33, 52};
    play("smallBird1_mc", starts[scene->count2 - 1]);
    scene->count2 = scene->count2 % 4 + 1;
  });
  scene->butterFlyBool = true;
  on("butterfly", &butterflyClick, [=] {
    play("butterfly", scene->butterFlyBool ? 2 : 198);
    scene->butterFlyBool = !scene->butterFlyBool;
  });
  on("fountain_mc", &fountainClick, [=] {
    play("fountain_mc", 2);
    cue("water");
  });
}

void Main::leaveMenu() {
  ZLMoreUtil::dispose();
  BanerNewApp::dispose();
  if (type_ == "Ipad") StopTweens();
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
  if (type_ == "Ipad") {
    buildMenu("IpadMain");
    SetText();
    animals();
    ZLMoreUtil::setMore(TITLE, language, &stage_, 1024.0, 768.0);
    BanerNewApp::init(APP_ID, platform::Capabilities::language(), "iPad", "1", "landscape",
                      &stage_, 1024, 768);
  } else {
    buildMenu("IphoneMain");
    SetText();
    BanerNewApp::init(APP_ID, platform::Capabilities::language(), "iPhone", "1", "landscape",
                      &stage_, 480, 320);
  }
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
