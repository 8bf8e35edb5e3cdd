#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

// Waits in real time for work running elsewhere (loads, file reads) and delivers it on
// this thread, as the headless runner's settle does. Returns false when work is still
// pending after the timeout.
bool deliverUntilSettled(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Delivers until the condition holds; false when it still does not after the timeout.
bool deliverUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace testing_support
