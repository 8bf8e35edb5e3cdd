#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Filters.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/Raster.h"
#include "platform/text/TextFormat.h"

typedef struct _PangoLayout PangoLayout;

namespace platform {

struct TextFieldAutoSize {
  inline static const std::string NONE = "none";
  inline static const std::string LEFT = "left";
  inline static const std::string CENTER = "center";
  inline static const std::string RIGHT = "right";
};

// A box of text laid out with Pango. The text sits 2 pixels inside the box on every side.
// width and height are the box: setting them resizes the box, not the text. With autoSize
// the box follows the text: its height always, its width too when words do not wrap, the
// anchor (left edge, centre or right edge) staying where it was.
class TextField : public InteractiveObject {
 public:
  static constexpr double GUTTER = 2;

  TextField();
  ~TextField() override;

  const std::string& text() const { return text_; }
  // New text takes the default format.
  void setText(std::string text);

  const TextFormat& defaultTextFormat() const { return defaultFormat_; }
  // The format of text set from now on.
  void setDefaultTextFormat(const TextFormat& format);
  // Applies a format to the text now in the field (until the next setText).
  void setTextFormat(const TextFormat& format);

  Drawn<bool> wordWrap{false};
  // Newlines in the text always break lines; this only marks the field as meant for more.
  bool multiline = false;
  Drawn<std::string> autoSize{TextFieldAutoSize::NONE};
  bool selectable = true;
  // The game's faces are always the shipped fonts; kept for code that sets it.
  bool embedFonts = false;
  Drawn<std::vector<DropShadowFilter>> filters;

  // Size of the laid out text, without the gutter.
  double textWidth() const;
  double textHeight() const;

  void setWidth(double value) override;
  void setHeight(double value) override;

  Rectangle contentBounds(bool withStrokes) const override;

  // The field drawn for a transform with these axis scales, shadow included; null when
  // there is nothing to draw. Kept until the text, its format or its box change.
  std::shared_ptr<const Raster> raster(double scaleX, double scaleY) const;

 private:
  // What the layout depends on besides the text and format, checked on every use since
  // these are plain fields.
  struct LayoutInputs {
    bool wordWrap = false;
    double wrapWidth = 0;
    std::string autoSize;
    bool operator==(const LayoutInputs&) const = default;
  };

  void ensureLayout() const;
  void buildLayout() const;

  std::string text_;
  TextFormat defaultFormat_;
  TextFormat format_;
  double boxWidth_ = 100;
  double boxHeight_ = 100;

  mutable PangoLayout* layout_ = nullptr;
  mutable bool dirty_ = true;
  mutable LayoutInputs inputs_;
  mutable double textWidth_ = 0;
  mutable double textHeight_ = 0;
  mutable double inkLeft_ = 0;  // where the layout's logical box starts
  mutable uint64_t revision_ = 0;

  struct RasterKey {
    uint64_t revision = 0;
    double width = 0, height = 0, scaleX = 0, scaleY = 0;
    std::vector<DropShadowFilter> filters;
    bool operator==(const RasterKey&) const = default;
  };
  mutable RasterKey rasterKey_;
  mutable std::shared_ptr<const Raster> raster_;
};

}  // namespace platform
