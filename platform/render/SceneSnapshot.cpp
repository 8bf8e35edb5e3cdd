#include "platform/render/SceneSnapshot.h"

#include <algorithm>

#include "platform/display/Raster.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/VectorArt.h"
#include "platform/render/Bitmap.h"
#include "platform/text/TextField.h"

namespace platform {

class SceneSnapshot::Walker {
 public:
  explicit Walker(SceneSnapshot& s) : s_(s) {}

  // As the Painter's drawWithMask: the mask's own drawing first, then the content.
  void visit(const DisplayObject& o, const Matrix& m) {
    const DisplayObject* mask = o.mask().get();
    if (mask && std::find(masking_.begin(), masking_.end(), mask) != masking_.end()) return;
    if (mask) {
      const Matrix md = mask->concatenatedMatrix();
      s_.items_.push_back(Item{Kind::MaskBegin, mask, md});
      masking_.push_back(mask);
      content(*mask, md);
      masking_.pop_back();
    }
    content(o, m);
    if (mask) s_.items_.push_back(Item{Kind::MaskEnd, mask});
  }

 private:
  static bool drawn(const DisplayObject& o) { return o.visible && !o.isMask() && o.alpha > 0; }

  void content(const DisplayObject& o, const Matrix& m) {
    Item item{Kind::Node, &o, m, std::min(o.alpha, 1.0)};
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
    if (container) item.children = container->numChildren();
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
      item.content = &shape->graphics();
      item.stamp = shape->graphics().changeStamp();
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) {
      item.content = &sprite->graphics();
      item.stamp = sprite->graphics().changeStamp();
    } else if (const auto* art = dynamic_cast<const VectorArt*>(&o)) {
      // The picture and the transform (compared above) decide its pixels; rasterising it
      // here would also make rasters of pictures that lie off the stage and are never drawn.
      item.content = &art->def();
      s_.held_.push_back(art->sharedDef());
    } else if (const auto* text = dynamic_cast<const TextField*>(&o)) {
      hold(item, text->raster(raster::axisScaleX(m), raster::axisScaleY(m)));
    } else if (const auto* bmp = dynamic_cast<const Bitmap*>(&o)) {
      if (const BitmapData* data = bmp->bitmapData.get()) {
        item.content = data;
        item.stamp = data->changeStamp();
      }
      item.flags = (bmp->smoothing ? 1 : 0) | (bmp->pixelSnapping == PixelSnapping::NEVER ? 2 : 0);
    }
    s_.items_.push_back(item);
    if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
      if (const DisplayObject* state = button->currentState(); state && drawn(*state)) {
        visit(*state, m.concat(state->transformMatrix()));
      }
    } else if (container) {
      for (const auto& child : container->children()) {
        if (drawn(*child)) visit(*child, m.concat(child->transformMatrix()));
      }
    }
    s_.items_.push_back(Item{Kind::Leave, &o});
  }

  void hold(Item& item, std::shared_ptr<const Raster> r) {
    item.content = r.get();
    if (r) s_.held_.push_back(std::move(r));
  }

  SceneSnapshot& s_;
  std::vector<const DisplayObject*> masking_;
};

SceneSnapshot SceneSnapshot::take(const DisplayObject& root) {
  SceneSnapshot s;
  if (root.visible && root.alpha > 0) Walker(s).visit(root, root.concatenatedMatrix());
  return s;
}

}  // namespace platform
