#include "services/shelf/IconTile.h"

#include "platform/media/Sound.h"
#include "platform/system/Log.h"
#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/TextPicture.h"
#include "services/stats/ZLAnalityc.h"

namespace org::tuv::utils::morebtn {

using platform::Bitmap;

namespace {

// A new instance of an embedded picture.
std::shared_ptr<Bitmap> picture(const BitmapAsset& asset) {
  return std::make_shared<Bitmap>(asset.create());
}

}  // namespace

IconTile::IconTile(const CatalogueEntry& entry) : _obj(entry) {
  appName = entry.appName;
  _loader = std::make_shared<platform::Loader>();
  auto& info = _loader->contentLoaderInfo();
  info.addEventListener(platform::Event::COMPLETE, this, &IconTile::onIMGLoadComplete);
  info.addEventListener(platform::IOErrorEvent::IO_ERROR, this, &IconTile::onIOError);
  // The loader fetches web pictures only and bounds their size: any other address, or a
  // picture too large or undecodable, reports as a failed picture.
  _loader->load(platform::URLRequest(entry.image));
}

void IconTile::onIMGLoadComplete(platform::Event&) {
  auto back = picture(IconTile__iconBack);
  back->x = -back->width() / 2;
  back->y = -back->height() / 2 + 5;
  addChild(back);

  _iconLight = picture(IconTile__iconLightClass);
  _iconLight->x = -_iconLight->width() / 2;
  _iconLight->y = -_iconLight->height() / 2 + 5;
  _iconLight->visible = false;
  addChild(_iconLight);

  if (auto content = _loader->content()) {
    content->x = -content->width() / 2;
    content->y = -content->height() / 2;
    addChild(content);
  }

  auto plate = picture(IconTile__titleBack);
  plate->x = -plate->width() / 2;
  plate->y = plate->height() + 20;
  addChild(plate);

  auto name = std::make_shared<TextPicture>(ShelfFont__font, 150, 0, true, 0x6C3E02, 20, -3,
                                            _obj.displayName);
  name->x = 0;
  name->y = plate->y + plate->height() / 2 + 4;
  addChild(name);

  org::zel::utils::analitycs::ZLAnalityc::addAction(
      "[actionType]=showApp&actions[0][targetAppName]=" + _obj.appName);
  dispatchEvent(platform::Event(platform::Event::COMPLETE));
}

void IconTile::onIOError(platform::IOErrorEvent&) {
  dispatchEvent(platform::Event(platform::Event::COMPLETE));
}

void IconTile::down() {
  if (_iconLight) _iconLight->visible = true;
  playClick();
}

void IconTile::up() {
  if (_iconLight) _iconLight->visible = false;
}

void IconTile::playClick() {
  try {
    platform::Sound sound(IconTile__sound);
    sound.play();
  } catch (const std::exception& e) {
    platform::trace(e.what());
  }
}

}  // namespace org::tuv::utils::morebtn
