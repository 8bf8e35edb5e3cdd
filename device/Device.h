#pragma once

#include <string>

namespace device {

// One of the game's two layouts. The type is the string the screens pass around and the
// frame label their symbols carry for it ("Ipad", "Iphone").
struct Layout {
  std::string type;
  int stageWidth;
  int stageHeight;
  std::string menuSymbol;         // the menu screen
  std::string soundSwitchSymbol;  // the activity screens' sound switch
  std::string bannerInterface;    // how the banner and its server name the device
};

// The layout of a screen height: above 1000 pixels the iPad's, below it the iPhone's, and
// none at exactly 1000 (the game then shows no menu).
const Layout* layoutFor(double screenHeight);
// The layout of a device type ("Ipad", "Iphone"); null for any other string.
const Layout* layoutOf(const std::string& type);

const Layout& ipad();
const Layout& iphone();

}  // namespace device
