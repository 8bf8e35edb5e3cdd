#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/Document.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/StorageDirectory.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/display/Stage.h"
#include "platform/display/VectorArt.h"
#include "platform/input/Input.h"
#include "platform/media/AudioOutput.h"
#include "platform/net/Navigation.h"
#include "platform/system/Capabilities.h"
#include "platform/system/Console.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/system/RegularFile.h"
#include "platform/system/Settings.h"
#include "platform/time/RunLoop.h"

namespace {

const char* const TITLE = "pip - kin";

// What a headless run without a script does: start up, take in what loads, play a while.
const char* const DEFAULT_HEADLESS_SCRIPT = "settle\nwait 5000\n";

void applySettings(const app::Options& o) {
  using namespace platform;
  Capabilities::setScreenResolutionY(o.screenHeight);
  Capabilities::setLanguage(o.language ? *o.language : Capabilities::languageFromEnvironment());
  if (o.storage) Settings::setStorageDirectory(*o.storage);
  if (o.statsUrl) Settings::setStatsUrl(*o.statsUrl);
  if (o.apiUrl) Settings::setApiUrl(*o.apiUrl);
  if (o.seed) {
    Random::seed(*o.seed);
  } else {
    Random::randomize();
  }
}

// Set when a line could not be written to the --log file (a full disk): the run then
// ends with an error, as its log is incomplete.
std::atomic<bool> logWriteFailed{false};

// The event log as a file, one line at a time, flushed so a crash loses nothing.
bool openLogFile(const std::string& path) {
  auto file = std::make_shared<std::ofstream>(path, std::ios::trunc);
  if (!*file) return false;
  auto mutex = std::make_shared<std::mutex>();  // loads may write from their threads
  platform::EventLog::addSink([file, mutex](const std::string& line) {
    std::lock_guard lock(*mutex);
    *file << line << '\n';
    file->flush();
    if (!*file) logWriteFailed = true;
  });
  return true;
}

// Scripts are a few hundred lines; the limit keeps a device or a huge file out.
constexpr size_t MAX_SCRIPT_BYTES = size_t{16} << 20;

void startGame(app::StageSize size) {
  platform::RunLoop::instance().reset(size.width, size.height);
  platform::Input::reset();
  auto& stage = platform::RunLoop::instance().stage();
  // The document is the stage's first child, as on the device: what its start-up puts on
  // the stage (the shelf, the banner) stays above it.
  stage.addChildAt(app::createDocument(stage), 0);
}

int runHeadless(const app::Options& o, app::StageSize size) {
  const std::string scriptName = o.script ? *o.script : "(default)";
  std::string text = DEFAULT_HEADLESS_SCRIPT;
  std::string why;
  if (o.script && !platform::readRegularFile(*o.script, MAX_SCRIPT_BYTES, text, why)) {
    std::cerr << "pipkin: cannot read the script: " << why << "\n";
    return 1;
  }
  try {
    // The whole script is read before the game starts: a typo fails at once.
    const auto commands = app::parseScript(text);
    platform::HeadlessBackend backend;
    // No browser in a headless run: links only reach the event log.
    platform::Navigation::setHeadless(true);
    startGame(size);
    app::ScenarioRunner(backend, scriptName, std::cerr).run(commands);
  } catch (const app::ScriptError& e) {
    std::cerr << scriptName << ":" << e.line() << ": " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    // A damaged asset (a recording the manifest lacks) ends the run as in a window.
    std::cerr << "pipkin: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int runWindow(app::StageSize size) {
  std::string why;
  if (!platform::SdlWindow::initVideo(why)) {
    std::cerr << "pipkin: no display available; run with --headless or under xvfb-run\n";
    return 1;
  }
  try {
    platform::SdlWindow window(size.width, size.height, TITLE);
    platform::AudioOutput::openDevice();
    // A new screen's pictures are rasterised side by side while the frame is drawn, not one
    // after another on the main thread. A headless run keeps to the main thread.
    platform::VectorArt::useWorkers(3);
    startGame(size);
    window.run();
  } catch (const std::exception& e) {
    std::cerr << "pipkin: " << e.what() << "\n";
    platform::VectorArt::useWorkers(0);
    platform::AudioOutput::closeDevice();
    return 1;
  }
  platform::VectorArt::useWorkers(0);
  platform::AudioOutput::closeDevice();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures are large blocks made and dropped as screens come and go. A fixed threshold
  // keeps every one of them in its own mapping, given back whole when dropped; left to
  // itself, glibc raises the threshold after the first such free and packs later pictures
  // into a heap that the gaps between them keep from shrinking. Worker threads share few
  // arenas, so what they free is found again instead of held in arenas of their own.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 2);
  app::Options options;
  try {
    options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const app::OptionError& e) {
    // The error alone stays in sight; the whole help would scroll it away.
    std::cerr << "pipkin: " << e.what() << "\nTry 'pipkin --help' for more information.\n";
    return 2;
  }
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  // Trace lines go to the event log only; the console gets what a player needs to know.
  platform::Console::setSink(
      [](const std::string& line) { std::cerr << "pipkin: " << line << "\n"; });
  std::string why;
  if (options.storage && !app::prepareStorageDirectory(*options.storage, why)) {
    std::cerr << "pipkin: cannot use the storage directory " << *options.storage << ": " << why
              << "\n";
    return 2;
  }
  applySettings(options);
  // The default directory, unlike one asked for, is no reason to refuse to play.
  if (!options.storage && !app::prepareDefaultStorageDirectory(why)) {
    std::cerr << "pipkin: " << why << "; playing on without a cache\n";
  }
  if (options.log && !openLogFile(*options.log)) {
    std::cerr << "pipkin: cannot write the log " << *options.log << "\n";
    return 1;
  }
  if (!app::loadAssets(why)) {
    std::cerr << "pipkin: " << why << "\n";
    return 1;
  }
  const app::StageSize size = app::stageSizeFor(options.screenHeight);
  const int status = options.headless ? runHeadless(options, size) : runWindow(size);
  if (logWriteFailed) {
    std::cerr << "pipkin: cannot write the log " << *options.log << "\n";
    return 1;
  }
  return status;
}
