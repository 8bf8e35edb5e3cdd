#include "platform/net/Navigation.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/net/Url.h"
#include "platform/system/Log.h"

extern char** environ;

namespace platform {
namespace {

std::atomic<bool> headlessRun{false};

// The browser is started by xdg-open, given the link as its one argument: no shell ever
// sees it. It runs in a session of its own so that the game's terminal does not own it.
void openInBrowser(const std::string& url) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    trace("navigateToURL: cannot start xdg-open");
    return;
  }
  // Reaped in the background: the game never waits for the browser.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

void Navigation::setHeadless(bool headless) {
  headlessRun = headless;
}
bool Navigation::headless() {
  return headlessRun;
}

void navigateToURL(const URLRequest& request, const std::string& window) {
  const std::string& url = request.url;
  if (!isHttpUrl(url)) {
    trace("navigateToURL refused: " + printableUrl(url));
    return;
  }
  EventLog::write("open-url " + url);
  if (!headlessRun) openInBrowser(url);
}

}  // namespace platform
