/*
 * Runs every HTTP GET on one libcurl multi handle driven by a single network thread. Callers on
 * any thread queue new transfers and cancellations under the mutex and wake the thread; each pass
 * of loop() takes those queues, starts and cancels transfers, drives curl, and turns each finished
 * handle into one HttpResult through finish(). Shutdown cancels whatever is still active before
 * the thread ends.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/Url.h"
#include "platform/time/Background.h"
#include "platform/time/RunLoop.h"

namespace platform {
namespace {

// One request's state, owned by active_ while curl works on it; its address is curl's write and
// private data, so it stays put behind its unique_ptr until finish.
struct Transfer {
  uint64_t id = 0;
  std::string url;
  size_t maxBytes = 0;
  HttpClient::Done done;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {0};
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Comparing with the room left avoids overflowing body.size() + n, and body never grows past
  // maxBytes, so the subtraction cannot wrap: with maxBytes 100 and 90 held, a 20-byte chunk is
  // refused.
  if (n > t->maxBytes - t->body.size()) {
    t->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  return n;
}

class Engine {
 public:
  Engine() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { loop(); });
  }

  ~Engine() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    // Wakes curl_multi_poll, so the loop sees stopping_ without waiting out its one-second poll.
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  uint64_t get(const std::string& url, size_t maxBytes, HttpClient::Done done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->maxBytes = maxBytes;
    t->done = std::move(done);
    uint64_t id;
    {
      std::lock_guard lock(mutex_);
      id = t->id = nextId_++;
      incoming_.push_back(std::move(t));
    }
    curl_multi_wakeup(multi_);
    return id;
  }

  void cancel(uint64_t id) {
    {
      std::lock_guard lock(mutex_);
      cancels_.push_back(id);
    }
    curl_multi_wakeup(multi_);
  }

  void setTimeouts(const HttpTimeouts& t) {
    std::lock_guard lock(mutex_);
    timeouts_ = t;
  }
  HttpTimeouts timeouts() {
    std::lock_guard lock(mutex_);
    return timeouts_;
  }

 private:
  void loop() {
    for (;;) {
      // Swapping the queues out keeps the lock short; no curl call runs under it.
      std::vector<std::unique_ptr<Transfer>> incoming;
      std::vector<uint64_t> cancels;
      bool stopping;
      HttpTimeouts timeouts;
      {
        std::lock_guard lock(mutex_);
        incoming.swap(incoming_);
        cancels.swap(cancels_);
        stopping = stopping_;
        timeouts = timeouts_;
      }
      for (auto& t : incoming) start(std::move(t), timeouts);
      // Transfers queued in this pass start first, so a cancel queued right after its get still
      // finds it; an id no longer active is ignored.
      for (uint64_t id : cancels) {
        for (auto& [easy, t] : active_) {
          if (t->id == id) {
            finish(easy, HttpResult::Outcome::Cancelled, "cancelled");
            // finish erases the entry from active_, so the search must stop at once instead of
            // going on over the changed map.
            break;
          }
        }
      }
      if (stopping) {
        while (!active_.empty()) {
          finish(active_.begin()->first, HttpResult::Outcome::Cancelled, "shut down");
        }
        return;
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg == CURLMSG_DONE) completed(msg->easy_handle, msg->data.result);
      }
      // Sleeps up to one second, or until get, cancel or the destructor wakes it.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void start(std::unique_ptr<Transfer> t, const HttpTimeouts& timeouts) {
    // A bad address fails here, before any curl handle exists; it never enters active_, so a
    // cancel of its id finds nothing.
    if (!isHttpUrl(t->url)) {
      HttpResult r;
      r.error = "not an http(s) URL";
      t->done(std::move(r));
      return;
    }
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connect.count()));
    // Less than one byte a second for the stall time: the server has gone quiet.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(timeouts.stall.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, long(timeouts.total.count()));
    // curl refuses a reply whose announced size is over the limit; onBody catches one sent without
    // a size.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->maxBytes));
    // An empty encoding list asks for every compression curl supports, decoded before onBody, so
    // the limit counts decoded bytes.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "pip-kin");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    active_[easy] = std::move(t);
    curl_multi_add_handle(multi_, easy);
  }

  void completed(CURL* easy, CURLcode code) {
    Transfer& t = *active_[easy];
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // A completed reply with status 400 or more still counts as a failure.
    if (code == CURLE_OK && status >= 400) {
      finish(easy, HttpResult::Outcome::Failed, "HTTP status " + std::to_string(status), status);
    } else if (code == CURLE_OK) {
      finish(easy, HttpResult::Outcome::Done, "", status);
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      finish(easy, HttpResult::Outcome::Failed, "reply too large", status);
    } else {
      std::string why = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
      finish(easy, HttpResult::Outcome::Failed, why, status);
    }
  }

  // Takes the transfer out of active_ and curl before running its callback, so nothing of it is
  // left whatever the callback does; the body is passed on only for a Done outcome.
  void finish(CURL* easy, HttpResult::Outcome outcome, std::string error, long status = 0) {
    auto node = active_.extract(easy);
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    Transfer& t = *node.mapped();
    HttpResult r;
    r.outcome = outcome;
    r.status = status;
    r.error = std::move(error);
    if (outcome == HttpResult::Outcome::Done) r.body = std::move(t.body);
    t.done(std::move(r));
  }

  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  std::vector<uint64_t> cancels_;
  bool stopping_ = false;
  uint64_t nextId_ = 1;
  HttpTimeouts timeouts_;
  // Touched by the network thread only.
  std::map<CURL*, std::unique_ptr<Transfer>> active_;
};

Engine& engine() {
  RunLoop::instance();  // outlives the engine, whose last callbacks may still post to it
  // The engine's callbacks hand finished downloads to the background threads (a picture to
  // decode), even while the engine shuts down at exit: they must outlive the engine.
  Background::start();
  // A function-local static, built once on the first HttpClient call from any thread.
  static Engine e;
  return e;
}

}  // namespace

uint64_t HttpClient::get(const std::string& url, size_t maxBytes, Done done) {
  return engine().get(url, maxBytes, std::move(done));
}

void HttpClient::cancel(uint64_t id) {
  engine().cancel(id);
}

void HttpClient::setTimeouts(const HttpTimeouts& timeouts) {
  engine().setTimeouts(timeouts);
}

HttpTimeouts HttpClient::timeouts() {
  return engine().timeouts();
}

}  // namespace platform
