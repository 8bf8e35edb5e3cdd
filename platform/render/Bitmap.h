#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/render/BitmapData.h"

namespace platform {

struct PixelSnapping {
  inline static const std::string NEVER = "never";
  inline static const std::string AUTO = "auto";
  inline static const std::string ALWAYS = "always";
};

// Shows a BitmapData. Several bitmaps may share one.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr,
                  std::string pixelSnapping = PixelSnapping::AUTO, bool smoothing = false)
      : bitmapData(std::move(data)),
        pixelSnapping(std::move(pixelSnapping)),
        smoothing(smoothing) {}

  Drawn<std::shared_ptr<BitmapData>> bitmapData;
  // "auto" and "always" put an unscaled, unrotated bitmap on whole pixels.
  Drawn<std::string> pixelSnapping;
  // Filters the picture when it is scaled or rotated; without it pixels stay sharp.
  Drawn<bool> smoothing;

  Rectangle contentBounds(bool withStrokes) const override;
};

}  // namespace platform
