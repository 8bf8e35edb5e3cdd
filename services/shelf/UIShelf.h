#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/MouseEvent.h"
#include "platform/render/Bitmap.h"
#include "services/shelf/Catalogue.h"
#include "services/shelf/TextFit.h"
#include "services/shelf/bitmap/BitmapClip.h"
#include "services/shelf/bitmap/BitmapSprite.h"

namespace org::tuv::utils::morebtn {

class IconTile;

// The wooden shelf of the iPad menu that advertises the publisher's other applications.
// It lies below the stage with the top of its pull tab showing; a drag on the tab of more
// than SCROLL_OFFSET pixels on the stage asks to open ("open") or close ("close") it, and
// the controller moves it. Once the catalogue is handed over it shows a tile for every
// application on wooden boards, four a row, and reports Event::COMPLETE when every tile
// has loaded or failed its picture. More than two rows scroll vertically. Of a long
// catalogue only the tiles and boards near the view are made, as the content scrolls, and
// those far from it are let go of: what the shelf holds and loads stays a few screens'
// worth, however many applications there are.
class UIShelf : public platform::Sprite {
 public:
  static constexpr double SCROLL_OFFSET = 50;
  static const std::string OPEN;
  static const std::string CLOSE;

  // The width and height are those of the stage; the layout is fixed to the iPad's.
  UIShelf(platform::Stage* stage, double width, double height);

  void createIcons(const Catalogue& data);
  // Where the heading goes and how it is laid out there.
  static TextRoom headingRoom();

  double shelfHeight() const { return _shelfHeight; }
  bool expand() const { return _expand; }
  void setExpand(bool value) { _expand = value; }

  // Parts of the shelf (tests).
  platform::Sprite* holder() const { return _holder.get(); }
  platform::Sprite* boards() const { return _sHolder.get(); }
  platform::Sprite* tiles() const { return _iHolder.get(); }
  utils::BitmapSprite* tab() const { return _tab.get(); }
  utils::BitmapClip* icon() const { return _icon.get(); }
  platform::DisplayObject* heading() const { return _heading.get(); }
  const FittedText& headingFit() const { return _headingFit; }

 private:
  void onThisMouseDown(platform::MouseEvent& e);
  void onThisMouseUp(platform::MouseEvent& e);
  void onThisMouseMove(platform::MouseEvent& e);
  void onIMGLoadComplete(platform::Event& e);
  void onIconMouseOut(platform::MouseEvent& e);
  void onIconMouseDown(platform::MouseEvent& e);
  void onIconMouseUp(platform::MouseEvent& e);
  void onShowBtnMouseDown(platform::MouseEvent& e);
  void onShowBtnMouseMove(platform::MouseEvent& e);
  void onShowBtnMouseUp(platform::MouseEvent& e);
  void createShelfsHolder();
  void createItemsHolder();
  void createHolder();

  // Ends following the finger on the stage.
  void stopFollowingTab();
  // A board at row n of the boards, put at that index among them (those of lower rows
  // above, so that each overlaps the one below).
  std::shared_ptr<platform::Bitmap> addBoard(int n, int index);
  double boardY(int n) const;
  // Makes the tiles and boards near the view and lets go of those far from it.
  void fillView();
  void makeTile(int index);
  // The height of the content with every tile and board made.
  double contentHeight() const;

  std::shared_ptr<platform::Sprite> _holder;
  std::shared_ptr<platform::Sprite> _sHolder;
  std::shared_ptr<platform::Sprite> _iHolder;
  platform::Stage* _stage;
  std::shared_ptr<utils::BitmapClip> _icon;
  std::shared_ptr<utils::BitmapSprite> _tab;
  std::shared_ptr<platform::DisplayObject> _heading;
  FittedText _headingFit;
  double _shelfHeight = 0;
  double _boardHeight = 0;
  double _boardStep = 0;
  // The catalogue's applications, how many rows they take, and which have been shown (a
  // tile made again does not report its application again).
  std::vector<CatalogueEntry> _apps;
  int _rows = 0;
  std::vector<bool> _shown;
  // The tiles made, by their place in the catalogue, and the boards, by row.
  std::map<int, std::shared_ptr<IconTile>> _made;
  std::map<int, std::shared_ptr<platform::Bitmap>> _boardsMade;
  // The completion event has been sent.
  bool _completed = false;
  double _posY = 0;
  bool _expand = false;
  int _count = 0;
  bool _clicked = false;
};

}  // namespace org::tuv::utils::morebtn
