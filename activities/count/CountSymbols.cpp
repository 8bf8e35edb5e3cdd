/*
 * Makes the two animal timeline classes available by their symbol names, so the library can build
 * them.
 */
#include "activities/count/CountSymbols.h"

#include "assets/classes/CountTimelines.h"
#include "platform/display/Symbols.h"

void registerCountSymbols() {
  using namespace Pipkin_fla;
  platform::Symbols::registerClass<animal_mc_86>(animal_mc_86::SYMBOL);
  platform::Symbols::registerClass<animal_3gs_87>(animal_3gs_87::SYMBOL);
}
