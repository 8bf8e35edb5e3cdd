#pragma once

#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/render/Bitmap.h"

namespace org::zel::utils::banerapp {

// The server is expected to send the banner picture at the screen's size and a flag and an
// icon small enough to hang at the top right. These keep what it sends, whatever its size,
// from covering the menu and taking the taps meant for its buttons.

// Where a banner picture of another size than width by height is shown: the largest box
// of its shape inside the screen, in the middle. An advertisement squeezed or cut would lose its
// text; one shown whole keeps its close mark in its top-right corner.
platform::Rectangle fittedBox(int pictureWidth, int pictureHeight, int width, int height);

// The banner picture when it is width by height; else a new picture of exactly that size,
// black, with the picture scaled into its fittedBox. Covering the whole screen, it keeps
// the screen's close square on the banner, and one smaller than the screen no longer
// leaves the menu half showing beside it.
std::shared_ptr<platform::Bitmap> fittedToScreen(std::shared_ptr<platform::Bitmap> picture,
                                                 int width, int height);

// How large the flag and the icon may be: a quarter of the screen each way, and no deeper
// than the sky above the menu's buttons, a few pixels clear of them: they begin at 144 of
// 768 on the iPad (the flag reaches 136) and at 86 of 320 on the iPhone (80).
struct FlagBound {
  int width;
  int height;
};
FlagBound flagBound(const std::string& interfaceIdiom, int screenWidth, int screenHeight);

// The picture when it fits in the bound; else a copy scaled down into it keeping its shape.
std::shared_ptr<platform::Bitmap> scaledDownInto(std::shared_ptr<platform::Bitmap> picture,
                                                 FlagBound bound);

}  // namespace org::zel::utils::banerapp
