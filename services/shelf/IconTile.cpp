#include "services/shelf/IconTile.h"

#include <algorithm>

#include "platform/media/Sound.h"
#include "platform/system/Log.h"
#include "platform/text/TextField.h"
#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/TextFit.h"
#include "services/shelf/TextPicture.h"
#include "services/stats/ZLAnalityc.h"

namespace org::tuv::utils::morebtn {

using platform::Bitmap;

namespace {

// A new instance of an embedded picture.
std::shared_ptr<Bitmap> picture(const BitmapAsset& asset) {
  return std::make_shared<Bitmap>(asset.create());
}

// The name: a field 150 wide on its plate, in type of 20 pixels that shrinks for a name
// that would not fit. A line stands 4 pixels below the plate's middle; lines that would
// reach the border that way rise towards the middle.
constexpr double kNameBelowMiddle = 4;
// The plate's face inside its border, from its top and bottom edges, and the room the
// text keeps from the border.
constexpr double kPlateBorder = 4.5;
constexpr double kNameMargin = 1;

}  // namespace

TextRoom IconTile::nameRoom() {
  return TextRoom{.width = 150,
                  .wrap = true,
                  .lines = 2,
                  .height = IconTile__titleBack.height() - 2 * (kPlateBorder + kNameMargin),
                  .largest = 20,
                  .smallest = SMALLEST_SIZE,
                  .leading = -3,
                  .maxClusters = 100,
                  .maxChars = 200};
}

FittedText IconTile::fitName(const std::string& displayName) {
  return fitText(ShelfFont__font, displayName, nameRoom());
}

IconTile::IconTile(const CatalogueEntry& entry, bool reportShown)
    : _obj(entry), _reportShown(reportShown) {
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

  // The text stays on the plate's face, inside its border.
  const TextRoom room = nameRoom();
  const double face = room.height;
  const auto fitted = fitText(ShelfFont__font, _obj.displayName, room);
  auto name = std::make_shared<TextPicture>(ShelfFont__font, room.width, 0, true, 0x6C3E02,
                                            fitted.size, fitted.leading, fitted.text);
  name->x = 0;
  name->y = plate->y + plate->height() / 2 + std::min(kNameBelowMiddle, (face - fitted.height) / 2);
  addChild(name);
  _name = name;
  _nameFit = fitted;

  if (_reportShown) {
    org::zel::utils::analitycs::ZLAnalityc::addAction(
        "[actionType]=showApp&actions[0][targetAppName]=" + _obj.appName);
  }
  _reported = true;
  dispatchEvent(platform::Event(platform::Event::COMPLETE));
}

void IconTile::onIOError(platform::IOErrorEvent&) {
  _reported = true;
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
