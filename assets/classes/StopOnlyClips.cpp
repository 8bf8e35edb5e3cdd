#include "assets/classes/StopOnlyClips.h"

#include <memory>

#include "platform/display/Symbols.h"

namespace Pipkin_fla {

StopOnlyClip::StopOnlyClip(const StopOnlySymbol& row) : MovieClip(row.symbol) {
  for (int frame : row.stopFrames) addFrameScript(frame - 1, [this] { stop(); });
}

void registerStopOnly(const std::vector<StopOnlySymbol>& table) {
  for (const auto& row : table) {
    platform::Symbols::defineMaker(row.symbol,
                                   [row] { return std::make_shared<StopOnlyClip>(row); });
  }
}

const std::vector<StopOnlySymbol>& shellStopOnlySymbols() {
  static const std::vector<StopOnlySymbol> table = {
      {"_Pipkin_fla.btn_sound_42", {1}},                     // the iPad sound switch rests on "On"
      {"_Pipkin_fla.sound_3gs_53", {1}},                     // the iPhone sound switch
      {"_Pipkin_fla.toad_mc_199", {1, 145}},                 // one jump and croak per play
      {"_Pipkin_fla.ship_mc_186", {1}},                      // a sheep: one hop per play from 2
      {"_Pipkin_fla.bird_small_1_mc_200", {1, 17, 33, 52}},  // the blue bird's four stages
      {"_Pipkin_fla.bird_small_2_mc_201", {1, 9, 24}},       // the red bird's three
      {"_Pipkin_fla.fountain_mc_204", {1}},                  // one spray per play from 2
      {"_Pipkin_fla.sun_light_vector_196", {1, 181}},        // one pulse of the rays per play
  };
  return table;
}

}  // namespace Pipkin_fla
