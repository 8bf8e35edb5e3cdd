/*
 * Registers each listed battle class under its SYMBOL name; the fold expression in reg calls
 * registerClass once per type, in the listed order.
 */
#include "activities/battle/BattleSymbols.h"

#include "assets/classes/BattleTimelines.h"
#include "platform/display/Symbols.h"

namespace {

template <class... T>
void reg() {
  (platform::Symbols::registerClass<T>(T::SYMBOL), ...);
}

}  // namespace

void registerBattleSymbols() {
  using namespace Pipkin_fla;
  reg<Ypur_ship_37, Ypur_ship3gs_49, Enemy_ship_39, Enemy_ship3gs_47, ship_animal_38,
      ship_animal3gs_48, BoomLeft_mc_40, BoomRight_mc_41, BoomRight_mc3gs_50, BoomLeft_mc3gs_51,
      stoun_body_59, stoun_body3gs_73, Winner_BG_61, Winner_BG3gs_68, Losser_win_BG_30,
      Losser_win_BG3gs_33>();
}
