#include "platform/time/Background.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/time/RunLoop.h"

namespace platform {
namespace {

// Threads that take jobs from one queue in the order given.
class Workers {
 public:
  explicit Workers(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

  void push(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void loop() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Bumped by every reset of the run loop; read and written on the main thread only.
uint64_t& generation() {
  static uint64_t g = [] {
    RunLoop::instance().onReset([] { ++generation(); });
    return uint64_t{0};
  }();
  return g;
}

Workers& worker() {
  RunLoop::instance();  // outlives the workers, which may still post to it at exit
  static Workers w(1);
  return w;
}

Workers& pool() {
  RunLoop::instance();
  static Workers p(Background::POOL_SIZE);
  return p;
}

}  // namespace

void Background::run(std::function<void()> job) {
  worker().push(std::move(job));
}

void Background::runLong(std::function<void()> job) {
  pool().push(std::move(job));
}

void Background::start() {
  worker();
  pool();
}

Delivery Delivery::begin() {
  RunLoop::instance().beginWork();
  return Delivery(generation());
}

namespace {

std::function<void()> endingTheWork(uint64_t gen, std::function<void()> fn) {
  return [gen, fn = std::move(fn)] {
    if (gen != generation()) return;  // the run it belonged to is over
    RunLoop::instance().endWork();
    fn();
  };
}

}  // namespace

void Delivery::finish(std::function<void()> onMainThread) const {
  RunLoop::instance().post(endingTheWork(generation_, std::move(onMainThread)));
}

void Delivery::finishUnhurried(std::function<void()> onMainThread) const {
  RunLoop::instance().postUnhurried(endingTheWork(generation_, std::move(onMainThread)));
}

}  // namespace platform
