#pragma once

#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace org::zel::utils::analitycs {

// Reports what the user does with the publisher's services to the statistics server:
// fire and forget. The token sent is the MD5 of the application id followed by the
// application key; the key itself is never sent, logged or stored.
class ZLAnalityc : public platform::EventDispatcher {
 public:
  ZLAnalityc() = delete;

  // Keeps the id and version, derives the token and reports the opening.
  static void init(const std::string& appKey, const std::string& appID,
                   const std::string& appVersion = "1.0");

  // Sends one action. The text is the rest of the first action key, as the callers write
  // it: "[actionType]=openApp", or "[actionType]=showApp&actions[0][targetAppName]=" with an
  // application's name after it. Every value goes out percent-encoded, so whatever a name
  // holds cannot add, change or cut query keys.
  static void addAction(const std::string& action);

  // The address for an action: base, then auth_token, appName, appVersion and the action's
  // keys in that order.
  static std::string requestUrl(const std::string& action);
  static const std::string& token();

  // Forgets the token and every transfer (tests).
  static void resetForTests();
};

// Percent-encoding of a query value: the unreserved characters of RFC 3986 (letters,
// digits, "-", ".", "_", "~") stay, every other byte becomes %XX.
std::string encodeQueryValue(const std::string& value);

}  // namespace org::zel::utils::analitycs
