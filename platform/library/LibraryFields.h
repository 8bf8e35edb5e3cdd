#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/display/Timeline.h"

// Checked reads of the fields of a symbol description. Each takes `where` (the place in
// the symbol, "layer 2: span 1: ") to begin its message, and throws Problem when the
// field is there but wrong; a missing optional field gives the fallback.
namespace platform::libraryfile {

using Json = nlohmann::ordered_json;

// A problem inside one symbol; the loader adds the file and the symbol.
struct Problem {
  std::string text;
};

[[noreturn]] void fail(const std::string& text);

void allowOnly(const Json& obj, std::initializer_list<const char*> keys, const std::string& where);
const Json& objectAt(const Json& j, const std::string& where);
double number(const Json& obj, const char* key, double fallback, const std::string& where);
int integer(const Json& obj, const char* key, int fallback, const std::string& where);
bool boolean(const Json& obj, const char* key, bool fallback, const std::string& where);
std::string text(const Json& obj, const char* key, const std::string& fallback,
                 const std::string& where);
std::string requiredText(const Json& obj, const char* key, const std::string& where);
// "#rrggbb" as 0xRRGGBB.
uint32_t color(const Json& obj, const char* key, uint32_t fallback, const std::string& where);
// A list of exactly `count` numbers.
std::vector<double> numbers(const Json& obj, const char* key, size_t count,
                            const std::string& where);
// Fields of a placement given in obj change base; the others keep base's values.
Placement placement(const Json& obj, Placement base, const std::string& where);

}  // namespace platform::libraryfile
