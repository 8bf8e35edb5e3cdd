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
namespace cls::interfaces {
class ActivityScreen;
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
  // A menu button pressed: the pictures its activity opens onto are made meanwhile.
  void onActivityPress(platform::MouseEvent& e);
  void onActivityPressCancel(platform::MouseEvent& e);
  // A menu button tapped: the menu goes and the button's activity opens.
  void onActivityButton(platform::MouseEvent& e);
  void BackToMenu(cls::events::InterfaceEvent& e);
  void onSoundChange(cls::events::InterfaceEvent& e);

  void wireMenuButtons();
  void buildMenu(const std::string& symbol);

  platform::Stage& stage_;
  bool _soundState = true;
  std::shared_ptr<cls::interfaces::ActivityScreen> activity_;  // the screen shown, if any
  std::string language;
  std::optional<cls::lang::StringTree> strings;  // the `main` group once the file has loaded
  std::optional<std::string> type_;
  std::shared_ptr<platform::MovieClip> window_;
};
