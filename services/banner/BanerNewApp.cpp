#include "services/banner/BanerNewApp.h"

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/net/Loader.h"
#include "platform/net/Navigation.h"
#include "platform/net/URLLoader.h"
#include "platform/net/Url.h"
#include "platform/render/Bitmap.h"
#include "platform/storage/File.h"
#include "platform/storage/FileStream.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/tween/TweenLite.h"
#include "services/banner/BannerCache.h"
#include "services/banner/BannerCacheFiles.h"
#include "services/banner/BannerPictures.h"
#include "services/banner/BannerReply.h"
#include "services/stats/ZLAnalityc.h"

namespace org::zel::utils::banerapp {
namespace {

using analitycs::ZLAnalityc;
using platform::Bitmap;
using platform::Event;
using platform::IOErrorEvent;
using platform::MouseEvent;

struct State {
  std::string _appID;
  std::string _lang;
  std::string _interface;
  std::string _scaleFactor;
  std::string _orientation;
  std::shared_ptr<platform::URLLoader> _urlLoader;
  platform::Stage* _stage = nullptr;
  std::weak_ptr<void> stageAlive;  // the stage may be gone by the time a load completes
  int _stageWidth = 0;
  int _stageHeight = 0;
  std::optional<BannerReply> _data;
  std::shared_ptr<platform::FileStream> _filestream;
  std::string _banerKey;
  std::shared_ptr<Bitmap> banerImage;
  // Where the banner's own picture lies on the open banner: the whole screen, unless a
  // larger picture was fitted into it.
  platform::Rectangle shownPicture;
  std::shared_ptr<platform::Sprite> _holder;
  std::shared_ptr<platform::Sprite> _flagSprite;
  bool disposed = true;
  std::shared_ptr<Bitmap> flagImage;
  std::shared_ptr<Bitmap> iconImage;

  // The picture loaders of the cycle (banner, flag, icon), kept until the next init.
  std::vector<std::shared_ptr<platform::Loader>> loaders;
  // Counts the cycles, so that work of an ended cycle is told from the running one's.
  uint64_t cycle = 0;
  std::function<void(const std::string&)> writeHook;
};

State& state() {
  static State s;
  return s;
}

// The steps of a cycle, in the order they run.
void onLoadComplete(Event&);
void onIOError(IOErrorEvent&);
void checkBaner();
void onLoadRead(Event&);
void onLoadReadBaner(Event&);
void IOErrorFunc(IOErrorEvent&);
void LoadBaner();
void onIMGLoadComplete(Event&);
void WriteData();
void Added();
void LoadIcon();
void onFlagLoadComplete(Event&);
void onIconLoadComplete(Event&);
void addEvents();
void onFlagDown(MouseEvent&);
void onClickBaner(MouseEvent&);

// A handler of the cycle running now. It does nothing once that cycle is disposed or a
// later init has started another, so a late reply, read or download of an ended cycle is
// never taken for the new one's.
template <class E>
platform::EventListener ofThisCycle(void (*handler)(E&)) {
  const uint64_t cycle = state().cycle;
  return platform::EventListener::function<E>(reinterpret_cast<const void*>(handler),
                                              [handler, cycle](E& e) {
                                                const State& s = state();
                                                if (s.disposed || s.cycle != cycle) return;
                                                handler(e);
                                              });
}

void loadPicture(const std::string& url, void (*onComplete)(Event&)) {
  auto loader = std::make_shared<platform::Loader>();
  auto& info = loader->contentLoaderInfo();
  info.addEventListener(Event::COMPLETE, ofThisCycle(onComplete));
  info.addEventListener(IOErrorEvent::IO_ERROR, ofThisCycle(&onIOError));
  state().loaders.push_back(loader);
  loader->load(platform::URLRequest(url));
}

void readCacheFile(const std::string& name, void (*onRead)(Event&)) {
  auto& s = state();
  s._filestream = std::make_shared<platform::FileStream>();
  s._filestream->addEventListener(Event::COMPLETE, ofThisCycle(onRead));
  s._filestream->addEventListener(IOErrorEvent::IO_ERROR, ofThisCycle(&IOErrorFunc));
  s._filestream->openAsync(platform::File::applicationStorageDirectory().resolvePath(name),
                           platform::FileMode::READ);
}

bool cacheFileExists(const std::string& name) {
  return platform::File::applicationStorageDirectory().resolvePath(name).exists();
}

// The picture a loader has just delivered, with smoothing on.
std::shared_ptr<Bitmap> loaded(Event& e) {
  auto bitmap = e.targetAs<platform::LoaderInfo>()->content();
  bitmap->smoothing = true;
  return bitmap;
}

void onIOError(IOErrorEvent&) {
  platform::trace("IOError Baner");
}

void IOErrorFunc(IOErrorEvent&) {
  platform::trace("file io error");
}

void onLoadComplete(Event& e) {
  auto& s = state();
  try {
    s._data = BannerReply::parse(e.targetAs<platform::URLLoader>()->data());
    // The addresses come from outside: one that is not http or https ends the cycle.
    if (const auto refused = s._data->refusedAddress()) {
      platform::trace("Baner refused an address that is not http or https: " +
                      platform::printableUrl(*refused));
      return;
    }
    checkBaner();
  } catch (const std::exception&) {
    platform::trace("JSON ERROR");
  }
}

void checkBaner() {
  if (!cacheFileExists(BannerCache::KEY_FILE)) {
    LoadBaner();
    return;
  }
  readCacheFile(BannerCache::KEY_FILE, &onLoadRead);
}

void onLoadRead(Event& e) {
  auto& s = state();
  const auto value = cacheValueRead(*e.targetAs<platform::FileStream>());
  if (!value) return;
  const auto key = BannerCache::keyFrom(*value);
  if (!key || *key != s._data->md5 || !cacheFileExists(BannerCache::PICTURE_FILE)) {
    LoadBaner();
    return;
  }
  s._banerKey = *key;
  readCacheFile(BannerCache::PICTURE_FILE, &onLoadReadBaner);
}

void onLoadReadBaner(Event& e) {
  auto& s = state();
  bool ofAnotherScreen = false;
  s.banerImage = bannerPictureFromFile(*e.targetAs<platform::FileStream>(), s._stageWidth,
                                       s._stageHeight, &ofAnotherScreen);
  // A picture stored for the other layout under the same key is not this screen's: it is
  // downloaded again and stored over.
  if (ofAnotherScreen) {
    platform::trace("Baner file not of this screen, " + std::to_string(s._stageWidth) + "x" +
                    std::to_string(s._stageHeight));
    LoadBaner();
    return;
  }
  // A broken file shows nothing and stays as it is.
  if (!s.banerImage) return;
  platform::trace("From File");
  Added();
}

void LoadBaner() {
  platform::trace("load baner");
  loadPicture(state()._data->bannerURL, &onIMGLoadComplete);
}

void onIMGLoadComplete(Event& e) {
  auto& s = state();
  s.banerImage = loaded(e);
  s._banerKey = s._data->md5;
  const auto& picture = *s.banerImage->bitmapData;
  const int width = picture.width(), height = picture.height();
  // The file keeps no size and is read back at the screen's: a picture of another size
  // would come back sheared, so it is shown but not stored.
  const bool screenSized = width == s._stageWidth && height == s._stageHeight;
  if (!screenSized) {
    s.shownPicture = fittedBox(width, height, s._stageWidth, s._stageHeight);
    s.banerImage = fittedToScreen(s.banerImage, s._stageWidth, s._stageHeight);
  }
  platform::trace("From Inet");
  Added();
  if (screenSized) {
    WriteData();
  } else {
    platform::trace("Baner not cached: the picture is " + std::to_string(width) + "x" +
                    std::to_string(height) + ", the screen " + std::to_string(s._stageWidth) + "x" +
                    std::to_string(s._stageHeight));
  }
}

// 3 MB written and flushed to disk held up a frame for 65 ms to 1 s: stored off the main
// thread. The outcome is traced whether or not the cycle has ended meanwhile.
void WriteData() {
  auto& s = state();
  storeBannerCache(s._banerKey, s.banerImage->bitmapData, s.writeHook,
                   [](const std::optional<std::string>& failure) {
                     // The banner is shown all the same; the next start downloads it again.
                     platform::trace(failure ? "Baner not cached: " + *failure : "SAVED DATA");
                   });
}

bool stageAlive() {
  const auto& s = state();
  return s._stage && !s.stageAlive.expired();
}

void Added() {
  auto& s = state();
  s._holder->addChild(s.banerImage);
  s._holder->y = -s._stageHeight;
  LoadIcon();
  if (stageAlive()) s._stage->addChild(s._holder);
}

void LoadIcon() {
  loadPicture(state()._data->shortcutURL, &onFlagLoadComplete);
}

void onFlagLoadComplete(Event& e) {
  auto& s = state();
  s.flagImage = scaledDownInto(loaded(e), flagBound(s._interface, s._stageWidth, s._stageHeight));
  const double flagWidth = s.flagImage->width();
  const double flagHeight = s.flagImage->height();
  s._flagSprite->y = s._stageHeight - flagHeight;
  s._flagSprite->x = s._stageWidth - 1.25 * flagWidth;
  s._flagSprite->addChild(s.flagImage);
  s._holder->addChild(s._flagSprite);
  loadPicture(s._data->iconURL, &onIconLoadComplete);
}

void onIconLoadComplete(Event& e) {
  auto& s = state();
  s.iconImage = scaledDownInto(loaded(e), flagBound(s._interface, s._stageWidth, s._stageHeight));
  s._flagSprite->addChild(s.iconImage);
  s._flagSprite->name = "flag";
  addEvents();
  platform::TweenVars drop;
  drop.y = s._stageHeight;
  drop.ease = &platform::Bounce::easeOut;
  platform::TweenLite::to(s._flagSprite, 0.5, std::move(drop));
}

void addEvents() {
  state()._flagSprite->addEventListener(MouseEvent::MOUSE_DOWN, ofThisCycle(&onFlagDown));
}

void slideHolderTo(double y) {
  platform::TweenVars slide;
  slide.y = y;
  platform::TweenLite::to(state()._holder, 0.5, std::move(slide));
}

void onFlagDown(MouseEvent&) {
  ZLAnalityc::addAction("[actionType]=showBanner");
  slideHolderTo(0);
  state()._holder->addEventListener(MouseEvent::CLICK, ofThisCycle(&onClickBaner));
}

// The integer value of a text as the runtime converts it: its leading digits, else 0.
int integerValue(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void onClickBaner(MouseEvent& e) {
  auto& s = state();
  // The release of the press that opened the banner lands on the flag.
  if (const auto* target = e.targetAs<platform::DisplayObject>(); target && target->name == "flag")
    return;
  const double side = 75.0 * integerValue(s._scaleFactor);
  const auto inCloseSquare = [&e, side](double right, double top) {
    return e.stageX >= right - side && e.stageX <= right && e.stageY >= top &&
           e.stageY <= top + side;
  };
  // A picture fitted into the screen shows its close mark at its own corner.
  if (inCloseSquare(s._stageWidth, 0) ||
      inCloseSquare(s.shownPicture.right(), s.shownPicture.top())) {
    slideHolderTo(-s._stageHeight);
    return;
  }
  ZLAnalityc::addAction("[actionType]=clickBanner");
  platform::navigateToURL(platform::URLRequest(s._data->URL));
}

}  // namespace

void BanerNewApp::init(const std::string& appName, const std::string& lang,
                       const std::string& interfaceIdiom, const std::string& scaleFactor,
                       const std::string& orientation, platform::Stage* stage, int width,
                       int height) {
  auto& s = state();
  s.cycle++;
  s._appID = appName;
  s._lang = lang;
  s._interface = interfaceIdiom;
  s._scaleFactor = scaleFactor;
  s._orientation = orientation;
  s._stage = stage;
  s.stageAlive = stage ? stage->watch() : std::weak_ptr<void>();
  s._stageWidth = width;
  s._stageHeight = height;
  s.shownPicture = {0, 0, double(width), double(height)};
  s._data.reset();
  s._filestream.reset();
  s.loaders.clear();
  s.banerImage.reset();
  s.flagImage.reset();
  s.iconImage.reset();
  s._holder = std::make_shared<platform::Sprite>();
  s._flagSprite = std::make_shared<platform::Sprite>();
  s.disposed = false;

  using analitycs::encodeQueryValue;
  const std::string url = platform::Settings::apiUrl() +
                          "/api/banner.php?interfaceIdiom=" + encodeQueryValue(s._interface) +
                          "&scaleFactor=" + encodeQueryValue(s._scaleFactor) +
                          "&orientation=" + encodeQueryValue(s._orientation) +
                          "&appName=" + encodeQueryValue(s._appID) +
                          "&lang=" + encodeQueryValue(s._lang);
  s._urlLoader = std::make_shared<platform::URLLoader>();
  s._urlLoader->addEventListener(Event::COMPLETE, ofThisCycle(&onLoadComplete));
  s._urlLoader->addEventListener(IOErrorEvent::IO_ERROR, ofThisCycle(&onIOError));
  s._urlLoader->load(platform::URLRequest(url));
}

void BanerNewApp::dispose() {
  auto& s = state();
  s.disposed = true;
  for (const auto* image : {&s.banerImage, &s.flagImage, &s.iconImage}) {
    if (*image && (*image)->bitmapData) (*image)->bitmapData->dispose();
  }
  if (s._holder) s._holder->removeChildren();
  if (s._flagSprite) s._flagSprite->removeChildren();
  if (s._holder && stageAlive() && s._holder->parent() == s._stage) {
    s._stage->removeChild(s._holder);
  }
}

void BanerNewApp::resetForTests() {
  dispose();
  auto hookless = State{};
  hookless.cycle = state().cycle + 1;
  state() = std::move(hookless);
}

void BanerNewApp::setWriteHookForTests(std::function<void(const std::string&)> hook) {
  state().writeHook = std::move(hook);
}

}  // namespace org::zel::utils::banerapp
