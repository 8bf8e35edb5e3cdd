#pragma once

#include <memory>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/Loader.h"
#include "services/shelf/Catalogue.h"

namespace org::tuv::utils::morebtn {

// One advertised application on the shelf: its picture over a soft shadow, its name on a
// plate below, a glow while it is pressed. It loads its picture itself and reports
// Event::COMPLETE once the picture has loaded or failed; a tile without a picture stays
// empty.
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

 private:
  void onIOError(platform::IOErrorEvent& e);
  void onIMGLoadComplete(platform::Event& e);

  std::shared_ptr<platform::Bitmap> _iconLight;
  CatalogueEntry _obj;
  std::shared_ptr<platform::Loader> _loader;
};

}  // namespace org::tuv::utils::morebtn
