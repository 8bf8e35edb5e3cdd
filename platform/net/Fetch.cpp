/*
 * Ties one HttpClient transfer to its loader: the network callback runs prepare on a background
 * thread when there is one, then hands the result through a Delivery to the main thread. There,
 * the serial number and the owner's watch decide whether the outcome is still wanted.
 */
#include "platform/net/Fetch.h"

#include "platform/net/Url.h"
#include "platform/system/Log.h"
#include "platform/time/Background.h"

namespace platform {

void Fetch::start(const std::string& url, size_t maxBytes, const Lifetime& owner, Prepare prepare,
                  Deliver deliver) {
  abandon();
  // Shown without the token, and with any control character escaped: one line per entry.
  const std::string shown = printableUrl(redactedUrl(url));
  EventLog::write("http GET " + shown);
  const uint64_t serial = ++serial_;
  const Delivery delivery = Delivery::begin();
  auto onMain = [this, serial, watch = owner.watch(), shown,
                 deliver = std::move(deliver)](HttpResult& r) {
    // A serial that moved on means a later start replaced this transfer, and id_ 0 means abandon
    // ran; either way the reply is dropped.
    if (watch.expired() || serial != serial_ || id_ == 0) return;
    id_ = 0;
    if (r.outcome == HttpResult::Outcome::Done) {
      EventLog::write("http done " + shown + " " + std::to_string(r.status));
    } else {
      EventLog::write("http error " + shown);
    }
    deliver(r);
  };
  id_ = HttpClient::get(
      url, maxBytes,
      [delivery, prepare = std::move(prepare), onMain = std::move(onMain)](HttpResult r) mutable {
        auto hand = [delivery, onMain = std::move(onMain)](HttpResult r) mutable {
          delivery.finish([onMain = std::move(onMain), r = std::move(r)]() mutable { onMain(r); });
        };
        // Failures skip prepare and go straight to the main thread.
        if (prepare && r.outcome == HttpResult::Outcome::Done) {
          Background::runLong(
              [prepare = std::move(prepare), hand = std::move(hand), r = std::move(r)]() mutable {
                prepare(r);
                hand(std::move(r));
              });
        } else {
          hand(std::move(r));
        }
      });
}

void Fetch::abandon() {
  if (id_ == 0) return;
  HttpClient::cancel(id_);
  id_ = 0;
}

}  // namespace platform
