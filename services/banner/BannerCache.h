#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Amf3.h"

namespace org::zel::utils::banerapp {

// The two cache files of the banner, each one AMF3 value: the key of the stored banner
// as a string, and its pixels (unmultiplied ARGB, row by row, no size) as a vector of
// unsigned ints, read back at the screen's size.
struct BannerCache {
  inline static const std::string KEY_FILE = "banerKey.ban";
  inline static const std::string PICTURE_FILE = "banerPic.ban";

  // The key a key file's value names; nothing for a value of another type, which never
  // matches a reply.
  static std::optional<std::string> keyFrom(const platform::AmfValue& value);
  // The pixels of a picture file's value when they are exactly the `needed` ones of the
  // screen; nothing when the value is not a vector of unsigned ints or holds another number.
  static std::optional<std::vector<uint32_t>> pixelsFrom(platform::AmfValue&& value, size_t needed);
  // Whether a picture file's value is a vector of unsigned ints of another length than the
  // `needed` pixels. Only pictures of the screen's size are stored, so such a file was
  // stored for a screen of another size (the other layout) and would show sheared.
  static bool ofAnotherScreen(const platform::AmfValue& value, size_t needed);
};

}  // namespace org::zel::utils::banerapp
