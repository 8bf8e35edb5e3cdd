/*
 * Holds the game's two fixed layouts and looks one up by screen height or by type string. Each
 * lookup returns a pointer to one of these file-scope constants, which outlive every caller; a
 * match on neither gives null.
 */
#include "device/Device.h"

namespace device {
namespace {

const Layout kIpad{"Ipad", 1024, 768, "IpadMain", "_Pipkin_fla.btn_sound_42", "iPad"};
const Layout kIphone{"Iphone", 480, 320, "IphoneMain", "_Pipkin_fla.sound_3gs_53", "iPhone"};

}  // namespace

const Layout& ipad() {
  return kIpad;
}
const Layout& iphone() {
  return kIphone;
}

const Layout* layoutFor(double screenHeight) {
  if (screenHeight > 1000) return &kIpad;
  if (screenHeight < 1000) return &kIphone;
  return nullptr;
}

const Layout* layoutOf(const std::string& type) {
  if (type == kIpad.type) return &kIpad;
  if (type == kIphone.type) return &kIphone;
  return nullptr;
}

}  // namespace device
