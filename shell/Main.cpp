#include "shell/Main.h"

#include <vector>

#include "activities/ActivityScreen.h"
#include "activities/InterfaceEvent.h"
#include "activities/battle/MainBattle.h"
#include "activities/count/MainCount.h"
#include "activities/draw/MainDraw.h"
#include "activities/gallery/GaleryMain.h"
#include "audio/SounManager.h"
#include "audio/Sounds.h"
#include "device/Device.h"
#include "platform/display/Symbols.h"
#include "platform/display/VectorArt.h"
#include "platform/input/Multitouch.h"
#include "platform/system/Capabilities.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/text/TextField.h"
#include "services/banner/BanerNewApp.h"
#include "services/shelf/ZLMoreUtil.h"
#include "services/stats/ZLAnalityc.h"
#include "shell/MenuScene.h"

using cls::events::InterfaceEvent;
using cls::sounds::Sounds;
using org::tuv::utils::morebtn::ZLMoreUtil;
using org::zel::utils::analitycs::ZLAnalityc;
using org::zel::utils::banerapp::BanerNewApp;
using platform::MouseEvent;
using platform::MovieClip;

const std::string Main::APP_ID = "pip-kin";
const std::string Main::APP_VERISON = "1.7";
const std::string Main::TITLE = "pip - kin";

std::string Main::APP_HASH() {
  return platform::Settings::appHash();
}

namespace {

// The numbers print as the device would: 1536, not 1536.000000.
std::string number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

using cls::interfaces::ActivityScreen;

template <class Screen>
std::shared_ptr<ActivityScreen> open(const std::string& type) {
  return std::make_shared<Screen>(type);
}

// The menu's activities, in the order their buttons are wired: the button in the menu
// symbol, the caption lying over it with its key in the language file's `main` group, how
// the screen is made for a device type, and the pictures its first frame shows.
struct MenuActivity {
  const char* button;
  const char* caption;
  const char* captionKey;
  std::shared_ptr<ActivityScreen> (*open)(const std::string& type);
  std::vector<platform::VectorArt::Ahead> (*openingPictures)(const std::string& type);
};

template <class Screen>
constexpr MenuActivity activity(const char* button, const char* caption, const char* key) {
  return {button, caption, key, &open<Screen>, &Screen::openingPictures};
}

constexpr MenuActivity kActivities[] = {
    activity<cls::interfaces::viewnumbers::GaleryMain>("toUchim", "Learn_txt", "LearnNumbers"),
    activity<cls::interfaces::drawnumbers::MainDraw>("toRis", "Draw_txt", "DrawNumbers"),
    activity<cls::interfaces::battlenumber::MainBattle>("toBattle", "MathBattle_txt", "MathBattle"),
    activity<cls::interfaces::countnumbers::MainCount>("toCount", "Count_txt", "CountAnimals"),
};

const MenuActivity* activityOf(const platform::Event& e) {
  const auto* button = dynamic_cast<const platform::DisplayObject*>(e.currentTarget());
  for (const auto& a : kActivities) {
    if (button && button->name == a.button) return &a;
  }
  return nullptr;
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
  return activity_.get();
}

void Main::buildMenu(const std::string& symbol) {
  window_ = std::dynamic_pointer_cast<MovieClip>(platform::Symbols::create(symbol));
  if (!window_) window_ = std::make_shared<MovieClip>();  // a library without the menu
  window_->x = 0;
  window_->y = 0;
  addChild(window_);
  wireMenuButtons();
  // The pictures of the activity left, if not drawn, are the first to go.
  platform::VectorArt::keepAhead({});
}

void Main::wireMenuButtons() {
  for (const auto& a : kActivities) {
    if (auto* button = window_->getChildByName(a.button)) {
      button->addEventListener(MouseEvent::MOUSE_DOWN, this, &Main::onActivityPress);
      button->addEventListener(MouseEvent::RELEASE_OUTSIDE, this, &Main::onActivityPressCancel);
      button->addEventListener(MouseEvent::CLICK, this, &Main::onActivityButton);
    }
  }
  // The captions lie over the buttons' lower part; they take no taps even before the
  // language file has filled them, or when it never does.
  for (const auto& a : kActivities) {
    if (auto* text = window_->getChild<platform::TextField>(a.caption)) text->mouseEnabled = false;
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

bool Main::onIpad() const {
  return type_ == device::ipad().type;
}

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
  for (const auto& a : kActivities) {
    auto* text = window_->getChild<platform::TextField>(a.caption);
    if (!text) continue;
    // Without a language file the captions stay as authored: empty.
    if (strings) text->setText(strings->child(a.captionKey).text());
    text->mouseEnabled = false;
  }
}

void Main::onOrientationChange(platform::StageOrientationEvent& e) {
  if (e.afterOrientation == platform::StageOrientation::DEFAULT ||
      e.afterOrientation == platform::StageOrientation::UPSIDE_DOWN) {
    e.preventDefault();
  }
}

// A finger's tap lasts a tenth of a second or so: long enough for the workers to make the
// pictures the activity opens onto, which the frame that opens it then draws at once.
// Asked on the press only, not for every activity while the menu shows, for the memory.
void Main::onActivityPress(MouseEvent& e) {
  if (const MenuActivity* a = activityOf(e); a && type_) {
    platform::VectorArt::keepAhead(a->openingPictures(*type_));
  }
}

// A press that ends off its button, or is lost, opens nothing: its pictures are let go, or a
// child's presses dragged away one after another would hold those of every activity.
void Main::onActivityPressCancel(MouseEvent&) {
  platform::VectorArt::keepAhead({});
}

void Main::onActivityButton(MouseEvent& e) {
  const MenuActivity* a = activityOf(e);
  if (!a) return;
  ZLMoreUtil::dispose();
  BanerNewApp::dispose();
  if (onIpad() && window_) MenuScene::StopTweens(*window_);
  Sounds::getInstanse()->play("click");
  removeChild(window_);
  window_ = nullptr;
  activity_ = a->open(type_.value_or(""));
  activity_->addEventListener(InterfaceEvent::BACK_TO_MENU, this, &Main::BackToMenu);
  activity_->addEventListener(InterfaceEvent::SOUND_CHANGE, this, &Main::onSoundChange);
  addChild(activity_);
  activity_->start(_soundState);
}

void Main::BackToMenu(InterfaceEvent& e) {
  auto* sounds = Sounds::getInstanse();
  sounds->StopChannel();
  sounds->play("click");
  sounds->playBG();
  removeChild(e.targetAs<platform::DisplayObject>());
  activity_ = nullptr;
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
