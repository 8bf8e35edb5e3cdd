#pragma once

#include "platform/display/MovieClip.h"

// The timeline symbols of the battle: ships with their damage stages, the crews, the
// explosions, the stones' looks and the pictures of the result windows. Each rests on
// frame 1 until the battle moves it; that stop is all their code.
namespace Pipkin_fla {

class BattleStoppedClip : public platform::MovieClip {
 public:
  explicit BattleStoppedClip(const char* symbol);
  void frame1() { stop(); }
};

#define PIPKIN_BATTLE_CLIP(Class, Symbol)         \
  class Class : public BattleStoppedClip {        \
   public:                                        \
    static constexpr const char* SYMBOL = Symbol; \
    Class() : BattleStoppedClip(SYMBOL) {}        \
  };

// The ships, 20 frames: a new damage picture at 5, 10, 15 and 20; the crew `animal` stays.
PIPKIN_BATTLE_CLIP(Ypur_ship_37, "_Pipkin_fla.Ypur_ship_37")
PIPKIN_BATTLE_CLIP(Ypur_ship3gs_49, "_Pipkin_fla.Ypur_ship3gs_49")
PIPKIN_BATTLE_CLIP(Enemy_ship_39, "_Pipkin_fla.Enemy_ship_39")
PIPKIN_BATTLE_CLIP(Enemy_ship3gs_47, "_Pipkin_fla.Enemy_ship3gs_47")
// The crews, one side per frame in the order of the side numbers.
PIPKIN_BATTLE_CLIP(ship_animal_38, "_Pipkin_fla.ship_animal_38")
PIPKIN_BATTLE_CLIP(ship_animal3gs_48, "_Pipkin_fla.ship_animal3gs_48")
// The explosions: frame 1 empty, played from frame 2 until they wrap back to it.
PIPKIN_BATTLE_CLIP(BoomLeft_mc_40, "_Pipkin_fla.BoomLeft_mc_40")
PIPKIN_BATTLE_CLIP(BoomRight_mc_41, "_Pipkin_fla.BoomRight_mc_41")
PIPKIN_BATTLE_CLIP(BoomRight_mc3gs_50, "_Pipkin_fla.BoomRight_mc3gs_50")
PIPKIN_BATTLE_CLIP(BoomLeft_mc3gs_51, "_Pipkin_fla.BoomLeft_mc3gs_51")
// Four looks of a stone.
PIPKIN_BATTLE_CLIP(stoun_body_59, "_Pipkin_fla.stoun_body_59")
PIPKIN_BATTLE_CLIP(stoun_body3gs_73, "_Pipkin_fla.stoun_body3gs_73")
// The result pictures, frames "en" and "ru".
PIPKIN_BATTLE_CLIP(Winner_BG_61, "_Pipkin_fla.Winner_BG_61")
PIPKIN_BATTLE_CLIP(Winner_BG3gs_68, "_Pipkin_fla.Winner_BG3gs_68")
PIPKIN_BATTLE_CLIP(Losser_win_BG_30, "_Pipkin_fla.Losser_win_BG_30")
PIPKIN_BATTLE_CLIP(Losser_win_BG3gs_33, "_Pipkin_fla.Losser_win_BG3gs_33")

#undef PIPKIN_BATTLE_CLIP

}  // namespace Pipkin_fla
