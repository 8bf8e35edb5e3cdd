/*
 * Turns the arguments that follow the program name into Options in a single pass, and throws
 * OptionError at the first problem. An argument may carry its value after '='; the value lambda
 * takes that inline value or else consumes the next argument. Number options go through strict
 * parsers that reject trailing text. The check that involves more than one option runs after the
 * loop, so argument order does not matter. usage gives the help text, and stageSizeFor maps a
 * screen height to a layout's stage.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

#include "device/Device.h"
#include "platform/system/Capabilities.h"

namespace app {
namespace {

// from_chars must consume the whole text, so '640px' and ' 640' both fail; inf, nan, 0 and
// negatives are refused by the checks that follow.
double positiveNumber(const std::string& option, const std::string& text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v) || v <= 0) {
    throw OptionError(option + " wants a positive number, not '" + text + "'");
  }
  return v;
}

// For an unsigned type, from_chars accepts no sign, so '-1' fails; a value above 2^64 - 1 fails
// with an out-of-range error.
uint64_t wholeNumber(const std::string& option, const std::string& text) {
  uint64_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    throw OptionError(option + " wants a whole number, not '" + text + "'");
  }
  return v;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only arguments that start with '--' are split, at the first '=': '--lang=ru' becomes the
    // name '--lang' with the inline value 'ru', and '--lang=' gives an empty inline value.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    // Reading the next argument advances i, so that argument is not parsed as an option on the
    // next round; an option that comes last with no value fails.
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw OptionError(name + " wants a value");
      return args[++i];
    };
    // A flag takes no inline value: '--headless=yes' fails, while '--headless' alone sets true.
    auto flag = [&] {
      if (inlineValue) throw OptionError(name + " takes no value");
      return true;
    };

    if (name == "--device") {
      const std::string d = value();
      if (d == "ipad") {
        // Each device height falls on its side of 1000, so stageSizeFor picks that device's
        // layout.
        o.screenHeight = 1536;
      } else if (d == "iphone") {
        o.screenHeight = 640;
      } else {
        throw OptionError("--device is ipad or iphone, not '" + d + "'");
      }
    } else if (name == "--screen-height") {
      o.screenHeight = positiveNumber(name, value());
    } else if (name == "--lang") {
      // A tag or a locale name, as the environment gives it: ru, RU, ru-RU, ru_RU.UTF-8.
      const std::string tag = value();
      if (tag.empty()) throw OptionError("--lang wants a language code");
      // languageCode reduces a tag such as ru_RU.UTF-8 to its lower-case code, or returns nothing
      // when it cannot.
      o.language = platform::Capabilities::languageCode(tag);
      if (!o.language) {
        throw OptionError("--lang wants a language code such as en, ru or ru_RU, not '" + tag +
                          "'");
      }
    } else if (name == "--storage") {
      o.storage = value();
    } else if (name == "--stats-url") {
      o.statsUrl = value();
    } else if (name == "--api-url") {
      o.apiUrl = value();
    } else if (name == "--seed") {
      o.seed = wholeNumber(name, value());
    } else if (name == "--headless") {
      o.headless = flag();
    } else if (name == "--script") {
      o.script = value();
    } else if (name == "--log") {
      o.log = value();
    } else if (name == "--help") {
      o.help = flag();
    } else {
      // The whole argument is quoted, inline value included.
      throw OptionError("unknown option '" + args[i] + "'");
    }
  }
  // Because this is checked after the loop, --headless may come before or after --script; with
  // --help, the combination passes.
  if (o.script && !o.headless && !o.help) throw OptionError("--script needs --headless");
  return o;
}

std::string usage() {
  return R"(usage: pipkin [--device ipad|iphone] [--screen-height N] [--lang CODE] [--storage DIR]
              [--stats-url URL] [--api-url URL] [--seed N]
              [--headless] [--script FILE] [--log FILE]

  --device ipad|iphone  the device: a screen height of 1536 (ipad, the default) or 640
  --screen-height N     any screen height in pixels: above 1000 the iPad layout (1024x768),
                        below 1000 the iPhone layout (480x320); exactly 1000 chooses no
                        layout and shows a blank stage, as the device would
  --lang CODE           the device's language, as a code, tag or locale name in any case
                        (ru, RU, ru-RU, ru_RU.UTF-8); default from LC_ALL, LC_MESSAGES or
                        LANG, else en
  --storage DIR         the application storage directory, created when missing
                        (default $XDG_DATA_HOME/pip-kin, else ~/.local/share/pip-kin)
  --stats-url URL       base address of the statistics server (also PIPKIN_STATS_URL)
  --api-url URL         base address of the publisher's API server (also PIPKIN_API_URL)
  --seed N              seed of the random numbers, to repeat a run exactly
  --headless            no window and no sound device, on a virtual clock; without --script
                        the run starts up, settles, plays 5 seconds and ends
  --script FILE         with --headless: follow a scenario script and end at its end
  --log FILE            write the event log to FILE, one line per request to the device
  --help                show this text

Scenario script, one command a line, '#' starts a comment:
  wait MS                   let MS milliseconds of the clock pass, frame by frame
  settle [MS]               wait in real time, at most MS (5000), until no load, file read or
                            file write is pending
  tap X Y | tap @NAME[.CHILD...]
                            press, one frame, release: at a stage point or at the centre of the
                            first visible object of that instance name (depth first, bottom up);
                            tap @NAME? only lets a frame pass when no such object is shown
  down X Y | move X Y | up X Y
                            the primary touch, at once
  swipe X1 Y1 X2 Y2 MS      press, move every frame for MS ms, release
  rotate portrait|upside-down|landscape-left|landscape-right
  shot FILE                 write the stage as a PNG; FILE is relative to the working directory
A script error names the line and ends the run with status 1; a bad command line, status 2.
)";
}

// For example, 640 gives the iPhone's 480x320 and 1536 gives the iPad's 1024x768; a null layout
// falls back to the iPhone's size.
StageSize stageSizeFor(double screenHeight) {
  // A height of exactly 1000 has no layout; its empty stage is the iPhone's size.
  const auto* layout = device::layoutFor(screenHeight);
  const auto& l = layout ? *layout : device::iphone();
  return StageSize{l.stageWidth, l.stageHeight};
}

}  // namespace app
