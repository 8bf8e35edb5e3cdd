#include "assets/classes/ShellSymbols.h"

#include "assets/classes/MenuScreens.h"
#include "assets/classes/ShellTimelines.h"
#include "platform/display/Symbols.h"

namespace {

template <class T>
void reg() {
  platform::Symbols::registerClass<T>(T::SYMBOL);
}

}  // namespace

void registerShellSymbols() {
  using namespace Pipkin_fla;
  reg<IpadMain>();
  reg<IphoneMain>();
  reg<btn_sound_42>();
  reg<sound_3gs_53>();
  reg<toad_mc_199>();
  reg<ship_mc_186>();
  reg<bird_small_1_mc_200>();
  reg<bird_small_2_mc_201>();
  reg<butterFly_mc_202>();
  reg<butterFly_action_mc_203>();
  reg<fountain_mc_204>();
  reg<sun_mc_195>();
  reg<sun_light_vector_196>();
}
