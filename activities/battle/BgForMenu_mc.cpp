/*
 * Shows the backdrop frame labelled with the device type.
 */
#include "activities/battle/BgForMenu_mc.h"

namespace cls::interfaces::battlenumber {

BgForMenu_mc::BgForMenu_mc(const std::string& type) : MovieClip(SYMBOL) {
  gotoAndStop(type);
}

}  // namespace cls::interfaces::battlenumber
