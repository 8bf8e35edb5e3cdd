/*
 * Maps a tap on easy, medium or hard to a CHOOSE_DIF event with the level's name; back sends BACK
 * with the click.
 */
#include "activities/battle/window/DifWin.h"

#include <map>

namespace cls::interfaces::battlenumber::window {

using cls::events::BattleWindowEvent;

DifWin::DifWin(const std::string& type) : ChoiceWindow(SYMBOL, type) {
  for (auto* b : {toEasy.get(), toMedium.get(), toHard.get()})
    listen(b, this, &DifWin::ondifchoose);
  listen(back_btn, this, &DifWin::onBack);
}

void DifWin::ondifchoose(platform::MouseEvent& e) {
  // Button names are mapped to the level strings that Task reads as its complexity.
  static const std::map<std::string, std::string> levels = {
      {"toEasy", "easy"}, {"toMedium", "medium"}, {"toHard", "hard"}};
  const auto it = levels.find(tapped(e));
  // A tap on anything else sends no event.
  if (it == levels.end()) return;
  BattleWindowEvent event(BattleWindowEvent::CHOOSE_DIF);
  event.Dificulty = it->second;
  send(event, true);
}

void DifWin::onBack(platform::MouseEvent&) {
  BattleWindowEvent event(BattleWindowEvent::BACK);
  send(event, true);
}

}  // namespace cls::interfaces::battlenumber::window
