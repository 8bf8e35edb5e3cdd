#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TimerEvent.h"
#include "services/shelf/Catalogue.h"

namespace platform {
class URLLoader;
}

namespace org::tuv::shapes {
class PreloaderShape;
}

namespace org::tuv::utils::morebtn {

class UIShelf;
class UIMoreAlert;

// Runs the more-applications shelf of the iPad menu: puts the shelf at the bottom of the
// stage, slides it up and down at its tab's request, and the first time it opens asks the
// publisher's API server for the catalogue, with a spinner on the shelf meanwhile. A
// request that fails, or has no answer after TIMEOUT_MS, ends in an alert in the device's
// language, and the next opening asks again. One request runs at a time.
class ZLMoreUtil {
 public:
  ZLMoreUtil() = delete;

  static constexpr double TIMEOUT_MS = 20000;

  // Puts a new, closed shelf on the stage. The shell passes its display title, the
  // device's language code, the stage and the iPad stage size.
  static void setMore(const std::string& appName, const std::string& lang, platform::Stage* stage,
                      double width, double height);
  // Requests the catalogue unless it has arrived or a request is under way.
  static void checkMore();
  // Slide the shelf in or out.
  static void showMore();
  static void hideMore();
  // Takes the shelf away; alerts are off until the next setMore. Safe at any time, also
  // when no shelf is shown. A request under way goes on: a late catalogue fills the next
  // shelf, if there is one by then; a late failure shows nothing unless that next shelf
  // has been opened meanwhile and so waits for it.
  static void dispose();

  // The catalogue last received.
  static const std::optional<Catalogue>& data();

  // What is shown now (tests): the shelf, the spinner, the alert; null when none.
  static UIShelf* shelf();
  static org::tuv::shapes::PreloaderShape* preloader();
  static UIMoreAlert* dialog();
  // Whether a catalogue request is under way, and whether its time-out runs.
  static bool requesting();
  static bool timing();

  // Back to the start of a run: no shelf, no request, nothing received (tests).
  static void resetForTests();

 private:
  static void doShelfOpen(platform::Event& e);
  static void doShelfClose(platform::Event& e);
  static void onTimerComplete(platform::TimerEvent& e);
  static void onIOError(platform::IOErrorEvent& e);
  static void onLoadComplete(platform::Event& e);
  // A catalogue reply as read.
  struct Read {
    std::optional<Catalogue> catalogue;
    std::string why;
  };
  static void onCatalogueRead(const std::weak_ptr<platform::URLLoader>& request, Read& read);
  static void onIMGsLoadComplete(platform::Event& e);
  static void showAlert();
  static void onDialogClicked(platform::MouseEvent& e);
};

}  // namespace org::tuv::utils::morebtn
