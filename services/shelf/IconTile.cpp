#include "services/shelf/IconTile.h"

#include <algorithm>

#include "platform/media/Sound.h"
#include "platform/system/Log.h"
#include "platform/text/TextField.h"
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

// The name: a field 150 wide on its plate, in type of 20 pixels that shrinks for a name
// that would not fit. A line stands 4 pixels below the plate's middle; lines that would
// reach the border that way rise towards the middle.
constexpr double kNameWidth = 150;
constexpr int kNameSize = 20;
constexpr int kSmallestNameSize = 12;
constexpr double kNameLeading = -3;
constexpr double kNameBelowMiddle = 4;
// The plate's face inside its border, from its top and bottom edges, and the room the
// text keeps from the border.
constexpr double kPlateBorder = 4.5;
constexpr double kNameMargin = 1;
// More than a plate can show at the smallest size, even of the narrowest letters; a
// longer name is cut to this before anything is laid out, so that its cost is bounded.
constexpr size_t kNameClusters = 100;
constexpr size_t kNameChars = 200;
const std::string kEllipsis = "\xE2\x80\xA6";  // U+2026

struct FittedName {
  std::string text;
  int size = kNameSize;
  double leading = kNameLeading;
  double height = 0;  // of the text laid out
};

// Lines keep their spacing in proportion as the type shrinks.
double leadingAt(int size) {
  return kNameLeading * size / kNameSize;
}

// Whether a name fits its plate at a size: in two lines at most, no higher than the face
// allows, and without a word broken inside. `height` is what the lines take.
bool fits(const std::string& text, int size, double maxHeight, double* height = nullptr) {
  const double inner = kNameWidth - 2 * platform::TextField::GUTTER;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find_first_of(" \t\n", start);
    if (stop == std::string::npos) stop = text.size();
    if (stop > start) {
      const auto word = TextPicture::measure(ShelfFont__font, 0, false, size, 0,
                                             text.substr(start, stop - start));
      if (word.width > inner) return false;
    }
    start = stop + 1;
  }
  const auto all =
      TextPicture::measure(ShelfFont__font, kNameWidth, true, size, leadingAt(size), text);
  if (height) *height = all.height;
  const double line = TextPicture::measure(ShelfFont__font, 0, false, size, 0, "A").height;
  return all.height <= maxHeight && all.height < 2.5 * line + leadingAt(size);
}

// The name as large as it fits; at the smallest size, as much of it as fits, with an
// ellipsis.
FittedName fitName(const std::string& displayName, double maxHeight) {
  bool cut = false;
  const std::string name = leadingClusters(displayName, kNameClusters, kNameChars, &cut);
  if (!cut) {
    for (int size = kNameSize; size >= kSmallestNameSize; --size) {
      double height = 0;
      if (fits(name, size, maxHeight, &height)) return {name, size, leadingAt(size), height};
    }
  }
  // The most whole clusters that fit with the ellipsis after them, by halving.
  auto shortened = [&](size_t clusters) {
    std::string text = leadingClusters(name, clusters, kNameChars);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    return text + kEllipsis;
  };
  size_t low = 0, high = kNameClusters;
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (fits(shortened(mid), kSmallestNameSize, maxHeight)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  FittedName fitted{shortened(low), kSmallestNameSize, leadingAt(kSmallestNameSize)};
  fits(fitted.text, fitted.size, maxHeight, &fitted.height);
  return fitted;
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

  // The text stays on the plate's face, inside its border.
  const double face = plate->height() - 2 * (kPlateBorder + kNameMargin);
  const auto fitted = fitName(_obj.displayName, face);
  auto name = std::make_shared<TextPicture>(ShelfFont__font, kNameWidth, 0, true, 0x6C3E02,
                                            fitted.size, fitted.leading, fitted.text);
  name->x = 0;
  name->y = plate->y + plate->height() / 2 + std::min(kNameBelowMiddle, (face - fitted.height) / 2);
  addChild(name);
  _name = name;
  _nameText = fitted.text;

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
