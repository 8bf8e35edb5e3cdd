#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lang/Language.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/StageOrientationEvent.h"

namespace cls::events {
class InterfaceEvent;
}
namespace device {
struct Layout;
}
namespace cls::interfaces::countnumbers {
class MainCount;
}
namespace cls::interfaces::battlenumber {
class MainBattle;
}
namespace cls::interfaces::drawnumbers {
class MainDraw;
}
namespace cls::interfaces::viewnumbers {
class GaleryMain;
}

// The document class: start-up, the menu screens, the way into and out of the activities,
// the global sound state and the landscape lock. It shows either the menu or one activity.
class Main : public platform::MovieClip {
 public:
  static const std::string APP_ID;       // "pip-kin"
  static const std::string APP_VERISON;  // "1.7"
  static const std::string TITLE;        // the display title, "pip - kin"
  // The application key the statistics token is derived from: a setting of the build.
  static std::string APP_HASH();

  // Runs the whole start-up on the given stage; the caller adds Main to it afterwards.
  explicit Main(platform::Stage& stage);

  // What is shown (tests and the scenario runner).
  const std::optional<std::string>& type() const { return type_; }
  platform::MovieClip* window() const { return window_.get(); }
  platform::DisplayObject* activity() const;

 private:
  void SetIphoneType();
  void SetIpadType();
  bool onIpad() const;
  void initBanner(const device::Layout& layout);
  void onLangLoad(platform::Event& e);
  void SetText();
  void onOrientationChange(platform::StageOrientationEvent& e);
  void onCount(platform::MouseEvent& e);
  void onBattle(platform::MouseEvent& e);
  void BackToMenu(cls::events::InterfaceEvent& e);
  void onRis(platform::MouseEvent& e);
  void onUchim(platform::MouseEvent& e);
  void onSoundChange(cls::events::InterfaceEvent& e);

  // The steps shared by the four menu handlers before the screen is created.
  void leaveMenu();
  // Listens to a new screen and shows it.
  void showScreen(const std::shared_ptr<platform::MovieClip>& screen);
  void wireMenuButtons();
  void buildMenu(const std::string& symbol);

  platform::Stage& stage_;
  bool _soundState = true;
  std::shared_ptr<cls::interfaces::drawnumbers::MainDraw> md;
  std::shared_ptr<cls::interfaces::battlenumber::MainBattle> mb;
  std::shared_ptr<cls::interfaces::viewnumbers::GaleryMain> mv;
  std::string language;
  std::optional<cls::lang::StringTree> strings;  // the `main` group once the file has loaded
  std::optional<std::string> type_;
  std::shared_ptr<platform::MovieClip> window_;
  std::shared_ptr<cls::interfaces::countnumbers::MainCount> mc;
};
