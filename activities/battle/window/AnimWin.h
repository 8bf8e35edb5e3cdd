/*
 * Declares the side-choice window: six crew buttons, six caption fields and the SIDES table. The
 * handlers map the tapped button's name through that table.
 */
#pragma once

#include <array>
#include <string>

#include "activities/battle/window/ChoiceWindow.h"

namespace cls::interfaces::battlenumber::window {

// The child's side, one of six crews.
class AnimWin : public ChoiceWindow {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.battlenumber.window.AnimWin";
  explicit AnimWin(const std::string& type);

  // The sides by number (1 to 6): the button, the name the event carries and the language
  // key of the name shown.
  struct Side {
    const char* button;
    const char* team;
    const char* key;
  };
  // The team name and the language key differ only for giraffes, so the two columns cannot be
  // merged.
  static constexpr std::array<Side, 6> SIDES = {{{"toZebra", "Zebras", "Zebras"},
                                                 {"toCrocodile", "Crocodiles", "Crocodiles"},
                                                 {"toJiraf", "Giraffes", "Jirafs"},
                                                 {"toPinguin", "Penguins", "Penguins"},
                                                 {"toFrog", "Frogs", "Frogs"},
                                                 {"toChild", "Children", "Children"}}};

  platform::Named<platform::SimpleButton> toZebra{this, "toZebra"},
      toCrocodile{this, "toCrocodile"}, toJiraf{this, "toJiraf"}, toPinguin{this, "toPinguin"},
      toFrog{this, "toFrog"}, toChild{this, "toChild"};
  platform::Named<platform::TextField> team1_txt{this, "team1_txt"}, team2_txt{this, "team2_txt"},
      team3_txt{this, "team3_txt"}, team4_txt{this, "team4_txt"}, team5_txt{this, "team5_txt"},
      team6_txt{this, "team6_txt"};

 private:
  // Finds the tapped button in SIDES and sends its number and team.
  void onAnim(platform::MouseEvent& e);
  // Sends BACK so the battle can step back a window.
  void onBack(platform::MouseEvent& e);
};

}  // namespace cls::interfaces::battlenumber::window
