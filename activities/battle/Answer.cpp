#include "activities/battle/Answer.h"

namespace cls::interfaces::battlenumber {

Answer::Answer(const std::string& type, double value) : MovieClip(SYMBOL) {
  gotoAndStop(type);
  _value = value;
  // A tap on the digits or a highlight reports the button itself.
  mouseChildren = false;
}

void Answer::SetSprite(const std::shared_ptr<platform::Sprite>& row) {
  const double W = width(), H = height();
  row->x = W / 2 - row->width() / 2;
  // Above the centre, so that the row sits on the band.
  row->y = H / 2 - 1.5 * row->height();
  addChild(row);
}

}  // namespace cls::interfaces::battlenumber
