#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace cls::interfaces::battlenumber {

// Numbers are shown as drawn digits, not as text. These build the pictures that the
// battle's and the counting game's tasks hand to the screens; the caller owns them.

// One digit picture per character of `text`, left to right, each starting where the row's
// bounding box ends. Small pictures for the device type "Iphone", large ones otherwise.
// Characters other than the ten digits are left out.
std::shared_ptr<platform::Sprite> digitRow(const std::string& text, const std::string& type);

// One sign picture at (0, 0) for "+", "-", "x" or ":"; an empty sprite for anything else.
std::shared_ptr<platform::Sprite> signPicture(const std::string& sign, const std::string& type);

}  // namespace cls::interfaces::battlenumber
