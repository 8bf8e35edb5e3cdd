/*
 * Sends each reported action to the statistics server as one request whose address carries the
 * token, application id, version and the action's keys. The id, version and token live in a single
 * State, which init fills and requestUrl reads, so init has to run before any action is added;
 * before that, all three are empty strings. addAction starts one URLLoader per action and lists
 * it. When that loader's complete or I/O error event arrives, finished closes it and removes it
 * from the list.
 */
#include "services/stats/ZLAnalityc.h"

#include <list>
#include <memory>

#include "platform/net/URLLoader.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "services/stats/MD5.h"

namespace org::zel::utils::analitycs {
namespace {

struct State {
  std::string appID;
  std::string appVersion;
  std::string key;  // the token
  // One loader per action, kept until its transfer ends, so that actions reported in the
  // same moment all reach the server.
  std::list<std::shared_ptr<platform::URLLoader>> loaders;
};

// A function-local static, built on its first use, so the state exists whenever a caller first
// reaches it during start-up.
State& state() {
  static State s;
  return s;
}

constexpr const char* kTypeKey = "[actionType]=";
constexpr const char* kTargetKey = "&actions[0][targetAppName]=";

// The query keys and values of an action text.
std::string actionQuery(const std::string& action) {
  std::string type = action;
  std::optional<std::string> target;
  // A starts-with test: the type key is removed only from the front, and a text without it is
  // taken whole as the type.
  if (type.rfind(kTypeKey, 0) == 0) type = type.substr(std::string(kTypeKey).size());
  // Split at the first target key; everything after it becomes the target value, even another copy
  // of the key, and is encoded with it. For example,
  // "[actionType]=showApp&actions[0][targetAppName]=My App" gives the type "showApp" and the
  // target "My App", which ends the query with "...%5BtargetAppName%5D=My%20App".
  if (const auto cut = type.find(kTargetKey); cut != std::string::npos) {
    target = type.substr(cut + std::string(kTargetKey).size());
    type = type.substr(0, cut);
  }
  // The key names are written with their brackets already percent-encoded; only the values go
  // through encodeQueryValue.
  std::string q = "&actions%5B0%5D%5BactionType%5D=" + encodeQueryValue(type);
  if (target) q += "&actions%5B0%5D%5BtargetAppName%5D=" + encodeQueryValue(*target);
  return q;
}

void finished(platform::URLLoader* loader, const char* traceText) {
  platform::trace(traceText);
  auto& loaders = state().loaders;
  // Loaders are matched by address; one that is not in the list, as after resetForTests, is only
  // traced.
  for (auto it = loaders.begin(); it != loaders.end(); ++it) {
    if (it->get() == loader) {
      (*it)->close();
      // erase invalidates the iterator, so the loop returns at once.
      loaders.erase(it);
      return;
    }
  }
}

void onComplete(platform::Event& e) {
  finished(e.targetAs<platform::URLLoader>(), "complete");
}

void onIOError(platform::IOErrorEvent& e) {
  finished(e.targetAs<platform::URLLoader>(), "ioerror");
}

}  // namespace

std::string encodeQueryValue(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Bytes are read unsigned so that those of 128 and above index the table by their two nibbles:
  // the UTF-8 bytes C3 A9 become "%C3%A9". An empty value gives an empty string.
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void ZLAnalityc::init(const std::string& appKey, const std::string& appID,
                      const std::string& appVersion) {
  auto& s = state();
  s.appID = appID;
  s.appVersion = appVersion;
  // The state is filled before the opening is reported, because requestUrl builds the address from
  // the token, id and version.
  s.key = MD5::hash(appID + appKey);
  addAction("[actionType]=openApp");
}

std::string ZLAnalityc::requestUrl(const std::string& action) {
  const auto& s = state();
  // A base address that ends in '/' or carries a query of its own still gives one clean
  // query: no "//" in the path, the token never inside another value.
  std::string base = platform::Settings::statsUrl();
  const bool hasQuery = base.find('?') != std::string::npos;
  while (!hasQuery && !base.empty() && base.back() == '/') base.pop_back();
  return base + (hasQuery ? "&" : "/?") + "auth_token=" + encodeQueryValue(s.key) +
         "&appName=" + encodeQueryValue(s.appID) + "&appVersion=" + encodeQueryValue(s.appVersion) +
         actionQuery(action);
}

void ZLAnalityc::addAction(const std::string& action) {
  auto loader = std::make_shared<platform::URLLoader>();
  // Both listeners are attached and the loader is listed before load starts, so a transfer that
  // ends at once still finds its loader in the list.
  loader->addEventListener(platform::Event::COMPLETE, platform::EventListener(&onComplete));
  loader->addEventListener(platform::IOErrorEvent::IO_ERROR, platform::EventListener(&onIOError));
  state().loaders.push_back(loader);
  loader->load(platform::URLRequest(requestUrl(action)));
}

const std::string& ZLAnalityc::token() {
  return state().key;
}

void ZLAnalityc::resetForTests() {
  // Replacing the whole State empties the token, id, version and loader list in one step.
  state() = State{};
}

}  // namespace org::zel::utils::analitycs
