/*
 * Turns a tap on one of the six crew buttons into a CHOOSE_ANIM event that carries the side's
 * number and team name; the back button sends BACK. Both play the click.
 */
#include "activities/battle/window/AnimWin.h"

namespace cls::interfaces::battlenumber::window {

using cls::events::BattleWindowEvent;

AnimWin::AnimWin(const std::string& type) : ChoiceWindow(SYMBOL, type) {
  for (auto* b : {toZebra.get(), toCrocodile.get(), toJiraf.get(), toPinguin.get(), toFrog.get(),
                  toChild.get()}) {
    listen(b, this, &AnimWin::onAnim);
  }
  listen(back_btn, this, &AnimWin::onBack);
}

void AnimWin::onAnim(platform::MouseEvent& e) {
  const std::string name = tapped(e);
  // The tapped name is looked up in SIDES; a name that matches no side sends nothing.
  for (size_t i = 0; i < SIDES.size(); ++i) {
    if (name != SIDES[i].button) continue;
    BattleWindowEvent event(BattleWindowEvent::CHOOSE_ANIM);
    // The side's number is its place in SIDES plus one: toZebra gives 1, toChild gives 6.
    event.Animal = double(i + 1);
    event.Team = SIDES[i].team;
    send(event, true);
    return;
  }
}

void AnimWin::onBack(platform::MouseEvent&) {
  BattleWindowEvent event(BattleWindowEvent::BACK);
  send(event, true);
}

}  // namespace cls::interfaces::battlenumber::window
