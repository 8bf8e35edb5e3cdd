#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/Loader.h"
#include "platform/render/Bitmap.h"
#include "services/shelf/Catalogue.h"
#include "services/shelf/TextFit.h"

namespace org::tuv::utils::morebtn {

// One advertised application on the shelf: its picture over a soft shadow, its name on a
// plate below, a glow while it is pressed. It loads its picture itself and reports
// Event::COMPLETE once the picture has loaded or failed; a tile without a picture stays
// empty. A name is fitted to its plate: in smaller type when it would not fit, and cut
// with an ellipsis when even the smallest type would not hold it.
class IconTile : public platform::Sprite {
 public:
  // A tile made again for an application already shown (the shelf lets go of tiles far
  // from the view) does not report it again.
  explicit IconTile(const CatalogueEntry& entry, bool reportShown = true);

  // Where a name goes on its plate, and how a name is laid out there.
  static TextRoom nameRoom();
  static FittedText fitName(const std::string& displayName);

  // Glow on, click.
  void down();
  // Glow off.
  void up();
  void playClick();
  const CatalogueEntry& obj() const { return _obj; }
  // Whether its picture has loaded or failed.
  bool reported() const { return _reported; }

  std::string appName;

  // The glow while it exists (tests).
  platform::Bitmap* glow() const { return _iconLight.get(); }
  // The name on the plate and the text it shows, once the picture has come (tests).
  platform::DisplayObject* name() const { return _name.get(); }
  const std::string& nameText() const { return _nameFit.text; }
  const FittedText& nameFit() const { return _nameFit; }

 private:
  void onIOError(platform::IOErrorEvent& e);
  void onIMGLoadComplete(platform::Event& e);

  std::shared_ptr<platform::Bitmap> _iconLight;
  std::shared_ptr<platform::DisplayObject> _name;
  FittedText _nameFit;
  CatalogueEntry _obj;
  bool _reportShown = true;
  bool _reported = false;
  std::shared_ptr<platform::Loader> _loader;
};

}  // namespace org::tuv::utils::morebtn
