/*
 * Declares the two menu screens as clips whose children are reached through platform::Named
 * fields, each given this clip and an instance name. MenuScreen holds the buttons and captions
 * both menus share, and it takes the library symbol from its subclass. IpadMain adds its scenery
 * clips, while IphoneMain adds nothing.
 */
#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/text/TextField.h"

// The two menu screens: plain symbols that only name their children.

// What both menus have: a button per activity and a caption under each.
class MenuScreen : public platform::MovieClip {
 public:
  // The four activity buttons, present on both menus.
  platform::Named<platform::SimpleButton> toUchim{this, "toUchim"};
  platform::Named<platform::SimpleButton> toRis{this, "toRis"};
  platform::Named<platform::SimpleButton> toBattle{this, "toBattle"};
  platform::Named<platform::SimpleButton> toCount{this, "toCount"};
  platform::Named<platform::TextField> Learn_txt{this, "Learn_txt"};
  platform::Named<platform::TextField> Draw_txt{this, "Draw_txt"};
  platform::Named<platform::TextField> MathBattle_txt{this, "MathBattle_txt"};
  platform::Named<platform::TextField> Count_txt{this, "Count_txt"};

 protected:
  // Protected, so only a subclass that names its symbol builds one, as IpadMain() does by passing
  // "IpadMain".
  explicit MenuScreen(const char* symbol) : MovieClip(symbol) {}
};

class IpadMain : public MenuScreen {
 public:
  static constexpr const char* SYMBOL = "IpadMain";
  IpadMain() : MenuScreen(SYMBOL) {}

  // These are present only on the iPad menu; IphoneMain has none of these fields.
  platform::Named<platform::MovieClip> Sun_mc{this, "Sun_mc"};
  platform::Named<platform::MovieClip> Bird_mc{this, "Bird_mc"};
  platform::Named<platform::MovieClip> Clouds_mc{this, "Clouds_mc"};

  platform::Named<platform::MovieClip> toad_mc{this, "toad_mc"};
  platform::Named<platform::MovieClip> ship_mc{this, "ship_mc"};
  platform::Named<platform::MovieClip> ship2_mc{this, "ship2_mc"};
  platform::Named<platform::MovieClip> ship3_mc{this, "ship3_mc"};
  platform::Named<platform::MovieClip> smallBird1_mc{this, "smallBird1_mc"};
  platform::Named<platform::MovieClip> smallBird2_mc{this, "smallBird2_mc"};
  platform::Named<platform::MovieClip> butterfly{this, "butterfly"};
  platform::Named<platform::MovieClip> fountain_mc{this, "fountain_mc"};
};

// It has only the shared fields of MenuScreen.
class IphoneMain : public MenuScreen {
 public:
  static constexpr const char* SYMBOL = "IphoneMain";
  IphoneMain() : MenuScreen(SYMBOL) {}
};
