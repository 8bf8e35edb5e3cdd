#include "services/shelf/UIShelf.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/net/Navigation.h"
#include "platform/render/Bitmap.h"
#include "platform/text/TextField.h"
#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/IconTile.h"
#include "services/shelf/TextFit.h"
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

// Tiles stand four a row, each row on a board; a board is its picture's height less 5
// below the one above it.
constexpr int kColumns = 4;
constexpr double kFirstColumnX = 150;
constexpr double kColumnStep = 240;
constexpr double kFirstRowY = 165;
constexpr double kRowStep = 225;
constexpr double kFirstBoardY = 40;
// How far a tile reaches above and below its place: its glow, its plate.
constexpr double kTileTop = -102;
constexpr double kTileBottom = 120;
// Tiles and boards are made when they come within two rows of the view and let go of once
// a third row lies between them and it, so that a long catalogue holds a few screens of
// them however far it scrolls; a few rows make them all at once.
constexpr double kNear = 2 * kRowStep;
constexpr double kKeep = kRowStep;
// The heading: a single line in type of 27 pixels, or smaller down to 13, that keeps 10
// pixels clear of the nails at either end of the plank (at 46 and 978, 6 pixels round).
constexpr int kHeadingSize = 27;
constexpr double kHeadingWidth = 2 * (512 - 52 - 10);

std::shared_ptr<Bitmap> picture(const BitmapAsset& asset) {
  return std::make_shared<Bitmap>(asset.create());
}

}  // namespace

UIShelf::UIShelf(platform::Stage* stage, double, double) : _stage(stage) {
  auto back = picture(UIShelf__back);
  addChild(back);
  _shelfHeight = back->height();
  _boardHeight = UIShelf__shelf.height();
  _boardStep = _boardHeight - 5;

  createHolder();
  createShelfsHolder();
  for (int n = 2; n >= 0; --n) addBoard(n, _sHolder->numChildren());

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

double UIShelf::boardY(int n) const {
  return n * _boardStep + kFirstBoardY;
}

std::shared_ptr<Bitmap> UIShelf::addBoard(int n, int index) {
  auto board = picture(UIShelf__shelf);
  board->x = 0;
  board->y = boardY(n);
  _sHolder->addChildAt(board, index);
  return board;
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
  _apps = data.apps;
  _rows = (static_cast<int>(_apps.size()) + kColumns - 1) / kColumns;
  _shown.assign(_apps.size(), false);

  createShelfsHolder();
  createItemsHolder();
  _boardsMade.clear();
  _made.clear();
  _iHolder->visible = false;
  fillView();

  const auto fitted = fitText(ShelfFont__font, data.campaignName, headingRoom());
  auto heading = std::make_shared<TextPicture>(ShelfFont__font, 0, 0, false, 0x5D2500, fitted.size,
                                               fitted.leading, fitted.text);
  heading->x = UIShelf__back.width() / 2.0;
  // A heading in smaller type keeps the middle of a full-sized one.
  const double fullLine =
      lineHeight(ShelfFont__font, kHeadingSize) + 2 * platform::TextField::GUTTER;
  heading->y = std::max(heading->height(), fullLine) / 2 + 2;
  if (_heading) removeChild(_heading.get());
  _heading = heading;
  _headingFit = fitted;
  addChild(heading);

  if (_rows > 2) {
    _holder->addEventListener(MouseEvent::MOUSE_DOWN, this, &UIShelf::onThisMouseDown);
    _holder->addEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onThisMouseUp);
  }
}

TextRoom UIShelf::headingRoom() {
  return TextRoom{.width = kHeadingWidth,
                  .wrap = false,
                  .lines = 1,
                  .height = static_cast<double>(UIShelf__backHead.height()),
                  .largest = kHeadingSize,
                  .smallest = SMALLEST_SIZE,
                  .leading = 0,
                  .maxClusters = 300,
                  .maxChars = 600};
}

void UIShelf::fillView() {
  if (!_iHolder) return;
  const double top = -_holder->y;
  const double nearTop = top - kNear, nearBottom = top + _shelfHeight + kNear;
  const double keepTop = nearTop - kKeep, keepBottom = nearBottom + kKeep;
  auto meets = [](double from, double to, double low, double high) {
    return to > low && from < high;
  };
  auto tileFrom = [](int r) { return kFirstRowY + kRowStep * r + kTileTop; };
  auto tileTo = [](int r) { return kFirstRowY + kRowStep * r + kTileBottom; };
  auto boardFrom = [this](int n) { return boardY(n); };
  auto boardTo = [this](int n) { return boardY(n) + _boardHeight; };

  // Far from the view: let go.
  for (auto it = _made.begin(); it != _made.end();) {
    const int r = it->first / kColumns;
    if (meets(tileFrom(r), tileTo(r), keepTop, keepBottom)) {
      ++it;
      continue;
    }
    _iHolder->removeChild(it->second.get());
    it = _made.erase(it);
  }
  for (auto it = _boardsMade.begin(); it != _boardsMade.end();) {
    if (meets(boardFrom(it->first), boardTo(it->first), keepTop, keepBottom)) {
      ++it;
      continue;
    }
    _sHolder->removeChild(it->second.get());
    it = _boardsMade.erase(it);
  }

  // Near it: make what is missing. Boards go lowest first, so that each overlaps the one
  // below; tiles in the catalogue's order.
  const int firstBoard = std::max(
      0, static_cast<int>(std::floor((nearTop - kFirstBoardY - _boardHeight) / _boardStep)));
  const int lastBoard =
      std::min(_rows, static_cast<int>(std::ceil((nearBottom - kFirstBoardY) / _boardStep)));
  for (int n = lastBoard; n >= firstBoard; --n) {
    if (_boardsMade.count(n) || !meets(boardFrom(n), boardTo(n), nearTop, nearBottom)) continue;
    const auto above = std::distance(_boardsMade.upper_bound(n), _boardsMade.end());
    _boardsMade[n] = addBoard(n, static_cast<int>(above));
  }
  const int count = static_cast<int>(_apps.size());
  const int firstRow =
      std::max(0, static_cast<int>(std::floor((nearTop - kFirstRowY - kTileBottom) / kRowStep)));
  const int lastRow = std::min(
      _rows - 1, static_cast<int>(std::ceil((nearBottom - kFirstRowY - kTileTop) / kRowStep)));
  for (int r = firstRow; r <= lastRow; ++r) {
    if (!meets(tileFrom(r), tileTo(r), nearTop, nearBottom)) continue;
    for (int i = kColumns * r; i < std::min(count, kColumns * (r + 1)); ++i) {
      if (!_made.count(i)) makeTile(i);
    }
  }
}

void UIShelf::makeTile(int i) {
  auto tile = std::make_shared<IconTile>(_apps[i], !_shown[i]);
  tile->x = kFirstColumnX + kColumnStep * (i % kColumns);
  tile->y = kFirstRowY + kRowStep * (i / kColumns);
  tile->mouseChildren = false;
  tile->addEventListener(Event::COMPLETE, this, &UIShelf::onIMGLoadComplete);
  tile->addEventListener(MouseEvent::MOUSE_OUT, this, &UIShelf::onIconMouseOut);
  tile->addEventListener(MouseEvent::MOUSE_DOWN, this, &UIShelf::onIconMouseDown);
  tile->addEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onIconMouseUp);
  const auto before = std::distance(_made.begin(), _made.lower_bound(i));
  _iHolder->addChildAt(tile, static_cast<int>(before));
  _made[i] = tile;
}

double UIShelf::contentHeight() const {
  // What the content measures with every board and tile made, also when only those near
  // the view are.
  auto all = _holder->getBounds(_holder.get());
  if (_rows > 0) {
    const double bottom =
        std::max(boardY(_rows) + _boardHeight, kFirstRowY + kRowStep * (_rows - 1) + kTileBottom);
    all = all.unite(
        platform::Rectangle{0, kFirstBoardY, UIShelf__back.width() * 1.0, bottom - kFirstBoardY});
  }
  return all.height;
}

void UIShelf::onThisMouseDown(MouseEvent&) {
  const double h = contentHeight();
  _holder->startDrag(false, platform::Rectangle{0, _shelfHeight - h, 0, h - _shelfHeight});
  // A finger lifted anywhere ends the drag, so that no later move scrolls the content; the
  // tiles the content brings near the view are made as it moves.
  if (_stage) {
    _stage->addEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onThisMouseUp);
    _stage->addEventListener(MouseEvent::MOUSE_MOVE, this, &UIShelf::onThisMouseMove);
  }
}

void UIShelf::onThisMouseMove(MouseEvent&) {
  fillView();
}

void UIShelf::onThisMouseUp(MouseEvent&) {
  _holder->stopDrag();
  if (_stage) {
    _stage->removeEventListener(MouseEvent::MOUSE_UP, this, &UIShelf::onThisMouseUp);
    _stage->removeEventListener(MouseEvent::MOUSE_MOVE, this, &UIShelf::onThisMouseMove);
  }
  fillView();
}

void UIShelf::onIMGLoadComplete(Event& e) {
  _count++;
  _iHolder->visible = true;
  auto* reported = dynamic_cast<IconTile*>(e.currentTarget());
  if (reported && reported->numChildren() > 0) {
    for (const auto& [i, tile] : _made) {
      if (tile.get() == reported) _shown[i] = true;
    }
  }
  // Once, when the tiles made at first (all of them, unless the catalogue is long) have all
  // reported.
  if (_completed) return;
  for (const auto& [i, tile] : _made) {
    if (!tile->reported()) return;
  }
  _completed = true;
  dispatchEvent(Event(Event::COMPLETE));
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
