#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Raster.h"

namespace platform {

// One picture of the asset library: an SVG file and the rectangle its drawing occupies in
// its own units. The document's viewport is fitted to that rectangle, so a file whose
// viewBox is the rectangle itself draws in its own coordinates.
struct ArtDef {
  std::string file;
  Rectangle bounds;
};

// A leaf of the display list that shows one picture of the asset library. The picture is
// rasterised once per scale it is shown at (shared by every instance of the same art, see
// raster()) and then only blitted, which keeps a frame cheap however rich the art.
class VectorArt : public DisplayObject {
 public:
  explicit VectorArt(std::shared_ptr<const ArtDef> def);

  const ArtDef& def() const { return *def_; }
  const std::shared_ptr<const ArtDef>& sharedDef() const { return def_; }

  Rectangle contentBounds(bool withStrokes) const override { return def_->bounds; }
  // Only where the picture is drawn: taps on its transparent parts pass through.
  bool hitTestLocal(Point local) const override;

  // The picture rasterised for a transform with these axis scales (snapped to a few
  // steps); null when the file cannot be read or the size is out of reach.
  std::shared_ptr<const Raster> raster(double scaleX, double scaleY) const;
  // The scales raster() draws at for these axis scales (zero when it would draw nothing),
  // and the part of the picture's own space that raster covers: known without drawing it,
  // so a picture far off the stage need never be rasterised.
  std::pair<double, double> rasterScales(double scaleX, double scaleY) const;
  Rectangle rasterExtent(double sx, double sy) const;

  // Asks for the raster raster() would give at these axis scales ahead of drawing: with
  // worker threads a worker makes it (once startPrepared() is called) while the main
  // thread goes on, and raster() takes it, waiting only if it is unfinished. A raster
  // already made is marked as the most recently used, the last to be trimmed. Nothing
  // without workers.
  void prepare(double scaleX, double scaleY) const;
  // Starts n threads that make the rasters prepare() asks for; 0 stops them. None run at
  // first: a headless run draws every picture on the main thread when first drawn. With
  // workers, the rasters no picture shows any more are kept within 8 MB instead of 1.
  static void useWorkers(int n);
  static bool preparing();
  // Keeps the workers from starting jobs, and lets them again (tests).
  static void pauseWorkers(bool paused);
  // Waits until the workers have made every raster asked for (tests).
  static void waitForWorkers();
  // Pictures a screen about to open shows, at the scales it shows them. The workers make
  // their rasters once a frame is on the screen and none of its own is left to make, and
  // they are kept, whatever the cache's budgets, until the next call replaces the set (those
  // not asked again then become rasters of pictures no longer shown). A menu button pressed
  // asks for its activity's first pictures, so that the frame that opens it on the release
  // draws at once. Nothing without workers.
  struct Ahead {
    std::shared_ptr<const VectorArt> art;
    double scaleX = 1, scaleY = 1;
  };
  static void keepAhead(const std::vector<Ahead>& pictures);
  // Called once a frame is on the screen: the workers go on to the pictures kept ahead
  // when no frame's picture is left to make.
  static void startKeptAhead();
  // Called once a frame before asking for its rasters: the rasters made ahead for an
  // earlier frame that did not draw them join the cache as not shown.
  static void settlePrepared();
  // Called once a frame after asking for its rasters: when it asked for any not made yet,
  // trims the cache to its budgets (the rasters the frame draws again go last), then sets
  // idle workers going on them.
  static void startPrepared();

  // How many rasters have been made in this process, and how many of them by the workers
  // (tests and benchmarks).
  static uint64_t rasterisations();
  static uint64_t rasterisationsByWorkers();
  // The bytes of all the rasters made in this process.
  static uint64_t rasterisedBytes();
  // Drops every raster and parsed file.
  static void clearCache();
  // Drops the rasters no picture shows beyond a small budget (only the last scale of each
  // such picture), and the parsed files they came from; done anyway whenever a new raster
  // is made.
  static void trimCache();
  // The bytes of every raster the cache holds, shown or not.
  static size_t cachedBytes();

 private:
  std::shared_ptr<const ArtDef> def_;
  mutable std::shared_ptr<const Raster> last_;
};

}  // namespace platform
