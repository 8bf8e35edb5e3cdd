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
  commands_.push_back(std::move(c));
  ++revision_;
  stamp_ = nextChangeStamp();
}

void Graphics::lineStyle() {
  Command c;
  c.kind = Command::Kind::LineStyle;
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
  ++revision_;
  stamp_ = nextChangeStamp();
  clearStamp_ = nextChangeStamp();
}

namespace {

// Walks the commands, handing every line segment (with its half thickness) and every
// filled primitive from command `from` on to the visitor.
template <class Segment, class Fill>
void walk(const std::vector<Graphics::Command>& commands, Segment segment, Fill fill,
          size_t from = 0) {
  using K = Graphics::Command::Kind;
  double half = -1;  // negative: no line
  Point pen{0, 0};
  for (size_t i = 0; i < commands.size(); ++i) {
    const auto& c = commands[i];
    if (i < from && (c.kind == K::LineTo || c.kind == K::DrawRect || c.kind == K::DrawCircle)) {
      if (c.kind == K::LineTo) pen = {c.a, c.b};
      continue;
    }
    switch (c.kind) {
      case K::LineStyle:
        half = c.hasLine ? std::max(c.a, 0.0) / 2 : -1;
        break;
      case K::MoveTo:
        pen = {c.a, c.b};
        break;
      case K::LineTo:
        segment(pen, Point{c.a, c.b}, half);
        pen = {c.a, c.b};
        break;
      case K::DrawRect:
        fill(Rectangle{c.a, c.b, c.c, c.d}, false, half);
        break;
      case K::DrawCircle:
        fill(Rectangle{c.a - c.c, c.b - c.c, 2 * c.c, 2 * c.c}, true, half);
        break;
      default:
        break;
    }
  }
}

}  // namespace

std::optional<Rectangle> Graphics::linesAddedSince(size_t from) const {
  using K = Command::Kind;
  if (from > commands_.size()) return std::nullopt;
  bool fillOpen = false;
  for (size_t i = 0; i < from; ++i) {
    if (commands_[i].kind == K::BeginFill) fillOpen = true;
    if (commands_[i].kind == K::EndFill) fillOpen = false;
  }
  if (fillOpen) return std::nullopt;  // lines added now would change its outline
  for (size_t i = from; i < commands_.size(); ++i) {
    const K k = commands_[i].kind;
    if (k != K::LineStyle && k != K::MoveTo && k != K::LineTo) return std::nullopt;
  }
  Rectangle r;
  walk(
      commands_,
      [&](Point a, Point b, double half) {
        if (half < 0) return;  // no line drawn
        const double l = std::min(a.x, b.x) - half, t = std::min(a.y, b.y) - half;
        // A line of no length is still a dot, and a hairline still a pixel wide.
        r = r.unite(
            {l, t, std::abs(a.x - b.x) + 2 * half + 1e-6, std::abs(a.y - b.y) + 2 * half + 1e-6});
      },
      [](Rectangle, bool, double) {}, from);
  return r;
}

Rectangle Graphics::bounds(bool withStrokes) const {
  if (boundsStamp_[withStrokes] == stamp_) return bounds_[withStrokes];
  Rectangle r;
  bool any = false;
  auto add = [&](Rectangle b) {
    if (!any) {
      r = b;
      any = true;
    } else {
      const double l = std::min(r.x, b.x), t = std::min(r.y, b.y);
      const double rr = std::max(r.right(), b.right()), bb = std::max(r.bottom(), b.bottom());
      r = {l, t, rr - l, bb - t};
    }
  };
  walk(
      commands_,
      [&](Point a, Point b, double half) {
        const double h = (withStrokes && half > 0) ? half : 0;
        add({std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::abs(a.x - b.x) + 2 * h,
             std::abs(a.y - b.y) + 2 * h});
      },
      [&](Rectangle b, bool, double half) {
        const double h = (withStrokes && half > 0) ? half : 0;
        add({b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h});
      });
  boundsStamp_[withStrokes] = stamp_;
  bounds_[withStrokes] = r;
  return r;
}

bool Graphics::hitTest(Point p) const {
  bool hit = false;
  walk(
      commands_,
      [&](Point a, Point b, double half) {
        if (half <= 0 || hit) return;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
        if (qx * qx + qy * qy <= half * half) hit = true;
      },
      [&](Rectangle b, bool circle, double) {
        if (hit) return;
        if (circle) {
          const double r = b.width / 2, cx = b.x + r - p.x, cy = b.y + r - p.y;
          hit = cx * cx + cy * cy <= r * r;
        } else {
          hit = b.contains(p.x, p.y);
        }
      });
  return hit;
}

}  // namespace platform
