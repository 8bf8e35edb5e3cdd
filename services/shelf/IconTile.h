#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/Loader.h"
#include "platform/render/Bitmap.h"
#include "services/shelf/Catalogue.h"

namespace org::tuv::utils::morebtn {

// One advertised application on the shelf: its picture over a soft shadow, its name on a
// plate below, a glow while it is pressed. It loads its picture itself and reports
// Event::COMPLETE once the picture has loaded or failed; a tile without a picture stays
// empty. A name is fitted to its plate: in smaller type when it would not fit, and cut
// with an ellipsis when even the smallest type would not hold it.
class IconTile : public platform::Sprite {
 public:
  explicit IconTile(const CatalogueEntry& entry);

  // Glow on, click.
  void down();
  // Glow off.
  void up();
  void playClick();
  const CatalogueEntry& obj() const { return _obj; }

  std::string appName;

  // The glow while it exists (tests).
  platform::Bitmap* glow() const { return _iconLight.get(); }
  // The name on the plate and the text it shows, once the picture has come (tests).
  platform::DisplayObject* name() const { return _name.get(); }
  const std::string& nameText() const { return _nameText; }

 private:
  void onIOError(platform::IOErrorEvent& e);
  void onIMGLoadComplete(platform::Event& e);

  std::shared_ptr<platform::Bitmap> _iconLight;
  std::shared_ptr<platform::DisplayObject> _name;
  std::string _nameText;
  CatalogueEntry _obj;
  std::shared_ptr<platform::Loader> _loader;
};

}  // namespace org::tuv::utils::morebtn
