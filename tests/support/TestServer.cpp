/*
 * Runs a cpp-httplib server on a loopback port in its own thread and answers each GET by looking
 * up the request path in a route table. The test fills that table through reply(), delayed() and
 * the other setters. The handler records every request under the mutex and signals the condition
 * variable that waitForRequests() waits on. Delayed, hanging and stalling replies sleep on that
 * same condition variable, so stop() can set the stopping flag, wake them, then stop the server
 * and join its thread. RefusingPort binds a loopback socket without listening, giving a port whose
 * connections are refused.
 */
#include "tests/support/TestServer.h"

#include <arpa/inet.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {
  // A proxy of the environment must never see requests meant for this server.
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  // Each connection is closed after one request.
  server_->set_keep_alive_max_count(1);
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    // The route is copied out under the lock so the reply, which may sleep, runs without holding
    // the mutex; otherwise stop() and setRoute() would block behind it.
    Route route;
    {
      std::lock_guard lock(mutex_);
      // Requests are recorded before the route lookup, so unknown paths answered 404 are counted
      // too.
      requests_.push_back(
          {req.method, req.path, req.target, {req.params.begin(), req.params.end()}});
      changed_.notify_all();
      auto it = routes_.find(req.path);
      if (it == routes_.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      route = it->second;
    }
    switch (route.kind) {
      case Route::Fixed:
        break;
      case Route::Delayed:
        // A stop during the delay ends the handler with no reply set.
        if (!sleepUntil(std::chrono::steady_clock::now() + route.delay)) return;
        break;
      case Route::Hang:
        sleepUntil(std::chrono::steady_clock::time_point::max());
        return;
      case Route::Stall: {
        // The declared length is one byte more than the body, so after the first write the client
        // keeps waiting. The provider then blocks until stop and returns false to abort.
        res.set_content_provider(
            route.body.size() + 1, "application/octet-stream",
            [this, body = route.body](size_t offset, size_t, httplib::DataSink& sink) {
              if (offset == 0) return sink.write(body.data(), body.size());
              sleepUntil(std::chrono::steady_clock::time_point::max());
              return false;
            });
        return;
      }
      case Route::Chunked:
        res.set_chunked_content_provider(
            route.contentType, [body = route.body](size_t offset, httplib::DataSink& sink) {
              if (offset >= body.size()) {
                sink.done();
                return true;
              }
              // At most 64 KiB goes out per call: a 150 KiB body is sent as 64, 64 and 22 KiB,
              // then done() ends the stream.
              const size_t n = std::min<size_t>(64 * 1024, body.size() - offset);
              return sink.write(body.data() + offset, n);
            });
        return;
      case Route::Redirect:
        res.set_redirect(route.body);
        return;
    }
    res.status = route.status;
    res.set_content(route.body, route.contentType.c_str());
  });
  // Binding first yields the port at once; listen_after_bind then serves on the thread.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server: no port on 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop() before the server is listening would be lost and leave the thread running.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
  stop();
}

void TestServer::stop() {
  {
    std::lock_guard lock(mutex_);
    // Only the first call goes on, so the destructor after an explicit stop() does nothing.
    if (stopping_) return;
    stopping_ = true;
  }
  // Sleepers are woken first so their handlers return and the server's stop and the join can
  // finish.
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

// Loops because a wait also wakes on each new request's notify_all. Reaching the deadline returns
// true unless a stop came meanwhile, and time_point::max() means waiting with no deadline.
bool TestServer::sleepUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (deadline == std::chrono::steady_clock::time_point::max()) {
      changed_.wait(lock);
    } else if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
      return !stopping_;
    }
  }
  return false;
}

std::string TestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestServer::setRoute(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

void TestServer::reply(const std::string& path, const std::string& body, int status,
                       const std::string& contentType) {
  setRoute(path, {Route::Fixed, status, body, contentType});
}

void TestServer::delayed(const std::string& path, std::chrono::milliseconds delay,
                         const std::string& body) {
  setRoute(path, {Route::Delayed, 200, body, "text/plain", delay});
}

void TestServer::hang(const std::string& path) {
  setRoute(path, {Route::Hang});
}

void TestServer::stallAfter(const std::string& path, const std::string& firstPart) {
  setRoute(path, {Route::Stall, 200, firstPart});
}

void TestServer::chunked(const std::string& path, const std::string& body) {
  setRoute(path, {Route::Chunked, 200, body, "application/octet-stream"});
}

void TestServer::redirect(const std::string& path, const std::string& location) {
  setRoute(path, {Route::Redirect, 302, location});
}

std::vector<TestServer::Request> TestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool TestServer::waitForRequests(size_t n, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The predicate is rechecked on every wake and also on entry, so n already reached returns true
  // at once.
  return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= n; });
}

std::string TestServer::picture(const std::string& format, int width, int height, uint32_t argb) {
  // JPEG has no alpha channel, so the pixbuf gets one only for other formats.
  const gboolean alpha = format != "jpeg";
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, width, height);
  // Rotates left by one byte: 0x80FF0000 becomes 0xFF000080.
  gdk_pixbuf_fill(pb, (argb << 8) | (argb >> 24));  // gdk-pixbuf wants 0xRRGGBBAA
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  const bool ok = gdk_pixbuf_save_to_buffer(pb, &buffer, &size, format.c_str(), &error, nullptr);
  std::string out = ok ? std::string(buffer, size) : std::string();
  // The buffer, error and pixbuf are released before any throw.
  g_free(buffer);
  g_clear_error(&error);
  g_object_unref(pb);
  if (!ok) throw std::runtime_error("test server: cannot encode a " + format);
  return out;
}

const std::string& TestServer::tinyGif() {
  static const char bytes[] =
      "GIF89a\x02\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"  // red, black
      "!\xf9\x04\x01\x00\x00\x01\x00"                               // colour 1 is clear
      ",\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0a\x00;";
  // sizeof counts the literal's closing NUL, hence minus one; building from a length keeps
  // embedded zero bytes.
  static const std::string gif(bytes, sizeof bytes - 1);
  return gif;
}

RefusingPort::RefusingPort() {
  // Bound but never listening: the port stays ours, and every connection is refused.
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, which getsockname then reads back.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    throw std::runtime_error("refusing port: cannot bind 127.0.0.1");
  }
  // ntohs converts the port from network byte order.
  port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
  // The socket is held open for the object's life so the port stays bound to it.
  if (fd_ >= 0) ::close(fd_);
}

std::string RefusingPort::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace testing_support
