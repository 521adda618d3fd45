// Text: fonts from LOGFONT realised with pango and fontconfig, measuring,
// TextOut and ExtTextOut, DrawText and tabbed text.
#include "EmfRecorder.h"
#include "Paint.h"
#include "Text.h"
#include "gdi/GdiSupport.h"
#include "gdi/WinMetaFile.h"
#include "win32/WinText.h"

#include <fontconfig/fontconfig.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TOVREN_LEAK_CHECKED 1
#else
#define TOVREN_LEAK_CHECKED 0
#endif
#include <pango/pangocairo.h>
#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace tv {

std::string ResolveFontFamily(const std::string& face, int pitchAndFamily) {
  // Faces of the original platform and the free fonts with their metrics
  // (setup installs fonts-liberation). "MS Sans Serif" and the dialog faces
  // have no metric twin; Liberation Sans (Arial's) is the closest widths.
  static const std::pair<const char*, const char*> kAliases[] = {
      {"arial", "Liberation Sans"},          {"helvetica", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},  {"ms shell dlg", "Liberation Sans"},
      {"ms shell dlg 2", "Liberation Sans"}, {"system", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},         {"verdana", "Liberation Sans"},
      {"small fonts", "Liberation Sans"},    {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},         {"ms serif", "Liberation Serif"},
      {"courier new", "Liberation Mono"},    {"courier", "Liberation Mono"},
      {"lucida console", "Liberation Mono"}, {"fixedsys", "Liberation Mono"},
      {"terminal", "Liberation Mono"}};
  std::string lower;
  for (char c : face) lower += char(AnsiToLower(c));
  for (const auto& [from, to] : kAliases)
    if (lower == from) return to;
  if (!face.empty()) return AnsiToUtf8(face) + ",Liberation Sans";
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return "Liberation Mono";
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "Liberation Serif";
  return "Liberation Sans";
}

}  // namespace tv

namespace tv::gdi {

namespace {

std::mutex fontMutex;
std::map<std::string, std::shared_ptr<RealFont>>& FontCache() {
  static auto* cache = new std::map<std::string, std::shared_ptr<RealFont>>();
  return *cache;
}

// fontconfig keeps, for the process's life, what it allocated while it read
// its configuration and caches, partly where a leak check does not see it
// held. It is set up here, once and before any font map asks for it, with
// the leak check looking away, so that the check of a process that drew
// text reports what is ours only. (pango would otherwise set it up in a
// thread of its own.)
void InitialiseFontconfig() {
  static std::once_flag once;
  std::call_once(once, [] {
#if TOVREN_LEAK_CHECKED
    __lsan::ScopedDisabler notOurs;
#endif
    FcInit();
  });
}

// One thread's pango context over a font map of its own, released with the
// thread (for the main thread, at exit).
class ThreadContext {
 public:
  ThreadContext() {
    InitialiseFontconfig();
    PangoFontMap* map = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_, 72);
  }
  ~ThreadContext() {
    // The font map goes with its last context, and with it the fonts and
    // fontconfig patterns it cached.
    g_object_unref(context_);
  }
  ThreadContext(const ThreadContext&) = delete;
  ThreadContext& operator=(const ThreadContext&) = delete;
  PangoContext* get() const { return context_; }

 private:
  PangoContext* context_ = nullptr;
};

PangoContext* Context() {
  thread_local ThreadContext context;
  return context.get();
}

constexpr double kLargestEm = 1 << 15;

PangoFontDescription* Describe(const LOGFONTA& lf, double em) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, ResolveFontFamily(lf.lfFaceName, lf.lfPitchAndFamily).c_str());
  pango_font_description_set_absolute_size(desc, std::max(1.0, em) * PANGO_SCALE);
  const int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000);
  pango_font_description_set_weight(desc, PangoWeight(weight));
  pango_font_description_set_style(desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

void Metrics(PangoFontDescription* desc, int& ascent, int& descent, int& average) {
  PangoFontMetrics* m = pango_context_get_metrics(Context(), desc, nullptr);
  ascent = int(std::ceil(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE) - 0.25));
  descent = int(std::ceil(pango_font_metrics_get_descent(m) / double(PANGO_SCALE) - 0.25));
  average = int(std::lround(pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE)));
  pango_font_metrics_unref(m);
}

// The device width of a text: its advances, when given, summed wide and held
// to int (a played metafile's advances are anything), else as measured.
int DeviceTextWidth(const RealFont& font, std::string_view ansi, const std::vector<int>* advances, int charExtra) {
  if (!advances) return MeasureWidth(font, ansi, charExtra);
  std::int64_t sum = 0;
  for (int a : *advances) sum += a;
  return HeldToInt(sum);
}

}  // namespace

double DeviceAngle(const DCObject& dc, const RealFont& font) {
  // TrueType text turns with the handedness of the mapping (the fonts here
  // are all outline fonts): where one axis runs the other way than the
  // device's, the escapement counts the other way round on the device, so
  // a drawing with y up turns its texts as it turns its points. Glyphs stay
  // upright and unmirrored whatever the mapping.
  const bool flipped = (dc.ScaleX() < 0) != (dc.ScaleY() < 0);
  return flipped ? -font.angle : font.angle;
}

RealFont::~RealFont() {
  if (desc) pango_font_description_free(desc);
}

std::shared_ptr<RealFont> Realize(const DCObject& dc) {
  const LOGFONTA lf = dc.s.font ? dc.s.font->lf : LOGFONTA{};
  const int height = dc.DeviceLengthY(lf.lfHeight);
  const int width = dc.DeviceLengthX(lf.lfWidth);
  std::string key(reinterpret_cast<const char*>(&lf), offsetof(LOGFONTA, lfFaceName));
  key += lf.lfFaceName;
  // The original "MS Sans Serif" is a bitmap face with nothing below 8
  // points (an 11-pixel character at 96 dots per inch): on the screen and
  // in memory contexts smaller asks get 8. Printers and metafiles scale it.
  const bool bitmapFace = AnsiCompareNoCase(lf.lfFaceName, "MS Sans Serif") == 0 &&
                          (dc.kind == DCKind::Screen || dc.kind == DCKind::Window || dc.kind == DCKind::Memory);
  key += "|" + std::to_string(height) + "|" + std::to_string(width) + "|" + std::to_string(lf.lfHeight < 0) +
         "|" + std::to_string(bitmapFace);
  std::lock_guard lock(fontMutex);
  auto& cache = FontCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto font = std::make_shared<RealFont>();
  font->lf = lf;
  double em = 12;
  if (lf.lfHeight < 0) {
    em = std::max(1, height);
  } else if (lf.lfHeight > 0) {
    // A positive height is the cell: em square plus internal leading.
    PangoFontDescription* probe = Describe(lf, 100);
    int a, d, w;
    Metrics(probe, a, d, w);
    pango_font_description_free(probe);
    em = std::max(1.0, double(std::max(1, height)) * 100 / std::max(1, a + d));
  }
  if (bitmapFace) em = std::max(em, 11.0);
  // A damaged file's font height is held to a size FreeType still makes
  // (its sizes stop below 65536 pixels).
  em = std::min(em, kLargestEm);
  font->em = em;
  font->desc = Describe(lf, em);
  if (char* text = pango_font_description_to_string(font->desc)) {
    font->descText = text;
    g_free(text);
  }
  Metrics(font->desc, font->ascent, font->descent, font->average);
  font->internalLeading = std::max(0, font->ascent + font->descent - int(std::lround(em)));
  font->scaleX = (width > 0 && font->average > 0) ? double(width) / font->average : 1.0;
  if (width > 0) font->average = width;
  // Formatting a double costs more than the look-up it keys: once a font.
  font->scaleText = ' ' + std::to_string(font->scaleX) + '\t';
  font->angle = lf.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
  cache.emplace(key, font);
  return font;
}

PangoLayout* MakeLayout(const RealFont& font, std::string_view ansi, int charExtra) {
  PangoLayout* layout = pango_layout_new(Context());
  pango_layout_set_font_description(layout, font.desc);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  const std::string utf8 = AnsiToUtf8(ansi);
  pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
  PangoAttrList* attrs = pango_attr_list_new();
  if (font.lf.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.lf.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  if (charExtra) pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(charExtra * PANGO_SCALE));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  return layout;
}

namespace {

// The widths measured, by font, spacing and text: windows measure the same
// labels again at each layout and paint (a status bar its panes, a menu bar
// its items, a dialog its statics), and a layout of pango costs far more
// than a look-up. The same font description, spacing and text give the
// same width; the fonts' reset empties it, and so does growing too large.
std::mutex widthMutex;
std::unordered_map<std::string, int>& Widths() {
  static auto* widths = new std::unordered_map<std::string, int>();
  return *widths;
}
constexpr std::size_t kMaxWidths = 4096;

std::string WidthKey(const RealFont& font, std::string_view ansi, int charExtra) {
  const std::string extra = std::to_string(charExtra);
  std::string key;
  key.reserve(font.descText.size() + extra.size() + font.scaleText.size() + ansi.size() + 8);
  key += font.descText;
  key += '\t';
  key += extra;
  key += font.scaleText;
  key.append(ansi.data(), ansi.size());
  return key;
}

}  // namespace

int MeasureWidth(const RealFont& font, std::string_view ansi, int charExtra) {
  if (ansi.empty()) return 0;
  const std::string key = WidthKey(font, ansi, charExtra);
  {
    std::lock_guard lock(widthMutex);
    if (auto it = Widths().find(key); it != Widths().end()) return it->second;
  }
  PangoLayout* layout = MakeLayout(font, ansi, charExtra);
  int w, h;
  pango_layout_get_size(layout, &w, &h);
  g_object_unref(layout);
  const int width = int(std::lround(w / double(PANGO_SCALE) * font.scaleX));
  std::lock_guard lock(widthMutex);
  if (Widths().size() >= kMaxWidths) Widths().clear();
  Widths().emplace(key, width);
  return width;
}

namespace {

// The layouts texts were drawn with, by font, spacing, text and smoothing:
// windows draw the same labels at each paint (a status bar its panes, a
// menu bar its items, a dialog its statics), and laying a text out costs
// far more than drawing it. A layout belongs to its thread's context, so
// each thread keeps its own; the fonts' reset empties them all (each at its
// thread's next draw), and so does growing too large.
std::atomic<unsigned> layoutGeneration{0};
constexpr std::size_t kMaxLayouts = 1024;

class DrawnLayouts {
 public:
  DrawnLayouts() = default;
  ~DrawnLayouts() { Clear(); }
  DrawnLayouts(const DrawnLayouts&) = delete;
  DrawnLayouts& operator=(const DrawnLayouts&) = delete;
  // A reference to the layout kept for the key, or null.
  PangoLayout* Find(const std::string& key) {
    if (const unsigned now = layoutGeneration.load(); now != generation_) {
      Clear();
      generation_ = now;
    }
    auto it = layouts_.find(key);
    return it == layouts_.end() ? nullptr : static_cast<PangoLayout*>(g_object_ref(it->second));
  }
  void Keep(std::string key, PangoLayout* layout) {
    if (layouts_.size() >= kMaxLayouts) Clear();
    layouts_.emplace(std::move(key), static_cast<PangoLayout*>(g_object_ref(layout)));
  }

 private:
  void Clear() {
    for (auto& entry : layouts_) g_object_unref(entry.second);
    layouts_.clear();
  }
  std::unordered_map<std::string, PangoLayout*> layouts_;
  unsigned generation_ = layoutGeneration.load();
};

DrawnLayouts& Drawn() {
  // The context first: the layouts go before it at the thread's end.
  Context();
  thread_local DrawnLayouts drawn;
  return drawn;
}

// A layout of the text for drawing with the given smoothing (the caller
// unrefs it), laid out once. The options are the context's from here to
// the drawing; a layout kept from before the context's options changed is
// laid out again by pango when next used.
PangoLayout* DrawingLayout(const RealFont& font, std::string_view ansi, int charExtra,
                           const cairo_font_options_t* options, bool mono) {
  std::string key = WidthKey(font, ansi, charExtra);
  key += mono ? "\tm" : "\ta";
  key += font.lf.lfUnderline ? 'u' : '-';
  key += font.lf.lfStrikeOut ? 's' : '-';
  pango_cairo_context_set_font_options(Context(), options);
  if (PangoLayout* kept = Drawn().Find(key)) return kept;
  PangoLayout* layout = MakeLayout(font, ansi, charExtra);
  pango_layout_context_changed(layout);
  Drawn().Keep(std::move(key), layout);
  return layout;
}

// The coverage of a layout's glyphs, kept with the layout once it was
// drawn: cairo spends most of a label's drawing on looking its glyphs up
// and laying their masks, the same at every paint. A coverage made with
// the glyphs added up, as cairo adds overlapping glyphs before it
// combines them, and combined with the colour as cairo combines the
// glyphs, gives the same pixels. Kept only for what that holds for:
// upright, unscaled, smoothed text with no lines drawn (underline or
// strike-out) and no unknown glyphs, whose top-left corner falls on a
// whole pixel far enough inside the surface that cairo rounds each
// glyph's place the same way in the coverage as on the surface.
struct RunCoverage {
  cairo_surface_t* mask;
  int left, top;  // of the mask, from the layout's top-left corner
};
constexpr int kCoveragePad = 4;
const char* const kCoverageKey = "tovren-run-coverage";

// (sx, sy): the layout's top-left corner on the surface. The text's
// context is the surface's scaled by the context's surface scale, moved to
// the text's reference point and turned by its angle: its matrix is the
// identity's moved when both are none.
bool CoverageFits(const DCObject& dc, const RealFont& font, PangoLayout* layout, double sx, double sy) {
  return !dc.Mono() && font.scaleX == 1.0 && DeviceAngle(dc, font) == 0.0 && dc.surfaceScale == 1.0 &&
         !font.lf.lfUnderline && !font.lf.lfStrikeOut && sx == std::floor(sx) && sy == std::floor(sy) &&
         pango_layout_get_unknown_glyphs_count(layout) == 0;
}

const RunCoverage* KeptCoverage(PangoLayout* layout) {
  return static_cast<const RunCoverage*>(g_object_get_data(G_OBJECT(layout), kCoverageKey));
}

void KeepCoverage(PangoLayout* layout) {
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int left = std::min(ink.x, logical.x) - kCoveragePad, top = std::min(ink.y, logical.y) - kCoveragePad;
  const int right = std::max(ink.x + ink.width, logical.x + logical.width) + kCoveragePad;
  const int bottom = std::max(ink.y + ink.height, logical.y + logical.height) + kCoveragePad;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top);
  cairo_t* cr = cairo_create(mask);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_translate(cr, -left, -top);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (!drawn || cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_surface_flush(mask);
  g_object_set_data_full(G_OBJECT(layout), kCoverageKey, new RunCoverage{mask, left, top}, [](gpointer p) {
    auto* coverage = static_cast<RunCoverage*>(p);
    cairo_surface_destroy(coverage->mask);
    delete coverage;
  });
}

// Where the coverage fits, the user space of the text's cairo context is
// the surface's moved by whole pixels, with nothing else of the context to
// apply: the colour `ink` (the surface's pixel value, opaque) is laid
// through the coverage, its top-left pixel at (mx, my) of the surface,
// within the painter's clip and `clipRect`, by the composite cairo's mask
// asks pixman for (OVER of a solid colour through an A8 mask), without a
// context or cairo's setting up of the composite. False when the surface
// is no image pixman composites onto as cairo does.
bool CompositeCoverage(Painter& painter, cairo_surface_t* mask, int mx, int my, std::uint32_t ink,
                       const RECT* clipRect) {
  DCObject& dc = painter.dc();
  cairo_surface_t* surface = dc.Surface();
  if (!surface || !dc.Raster() || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  auto* coverageData = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(mask));
  if (!data || !coverageData) return false;
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int maskWidth = cairo_image_surface_get_width(mask), maskHeight = cairo_image_surface_get_height(mask);
  RECT area{std::max(mx, 0), std::max(my, 0), std::min(mx + maskWidth, width), std::min(my + maskHeight, height)};
  const POINT origin = dc.origin;
  if (clipRect) {
    RECT onSurface = *clipRect;
    OffsetRect(&onSurface, origin.x, origin.y);
    if (!IntersectRect(&area, &area, &onSurface)) return true;
  }
  if (area.left >= area.right || area.top >= area.bottom) return true;
  cairo_surface_flush(surface);
  pixman_image_t* dest = pixman_image_create_bits(format == CAIRO_FORMAT_RGB24 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                                  width, height, data, cairo_image_surface_get_stride(surface));
  pixman_image_t* coverage = pixman_image_create_bits(PIXMAN_a8, maskWidth, maskHeight, coverageData,
                                                      cairo_image_surface_get_stride(mask));
  // cairo's colour of 8-bit components, as pixman takes it.
  const pixman_color_t colour{std::uint16_t(((ink >> 16) & 0xFF) * 257), std::uint16_t(((ink >> 8) & 0xFF) * 257),
                              std::uint16_t((ink & 0xFF) * 257), 0xFFFF};
  pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
  const bool made = dest && coverage && solid;
  const Region& clip = painter.clip();
  for (int i = 0, n = clip.Count(); made && i < n; ++i) {
    RECT part = clip.Rect(i);
    OffsetRect(&part, origin.x, origin.y);
    if (!IntersectRect(&part, &part, &area)) continue;
    pixman_image_composite32(PIXMAN_OP_OVER, solid, coverage, dest, 0, 0, part.left - mx, part.top - my, part.left,
                             part.top, part.right - part.left, part.bottom - part.top);
  }
  for (pixman_image_t* image : {dest, coverage, solid})
    if (image) pixman_image_unref(image);
  cairo_surface_mark_dirty(surface);
  return made;
}

// The layout drawn with its kept coverage, its top-left corner at (ux, uy)
// of the context's user space, (sx, sy) of the surface; false when there
// is none or it would reach past the surface's top or left. `context`
// gives the text's cairo context, made when it is first asked for.
template <typename MakeContext>
bool ShowCoverage(Painter& painter, MakeContext&& context, const RunCoverage* coverage, double ux, double uy, double sx,
                  double sy, std::uint32_t ink, const RECT* clipRect) {
  if (!coverage || sx + coverage->left < 0 || sy + coverage->top < 0) return false;
  if (!CompositeCoverage(painter, coverage->mask, int(sx) + coverage->left, int(sy) + coverage->top, ink, clipRect))
    cairo_mask_surface(context(), coverage->mask, ux + coverage->left, uy + coverage->top);
  return true;
}

}  // namespace

void DrawDeviceText(Painter& painter, const RealFont& font, int x, int y, std::string_view ansi, UINT align,
                    const std::vector<int>* advances, const RECT* opaque, const RECT* clipRect) {
  DCObject& dc = painter.dc();
  if (!painter.Active()) return;
  const int width = DeviceTextWidth(font, ansi, advances, dc.s.charExtra);
  double du = 0, dv = 0;
  if ((align & TA_CENTER) == TA_CENTER) du = -double(width) / 2.0;
  else if (align & TA_RIGHT) du = -double(width);  // the width may be INT_MIN
  if ((align & TA_BASELINE) == TA_BASELINE) dv = 0;
  else if (align & TA_BOTTOM) dv = -font.descent;
  else dv = font.ascent;

  // The text's cairo context, made when first needed: a text drawn from
  // its kept coverage onto an image needs none.
  cairo_t* cr = nullptr;
  auto rgb = [&](COLORREF c) {
    const std::uint32_t p = painter.SurfacePixel(c);
    cairo_set_source_rgb(cr, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
  };
  const bool opaqueBackground = dc.s.bkMode == OPAQUE && !ansi.empty();
  auto context = [&] {
    if (cr) return cr;
    cr = painter.Direct();
    if (opaque) {
      cairo_rectangle(cr, opaque->left, opaque->top, double(opaque->right) - opaque->left,
                      double(opaque->bottom) - opaque->top);
      rgb(dc.s.bkColor);
      cairo_fill(cr);
    }
    if (clipRect) {
      cairo_rectangle(cr, clipRect->left, clipRect->top, double(clipRect->right) - clipRect->left,
                      double(clipRect->bottom) - clipRect->top);
      cairo_clip(cr);
    }
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -DeviceAngle(dc, font));
    if (opaqueBackground) {
      cairo_rectangle(cr, du, dv - font.ascent, width, font.ascent + font.descent);
      rgb(dc.s.bkColor);
      cairo_fill(cr);
    }
    rgb(dc.s.textColor);
    return cr;
  };
  if (opaque || opaqueBackground) context();
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, dc.Mono() ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  const std::uint32_t ink = painter.SurfacePixel(dc.s.textColor);
  auto show = [&](std::string_view part, double u) {
    PangoLayout* layout = DrawingLayout(font, part, dc.s.charExtra, options, dc.Mono());
    const double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    // The corner on the surface, as the context's matrix takes it there
    // (an upright, unscaled context's: moved to the origin, then to the
    // reference point); a turned or scaled text has no coverage.
    double sx = u, sy = dv - baseline;
    if (cr) {
      cairo_user_to_device(cr, &sx, &sy);
    } else {
      sx = u + (double(x) + double(dc.origin.x));
      sy = (dv - baseline) + (double(y) + double(dc.origin.y));
    }
    const bool fits = CoverageFits(dc, font, layout, sx, sy);
    if (!fits || !ShowCoverage(painter, context, KeptCoverage(layout), u, dv - baseline, sx, sy, ink, clipRect)) {
      cairo_t* c = context();
      cairo_save(c);
      cairo_translate(c, u, dv - baseline);
      cairo_scale(c, font.scaleX, 1);
      cairo_move_to(c, 0, 0);
      pango_cairo_show_layout(c, layout);
      cairo_restore(c);
      if (fits && !KeptCoverage(layout)) KeepCoverage(layout);
    }
    g_object_unref(layout);
  };
  if (advances) {
    double u = du;
    for (size_t i = 0; i < ansi.size() && i < advances->size(); ++i) {
      show(ansi.substr(i, 1), u);
      u += (*advances)[i];
    }
  } else if (!ansi.empty()) {
    show(ansi, du);
  }
  // The shared context keeps the measuring options.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(Context(), options);
  cairo_font_options_destroy(options);
  if (cr) cairo_destroy(cr);
}

void ResetFontCache() {
  ++layoutGeneration;
  {
    std::lock_guard lock(widthMutex);
    Widths().clear();
  }
  std::lock_guard lock(fontMutex);
  FontCache().clear();
}

}  // namespace tv::gdi

using namespace tv::gdi;

namespace {

std::string_view Chars(LPCSTR text, int count) {
  if (!text) return {};
  if (count < 0) return std::string_view(text);
  return std::string_view(text, size_t(count));
}

// The device advance of each character, for spacing arrays and extents.
std::vector<int> Advances(const RealFont& font, std::string_view text, int extra) {
  std::vector<int> out;
  int previous = 0;
  for (size_t i = 1; i <= text.size(); ++i) {
    const int w = MeasureWidth(font, text.substr(0, i), extra);
    out.push_back(w - previous);
    previous = w;
  }
  return out;
}

BOOL TextOutDevice(DCObject& dc, int x, int y, UINT options, const RECT* rect, std::string_view text,
                   const INT* dx) {
  const auto font = Realize(dc);
  UINT align = dc.s.textAlign;
  POINT ref = (align & TA_UPDATECP) ? dc.ToDevice(dc.s.current) : dc.ToDevice(x, y);
  std::optional<std::vector<int>> advances;
  if (dx) {
    advances.emplace();
    for (size_t i = 0; i < text.size(); ++i) advances->push_back(dc.DeviceLengthX(dx[i]));
  }
  std::optional<RECT> deviceRect;
  if (rect) {
    RECT d = dc.ToDevice(*rect);
    if (d.left > d.right) std::swap(d.left, d.right);
    if (d.top > d.bottom) std::swap(d.top, d.bottom);
    deviceRect = d;
  }
  {
    Painter painter(dc);
    DrawDeviceText(painter, *font, ref.x, ref.y, text, align, advances ? &*advances : nullptr,
                   (options & ETO_OPAQUE) && deviceRect ? &*deviceRect : nullptr,
                   (options & ETO_CLIPPED) && deviceRect ? &*deviceRect : nullptr);
  }
  if (align & TA_UPDATECP) {
    const int width = DeviceTextWidth(*font, text, advances ? &*advances : nullptr, dc.s.charExtra);
    const int sign = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -1 : 1;
    const double a = DeviceAngle(dc, *font);
    // In double and held to int: the width may be INT_MIN, the point anywhere.
    const auto held = [](double v) { return tv::gdi::Round(std::clamp(v, double(INT32_MIN), double(INT32_MAX))); };
    const POINT moved{held(ref.x + sign * double(width) * std::cos(a)),
                      held(ref.y - sign * double(width) * std::sin(a))};
    dc.s.current = dc.ToLogical(moved.x, moved.y);
  }
  return TRUE;
}

}  // namespace

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  const std::string_view chars = text ? std::string_view(text, count) : std::string_view();
  if (dc->recorder) {
    dc->recorder->Text(x, y, options, rect, chars, dx);
    return TRUE;
  }
  return TextOutDevice(*dc, x, y, options, rect, chars, dx);
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  if (count < 0) return FALSE;
  return ExtTextOut(hdc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  auto dc = FindDC(hdc);
  if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
  const auto font = Realize(*dc);
  const int w = MeasureWidth(*font, Chars(text, count), dc->s.charExtra);
  *size = SIZE{dc->LogicalLengthX(w), dc->LogicalLengthY(font->ascent + font->descent)};
  return TRUE;
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32(hdc, text, count, size);
}

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  auto dc = FindDC(hdc);
  if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
  const auto font = Realize(*dc);
  const std::string_view chars = Chars(text, count);
  const auto advances = Advances(*font, chars, dc->s.charExtra);
  int total = 0, fitted = 0;
  for (size_t i = 0; i < advances.size(); ++i) {
    total += advances[i];
    const int logical = dc->LogicalLengthX(total);
    if (fit && logical <= maxExtent) fitted = int(i) + 1;
    if (dx) dx[i] = logical;
  }
  if (fit) *fit = fitted;
  if (size) *size = SIZE{dc->LogicalLengthX(total), dc->LogicalLengthY(font->ascent + font->descent)};
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
  auto dc = FindDC(hdc);
  if (!dc || !tm) return FALSE;
  const auto font = Realize(*dc);
  std::memset(tm, 0, sizeof *tm);
  tm->tmAscent = dc->LogicalLengthY(font->ascent);
  tm->tmDescent = dc->LogicalLengthY(font->descent);
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  tm->tmInternalLeading = dc->LogicalLengthY(font->internalLeading);
  tm->tmExternalLeading = 0;
  tm->tmAveCharWidth = dc->LogicalLengthX(font->average);
  tm->tmMaxCharWidth = dc->LogicalLengthX(MeasureWidth(*font, "W", 0));
  tm->tmWeight = font->lf.lfWeight ? font->lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = dc->dpiX;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = font->lf.lfItalic;
  tm->tmUnderlined = font->lf.lfUnderline;
  tm->tmStruckOut = font->lf.lfStrikeOut;
  // The original's flag is set for variable pitch (its name says otherwise).
  const bool fixed = tv::ResolveFontFamily(font->lf.lfFaceName, font->lf.lfPitchAndFamily) == "Liberation Mono";
  tm->tmPitchAndFamily = BYTE((fixed ? FF_MODERN : TMPF_FIXED_PITCH | FF_SWISS) | TMPF_VECTOR | TMPF_TRUETYPE);
  tm->tmCharSet = font->lf.lfCharSet;
  return TRUE;
}

BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, LPINT widths) {
  auto dc = FindDC(hdc);
  if (!dc || !widths || last < first || last > 0xFF) return FALSE;
  const auto font = Realize(*dc);
  for (UINT c = first; c <= last; ++c) {
    const char ch = char(c);
    widths[c - first] = dc->LogicalLengthX(MeasureWidth(*font, std::string_view(&ch, 1), 0));
  }
  return TRUE;
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths) { return GetCharWidth32(hdc, first, last, widths); }

int GetTextFace(HDC hdc, int size, LPSTR face) {
  auto dc = FindDC(hdc);
  if (!dc || !dc->s.font) return 0;
  const char* name = dc->s.font->lf.lfFaceName;
  const int length = int(std::strlen(name));
  if (!face) return length + 1;
  if (size <= 0) return 0;
  const int n = std::min(length, size - 1);
  std::memcpy(face, name, n);
  face[n] = 0;
  return n;
}

// ---------------------------------------------------------------- DrawText

namespace {

struct TextLine {
  std::string text;
  int prefix = -1;  // index of the character to underline
};

// Takes the prefix marks out: "&x" underlines x, "&&" is one "&".
TextLine StripPrefix(std::string_view line, UINT format) {
  TextLine out;
  if (format & DT_NOPREFIX) {
    out.text = line;
    return out;
  }
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '&' && i + 1 < line.size()) {
      ++i;
      if (line[i] != '&') out.prefix = int(out.text.size());
    } else if (line[i] == '&') {
      continue;
    }
    out.text += line[i];
  }
  if (format & DT_HIDEPREFIX) out.prefix = -1;
  return out;
}

}  // namespace

std::string tv::DrawnText(std::string_view line, UINT format) { return StripPrefix(line, format).text; }

namespace {

std::string ExpandTabs(std::string_view text, const RealFont& font, int tabChars) {
  std::string out;
  const int stop = std::max(1, tabChars) * std::max(1, font.average);
  for (char c : text) {
    if (c != '\t') {
      out += c;
      continue;
    }
    const int w = MeasureWidth(font, out, 0);
    const int target = (w / stop + 1) * stop;
    do out += ' ';
    while (MeasureWidth(font, out, 0) < target);
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text, UINT format) {
  std::vector<std::string> lines;
  if (format & DT_SINGLELINE) {
    std::string one;
    for (char c : text)
      if (c != '\r' && c != '\n') one += c;
    lines.push_back(one);
    return lines;
  }
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(current);
      current.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += text[i];
    }
  }
  lines.push_back(current);
  return lines;
}

// Breaks one line into lines no wider than width at spaces; a word wider
// than the width stands alone on its line.
std::vector<std::string> WrapLine(const std::string& line, const RealFont& font, int width) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= line.size()) {
    if (MeasureWidth(font, std::string_view(line).substr(start), 0) <= width) {
      out.push_back(line.substr(start));
      break;
    }
    size_t lastFit = std::string::npos;
    for (size_t i = start; i < line.size(); ++i) {
      if (line[i] != ' ') continue;
      if (MeasureWidth(font, std::string_view(line).substr(start, i - start), 0) > width) break;
      lastFit = i;
    }
    if (lastFit == std::string::npos) {
      const size_t space = line.find(' ', start);
      if (space == std::string::npos) {
        out.push_back(line.substr(start));
        break;
      }
      lastFit = space;
    }
    out.push_back(line.substr(start, lastFit - start));
    start = lastFit + 1;
    while (start < line.size() && line[start] == ' ') ++start;
    if (start >= line.size()) break;
  }
  return out;
}

std::string EndEllipsis(const std::string& line, const RealFont& font, int width) {
  if (MeasureWidth(font, line, 0) <= width) return line;
  std::string cut = line;
  while (!cut.empty() && MeasureWidth(font, cut + "...", 0) > width) cut.pop_back();
  return cut + "...";
}

}  // namespace

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  auto dc = FindDC(hdc);
  if (!dc || !rect || !text) return 0;
  const std::string_view chars = Chars(text, count);
  const auto font = Realize(*dc);
  RECT d = dc->ToDevice(*rect);
  if (d.left > d.right) std::swap(d.left, d.right);
  if (d.top > d.bottom) std::swap(d.top, d.bottom);
  const int boxWidth = d.right - d.left;
  const int tabChars = (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : 8;
  const UINT flags = (format & DT_TABSTOP) ? (format & 0xFFFF00FF) : format;

  std::vector<TextLine> lines;
  for (const std::string& raw : SplitLines(chars, flags)) {
    const std::string expanded = (flags & DT_EXPANDTABS) ? ExpandTabs(raw, *font, tabChars) : raw;
    TextLine stripped = StripPrefix(expanded, flags);
    if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) {
      // The prefix mark is kept only when its line is not broken.
      auto wrapped = WrapLine(stripped.text, *font, boxWidth);
      for (size_t i = 0; i < wrapped.size(); ++i)
        lines.push_back(TextLine{wrapped[i], wrapped.size() == 1 ? stripped.prefix : -1});
    } else {
      lines.push_back(stripped);
    }
  }
  if (flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
    for (auto& line : lines) line.text = EndEllipsis(line.text, *font, boxWidth);

  const int lineHeight = font->ascent + font->descent;
  const int total = lineHeight * int(lines.size());
  int maxWidth = 0;
  for (const auto& line : lines) maxWidth = std::max(maxWidth, MeasureWidth(*font, line.text, dc->s.charExtra));

  int y = d.top;
  if (flags & DT_SINGLELINE) {
    if (flags & DT_VCENTER) y = d.top + (d.bottom - d.top - lineHeight) / 2;
    else if (flags & DT_BOTTOM) y = d.bottom - lineHeight;
  }
  if (flags & DT_CALCRECT) {
    // The rectangle grows or shrinks to the text, in logical units.
    const POINT origin = dc->ToDevice(rect->left, rect->top);
    const POINT corner{origin.x + maxWidth, origin.y + total};
    const POINT logical = dc->ToLogical(corner.x, corner.y);
    const POINT back = dc->ToLogical(origin.x, origin.y);
    rect->right = rect->left + (logical.x - back.x);
    rect->bottom = rect->top + (logical.y - back.y);
    return dc->LogicalLengthY(total);
  }
  if (dc->recorder) {
    // A metafile keeps the lines as text records.
    for (const auto& line : lines) {
      const POINT at = dc->ToLogical(d.left, y);
      const UINT old = dc->s.textAlign;
      dc->s.textAlign = TA_LEFT | TA_TOP;
      dc->recorder->Fields(EMR_SETTEXTALIGN, {TA_LEFT | TA_TOP});
      dc->recorder->Text(at.x, at.y, 0, nullptr, line.text, nullptr);
      dc->recorder->Fields(EMR_SETTEXTALIGN, {std::int32_t(old)});
      dc->s.textAlign = old;
      y += lineHeight;
    }
    return dc->LogicalLengthY(total);
  }
  Painter painter(*dc);
  for (const auto& line : lines) {
    const int w = MeasureWidth(*font, line.text, dc->s.charExtra);
    int x = d.left;
    if (flags & DT_CENTER) x = d.left + (boxWidth - w) / 2;
    else if (flags & DT_RIGHT) x = d.right - w;
    if (!(flags & DT_PREFIXONLY))
      DrawDeviceText(painter, *font, x, y, line.text, TA_LEFT | TA_TOP, nullptr, nullptr,
                     (flags & DT_NOCLIP) ? nullptr : &d);
    if (line.prefix >= 0 && line.prefix < int(line.text.size())) {
      const int before = MeasureWidth(*font, std::string_view(line.text).substr(0, line.prefix), dc->s.charExtra);
      const int width = MeasureWidth(*font, std::string_view(line.text).substr(line.prefix, 1), dc->s.charExtra);
      const int underline = y + font->ascent + 1;
      for (int ux = x + before; ux < x + before + width; ++ux) {
        if ((flags & DT_NOCLIP) == 0 && (ux < d.left || ux >= d.right || underline >= d.bottom)) continue;
        painter.SetPixelColor(ux, underline, dc->s.textColor);
      }
    }
    y += lineHeight;
  }
  return dc->LogicalLengthY(total);
}

int DrawTextEx(HDC hdc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  if (!params || !rect) return DrawText(hdc, text, count, rect, format);
  RECT inner = *rect;
  inner.left += params->iLeftMargin;
  inner.right -= params->iRightMargin;
  UINT f = format;
  if (params->iTabLength > 0) f = (f & ~0xFF00u) | DT_TABSTOP | ((params->iTabLength & 0xFF) << 8);
  const int h = DrawText(hdc, text, count, &inner, f);
  if (format & DT_CALCRECT) {
    rect->right = inner.right + params->iRightMargin;
    rect->bottom = inner.bottom;
  }
  params->uiLengthDrawn = UINT(Chars(text, count).size());
  return h;
}

namespace {

// Tab stops in logical units from the origin; none: every 8 average widths;
// one: that spacing.
LONG Tabbed(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const INT* stops, int origin, bool draw) {
  auto dc = FindDC(hdc);
  if (!dc || !text) return 0;
  const auto font = Realize(*dc);
  const std::string_view chars = Chars(text, count);
  const int average = dc->LogicalLengthX(font->average);
  auto nextStop = [&](int position) {
    if (tabCount <= 1) {
      const int spacing = (tabCount == 1 && stops && stops[0] > 0) ? stops[0] : 8 * std::max(1, average);
      return origin + ((position - origin) / spacing + 1) * spacing;
    }
    for (int i = 0; i < tabCount; ++i)
      if (origin + stops[i] > position) return origin + stops[i];
    return position + dc->LogicalLengthX(MeasureWidth(*font, " ", 0));
  };
  int position = x;
  size_t start = 0;
  const UINT oldAlign = dc->s.textAlign;
  for (size_t i = 0; i <= chars.size(); ++i) {
    if (i < chars.size() && chars[i] != '\t') continue;
    const std::string_view part = chars.substr(start, i - start);
    if (draw && !part.empty()) ExtTextOut(hdc, position, y, 0, nullptr, part.data(), UINT(part.size()), nullptr);
    position += dc->LogicalLengthX(MeasureWidth(*font, part, dc->s.charExtra));
    if (i < chars.size()) position = nextStop(position);
    start = i + 1;
  }
  dc->s.textAlign = oldAlign;
  return MAKELONG(position - x, dc->LogicalLengthY(font->ascent + font->descent));
}

}  // namespace

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const INT* stops, int origin) {
  return Tabbed(hdc, x, y, text, count, tabCount, stops, origin, true);
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const INT* stops) {
  return DWORD(Tabbed(hdc, 0, 0, text, count, tabCount, stops, 0, false));
}
