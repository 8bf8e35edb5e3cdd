#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

// An HTTP server on 127.0.0.1 at a free port, for tests of everything that loads. Each
// path is given a reply; a path without one answers 404. Every request is recorded.
// Hanging and delayed replies end when the server stops, so a test never outlives it.
class TestServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string target;                              // path and query as sent
    std::multimap<std::string, std::string> params;  // the query, decoded
  };

  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // "http://127.0.0.1:PORT" followed by the path.
  std::string url(const std::string& path = "") const;
  int port() const { return port_; }

  // Replies to GET path with this status and body.
  void reply(const std::string& path, const std::string& body, int status = 200,
             const std::string& contentType = "text/plain; charset=utf-8");
  // Replies like reply() after a delay (cut short when the server stops).
  void delayed(const std::string& path, std::chrono::milliseconds delay, const std::string& body);
  // Accepts the request and says nothing until the server stops.
  void hang(const std::string& path);
  // Sends the headers and the first part of a body, then stalls until the server stops.
  void stallAfter(const std::string& path, const std::string& firstPart);
  // Sends the body in chunks without announcing its length.
  void chunked(const std::string& path, const std::string& body);
  // Answers with a redirect (302) to the location.
  void redirect(const std::string& path, const std::string& location);

  std::vector<Request> requests() const;
  // Waits (in real time) until at least n requests have come in.
  bool waitForRequests(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Ends hanging and delayed replies and stops serving; the destructor calls it.
  void stop();

  // A picture of w by h pixels, each the given 0xAARRGGBB, encoded as "png" or "jpeg".
  static std::string picture(const std::string& format, int width, int height, uint32_t argb);
  // A 2 by 1 GIF: a red pixel (0xFFFF0000) and a transparent one.
  static const std::string& tinyGif();

 private:
  struct Route {
    enum Kind { Fixed, Delayed, Hang, Stall, Chunked, Redirect } kind = Fixed;
    int status = 200;
    std::string body;
    std::string contentType;
    std::chrono::milliseconds delay{0};
  };
  void setRoute(const std::string& path, Route route);
  // Sleeps until the deadline or the stop, whichever comes first; false when stopped.
  bool sleepUntil(std::chrono::steady_clock::time_point deadline);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Route> routes_;
  std::vector<Request> requests_;
  bool stopping_ = false;
};

// A loopback port where nothing listens: connecting is refused at once.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  std::string url(const std::string& path = "") const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace testing_support
