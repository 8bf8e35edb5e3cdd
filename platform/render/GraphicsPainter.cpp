/*
 * Replays a Graphics command list into cairo. Replayer walks the commands once, gathering lines
 * into one Stroke per line style and fill shapes into a path. It fills each fill when the fill
 * ends, then strokes the lines held meanwhile, so lines drawn inside a fill lie on top of it.
 * paintGraphics() returns a GraphicsTail (command count, pen, last line-style index, open fill).
 * appendable() and appendGraphics() use that tail to draw only the commands added since, and only
 * when drawing them separately looks the same. appendFillPath() builds the outline of the fills
 * alone.
 */
#include "platform/render/GraphicsPainter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

using K = Graphics::Command::Kind;

// For a Circle, w is the radius; for a Rect, w and h are the size.
struct PathOp {
  enum class Kind { Move, Line, Rect, Circle } kind;
  double x, y, w = 0, h = 0;
};

// closeShapes closes each circle's sub-path, so its stroke joins where it starts instead of
// showing two caps.
void replay(cairo_t* cr, const std::vector<PathOp>& ops, bool closeShapes) {
  for (const auto& op : ops) {
    switch (op.kind) {
      case PathOp::Kind::Move:
        cairo_move_to(cr, op.x, op.y);
        break;
      case PathOp::Kind::Line:
        cairo_line_to(cr, op.x, op.y);
        break;
      case PathOp::Kind::Rect:
        cairo_rectangle(cr, op.x, op.y, op.w, op.h);
        break;
      case PathOp::Kind::Circle:
        // The new sub-path keeps cairo_arc from drawing a line from the previous point to the
        // circle's start.
        cairo_new_sub_path(cr);
        cairo_arc(cr, op.x, op.y, op.w, 0, 2 * std::numbers::pi);
        if (closeShapes) cairo_close_path(cr);
        break;
    }
  }
}

struct LineStyle {
  bool on = false;
  double thickness = 0;
  uint32_t color = 0;
  double alpha = 1;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
  cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
  double miterLimit = 3;
};

// In a LineStyle command, a is the thickness and b the alpha. A negative thickness becomes 0, a
// hairline, and alpha is clamped to 0..1. Caps and joins stay round unless named otherwise, and
// the miter limit is at least 1.
LineStyle styleOf(const Graphics::Command& c) {
  LineStyle s;
  s.on = c.hasLine;
  s.thickness = std::max(c.a, 0.0);
  s.color = c.color;
  s.alpha = std::clamp(c.b, 0.0, 1.0);
  if (c.caps == CapsStyle::NONE)
    s.cap = CAIRO_LINE_CAP_BUTT;
  else if (c.caps == CapsStyle::SQUARE)
    s.cap = CAIRO_LINE_CAP_SQUARE;
  if (c.joints == JointStyle::MITER)
    s.join = CAIRO_LINE_JOIN_MITER;
  else if (c.joints == JointStyle::BEVEL)
    s.join = CAIRO_LINE_JOIN_BEVEL;
  s.miterLimit = std::max(c.miterLimit, 1.0);
  return s;
}

// rgb is 0xRRGGBB: for example, 0xFF8000 gives red 1.0, green about 0.502 and blue 0.
void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

// The lines drawn with one line style, up to the next change of style.
struct Stroke {
  LineStyle style;
  std::vector<PathOp> ops;
};

class Replayer {
 public:
  explicit Replayer(cairo_t* cr) : cr_(cr) {}

  // Carries on from where an earlier replay of the same drawing stopped.
  Replayer(cairo_t* cr, const std::vector<Graphics::Command>& commands, const GraphicsTail& tail)
      : cr_(cr), pen_(tail.pen), lineStyle_(tail.lineStyle) {
    // The style command at tail.lineStyle is read again, so lines added after the tail keep its
    // style.
    if (lineStyle_ >= 0) current_.style = styleOf(commands[lineStyle_]);
  }

  GraphicsTail run(const std::vector<Graphics::Command>& commands, size_t from = 0) {
    for (size_t i = from; i < commands.size(); ++i) {
      const auto& c = commands[i];
      switch (c.kind) {
        case K::LineStyle:
          // A stroke is closed at each style change, so each stroke keeps its own style.
          endStroke();
          current_.style = styleOf(c);
          lineStyle_ = static_cast<long>(i);
          // Inside a fill, the strokes wait for endFill() so that they are painted over the fill.
          if (!filling_) flushStrokes();
          break;
        case K::MoveTo:
          pen_ = {c.a, c.b};
          penMoved_ = true;
          if (filling_) fill_.push_back({PathOp::Kind::Move, c.a, c.b});
          break;
        case K::LineTo:
          if (current_.style.on) {
            // A stroke begins a new sub-path at the pen after a MoveTo, a shape or a style change.
            if (penMoved_ || current_.ops.empty()) {
              current_.ops.push_back({PathOp::Kind::Move, pen_.x, pen_.y});
            }
            current_.ops.push_back({PathOp::Kind::Line, c.a, c.b});
          }
          if (filling_) {
            if (fill_.empty()) fill_.push_back({PathOp::Kind::Move, pen_.x, pen_.y});
            fill_.push_back({PathOp::Kind::Line, c.a, c.b});
          }
          pen_ = {c.a, c.b};
          penMoved_ = false;
          break;
        case K::BeginFill:
          endFill();
          filling_ = true;
          fillColor_ = c.color;
          fillAlpha_ = std::clamp(c.b, 0.0, 1.0);
          // The fill's outline starts where the pen stands when BeginFill comes.
          fill_.push_back({PathOp::Kind::Move, pen_.x, pen_.y});
          break;
        case K::EndFill:
          endFill();
          break;
        case K::DrawRect:
          shape({PathOp::Kind::Rect, c.a, c.b, c.c, c.d});
          // After DrawRect the pen stands at the rectangle's top-left corner. After DrawCircle it
          // stands at the circle's rightmost point, where the arc begins.
          pen_ = {c.a, c.b};
          break;
        case K::DrawCircle:
          shape({PathOp::Kind::Circle, c.a, c.b, c.c});
          pen_ = {c.a + c.c, c.b};
          break;
      }
    }
    // The tail is taken before endFill() closes an open fill, so fillOpen records whether the list
    // ended inside a fill.
    const GraphicsTail tail{commands.size(), pen_, lineStyle_, filling_};
    endFill();
    endStroke();
    flushStrokes();
    return tail;
  }

 private:
  void shape(PathOp op) {
    // A shape joins the open fill and the current stroke. penMoved_ makes the next line start
    // afresh at the pen instead of continuing from the shape.
    if (filling_) fill_.push_back(op);
    if (current_.style.on) {
      current_.ops.push_back(op);
      penMoved_ = true;
    }
  }

  // Closes the stroke of the current style; the next line starts a new one at the pen.
  void endStroke() {
    if (!current_.ops.empty()) pending_.push_back(current_);
    current_.ops.clear();
    penMoved_ = true;
  }

  void endFill() {
    if (!filling_) return;
    endStroke();
    filling_ = false;
    // A fill holding only its starting Move has nothing to fill.
    if (fill_.size() > 1) {
      cairo_new_path(cr_);
      replay(cr_, fill_, true);
      // Even-odd: a shape inside another in the same fill cuts a hole, for example a circle inside
      // a rectangle.
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
      setColor(cr_, fillColor_, fillAlpha_);
      cairo_fill(cr_);
    }
    fill_.clear();
    // Strokes held during the fill are drawn now, on top of it.
    flushStrokes();
  }

  void flushStrokes() {
    for (const auto& s : pending_) {
      cairo_new_path(cr_);
      replay(cr_, s.ops, true);
      setColor(cr_, s.style.color, s.style.alpha);
      cairo_set_line_cap(cr_, s.style.cap);
      cairo_set_line_join(cr_, s.style.join);
      cairo_set_miter_limit(cr_, s.style.miterLimit);
      if (s.style.thickness > 0) {
        cairo_set_line_width(cr_, s.style.thickness);
        cairo_stroke(cr_);
      } else {
        // Thickness 0 is a hairline: one device pixel whatever the scale.
        cairo_save(cr_);
        // The path is already built in device coordinates, so resetting the matrix only makes the
        // width of 1 one device pixel.
        cairo_identity_matrix(cr_);
        cairo_set_line_width(cr_, 1);
        cairo_stroke(cr_);
        cairo_restore(cr_);
      }
    }
    pending_.clear();
  }

  cairo_t* cr_;
  Point pen_;
  // The index of the last LineStyle command, or -1 when there has been none yet.
  long lineStyle_ = -1;
  // True when the next line must begin a new sub-path at pen_.
  bool penMoved_ = true;
  Stroke current_;
  std::vector<Stroke> pending_;
  bool filling_ = false;
  uint32_t fillColor_ = 0;
  double fillAlpha_ = 1;
  std::vector<PathOp> fill_;
};

}  // namespace

GraphicsTail paintGraphics(cairo_t* cr, const Graphics& g) {
  // save and restore leave the caller's source, line width and fill rule as they were.
  cairo_save(cr);
  const GraphicsTail tail = Replayer(cr).run(g.commands());
  cairo_restore(cr);
  return tail;
}

bool appendable(const Graphics& g, const GraphicsTail& tail) {
  const auto& commands = g.commands();
  // An open fill cannot be resumed, because the tail constructor does not restore filling_. A list
  // shorter than the tail means commands were removed.
  if (tail.fillOpen || commands.size() < tail.commands) return false;
  // Separate strokes overlap where one stroke would not: only opaque round lines look the
  // same either way.
  auto plain = [](const Graphics::Command& c) {
    return !c.hasLine ||
           (c.a > 0 && c.b >= 1 && c.caps == CapsStyle::ROUND && c.joints == JointStyle::ROUND);
  };
  // The style in force at the tail must be plain too, because new lines are drawn with it.
  if (tail.lineStyle >= 0 && !plain(commands[tail.lineStyle])) return false;
  for (size_t i = tail.commands; i < commands.size(); ++i) {
    const auto& c = commands[i];
    // Only MoveTo, LineTo and plain LineStyle commands may follow; a fill or a shape needs a full
    // redraw.
    if (c.kind == K::LineStyle ? !plain(c) : (c.kind != K::MoveTo && c.kind != K::LineTo)) {
      return false;
    }
  }
  return true;
}

bool appendGraphics(cairo_t* cr, const Graphics& g, GraphicsTail& tail) {
  if (!appendable(g, tail)) return false;
  const auto& commands = g.commands();
  cairo_save(cr);
  // run() starts at tail.commands, so only the new commands are drawn, and it returns the tail for
  // the next append.
  tail = Replayer(cr, commands, tail).run(commands, tail.commands);
  cairo_restore(cr);
  return true;
}

// Adds the outline of every fill in g to cr's current path without drawing or clearing it. Returns
// whether any fill held something beyond its BeginFill and MoveTo commands.
bool appendFillPath(cairo_t* cr, const Graphics& g) {
  bool filling = false, any = false;
  Point pen;
  std::vector<PathOp> ops;
  for (const auto& c : g.commands()) {
    switch (c.kind) {
      case K::BeginFill:
        filling = true;
        ops.push_back({PathOp::Kind::Move, pen.x, pen.y});
        break;
      case K::EndFill:
        filling = false;
        break;
      case K::MoveTo:
        pen = {c.a, c.b};
        if (filling) ops.push_back({PathOp::Kind::Move, c.a, c.b});
        break;
      case K::LineTo:
        pen = {c.a, c.b};
        if (filling) ops.push_back({PathOp::Kind::Line, c.a, c.b});
        break;
      case K::DrawRect:
        if (filling) ops.push_back({PathOp::Kind::Rect, c.a, c.b, c.c, c.d});
        break;
      case K::DrawCircle:
        if (filling) ops.push_back({PathOp::Kind::Circle, c.a, c.b, c.c});
        break;
      default:
        break;
    }
    // A fill made only of MoveTo commands counts as empty. When every fill is empty, nothing is
    // appended.
    any = any || (filling && c.kind != K::BeginFill && c.kind != K::MoveTo);
  }
  if (any) replay(cr, ops, true);
  return any;
}

}  // namespace platform
