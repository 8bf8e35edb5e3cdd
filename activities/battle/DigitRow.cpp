#include "activities/battle/DigitRow.h"

#include "activities/battle/BattleDigitIphone_mc.h"
#include "activities/battle/BattleDigit_mc.h"

namespace cls::interfaces::battlenumber {
namespace {

std::shared_ptr<platform::MovieClip> picture(int frame, const std::string& type) {
  if (type == "Iphone") return std::make_shared<BattleDigitIphone_mc>(frame);
  return std::make_shared<BattleDigit_mc>(frame);
}

// The frame of a digit character: 1 to 9 as themselves, 0 after them as 10; 0 for others.
int digitFrame(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c == '0') return 10;
  return 0;
}

int signFrame(const std::string& sign) {
  if (sign == "+") return 11;
  if (sign == "-") return 12;
  if (sign == "x") return 13;
  if (sign == ":") return 14;
  return 0;
}

}  // namespace

std::shared_ptr<platform::Sprite> digitRow(const std::string& text, const std::string& type) {
  auto row = std::make_shared<platform::Sprite>();
  for (char c : text) {
    const int frame = digitFrame(c);
    if (frame == 0) continue;
    auto digit = picture(frame, type);
    // The row's width, not the sum of steps: the large 1 starts left of its origin.
    digit->x = row->width();
    row->addChild(digit);
  }
  return row;
}

std::shared_ptr<platform::Sprite> signPicture(const std::string& sign, const std::string& type) {
  auto s = std::make_shared<platform::Sprite>();
  if (const int frame = signFrame(sign)) s->addChild(picture(frame, type));
  return s;
}

}  // namespace cls::interfaces::battlenumber
