#pragma once

#include <string>

#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

namespace cls::interfaces::viewnumbers {

// Behind the gallery's pages. On iPad: clouds, a bird that flies off silently when tapped
// and a toad that jumps and croaks at every tap; on iPhone the picture alone.
class Background : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "Background";
  explicit Background(const std::string& type);
  void frame1();

  platform::Named<platform::MovieClip> Clouds_mc{this, "Clouds_mc"};
  platform::Named<platform::MovieClip> bird_number_mc{this, "bird_number_mc"};
  platform::Named<platform::MovieClip> toad2_mc{this, "toad2_mc"};

 private:
  void onBirdClick(platform::MouseEvent& e);
  void onToadClick(platform::MouseEvent& e);
};

}  // namespace cls::interfaces::viewnumbers
