#include "platform/display/VectorArt.h"

#include <librsvg/rsvg.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/system/RegularFile.h"

namespace platform {

namespace {

// Rasters of every picture at every scale in use. A raster an object still shows stays
// alive through its shared_ptr and in the cache, so its other instances share it; of the
// rasters nothing shows any more (a screen left, a scale a tween has passed) only the most
// recently used stay, within small budgets, and a file none of them comes from is
// forgotten too. The rest go as soon as a new raster is made.
class ArtCache {
 public:
  static ArtCache& instance() {
    static ArtCache cache;
    return cache;
  }

  std::shared_ptr<const Raster> get(const ArtDef& def, double sx, double sy) {
    const std::string key = keyOf(def, sx, sy);
    if (auto it = index_.find(key); it != index_.end()) {
      lru_.splice(lru_.end(), lru_, it->second);
      it->second->drawn = true;
      return it->second->raster;
    }
    std::shared_ptr<Job> job;
    if (auto it = pending_.find(key); it != pending_.end()) {
      job = std::move(it->second);
      pending_.erase(it);
    }
    trim();
    auto r = job ? finish(*job) : rasterise(def, sx, sy);
    if (!r) return nullptr;
    keep(key, def.file, r, true);
    return r;
  }

  // Hands the raster to a worker thread, unless it is made, on its way, or there are no
  // workers. Idle workers are woken by start(), once the frame has asked for all.
  void prepare(const ArtDef& def, double sx, double sy) {
    if (workers_.empty()) return;
    std::string key = keyOf(def, sx, sy);
    if (auto it = index_.find(key); it != index_.end()) {
      // Drawn by the frame about to be: the last to go when the cache is trimmed, even
      // before the picture showing it has taken it.
      lru_.splice(lru_.end(), lru_, it->second);
      return;
    }
    if (auto it = pending_.find(key); it != pending_.end()) {
      promote(it->second);
      return;
    }
    askedNew_ = true;
    auto job = std::make_shared<Job>(Job{def, sx, sy});
    pending_.emplace(std::move(key), job);
    {
      std::lock_guard<std::mutex> lock(jobsMutex_);
      queue_.push_back(job);
    }
  }

  // Replaces the pictures kept ahead: those not made yet are queued behind every frame's
  // own, and each is held once made, so that no trim drops it while no picture shows it.
  // Of the pictures of the set before that are not asked again, those never drawn go at
  // once (a press that opened nothing: kept, they piled up press after press, as menu
  // frames ask for no new raster and so never trim), those drawn become rasters of
  // pictures no longer shown, the least recently used, and those not begun are not made.
  // The workers start on the new ones once startAhead() says the frame is on the screen.
  void keepAhead(const std::vector<std::tuple<const ArtDef*, double, double>>& wanted) {
    if (workers_.empty()) return;
    if (dropUndrawn(keepAheadLocked(wanted))) {
      trim();  // and the files they were read from
      // The pages of a press's backdrops, freed on the workers' heaps, go back to the system
      // at once: a child pressing and changing her mind would otherwise leave them resident.
      malloc_trim(0);
    }
  }

  // Returns the rasters let go that no frame has drawn. Called by keepAhead.
  std::vector<std::string> keepAheadLocked(
      const std::vector<std::tuple<const ArtDef*, double, double>>& wanted) {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    std::vector<std::string> undrawn;
    aheadOpen_ = false;
    std::unordered_map<std::string, std::shared_ptr<const Raster>> held;
    for (const auto& [def, sx, sy] : wanted) {
      std::string key = keyOf(*def, sx, sy);
      if (held.count(key)) continue;
      if (auto it = index_.find(key); it != index_.end()) {
        held.emplace(std::move(key), it->second->raster);
        continue;
      }
      held.emplace(key, nullptr);  // filled by keep() once made
      if (pending_.count(key)) continue;
      auto job = std::make_shared<Job>(Job{*def, sx, sy});
      job->ahead = true;
      pending_.emplace(std::move(key), job);
      ahead_.push_back(std::move(job));
    }
    for (const auto& [key, raster] : held_) {
      if (held.count(key)) continue;
      if (auto it = index_.find(key); it != index_.end()) {
        if (!it->second->drawn) {
          undrawn.push_back(key);
          continue;
        }
        // The first to go, before any screen's own rasters.
        lru_.splice(lru_.begin(), lru_, it->second);
      } else if (auto job = pending_.find(key);
                 job != pending_.end() && job->second->ahead && dropQueued(*job->second)) {
        pending_.erase(job);
      }
    }
    held_ = std::move(held);
    aheadWaiting_ = !ahead_.empty();
    return undrawn;
  }

  bool dropUndrawn(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      auto it = index_.find(key);
      lru_.erase(it->second);
      index_.erase(it);
    }
    return !keys.empty();
  }

  // Called once a frame is on the screen: the workers may go on to the pictures kept ahead,
  // when no frame's picture is left to make. Not before: the frame that asked for them
  // would share the machine with them.
  void startAhead() {
    if (!aheadWaiting_) return;
    aheadWaiting_ = false;
    {
      std::lock_guard<std::mutex> lock(jobsMutex_);
      aheadOpen_ = true;
    }
    jobsReady_.notify_all();
  }

  // Once the frame has asked for all its rasters. The rasters of a screen just left go
  // before the workers make the new one's, and after the frame has marked those it draws
  // again as used; a frame that asks for nothing new leaves the cache alone. The workers
  // are woken all at once: woken one by one as each job was queued, they took the lock the
  // main thread queued the next under, and a screen's twenty pictures cost it up to 10 ms
  // of waits on a busy machine.
  void start() {
    if (!askedNew_) return;  // idle workers are not woken for nothing, sixty times a second
    askedNew_ = false;
    if (trimDue_) {
      trimDue_ = false;
      trim();
    }
    jobsReady_.notify_all();
  }

  // Starts n worker threads, or stops them all with n = 0 (each finishes its job at hand).
  void useWorkers(int n) {
    if (!workers_.empty()) {
      {
        std::lock_guard<std::mutex> lock(jobsMutex_);
        stopping_ = true;
      }
      jobsReady_.notify_all();
      for (std::thread& t : workers_) t.join();
      workers_.clear();
      stopping_ = false;
    }
    for (int i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
    idleBudget_ = n > 0 ? kWindowIdleBudget : kIdleBudget;
  }

  ~ArtCache() { useWorkers(0); }

  // Lets go of the least recently used rasters that nothing shows beyond the budgets, and
  // of the parsed files no kept raster comes from.
  void trim() {
    std::unordered_set<std::string> shown;
    for (const Item& item : lru_) {
      if (item.raster.use_count() > 1) shown.insert(item.file);
    }
    size_t idle = 0, otherScales = 0, idleOtherScales = 0;
    // Of a picture no longer shown, the scale it was last shown at; its other scales, those
    // a tween passed through, have a small budget of their own, so that they cannot crowd
    // out the rasters of the screen left, while a clip that shows the picture on every
    // other frame (a bird flapping its wings) comes back to its few small ones.
    std::unordered_set<std::string> idleFiles;
    for (auto it = lru_.rbegin(); it != lru_.rend();) {
      if (it->raster.use_count() > 1) {
        ++it;
        continue;
      }
      const bool ofShown = shown.count(it->file) > 0;
      const bool lastScale = !ofShown && idleFiles.insert(it->file).second;
      size_t& spent = ofShown ? otherScales : lastScale ? idle : idleOtherScales;
      const size_t budget = ofShown     ? kOtherScalesBudget
                            : lastScale ? idleBudget_
                                        : kIdleOtherScalesBudget;
      if ((spent += it->raster->bytes()) <= budget) {
        ++it;
        continue;
      }
      index_.erase(it->key);
      it = std::make_reverse_iterator(lru_.erase(std::next(it).base()));
    }
    std::unordered_set<std::string> kept;
    for (const Item& item : lru_) kept.insert(item.file);
    std::lock_guard<std::mutex> lock(handlesMutex_);
    for (auto it = handles_.begin(); it != handles_.end();) {
      if (kept.count(it->first)) {
        ++it;
        continue;
      }
      if (it->second) g_object_unref(it->second);
      it = handles_.erase(it);
    }
  }

  size_t bytes() const {
    size_t total = 0;
    for (const Item& item : lru_) total += item.raster->bytes();
    return total;
  }

  void clear() {
    {
      std::lock_guard<std::mutex> lock(jobsMutex_);
      for (auto it = pending_.begin(); it != pending_.end();) {
        it = it->second->ahead && dropQueued(*it->second) ? pending_.erase(it) : std::next(it);
      }
    }
    for (auto& [key, job] : pending_) finish(*job);
    pending_.clear();
    held_.clear();
    lru_.clear();
    index_.clear();
    std::lock_guard<std::mutex> lock(handlesMutex_);
    for (auto& [file, h] : handles_) {
      if (h) g_object_unref(h);
    }
    handles_.clear();
  }

  std::atomic<uint64_t> count{0};
  std::atomic<uint64_t> byWorkers{0};
  std::atomic<uint64_t> madeBytes{0};

 private:
  // Rasters of pictures no longer shown (a screen left): a little, for a quick way back.
  static constexpr size_t kIdleBudget = size_t{1} << 20;
  // In the window (with workers) the screen left keeps them: the way back to it, to the
  // menu above all, then draws at once instead of rasterising its background again.
  static constexpr size_t kWindowIdleBudget = size_t{8} << 20;
  // Other scales of pictures no longer shown: a sprite's, not a grown picture's.
  static constexpr size_t kIdleOtherScalesBudget = size_t{256} << 10;
  // Other scales of pictures still shown: what a looping scale animation comes back to.
  static constexpr size_t kOtherScalesBudget = size_t{8} << 20;
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  struct Item {
    std::string key;
    std::string file;
    std::shared_ptr<const Raster> raster;
    bool drawn = false;  // a frame has drawn it, not only a press made it ahead
  };

  // A raster asked for ahead of drawing. Whoever starts it (a worker, or the main thread
  // needing it before any worker got to it) makes it; the state is guarded by jobsMutex_.
  struct Job {
    ArtDef def;
    double sx, sy;
    enum { Queued, Running, Done } state = Queued;
    bool ahead = false;      // kept ahead, and no frame has asked for it yet
    bool madeAhead = false;  // taken by a worker off the queue of pictures kept ahead
    std::shared_ptr<const Raster> raster;
  };

  void keep(const std::string& key, const std::string& file, std::shared_ptr<const Raster> r,
            bool drawn) {
    if (auto it = held_.find(key); it != held_.end() && !it->second) it->second = r;
    lru_.push_back({key, file, std::move(r), drawn});
    index_[key] = std::prev(lru_.end());
  }

  // A job kept ahead that a frame now asks for goes to the front of the frames' queue.
  void promote(const std::shared_ptr<Job>& job) {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    if (job->state != Job::Queued) return;
    if (auto it = std::find(ahead_.begin(), ahead_.end(), job); it != ahead_.end()) {
      ahead_.erase(it);
      job->ahead = false;
      queue_.push_front(job);
      askedNew_ = true;
    }
  }

  // Takes a job kept ahead off its queue unless it has begun. Called with jobsMutex_ held.
  bool dropQueued(const Job& job) {
    if (job.state != Job::Queued) return false;
    std::erase_if(ahead_, [&](const auto& j) { return j.get() == &job; });
    return true;
  }

  // Runs the job if no one has started it; otherwise waits for it, making other queued
  // rasters meanwhile so that the main thread never idles while work is left.
  std::shared_ptr<const Raster> finish(Job& job) {
    std::unique_lock<std::mutex> lock(jobsMutex_);
    while (job.state != Job::Done) {
      std::shared_ptr<Job> next;
      if (job.state == Job::Queued) {
        next = takeQueued(&job);
      } else if (!queue_.empty()) {
        next = takeQueued(nullptr, false);
      }
      if (!next) {
        jobDone_.wait(lock);
        continue;
      }
      run(*next, lock);
    }
    return job.raster;
  }

  // Makes a job taken off its queue; jobsMutex_ is held on entry and on return. The last of
  // the frames' jobs done lets the workers go on to the pictures kept ahead.
  bool run(Job& job, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    auto r = rasterise(job.def, job.sx, job.sy);
    lock.lock();
    const bool made = r != nullptr;
    job.raster = std::move(r);
    job.state = Job::Done;
    if (job.madeAhead) --aheadRunning_;
    if ((job.madeAhead || (!job.ahead && --framesRunning_ == 0)) && !ahead_.empty())
      jobsReady_.notify_all();
    jobDone_.notify_all();
    return made;
  }

  // Takes a queued job (that one, or the oldest of the frames' queue, then of the pictures
  // kept ahead when `ahead` allows and no frame's job is being made) off its queue and marks
  // it running; null when none is left. Called with jobsMutex_ held.
  std::shared_ptr<Job> takeQueued(const Job* wanted, bool ahead = true) {
    for (auto* queue : {&queue_, &ahead_}) {
      if (queue == &ahead_ && !wanted &&
          (!ahead || !aheadOpen_ || framesRunning_ > 0 || aheadRunning_ > 0))
        break;
      while (!queue->empty()) {
        auto it = wanted ? std::find_if(queue->begin(), queue->end(),
                                        [&](const auto& j) { return j.get() == wanted; })
                         : queue->begin();
        if (it == queue->end()) break;
        std::shared_ptr<Job> job = std::move(*it);
        queue->erase(it);
        if (job->state != Job::Queued) continue;
        job->state = Job::Running;
        if (wanted) job->ahead = false;  // a frame waits for it
        if (!job->ahead) ++framesRunning_;
        if (queue == &ahead_ && !wanted) {
          job->madeAhead = true;
          ++aheadRunning_;
        }
        return job;
      }
    }
    return nullptr;
  }

  void work() {
    std::unique_lock<std::mutex> lock(jobsMutex_);
    while (true) {
      jobsReady_.wait(lock, [this] {
        return stopping_ ||
               (!paused_ && (!queue_.empty() || (aheadOpen_ && !ahead_.empty() &&
                                                 framesRunning_ == 0 && aheadRunning_ == 0)));
      });
      if (stopping_) return;
      std::shared_ptr<Job> job = takeQueued(nullptr);
      if (job && run(*job, lock)) ++byWorkers;
    }
  }

  // Rasters made ahead for an earlier frame that it did not draw join the cache, where
  // the budgets see them; those of the frame about to be drawn stay out of their reach.
 public:
  void settlePrepared() {
    std::vector<std::pair<std::string, std::shared_ptr<Job>>> done;
    {
      std::lock_guard<std::mutex> lock(jobsMutex_);
      for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second->state != Job::Done) {
          ++it;
          continue;
        }
        // Made for pictures kept ahead that were let go while it was being made: no frame
        // asked for it, nor will.
        if (!it->second->ahead || held_.count(it->first)) done.emplace_back(it->first, it->second);
        it = pending_.erase(it);
      }
    }
    for (auto& [key, job] : done) {
      if (job->raster) keep(key, job->def.file, std::move(job->raster), false);
    }
    trimDue_ = true;
  }

  bool preparing() const { return !workers_.empty(); }

  void pause(bool paused) {
    {
      std::lock_guard<std::mutex> lock(jobsMutex_);
      paused_ = paused;
    }
    jobsReady_.notify_all();
  }

  // Waits until the workers have made every raster asked for, doing none itself.
  void drain() {
    start();
    startAhead();
    std::unique_lock<std::mutex> lock(jobsMutex_);
    for (auto& [key, job] : pending_) {
      jobDone_.wait(lock, [&job = job] { return job->state == Job::Done; });
    }
  }

 private:
  static std::string keyOf(const ArtDef& def, double sx, double sy) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "|%.4f,%.4f,%.4f,%.4f|%.6f,%.6f", def.bounds.x, def.bounds.y,
                  def.bounds.width, def.bounds.height, sx, sy);
    return def.file + buf;
  }

  // The parsed document for this thread's sole use until given back, or null (reported
  // once) when the file is missing or broken. A handle is not to be shared between threads:
  // one in use is out of the map, and another thread drawing the same file meanwhile reads
  // its own.
  RsvgHandle* takeHandle(const std::string& file) {
    {
      std::lock_guard<std::mutex> lock(handlesMutex_);
      if (auto it = handles_.find(file); it != handles_.end()) {
        RsvgHandle* h = it->second;
        if (h) handles_.erase(it);
        return h;
      }
    }
    // Only a regular file of a sane size: a link to a device must not hang or fill memory.
    std::string bytes, why;
    RsvgHandle* h = nullptr;
    if (!readRegularFile(file, kMaxFileBytes, bytes, why)) {
      std::fprintf(stderr, "vector art: %s\n", why.c_str());
    } else {
      GError* err = nullptr;
      h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(),
                                    &err);
      if (!h) {
        std::fprintf(stderr, "vector art: cannot read %s: %s\n", file.c_str(),
                     err ? err->message : "unknown error");
      }
      if (err) g_error_free(err);
    }
    if (!h) {
      std::lock_guard<std::mutex> lock(handlesMutex_);
      handles_.emplace(file, nullptr);
    }
    return h;
  }

  void giveHandle(const std::string& file, RsvgHandle* h) {
    std::lock_guard<std::mutex> lock(handlesMutex_);
    if (!handles_.emplace(file, h).second) g_object_unref(h);
  }

  std::shared_ptr<const Raster> rasterise(const ArtDef& def, double sx, double sy) {
    const Rectangle& b = def.bounds;
    if (b.isEmpty() || !(sx > 0) || !(sy > 0)) return nullptr;
    RsvgHandle* h = takeHandle(def.file);
    if (!h) return nullptr;
    const int ox = static_cast<int>(std::floor(b.x * sx));
    const int oy = static_cast<int>(std::floor(b.y * sy));
    const int w = static_cast<int>(std::ceil(b.right() * sx)) - ox;
    const int hgt = static_cast<int>(std::ceil(b.bottom() * sy)) - oy;
    cairo_surface_t* s = raster::newSurface(w, hgt);
    if (!s) {
      giveHandle(def.file, h);
      return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -ox, -oy);
    cairo_scale(cr, sx, sy);
    const RsvgRectangle viewport{b.x, b.y, b.width, b.height};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(h, cr, &viewport, &err)) {
      std::fprintf(stderr, "vector art: cannot draw %s: %s\n", def.file.c_str(),
                   err ? err->message : "unknown error");
      if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    giveHandle(def.file, h);
    auto r = std::make_shared<const Raster>(s, sx, sy, ox, oy);
    ++count;
    madeBytes += r->bytes();
    return r;
  }

  // The cache itself is the main thread's; the workers touch only the jobs and handles.
  std::list<Item> lru_;
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
  std::unordered_map<std::string, std::shared_ptr<Job>> pending_;
  bool trimDue_ = false;   // a frame began since the last trim
  bool askedNew_ = false;  // this frame asked for a raster not made yet
  std::mutex handlesMutex_;
  std::unordered_map<std::string, RsvgHandle*> handles_;
  std::mutex jobsMutex_;
  std::condition_variable jobsReady_, jobDone_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::deque<std::shared_ptr<Job>> ahead_;  // kept ahead: taken when no frame's job is left
  int framesRunning_ = 0;                   // frames' jobs being made
  // Pictures kept ahead are made one at a time: side by side, librsvg's scratch surfaces for
  // a backdrop's groups, several megabytes each, would be held by every worker at once.
  int aheadRunning_ = 0;
  bool aheadOpen_ = false;     // a frame has been shown since they were asked
  bool aheadWaiting_ = false;  // the main thread's: pictures kept ahead wait for startAhead()
  // The rasters kept ahead by key, null until made; holding them keeps them from trims.
  std::unordered_map<std::string, std::shared_ptr<const Raster>> held_;
  size_t idleBudget_ = kIdleBudget;
  bool stopping_ = false;
  bool paused_ = false;
  // Last, so that the threads are joined before anything they use goes.
  std::vector<std::thread> workers_;
};

// The largest raster side; beyond it the picture is rasterised smaller and scaled up.
constexpr double kMaxRasterSide = 4096;

}  // namespace

VectorArt::VectorArt(std::shared_ptr<const ArtDef> def)
    : def_(def ? std::move(def) : std::make_shared<const ArtDef>()) {}

std::pair<double, double> VectorArt::rasterScales(double scaleX, double scaleY) const {
  double sx = raster::quantiseScale(scaleX), sy = raster::quantiseScale(scaleY);
  if (sx <= 0 || sy <= 0) return {0, 0};
  const double side = std::max(def_->bounds.width * sx, def_->bounds.height * sy);
  if (side > kMaxRasterSide) {
    const double f = kMaxRasterSide / side;
    sx = raster::quantiseScale(sx * f * 0.99);
    sy = raster::quantiseScale(sy * f * 0.99);
  }
  return {sx, sy};
}

Rectangle VectorArt::rasterExtent(double sx, double sy) const {
  const Rectangle& b = def_->bounds;
  const double ox = std::floor(b.x * sx), oy = std::floor(b.y * sy);
  const double w = std::ceil(b.right() * sx) - ox, h = std::ceil(b.bottom() * sy) - oy;
  return {ox / sx, oy / sy, w / sx, h / sy};
}

void VectorArt::prepare(double scaleX, double scaleY) const {
  const auto [sx, sy] = rasterScales(scaleX, scaleY);
  if (sx <= 0 || sy <= 0) return;
  if (last_ && last_->scaleX == sx && last_->scaleY == sy) return;
  ArtCache::instance().prepare(*def_, sx, sy);
}

std::shared_ptr<const Raster> VectorArt::raster(double scaleX, double scaleY) const {
  const auto [sx, sy] = rasterScales(scaleX, scaleY);
  if (sx <= 0 || sy <= 0) return nullptr;
  if (last_ && last_->scaleX == sx && last_->scaleY == sy) return last_;
  last_ = ArtCache::instance().get(*def_, sx, sy);
  return last_;
}

bool VectorArt::hitTestLocal(Point local) const {
  if (!def_->bounds.contains(local.x, local.y)) return false;
  auto r = last_ ? last_ : raster(1, 1);
  // A few levels above nothing, so antialiased fringes do not catch taps.
  return r && r->alphaAt(local) > 8;
}

uint64_t VectorArt::rasterisations() {
  return ArtCache::instance().count;
}

uint64_t VectorArt::rasterisationsByWorkers() {
  return ArtCache::instance().byWorkers;
}

uint64_t VectorArt::rasterisedBytes() {
  return ArtCache::instance().madeBytes;
}

void VectorArt::useWorkers(int n) {
  ArtCache::instance().useWorkers(n);
}

void VectorArt::clearCache() {
  ArtCache::instance().clear();
}

void VectorArt::keepAhead(const std::vector<Ahead>& pictures) {
  std::vector<std::tuple<const ArtDef*, double, double>> wanted;
  for (const Ahead& p : pictures) {
    if (!p.art) continue;
    const auto [sx, sy] = p.art->rasterScales(p.scaleX, p.scaleY);
    if (sx > 0 && sy > 0) wanted.emplace_back(p.art->def_.get(), sx, sy);
  }
  ArtCache::instance().keepAhead(wanted);
}

void VectorArt::startKeptAhead() {
  ArtCache::instance().startAhead();
}

void VectorArt::settlePrepared() {
  ArtCache::instance().settlePrepared();
}

void VectorArt::startPrepared() {
  ArtCache::instance().start();
}

void VectorArt::pauseWorkers(bool paused) {
  ArtCache::instance().pause(paused);
}

void VectorArt::waitForWorkers() {
  ArtCache::instance().drain();
}

bool VectorArt::preparing() {
  return ArtCache::instance().preparing();
}

void VectorArt::trimCache() {
  ArtCache::instance().settlePrepared();
  ArtCache::instance().trim();
}

size_t VectorArt::cachedBytes() {
  return ArtCache::instance().bytes();
}

}  // namespace platform
