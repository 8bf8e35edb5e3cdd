/*
 * Maps a tap on one of five operation buttons to a CHOOSE_TYPE event; back sends BACK without a
 * click.
 */
#include "activities/battle/window/TypeWin.h"

#include <map>

namespace cls::interfaces::battlenumber::window {

using cls::events::BattleWindowEvent;

TypeWin::TypeWin(const std::string& type) : ChoiceWindow(SYMBOL, type) {
  for (auto* b : {toAdd.get(), toSub.get(), toMul.get(), toDiv.get(), toAny.get()}) {
    listen(b, this, &TypeWin::onType);
  }
  listen(back_btn, this, &TypeWin::onBack);
}

void TypeWin::onType(platform::MouseEvent& e) {
  static const std::map<std::string, std::string> types = {
      {"toAdd", "add"}, {"toSub", "sub"}, {"toMul", "mul"}, {"toDiv", "div"}, {"toAny", "any"}};
  const auto it = types.find(tapped(e));
  // A tap on any other name sends no event.
  if (it == types.end()) return;
  BattleWindowEvent event(BattleWindowEvent::CHOOSE_TYPE);
  event.Type = it->second;
  send(event, true);
}

// The first window's way back leaves the battle: the menu plays the click.
void TypeWin::onBack(platform::MouseEvent&) {
  BattleWindowEvent event(BattleWindowEvent::BACK);
  send(event, false);
}

}  // namespace cls::interfaces::battlenumber::window
