/*
 * Builds the connection alert in its constructor. createBack first adds an invisible cover the
 * size of the stage. Then a box picture is centred 100 pixels below the stage's middle, and a
 * wrapped message in the alert face is placed on the same point.
 */
#include "services/shelf/UIMoreAlert.h"

#include <memory>

#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"
#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/TextPicture.h"

namespace org::tuv::utils::morebtn {

UIMoreAlert::UIMoreAlert(double width, double height, const std::string& text) : _text(text) {
  createBack(width, height);

  auto box = std::make_shared<platform::Bitmap>(UIMoreAlert__alertBack.create());
  box->x = width / 2 - box->width() / 2;
  box->y = height / 2 - box->height() / 2 + 100;
  addChild(box);

  auto message =
      std::make_shared<TextPicture>(AlertFont__font, 280, 0, true, 0x5D2500, 22, 0, text);
  message->x = width / 2;
  message->y = height / 2 + 100;
  addChild(message);
}

void UIMoreAlert::createBack(double width, double height) {
  auto cover = std::make_shared<platform::Sprite>();
  cover->graphics().beginFill(0xFFFFFF, 1);
  cover->graphics().drawRect(0, 0, width, height);
  cover->graphics().endFill();
  // The cover is drawn into a bitmap the size of the stage, truncated to whole pixels; alpha 0
  // below keeps it unseen.
  auto pixels = std::make_shared<platform::BitmapData>(static_cast<int>(width),
                                                       static_cast<int>(height), true, 0);
  pixels->draw(*cover);
  auto back = std::make_shared<platform::Bitmap>(pixels);
  back->alpha = 0;
  addChild(back);
}

}  // namespace org::tuv::utils::morebtn
