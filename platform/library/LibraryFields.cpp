/*
 * Implements the checked field readers that the clip and leaf readers share. Each looks up one
 * key, returns the fallback when the key is absent, and calls fail, with `where` at the front of
 * the message, when the value has the wrong type. fail is the only place a Problem is thrown; the
 * loader catches it once per symbol.
 */
#include "platform/library/LibraryFields.h"

#include <algorithm>
#include <cmath>

namespace platform::libraryfile {

[[noreturn]] void fail(const std::string& text) {
  throw Problem{text};
}

// Every key must be in the list. The first unknown key in object order is reported.
void allowOnly(const Json& obj, std::initializer_list<const char*> keys, const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
      fail(where + "unknown field \"" + it.key() + "\"");
    }
  }
}

const Json& objectAt(const Json& j, const std::string& where) {
  if (!j.is_object()) fail(where + "expected an object");
  return j;
}

double number(const Json& obj, const char* key, double fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  // Both integer and floating JSON numbers pass, and each is returned as a double.
  if (!it->is_number()) fail(where + "\"" + key + "\" must be a number");
  return it->get<double>();
}

int integer(const Json& obj, const char* key, int fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  // Only JSON integers pass, so a value written as 2.0 is rejected.
  if (!it->is_number_integer()) fail(where + "\"" + key + "\" must be a whole number");
  return it->get<int>();
}

bool boolean(const Json& obj, const char* key, bool fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) fail(where + "\"" + key + "\" must be true or false");
  return it->get<bool>();
}

std::string text(const Json& obj, const char* key, const std::string& fallback,
                 const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_string()) fail(where + "\"" + key + "\" must be a string");
  return it->get<std::string>();
}

std::string requiredText(const Json& obj, const char* key, const std::string& where) {
  // Presence is checked first, so a missing key and a wrong type give different messages.
  if (!obj.contains(key)) fail(where + "missing \"" + key + "\"");
  return text(obj, key, "", where);
}

uint32_t color(const Json& obj, const char* key, uint32_t fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  // A non-string value becomes empty, so it gets the same message as a malformed colour. "#ff8000"
  // gives 0xFF8000, and six hex digits always fit in 32 bits.
  const std::string s = it->is_string() ? it->get<std::string>() : std::string();
  if (s.size() != 7 || s[0] != '#' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    fail(where + "\"" + key + "\" must be a colour \"#rrggbb\"");
  }
  return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

std::vector<double> numbers(const Json& obj, const char* key, size_t count,
                            const std::string& where) {
  auto it = obj.find(key);
  // Unlike the other readers, this one has no fallback, so a missing key fails too.
  if (it == obj.end() || !it->is_array() || it->size() != count ||
      !std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
    fail(where + "\"" + key + "\" must be a list of " + std::to_string(count) + " numbers");
  }
  std::vector<double> out;
  for (const auto& v : *it) out.push_back(v.get<double>());
  return out;
}

Placement placement(const Json& obj, Placement base, const std::string& where) {
  // NaN marks "scale" as absent. "scale" is applied first, so scaleX and scaleY given alongside it
  // win: {"scale":2,"scaleX":3} gives scaleX 3 and scaleY 2.
  const double scale = number(obj, "scale", std::nan(""), where);
  if (!std::isnan(scale)) base.scaleX = base.scaleY = scale;
  base.x = number(obj, "x", base.x, where);
  base.y = number(obj, "y", base.y, where);
  base.scaleX = number(obj, "scaleX", base.scaleX, where);
  base.scaleY = number(obj, "scaleY", base.scaleY, where);
  base.rotation = number(obj, "rotation", base.rotation, where);
  base.alpha = number(obj, "alpha", base.alpha, where);
  return base;
}

}  // namespace platform::libraryfile
