#include "platform/text/TextField.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/Fonts.h"

namespace platform {

namespace {

// One Pango context for every field, on its own font map so that it sees the shipped
// fonts. Metrics are not hinted, so a text measures the same at every scale it is drawn.
PangoContext* context() {
  static PangoContext* ctx = [] {
    Fonts::registerShipped();
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* c = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, opts);
    cairo_font_options_destroy(opts);
    return c;
  }();
  return ctx;
}

// A new field's format, as the original runtime has it.
TextFormat baseFormat() {
  return TextFormat{.font = "Times New Roman",
                    .size = 12,
                    .color = 0x000000,
                    .bold = false,
                    .align = TextFormatAlign::LEFT,
                    .leading = 0,
                    .kerning = false,
                    .letterSpacing = 0};
}

// Carriage returns break lines as newlines do.
std::string normaliseBreaks(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Pango breaks a word that is wider than a line inside its run of glyphs, and shapes the
// rest of that run again for every line it breaks off: a long word costs the square of
// its length. A run ends where an attribute does, so an attribute that changes nothing
// (font fallback on, as it is by default) is laid over every kMaxWordRun clusters of such
// a word, each piece ending on a cluster's edge: every line then reshapes at most one
// piece, and wrapping stays linear. Words shorter than that, every word of an ordinary
// text, keep their single run and lay out as before.
constexpr int kMaxWordRun = 64;

void boundLongWords(const std::string& text, PangoAttrList* attrs) {
  const glong chars = g_utf8_strlen(text.data(), static_cast<gssize>(text.size()));
  if (chars <= kMaxWordRun) return;
  std::vector<PangoLogAttr> log(static_cast<size_t>(chars) + 1);
  pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_get_default(),
                      log.data(), static_cast<int>(log.size()));
  guint pieceStart = 0;
  int clusters = 0;  // since the last place a line may break, or the last cut
  const char* p = text.data();
  for (glong i = 0; i < chars; ++i, p = g_utf8_next_char(p)) {
    if (log[i].is_line_break) clusters = 0;
    if (!log[i].is_cursor_position) continue;
    if (clusters == kMaxWordRun) {
      const auto at = static_cast<guint>(p - text.data());
      PangoAttribute* piece = pango_attr_fallback_new(TRUE);
      piece->start_index = pieceStart;
      piece->end_index = at;
      pango_attr_list_insert(attrs, piece);
      pieceStart = at;
      clusters = 0;
    }
    ++clusters;
  }
  if (pieceStart == 0) return;
  PangoAttribute* last = pango_attr_fallback_new(TRUE);
  last->start_index = pieceStart;
  last->end_index = static_cast<guint>(text.size());
  pango_attr_list_insert(attrs, last);
}

double alignFactor(const std::string& align) {
  if (align == TextFormatAlign::CENTER) return 0.5;
  if (align == TextFormatAlign::RIGHT) return 1;
  return 0;
}

}  // namespace

TextField::TextField() : defaultFormat_(baseFormat()), format_(baseFormat()) {}

TextField::~TextField() {
  if (layout_) g_object_unref(layout_);
}

// The box follows new text at once, as handlers that read it right after expect.
void TextField::setText(std::string text) {
  text_ = std::move(text);
  format_ = defaultFormat_;
  dirty_ = true;
  nextChangeStamp();
  ensureLayout();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
  defaultFormat_.merge(format);
}

void TextField::setTextFormat(const TextFormat& format) {
  format_.merge(format);
  dirty_ = true;
  nextChangeStamp();
  ensureLayout();
}

void TextField::setWidth(double value) {
  const double s = std::abs(scaleX);
  boxWidth_ = std::max(0.0, s > 0 ? value / s : value);
  nextChangeStamp();
  dirty_ = dirty_ || wordWrap || autoSize != TextFieldAutoSize::NONE;
}

void TextField::setHeight(double value) {
  const double s = std::abs(scaleY);
  boxHeight_ = std::max(0.0, s > 0 ? value / s : value);
  nextChangeStamp();
  dirty_ = dirty_ || autoSize != TextFieldAutoSize::NONE;
}

double TextField::textWidth() const {
  ensureLayout();
  return textWidth_;
}

double TextField::textHeight() const {
  ensureLayout();
  return textHeight_;
}

Rectangle TextField::contentBounds(bool) const {
  ensureLayout();
  return {0, 0, boxWidth_, boxHeight_};
}

void TextField::ensureLayout() const {
  const LayoutInputs now{wordWrap, wordWrap ? boxWidth_ : 0, autoSize};
  if (!dirty_ && layout_ && now == inputs_) return;
  inputs_ = now;
  dirty_ = false;
  buildLayout();
  ++revision_;
  nextChangeStamp();
  if (autoSize == TextFieldAutoSize::NONE) return;
  // The box follows the text; the field's position is what a handler sees move.
  auto* self = const_cast<TextField*>(this);
  self->boxHeight_ = textHeight_ + 2 * GUTTER;
  if (!wordWrap) {
    const double grow = textWidth_ + 2 * GUTTER - boxWidth_;
    if (autoSize == TextFieldAutoSize::CENTER) self->x -= grow * scaleX / 2;
    if (autoSize == TextFieldAutoSize::RIGHT) self->x -= grow * scaleX;
    self->boxWidth_ = textWidth_ + 2 * GUTTER;
  }
}

void TextField::buildLayout() const {
  if (!layout_) layout_ = pango_layout_new(context());
  const Fonts::Face face = Fonts::resolve(format_.font.value_or(""));
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, face.family.c_str());
  pango_font_description_set_weight(
      desc, (face.bold || format_.bold.value_or(false)) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(desc,
                                           std::max(1.0, format_.size.value_or(12)) * PANGO_SCALE);
  pango_layout_set_font_description(layout_, desc);
  pango_font_description_free(desc);

  // Pango would replace bytes that are no UTF-8 itself; done here, the text measured below
  // is the text laid out.
  std::string text = normaliseBreaks(text_);
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    text = valid;
    g_free(valid);
  }

  PangoAttrList* attrs = pango_attr_list_new();
  if (wordWrap) boundLongWords(text, attrs);
  if (!format_.kerning.value_or(false))
    pango_attr_list_insert(attrs, pango_attr_font_features_new("kern 0"));
  if (const double ls = format_.letterSpacing.value_or(0); ls != 0) {
    pango_attr_list_insert(attrs,
                           pango_attr_letter_spacing_new(static_cast<int>(ls * PANGO_SCALE)));
  }
  pango_layout_set_attributes(layout_, attrs);
  pango_attr_list_unref(attrs);

  pango_layout_set_spacing(layout_, static_cast<int>(format_.leading.value_or(0) * PANGO_SCALE));
  const std::string align = format_.align.value_or(TextFormatAlign::LEFT);
  pango_layout_set_alignment(layout_, align == TextFormatAlign::CENTER  ? PANGO_ALIGN_CENTER
                                      : align == TextFormatAlign::RIGHT ? PANGO_ALIGN_RIGHT
                                                                        : PANGO_ALIGN_LEFT);
  if (wordWrap) {
    const double inner = std::max(1.0, boxWidth_ - 2 * GUTTER);
    pango_layout_set_width(layout_, static_cast<int>(inner * PANGO_SCALE));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
  } else {
    pango_layout_set_width(layout_, -1);
  }
  pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));

  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  textWidth_ = text.empty() ? 0 : static_cast<double>(logical.width) / PANGO_SCALE;
  textHeight_ = static_cast<double>(logical.height) / PANGO_SCALE;
  inkLeft_ = static_cast<double>(logical.x) / PANGO_SCALE;
}

std::shared_ptr<const Raster> TextField::raster(double scaleX, double scaleY) const {
  ensureLayout();
  if (text_.empty()) return nullptr;
  const double sx = raster::quantiseScale(scaleX), sy = raster::quantiseScale(scaleY);
  RasterKey key{revision_, boxWidth_, boxHeight_, sx, sy, filters};
  if (raster_ && key == rasterKey_) return raster_;
  rasterKey_ = key;
  raster_.reset();
  const int w = static_cast<int>(std::ceil(boxWidth_ * sx));
  const int h = static_cast<int>(std::ceil(boxHeight_ * sy));
  cairo_surface_t* s = raster::newSurface(w, h);
  if (!s) return nullptr;

  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, sx, sy);
  cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
  cairo_clip(cr);
  const uint32_t rgb = format_.color.value_or(0);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  double left = GUTTER;
  if (!wordWrap) {
    const double inner = boxWidth_ - 2 * GUTTER;
    left += (inner - textWidth_) * alignFactor(format_.align.value_or("")) - inkLeft_;
  }
  cairo_move_to(cr, left, GUTTER);
  pango_cairo_show_layout(cr, layout_);
  cairo_destroy(cr);
  cairo_surface_flush(s);

  int ox = 0, oy = 0;
  for (const auto& f : filters.value()) {
    int dx = 0, dy = 0;
    cairo_surface_t* shadowed = filters::dropShadow(s, f, dx, dy);
    if (!shadowed) break;
    cairo_surface_destroy(s);
    s = shadowed;
    ox += dx;
    oy += dy;
  }
  raster_ = std::make_shared<const Raster>(s, sx, sy, ox, oy);
  return raster_;
}

}  // namespace platform
