#pragma once

#include <string>

namespace platform {

// The typefaces the game ships in assets/fonts/, listed in fonts.tsv (name, family, style,
// file; a name is a face name the game's text formats use or the class name of an
// embedded font). They are registered with fontconfig for this process only, so the
// game's look does not depend on the fonts of the machine.
class Fonts {
 public:
  struct Face {
    std::string family;
    bool bold = false;
  };

  // Registers the shipped fonts once; later calls do nothing. Text layout calls it first.
  static void registerShipped();

  // The family (and weight) to ask Pango for, for a face or font class name of the game.
  // Unknown names get the fallback family.
  static Face resolve(const std::string& name);

  static const std::string& fallbackFamily();
};

}  // namespace platform
