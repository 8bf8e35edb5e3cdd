/*
 * Records drawing calls as a list of commands and keeps running facts about them as each is
 * pushed. These facts are the bounds with and without line thickness, the indices of line styles
 * and of fill begins and ends, and the farthest reach of miter corners and square caps. Every push
 * and every clear raises the revision and takes a change stamp. linesAddedSince tells whether the
 * commands after a given count only add lines outside any open fill, and if so what area they
 * cover. hitTest replays the commands against one point.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Graphics::Command make(Graphics::Command::Kind kind, double a = 0, double b = 0, double c = 0,
                       double d = 0) {
  Graphics::Command cmd;
  cmd.kind = kind;
  cmd.a = a;
  cmd.b = b;
  cmd.c = c;
  cmd.d = d;
  return cmd;
}

}  // namespace

void Graphics::push(Command c) {
  // Tracking runs before the push, so the index it records is the one the command will get.
  track(c);
  commands_.push_back(std::move(c));
  ++revision_;
  stamp_ = nextChangeStamp();
}

void Graphics::lineStyle() {
  Command c;
  c.kind = Command::Kind::LineStyle;
  // The style with no arguments ends line drawing.
  c.hasLine = false;
  push(c);
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, const std::string&,
                         const std::string& caps, const std::string& joints, double miterLimit) {
  Command c;
  c.kind = Command::Kind::LineStyle;
  c.a = thickness;
  c.b = alpha;
  c.color = color;
  c.caps = caps;
  c.joints = joints;
  c.miterLimit = miterLimit;
  // A NaN thickness means no line. The unnamed flag and string are accepted but not kept.
  c.hasLine = !std::isnan(thickness);
  push(c);
}

void Graphics::moveTo(double x, double y) {
  push(make(Command::Kind::MoveTo, x, y));
}
void Graphics::lineTo(double x, double y) {
  push(make(Command::Kind::LineTo, x, y));
}

void Graphics::beginFill(uint32_t color, double alpha) {
  Command c;
  c.kind = Command::Kind::BeginFill;
  c.color = color;
  // Alpha goes in b, the same slot a line style uses.
  c.b = alpha;
  push(c);
}

void Graphics::endFill() {
  push(make(Command::Kind::EndFill));
}

void Graphics::drawRect(double x, double y, double w, double h) {
  push(make(Command::Kind::DrawRect, x, y, w, h));
}

void Graphics::drawCircle(double x, double y, double r) {
  push(make(Command::Kind::DrawCircle, x, y, r));
}

void Graphics::clear() {
  commands_.clear();
  pen_ = {0, 0};
  // -1 means no line until a style is set.
  half_ = -1;
  drawsAny_ = false;
  bounds_[0] = bounds_[1] = Rectangle{};
  overhang_ = 0;
  styles_.clear();
  fills_.clear();
  ++revision_;
  stamp_ = nextChangeStamp();
  // clearStamp_ is taken after stamp_, so it is always the later of the two.
  clearStamp_ = nextChangeStamp();
}

namespace {

using K = Graphics::Command::Kind;

// Half the thickness of the lines a line style command draws; negative: none.
double halfOf(const Graphics::Command& style) {
  // A negative thickness gives half 0, which is still a line but never hits.
  return style.hasLine ? std::max(style.a, 0.0) / 2 : -1;
}

// Walks the commands, handing every line segment (with its half thickness) and every
// filled primitive to the visitor.
template <class Segment, class Fill>
void walk(const std::vector<Graphics::Command>& commands, Segment segment, Fill fill) {
  double half = -1;  // negative: no line
  Point pen{0, 0};
  for (const auto& c : commands) {
    switch (c.kind) {
      case K::LineStyle:
        half = halfOf(c);
        break;
      case K::MoveTo:
        pen = {c.a, c.b};
        break;
      case K::LineTo:
        // The segment is handed over before the pen moves to its end.
        segment(pen, Point{c.a, c.b}, half);
        pen = {c.a, c.b};
        break;
      case K::DrawRect:
        fill(Rectangle{c.a, c.b, c.c, c.d}, false, half);
        break;
      case K::DrawCircle:
        // A circle is passed as its bounding square, with the flag telling the visitor it is
        // round.
        fill(Rectangle{c.a - c.c, c.b - c.c, 2 * c.c, 2 * c.c}, true, half);
        break;
      default:
        break;
    }
  }
}

// The last of the sorted indices that comes before `from`, or nothing.
const size_t* lastBefore(const std::vector<size_t>& indices, size_t from) {
  // lower_bound finds the first index >= from. With {2,5,9}: from 5 gives 2, from 6 gives 5, and
  // from 2 gives nothing.
  auto it = std::lower_bound(indices.begin(), indices.end(), from);
  return it == indices.begin() ? nullptr : &*std::prev(it);
}

}  // namespace

void Graphics::include(const Rectangle& b, double half) {
  for (int withStrokes = 0; withStrokes < 2; ++withStrokes) {
    // Line thickness widens only the second rectangle, the one with strokes.
    const double h = (withStrokes && half > 0) ? half : 0;
    const Rectangle e{b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
    Rectangle& r = bounds_[withStrokes];
    // The union is worked out by hand because Rectangle::unite drops empty rectangles. A line from
    // (0,0) to (10,0) has height 0 and must still count. The first shape replaces the default
    // rectangle at the origin.
    if (!drawsAny_) {
      r = e;
    } else {
      const double l = std::min(r.x, e.x), t = std::min(r.y, e.y);
      const double rr = std::max(r.right(), e.right()), bb = std::max(r.bottom(), e.bottom());
      r = {l, t, rr - l, bb - t};
    }
  }
  drawsAny_ = true;
}

void Graphics::track(const Command& c) {
  const size_t index = commands_.size();
  switch (c.kind) {
    case K::LineStyle:
      half_ = halfOf(c);
      styles_.push_back(index);
      if (c.hasLine) {
        const double thickness = std::max(c.a, 0.0);
        // A miter limit below 1 counts as 1. For example, thickness 4 with limit 3 reaches 6. The
        // overhang only grows until clear.
        if (c.joints == JointStyle::MITER) {
          overhang_ = std::max(overhang_, thickness * std::max(c.miterLimit, 1.0) / 2);
        }
        if (c.caps == CapsStyle::SQUARE) overhang_ = std::max(overhang_, thickness / 2);
      }
      break;
    case K::MoveTo:
      pen_ = {c.a, c.b};
      break;
    case K::LineTo:
      // A segment widens the bounds even when no line style is set; half -1 then adds no
      // thickness.
      include({std::min(pen_.x, c.a), std::min(pen_.y, c.b), std::abs(pen_.x - c.a),
               std::abs(pen_.y - c.b)},
              half_);
      pen_ = {c.a, c.b};
      break;
    case K::BeginFill:
    case K::EndFill:
      // Begins and ends are both recorded, so the last one before a point shows whether a fill is
      // open there.
      fills_.push_back(index);
      break;
    case K::DrawRect:
      include({c.a, c.b, c.c, c.d}, half_);
      break;
    case K::DrawCircle:
      include({c.a - c.c, c.b - c.c, 2 * c.c, 2 * c.c}, half_);
      break;
  }
}

std::optional<Rectangle> Graphics::linesAddedSince(size_t from) const {
  // A count past the end matches no earlier state of the list.
  if (from > commands_.size()) return std::nullopt;
  // Lines added to a fill still open would change its outline.
  if (const size_t* f = lastBefore(fills_, from); f && commands_[*f].kind == K::BeginFill) {
    return std::nullopt;
  }
  // Any fill or shape command after the count rules out a lines-only change.
  for (size_t i = from; i < commands_.size(); ++i) {
    const K k = commands_[i].kind;
    if (k != K::LineStyle && k != K::MoveTo && k != K::LineTo) return std::nullopt;
  }
  // The line style and the pen as the earlier commands left them.
  const size_t* style = lastBefore(styles_, from);
  double half = style ? halfOf(commands_[*style]) : -1;
  Point pen{0, 0};
  // Counting down with i-- > 0 keeps the size_t from wrapping when from is 0.
  for (size_t i = from; i-- > 0;) {
    const auto& c = commands_[i];
    if (c.kind == K::MoveTo || c.kind == K::LineTo) {
      pen = {c.a, c.b};
      break;
    }
  }
  Rectangle r;
  for (size_t i = from; i < commands_.size(); ++i) {
    const auto& c = commands_[i];
    if (c.kind == K::LineStyle) {
      half = halfOf(c);
      continue;
    }
    const Point to{c.a, c.b};
    // Only lines drawn with a style count. A move just moves the pen.
    if (c.kind == K::LineTo && half >= 0) {
      const double l = std::min(pen.x, to.x) - half, t = std::min(pen.y, to.y) - half;
      // A line of no length is still a dot, and a hairline still a pixel wide.
      r = r.unite({l, t, std::abs(pen.x - to.x) + 2 * half + 1e-6,
                   std::abs(pen.y - to.y) + 2 * half + 1e-6});
    }
    pen = to;
  }
  // Moves or styles alone give an empty rectangle, not nothing.
  return r;
}

bool Graphics::hitTest(Point p) const {
  bool hit = false;
  walk(
      commands_,
      [&](Point a, Point b, double half) {
        // Lines of zero width never hit.
        if (half <= 0 || hit) return;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        // t is the point's projection onto the segment, clamped to its ends. A segment of no
        // length uses its start.
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
        // For segment (0,0)-(10,0), half 2 and point (5,1.5): t is 0.5, the offset is (0,-1.5),
        // and 2.25 <= 4, so it hits.
        if (qx * qx + qy * qy <= half * half) hit = true;
      },
      [&](Rectangle b, bool circle, double) {
        if (hit) return;
        if (circle) {
          const double r = b.width / 2, cx = b.x + r - p.x, cy = b.y + r - p.y;
          hit = cx * cx + cy * cy <= r * r;
        } else {
          // contains takes in the left and top edges but not the right and bottom.
          hit = b.contains(p.x, p.y);
        }
      });
  return hit;
}

}  // namespace platform
