#include "services/shelf/UIShelf.h"

#include "platform/net/Navigation.h"
#include "platform/render/Bitmap.h"
#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/IconTile.h"
#include "services/shelf/TextPicture.h"
#include "services/stats/ZLAnalityc.h"

namespace org::tuv::utils::morebtn {

using platform::Bitmap;
using platform::Event;
using platform::MouseEvent;
using platform::Sprite;

const std::string UIShelf::OPEN = "open";
const std::string UIShelf::CLOSE = "close";

namespace {

constexpr int kColumns = 4;
constexpr size_t kHeadingClusters = 200;
constexpr size_t kHeadingChars = 400;

std::shared_ptr<Bitmap> picture(const BitmapAsset& asset) {
  return std::make_shared<Bitmap>(asset.create());
}

}  // namespace

UIShelf::UIShelf(platform::Stage* stage, double, double) : _stage(stage) {
  auto back = picture(UIShelf__back);
  addChild(back);
  _shelfHeight = back->height();

  createHolder();
  createShelfsHolder();
  for (int n = 2; n >= 0; --n) addBoard(n);

  addChild(picture(UIShelf__backHead));

  _tab = std::make_shared<utils::BitmapSprite>(picture(UIShelf__showBtn), false);
  _tab->mouseChildren = false;
  _tab->x = 0;
  _tab->y = 2 - _tab->height() / 2;
  _tab->addEventListener(MouseEvent::MOUSE_DOWN, this, &UIShelf::onShowBtnMouseDown);
  _tab->addEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onShowBtnMouseUp);
  addChild(_tab);

  _icon = std::make_shared<utils::BitmapClip>(
      std::vector<BitmapAsset>{UIShelf__showIcon, UIShelf__hideIcon});
  _icon->x = UIShelf__back.width() / 2.0;
  _icon->y = _icon->height() / 2 + 10;
  _tab->addChild(_icon);

  // The content shows only inside the wooden background; the mask is a child, so that it
  // moves with the shelf.
  auto mask = picture(UIShelf__back);
  addChild(mask);
  _holder->setMask(mask);
}

void UIShelf::addBoard(int n) {
  auto board = picture(UIShelf__shelf);
  board->x = 0;
  board->y = n * (board->height() - 5) + 40;
  _sHolder->addChild(board);
}

void UIShelf::createHolder() {
  if (_holder) removeChild(_holder.get());
  _holder = std::make_shared<Sprite>();
  addChild(_holder);
}

void UIShelf::createShelfsHolder() {
  if (_sHolder) _holder->removeChild(_sHolder.get());
  _sHolder = std::make_shared<Sprite>();
  _holder->addChildAt(_sHolder, 0);
}

void UIShelf::createItemsHolder() {
  if (_iHolder) _holder->removeChild(_iHolder.get());
  _iHolder = std::make_shared<Sprite>();
  _holder->addChildAt(_iHolder, _holder->getChildIndex(_sHolder.get()) + 1);
}

void UIShelf::createIcons(const Catalogue& data) {
  const int count = static_cast<int>(data.apps.size());
  const int rows = (count + kColumns - 1) / kColumns;

  createShelfsHolder();
  createItemsHolder();
  for (int n = rows; n >= 0; --n) addBoard(n);
  _iHolder->visible = false;

  for (int i = 0; i < count; ++i) {
    const int r = i / kColumns;
    const int c = i % kColumns;
    auto tile = std::make_shared<IconTile>(data.apps[i]);
    tile->x = 150 + 240 * c;
    tile->y = 165 + 225 * r;
    tile->mouseChildren = false;
    tile->addEventListener(Event::COMPLETE, this, &UIShelf::onIMGLoadComplete);
    tile->addEventListener(MouseEvent::MOUSE_OUT, this, &UIShelf::onIconMouseOut);
    tile->addEventListener(MouseEvent::MOUSE_DOWN, this, &UIShelf::onIconMouseDown);
    tile->addEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onIconMouseUp);
    _iHolder->addChild(tile);
  }

  // More than the shelf's width shows; a longer heading is cut before it is laid out.
  bool cut = false;
  std::string title = leadingClusters(data.campaignName, kHeadingClusters, kHeadingChars, &cut);
  if (cut) title += "\xE2\x80\xA6";  // U+2026, the ellipsis
  auto heading =
      std::make_shared<TextPicture>(ShelfFont__font, 0, 0, false, 0x5D2500, 27, 0, title);
  heading->x = UIShelf__back.width() / 2.0;
  heading->y = heading->height() / 2 + 2;
  if (_heading) removeChild(_heading.get());
  _heading = heading;
  addChild(heading);

  if (rows > 2) {
    _holder->addEventListener(MouseEvent::MOUSE_DOWN, this, &UIShelf::onThisMouseDown);
    _holder->addEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onThisMouseUp);
  }
}

void UIShelf::onThisMouseDown(MouseEvent&) {
  const double h = _holder->height();
  _holder->startDrag(false, platform::Rectangle{0, _shelfHeight - h, 0, h - _shelfHeight});
  // A finger lifted anywhere ends the drag, so that no later move scrolls the content.
  if (_stage) _stage->addEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onThisMouseUp);
}

void UIShelf::onThisMouseUp(MouseEvent&) {
  _holder->stopDrag();
  if (_stage) _stage->removeEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onThisMouseUp);
}

void UIShelf::onIMGLoadComplete(Event&) {
  _count++;
  _iHolder->visible = true;
  if (_count == _iHolder->numChildren()) dispatchEvent(Event(Event::COMPLETE));
}

void UIShelf::onIconMouseOut(MouseEvent& e) {
  _clicked = false;
  if (auto* tile = dynamic_cast<IconTile*>(e.currentTarget())) tile->up();
}

void UIShelf::onIconMouseDown(MouseEvent& e) {
  _clicked = true;
  if (auto* tile = dynamic_cast<IconTile*>(e.currentTarget())) tile->down();
}

void UIShelf::onIconMouseUp(MouseEvent& e) {
  if (!_clicked) return;
  _clicked = false;
  auto* tile = dynamic_cast<IconTile*>(e.currentTarget());
  if (!tile) return;
  tile->up();
  org::zel::utils::analitycs::ZLAnalityc::addAction(
      "[actionType]=clickApp&actions[0][targetAppName]=" + tile->appName);
  // Only web links are opened; navigateToURL refuses anything else with a trace line.
  platform::navigateToURL(platform::URLRequest(tile->obj().link));
}

void UIShelf::onShowBtnMouseDown(MouseEvent&) {
  if (!_stage) return;
  // The finger's travel counts on the stage: the shelf may be sliding under it, and its
  // own motion must not read as a drag the other way.
  _posY = _stage->mouseY();
  _stage->addEventListener(MouseEvent::MOUSE_MOVE, this, &UIShelf::onShowBtnMouseMove);
  // Released anywhere, the finger ends the gesture: a later move without a press must
  // neither open nor close the shelf.
  _stage->addEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onShowBtnMouseUp);
}

void UIShelf::onShowBtnMouseMove(MouseEvent&) {
  const double y = _stage->mouseY();
  if (_expand && _posY + SCROLL_OFFSET < y) {
    _icon->gotoAndStop(1);
    stopFollowingTab();
    dispatchEvent(Event(CLOSE));
  } else if (!_expand && _posY - SCROLL_OFFSET > y) {
    _icon->gotoAndStop(2);
    stopFollowingTab();
    dispatchEvent(Event(OPEN));
  }
}

void UIShelf::onShowBtnMouseUp(MouseEvent&) {
  stopFollowingTab();
}

void UIShelf::stopFollowingTab() {
  if (!_stage) return;
  _stage->removeEventListener(MouseEvent::MOUSE_MOVE, this, &UIShelf::onShowBtnMouseMove);
  _stage->removeEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onShowBtnMouseUp);
}

}  // namespace org::tuv::utils::morebtn
