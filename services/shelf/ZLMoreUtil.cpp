#include "services/shelf/ZLMoreUtil.h"

#include <utility>

#include "platform/net/URLLoader.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/time/Background.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenLite.h"
#include "services/shelf/UIMoreAlert.h"
#include "services/shelf/UIShelf.h"
#include "services/shelf/shapes/PreloaderShape.h"
#include "services/stats/ZLAnalityc.h"

namespace org::tuv::utils::morebtn {

using org::tuv::shapes::PreloaderShape;
using org::zel::utils::analitycs::encodeQueryValue;
using org::zel::utils::analitycs::ZLAnalityc;
using platform::Event;
using platform::EventListener;

namespace {

struct State {
  std::shared_ptr<UIShelf> _shelf;
  // The spinner of the request under way, on the shelf that is shown.
  std::shared_ptr<PreloaderShape> _preloader;
  std::shared_ptr<UIMoreAlert> _dialog;
  double _stageWidth = 0;
  double _stageHeight = 0;
  platform::Stage* _stage = nullptr;
  std::weak_ptr<void> _stageAlive;  // a late reply may come after the stage has gone
  std::optional<Catalogue> _data;
  // The request under way; empty when none is.
  std::shared_ptr<platform::URLLoader> _urlLoader;
  std::string _appID;
  std::string _lang;
  // The catalogue has arrived and been handed to the shelf.
  bool _checked = false;
  // The latest request ended in an I/O error.
  bool _error = false;
  // The shelf shown waits for the request under way: it asked, or was opened while the
  // request ran. Only then does a failure of the request show the alert; the shelf of a
  // menu that was left has gone, and a rebuilt menu's shelf has not asked.
  bool _awaited = false;
  bool _popupDisable = false;
  // The time-out of the request under way, while it runs.
  std::shared_ptr<platform::Timer> _timer;
};

State& s() {
  static State state;
  return state;
}

const std::string& alertText(const std::string& lang) {
  static const std::string ru = "Не удается подключиться к серверу";
  static const std::string en = "Could not establish connection to server";
  static const std::string de = "Es ist nicht möglich, mit dem Server verbunden";
  if (lang == "ru") return ru;
  if (lang == "de") return de;
  return en;
}

void stopTimer() {
  if (!s()._timer) return;
  s()._timer->stop();
  s()._timer = nullptr;
}

void removeSpinner() {
  if (!s()._preloader) return;
  if (auto* parent = s()._preloader->parent()) parent->removeChild(s()._preloader.get());
  s()._preloader = nullptr;
}

// The shelf slides to a height on the stage in half a second. The heights are always the
// open or the closed one, never one worked out from where a slide under way has got to,
// so that a gesture in mid-slide reverses or completes it and never carries the shelf
// past its place.
void slideTo(double y) {
  platform::TweenLite::to(s()._shelf, 0.5, platform::TweenVars{.y = y});
}

double openY() {
  return s()._stageHeight - s()._shelf->shelfHeight();
}

}  // namespace

void ZLMoreUtil::setMore(const std::string& appName, const std::string& lang,
                         platform::Stage* stage, double width, double height) {
  State& st = s();
  st._popupDisable = false;
  st._appID = appName;
  st._lang = lang;
  st._stage = stage;
  st._stageAlive = stage ? stage->watch() : std::weak_ptr<void>();
  st._stageWidth = width;
  st._stageHeight = height;

  st._shelf = std::make_shared<UIShelf>(stage, width, height);
  st._shelf->y = st._stageHeight;
  st._shelf->addEventListener(UIShelf::OPEN, EventListener(&ZLMoreUtil::doShelfOpen));
  st._shelf->addEventListener(UIShelf::CLOSE, EventListener(&ZLMoreUtil::doShelfClose));
  st._shelf->addEventListener(Event::COMPLETE, EventListener(&ZLMoreUtil::onIMGsLoadComplete));
  if (stage) stage->addChild(st._shelf);
}

void ZLMoreUtil::doShelfOpen(Event&) {
  showMore();
  checkMore();
}

void ZLMoreUtil::doShelfClose(Event&) {
  hideMore();
}

void ZLMoreUtil::showMore() {
  State& st = s();
  if (!st._shelf) return;
  st._shelf->setExpand(true);
  slideTo(openY());
}

void ZLMoreUtil::hideMore() {
  State& st = s();
  if (!st._shelf) return;
  st._shelf->setExpand(false);
  slideTo(st._stageHeight);
}

void ZLMoreUtil::checkMore() {
  State& st = s();
  if (st._checked || !st._shelf) return;
  st._awaited = true;
  // One request at a time: opening the shelf again while one is under way starts
  // nothing; a shelf built meanwhile gets the request's spinner and time-out.
  const bool starting = !st._urlLoader;
  if (starting) {
    st._error = false;
    st._urlLoader = std::make_shared<platform::URLLoader>();
    st._urlLoader->addEventListener(Event::COMPLETE, EventListener(&ZLMoreUtil::onLoadComplete));
    st._urlLoader->addEventListener(platform::IOErrorEvent::IO_ERROR,
                                    EventListener(&ZLMoreUtil::onIOError));
    // The values are ours, but the title has spaces: every value goes out encoded.
    st._urlLoader->load(platform::URLRequest(platform::Settings::apiUrl() +
                                             "/api/?appName=" + encodeQueryValue(st._appID) +
                                             "&lang=" + encodeQueryValue(st._lang)));
  }
  if (!st._preloader) {
    st._preloader = std::make_shared<PreloaderShape>();
    st._preloader->x = st._stageWidth / 2;
    st._preloader->y = 150;
    st._shelf->addChild(st._preloader);
  }
  if (starting) ZLAnalityc::addAction("[actionType]=openAppCatalog");
  if (!st._timer) {
    st._timer = std::make_shared<platform::Timer>(TIMEOUT_MS, 1);
    st._timer->addEventListener(platform::TimerEvent::TIMER,
                                EventListener(&ZLMoreUtil::onTimerComplete));
    st._timer->start();
  }
}

void ZLMoreUtil::onLoadComplete(Event& e) {
  State& st = s();
  auto* loader = e.targetAs<platform::URLLoader>();
  if (!loader || loader != st._urlLoader.get()) return;
  stopTimer();
  // A long catalogue takes a good part of a second to read: it is read off the main thread,
  // and the request counts as under way until it has been.
  auto body = std::make_shared<const std::string>(loader->data());
  const auto delivery = platform::Delivery::begin();
  // Only a weak hold of the request leaves the main thread: it must never end there.
  const std::weak_ptr<platform::URLLoader> request = st._urlLoader;
  platform::Background::runLong([body, delivery, request] {
    auto read = std::make_shared<Read>();
    read->catalogue = parseCatalogue(*body, &read->why);
    delivery.finish([request, read] { onCatalogueRead(request, *read); });
  });
}

void ZLMoreUtil::onCatalogueRead(const std::weak_ptr<platform::URLLoader>& request, Read& read) {
  State& st = s();
  if (!st._urlLoader || request.lock() != st._urlLoader) return;  // reset meanwhile
  st._urlLoader = nullptr;
  stopTimer();  // one may have started if the shelf was opened again meanwhile
  const bool awaited = std::exchange(st._awaited, false);
  if (st._checked) return;

  if (!read.catalogue) {
    // A reply that is no catalogue is a failed request: the spinner goes, the alert
    // comes, the next opening asks again.
    platform::trace("JSON ERROR: " + read.why);
    removeSpinner();
    if (awaited) showAlert();
    return;
  }
  st._data = std::move(read.catalogue);
  if (!st._shelf) return;  // the shelf was taken away meanwhile: nothing to fill
  st._shelf->createIcons(*st._data);
  st._checked = true;
  // With no application there is no picture to wait for.
  if (st._data->apps.empty()) removeSpinner();
}

void ZLMoreUtil::onIMGsLoadComplete(Event&) {
  if (s()._shelf && s()._preloader) removeSpinner();
}

void ZLMoreUtil::onIOError(platform::IOErrorEvent& e) {
  State& st = s();
  if (e.target() != st._urlLoader.get()) return;
  const auto request = st._urlLoader;
  st._urlLoader = nullptr;
  stopTimer();
  platform::trace("ioerror");
  removeSpinner();
  st._error = true;
  if (std::exchange(st._awaited, false)) showAlert();
}

void ZLMoreUtil::onTimerComplete(platform::TimerEvent&) {
  State& st = s();
  if (!st._timer) return;
  stopTimer();
  if (st._error || st._checked) return;
  removeSpinner();
  if (st._urlLoader) st._urlLoader->close();
  st._urlLoader = nullptr;
  st._awaited = false;
  showAlert();
}

void ZLMoreUtil::showAlert() {
  State& st = s();
  if (st._popupDisable || !st._stage || st._stageAlive.expired()) return;
  st._dialog = std::make_shared<UIMoreAlert>(st._stageWidth, st._stageHeight, alertText(st._lang));
  st._dialog->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                               EventListener(&ZLMoreUtil::onDialogClicked));
  st._stage->addChild(st._dialog);
}

void ZLMoreUtil::onDialogClicked(platform::MouseEvent&) {
  State& st = s();
  if (st._dialog) {
    if (auto* parent = st._dialog->parent()) parent->removeChild(st._dialog.get());
    st._dialog = nullptr;
  }
  hideMore();
}

void ZLMoreUtil::dispose() {
  State& st = s();
  st._popupDisable = true;
  st._awaited = false;
  if (st._shelf) {
    st._checked = false;
    if (auto* parent = st._shelf->parent()) parent->removeChild(st._shelf.get());
    st._shelf = nullptr;
  }
  stopTimer();
  // The spinner went with its shelf.
  st._preloader = nullptr;
}

const std::optional<Catalogue>& ZLMoreUtil::data() {
  return s()._data;
}
UIShelf* ZLMoreUtil::shelf() {
  return s()._shelf.get();
}
PreloaderShape* ZLMoreUtil::preloader() {
  return s()._preloader.get();
}
UIMoreAlert* ZLMoreUtil::dialog() {
  return s()._dialog.get();
}
bool ZLMoreUtil::requesting() {
  return s()._urlLoader != nullptr;
}
bool ZLMoreUtil::timing() {
  return s()._timer != nullptr;
}

void ZLMoreUtil::resetForTests() {
  State& st = s();
  if (st._shelf) {
    if (auto* parent = st._shelf->parent()) parent->removeChild(st._shelf.get());
  }
  if (st._dialog) {
    if (auto* parent = st._dialog->parent()) parent->removeChild(st._dialog.get());
  }
  if (st._timer) st._timer->stop();
  if (st._urlLoader) st._urlLoader->close();
  st = State{};
}

}  // namespace org::tuv::utils::morebtn
