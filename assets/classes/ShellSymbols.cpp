/*
 * Registers the shell's symbol classes with platform::Symbols: the five timeline classes each
 * under its own SYMBOL name, and the stop-only rows through registerStopOnly.
 */
#include "assets/classes/ShellSymbols.h"

#include "assets/classes/MenuScreens.h"
#include "assets/classes/ShellTimelines.h"
#include "assets/classes/StopOnlyClips.h"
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
  registerStopOnly(shellStopOnlySymbols());
  reg<butterFly_mc_202>();
  reg<butterFly_action_mc_203>();
  reg<sun_mc_195>();
}
