#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ChangeStamp.h"
#include "platform/display/Geometry.h"

namespace platform {

struct CapsStyle {
  inline static const std::string NONE = "none";
  inline static const std::string ROUND = "round";
  inline static const std::string SQUARE = "square";
};

struct JointStyle {
  inline static const std::string BEVEL = "bevel";
  inline static const std::string MITER = "miter";
  inline static const std::string ROUND = "round";
};

// The vector drawing of a sprite or shape, recorded as commands and drawn by the
// renderer. A line style set in the middle of a stroke applies to the segments after it.
class Graphics {
 public:
  struct Command {
    enum class Kind { LineStyle, MoveTo, LineTo, BeginFill, EndFill, DrawRect, DrawCircle };
    Kind kind = Kind::MoveTo;
    double a = 0, b = 0, c = 0, d = 0;  // coordinates, or thickness in a, alpha in b
    uint32_t color = 0;
    std::string caps;
    std::string joints;
    double miterLimit = 3;
    bool hasLine = true;  // false for lineStyle() with no thickness: no line from here on
  };

  // No argument (NaN thickness in the original): lines are not drawn from here on.
  void lineStyle();
  void lineStyle(double thickness, uint32_t color = 0, double alpha = 1.0,
                 bool pixelHinting = false, const std::string& scaleMode = "normal",
                 const std::string& caps = CapsStyle::ROUND,
                 const std::string& joints = JointStyle::ROUND, double miterLimit = 3);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void beginFill(uint32_t color, double alpha = 1.0);
  void endFill();
  void drawRect(double x, double y, double width, double height);
  void drawCircle(double x, double y, double radius);
  void clear();

  const std::vector<Command>& commands() const { return commands_; }
  // Changes on every command, so a renderer can tell when its cache is stale.
  uint64_t revision() const { return revision_; }
  // Changes with every command and clear, and differs between any two drawings.
  uint64_t changeStamp() const { return stamp_; }
  // Changes only when the drawing is cleared: while it stays, commands were only added.
  uint64_t clearStamp() const { return clearStamp_; }

  // The extent, with the line thickness, of the lines that the commands from `from` on
  // add over what the earlier ones drew; nothing when those commands do more than add
  // lines (a fill, or a line extending a fill still open). Empty when they draw nothing.
  // Costs as much as the commands from `from` on, however many came before.
  std::optional<Rectangle> linesAddedSince(size_t from) const;
  // The extent of what is drawn, with or without the line thickness.
  Rectangle bounds(bool withStrokes) const { return bounds_[withStrokes]; }
  // How far strokes may reach past bounds(true) (which counts half the thickness around
  // each line): miter tips and the corners of square caps.
  double strokeOverhang() const { return overhang_; }
  // Whether a point lies in a fill or on a line.
  bool hitTest(Point p) const;

 private:
  void push(Command c);
  // Brings the figures kept below up to date with one more command: a stroke grows by a
  // segment a frame and is asked for them every frame, so nothing walks all commands.
  void track(const Command& c);
  void include(const Rectangle& r, double half);

  std::vector<Command> commands_;
  uint64_t revision_ = 0;
  uint64_t stamp_ = nextChangeStamp();
  uint64_t clearStamp_ = nextChangeStamp();

  // Kept as commands are added, and reset by clear().
  Point pen_;
  double half_ = -1;  // half the line thickness in force; negative: no line
  bool drawsAny_ = false;
  Rectangle bounds_[2];  // without and with strokes
  double overhang_ = 0;
  std::vector<size_t> styles_;  // indices of the line style commands
  std::vector<size_t> fills_;   // indices of the commands that begin or end a fill
};

}  // namespace platform
