// The DXF file of a layered drawing.
#include "export/DxfWriter.h"

#include "win32/WinText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace {

// Numbers are written in the C locale whatever the user's locale is.
std::string Number(double v) {
  // Six decimals, with anything closer to zero than 1e-9 written as plain 0.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", std::fabs(v) < 1e-9 ? 0.0 : v);
  std::string s = buffer;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  // Stripping zeros can leave a bare point, which gets one zero back: 2.5 goes "2.500000" to
  // "2.5", and 3 goes "3.000000" to "3." to "3.0".
  if (s.back() == '.') s += '0';
  return s;
}

// Collects the file in memory as DXF groups, a code on one line and its value on the next. Lines
// end in a bare LF here; CDxfDrawing::Write turns them into CR LF.
class Out {
 public:
  void Pair(int code, const std::string& value) { text_ << code << "\n" << value << "\n"; }
  void Pair(int code, int value) { Pair(code, std::to_string(value)); }
  void Real(int code, double value) { Pair(code, Number(value)); }
  // DXF spreads a point over three codes ten apart: code 10 gives x under 10, y under 20 and z,
  // here 0, under 30.
  void Point(int code, double x, double y) {
    Real(code, x);
    Real(code + 10, y);
    Real(code + 20, 0);
  }
  std::string str() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

// Texts keep their Windows-1252 bytes: the file declares the code page
// ANSI_1252, which R12 readers expect. Line breaks would end the value; a
// "%%" would start a control code, so then every '%' is written as "%%%".
std::string Clean(const std::string& ansi) {
  // A single '%' is harmless, so "50%" stays as it is; only a text holding "%%" somewhere has its
  // percent signs tripled.
  const bool escape = ansi.find("%%") != std::string::npos;
  std::string out;
  for (char c : ansi) {
    if (c == '%' && escape) out += "%%%";
    else out += (c == '\n' || c == '\r') ? ' ' : c;
  }
  return out;
}

// Names of table entries: R12 takes no < > / \ " : ; ? * | = ` in them.
std::string TableName(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    // Spaces, control characters and bytes from 0x7F up are replaced too, so "Times New Roman"
    // becomes "TIMES_NEW_ROMAN". The unsigned char keeps accented bytes from comparing as
    // negative.
    const bool bad = c < 0x21 || c >= 0x7F || std::string_view("<>/\\\":;?*|=`").find(char(c)) != std::string_view::npos;
    out += bad ? '_' : char(std::toupper(c));
  }
  return out.empty() ? "STYLE" : out;
}

// The groups shared by the entity kinds: type, layer, line type and colour. Leaving out code 6
// makes the entity take its layer's line type.
void EntityStart(Out& out, const char* type, const CDxfDrawing::Entity& e) {
  out.Pair(0, type);
  out.Pair(8, e.layer);
  if (!e.lineType.empty()) out.Pair(6, e.lineType);
  out.Pair(62, e.color);
}

// An entity whose geometry is its first points under codes 10, 11, ...;
// a missing point repeats the last one (a SOLID triangle).
void PointEntity(Out& out, const char* type, const CDxfDrawing::Entity& e, size_t count) {
  EntityStart(out, type, e);
  for (size_t i = 0; i < count; ++i) {
    // Needs at least one point, or size() - 1 would wrap round; CDxfDrawing::Add drops entities
    // without points. A three-point SOLID writes points[2] again as its fourth corner.
    const auto& p = e.points[std::min(i, e.points.size() - 1)];
    out.Point(10 + int(i), p.x, p.y);
  }
}

// Writes one entity in the group order of its kind. It serves both the BLOCKS and the ENTITIES
// section, so an entity reads the same inside a group and outside one.
void WriteEntity(Out& out, const CDxfDrawing::Entity& e) {
  using E = CDxfDrawing::Entity;
  switch (e.kind) {
    case E::Line: PointEntity(out, "LINE", e, 2); break;
    case E::Solid: PointEntity(out, "SOLID", e, 4); break;
    case E::Circle:
      PointEntity(out, "CIRCLE", e, 1);
      out.Real(40, e.radius);
      break;
    case E::Arc:
      PointEntity(out, "ARC", e, 1);
      out.Real(40, e.radius);
      out.Real(50, e.startAngle);
      out.Real(51, e.endAngle);
      break;
    case E::Polyline:
      EntityStart(out, "POLYLINE", e);
      // Code 66 announces that VERTEX records follow. The point after it is only a placeholder,
      // the real coordinates being in the vertices, and SEQEND closes the list.
      out.Pair(66, 1);
      out.Point(10, 0, 0);
      // 128: a line type's pattern runs on across the vertices.
      out.Pair(70, (e.closed ? 1 : 0) | (e.lineType.empty() ? 0 : 128));
      for (const auto& p : e.points) {
        out.Pair(0, "VERTEX");
        out.Pair(8, e.layer);
        out.Point(10, p.x, p.y);
      }
      out.Pair(0, "SEQEND");
      out.Pair(8, e.layer);
      break;
    case E::Text:
      PointEntity(out, "TEXT", e, 1);
      out.Real(40, e.height);
      // The underline code is put in front after Clean has run; passed through Clean, its "%%"
      // would be escaped and shown as text.
      out.Pair(1, (e.underline ? "%%u" : "") + Clean(e.text));
      if (e.rotation != 0) out.Real(50, e.rotation);
      out.Pair(7, e.style.empty() ? "STANDARD" : e.style);
      if (e.halign) out.Pair(72, e.halign);
      // Once a justification is set, readers place the text by the second point (code 11) and not
      // by code 10, so the reference point is written there as well.
      if (e.halign || e.valign) out.Point(11, e.points[0].x, e.points[0].y);
      if (e.valign) out.Pair(73, e.valign);
      if (e.attached.Any()) {
        // Extended data: R12 carries 16-bit integers.
        auto small = [](int v) { return std::clamp(v, -32768, 32767); };
        // The application name has to open the extended data and must be registered in the APPID
        // table that Write produces.
        out.Pair(1001, "TOVREN");
        out.Pair(1070, small(e.attached.first));
        out.Pair(1070, small(e.attached.second));
        // Extended strings hold at most 255 characters. The cut comes after Clean because escaping
        // can lengthen the text.
        out.Pair(1000, Clean(e.attached.model).substr(0, 255));
        out.Pair(1000, Clean(e.attached.label).substr(0, 255));
        out.Pair(1000, Clean(e.attached.value).substr(0, 255));
      }
      break;
  }
}

// A symbol table: its entries written by `entry`, one per index.
template <typename F>
void Table(Out& out, const char* name, size_t count, F entry) {
  // The table's name is also the record type of its entries, so the loop writes code 0 and `entry`
  // adds only the groups that follow.
  out.Pair(0, "TABLE");
  out.Pair(2, name);
  out.Pair(70, int(count));
  for (size_t i = 0; i < count; ++i) {
    out.Pair(0, name);
    entry(i);
  }
  out.Pair(0, "ENDTAB");
}

// Opens a section; the caller closes it with ENDSEC.
void Section(Out& out, const char* name) {
  out.Pair(0, "SECTION");
  out.Pair(2, name);
}

// ---------------------------------------------------------------- fills

using P = CDxfDrawing::Point;

// The edge is kept beside its x so that FillPieces can follow the same edge to the top and bottom
// of a slab.
struct Crossing {
  double x;
  int direction;  // +1 upward edge, -1 downward
  size_t edge;    // the edge from point `edge` to the next
};

// The edge must not be horizontal, since its height is the divisor; Crossings picks none that are.
// On the edge from (0,0) to (10,20), y = 5 gives 0 + 5 * 10 / 20 = 2.5. The modulo joins the last
// point to the first.
double XAt(const std::vector<P>& o, size_t edge, double y) {
  const P& p = o[edge];
  const P& q = o[(edge + 1) % o.size()];
  return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
}

// The edges that a horizontal line at y crosses, from left to right; an
// edge holds its lower end and not its upper one, so a vertex on the line
// is counted once.
std::vector<Crossing> Crossings(const std::vector<P>& o, double y) {
  std::vector<Crossing> out;
  for (size_t i = 0; i < o.size(); ++i) {
    const P& p = o[i];
    const P& q = o[(i + 1) % o.size()];
    // An edge counts when exactly one end is at or below y. With edges rising 0 to 5 and 5 to 10
    // and y = 5, the first is skipped and the second counted. Horizontal edges always drop out
    // here.
    if ((p.y <= y) == (q.y <= y)) continue;
    out.push_back(Crossing{XAt(o, i, y), q.y > p.y ? 1 : -1, i});
  }
  std::sort(out.begin(), out.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
  return out;
}

// Pairs of crossings with the inside of the area between them.
std::vector<std::pair<size_t, size_t>> InsidePairs(const std::vector<Crossing>& c, bool winding) {
  std::vector<std::pair<size_t, size_t>> out;
  int count = 0;
  size_t start = 0;
  auto inside = [&] { return winding ? count != 0 : (count & 1) != 0; };
  for (size_t i = 0; i < c.size(); ++i) {
    const bool was = inside();
    count += winding ? c[i].direction : 1;
    if (!was && inside()) start = i;
    if (was && !inside()) out.emplace_back(start, i);
  }
  return out;
}

// Heights where the order of the edges can change: the vertices and the
// points where two edges cross.
std::vector<double> SlabEdges(const std::vector<P>& o) {
  std::vector<double> ys;
  const size_t n = o.size();
  for (const auto& p : o) ys.push_back(p.y);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      const P &a = o[i], &b = o[(i + 1) % n], &c = o[j], &d = o[(j + 1) % n];
      // Solves a + t(b - a) = c + u(d - c) for two edges. A determinant near zero means parallel
      // edges or one without length, which have no single crossing point.
      const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
      if (std::fabs(den) < 1e-12) continue;
      const double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
      const double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
      // Strictly between 0 and 1, because shared end points are vertices and already listed. For
      // (0,0), (10,10), (10,0), (0,10) the diagonals give den = 200 and t = u = 0.5, so height 5
      // joins 0 and 10.
      if (t > 0 && t < 1 && u > 0 && u < 1) ys.push_back(a.y + t * (b.y - a.y));
    }
  std::sort(ys.begin(), ys.end());
  // Heights closer than 1e-9 are merged, so that no slab of practically no height is cut.
  ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return b - a < 1e-9; }), ys.end());
  // An outline crossing itself everywhere would make the fill cost grow with
  // the cube of its points: past a limit the heights are thinned out, and
  // pieces that span a crossing are a little off.
  constexpr size_t kMostSlabs = 20000;
  if (ys.size() > kMostSlabs) {
    std::vector<double> fewer;
    // The step is chosen so that the lowest and the highest height both survive: 39999 heights
    // give 39998 / 19999 = 2, and every second one is kept, from index 0 to index 39998.
    const double step = double(ys.size() - 1) / (kMostSlabs - 1);
    for (size_t i = 0; i < kMostSlabs; ++i) fewer.push_back(ys[size_t(std::lround(i * step))]);
    ys = std::move(fewer);
  }
  return ys;
}

}  // namespace

// The x ranges at a single height, without the slabs of FillPieces; the hatch lines of the export
// are clipped with it.
std::vector<std::pair<double, double>> CDxfDrawing::Spans(const std::vector<Point>& outline, double y, bool winding) {
  std::vector<std::pair<double, double>> out;
  const auto c = Crossings(outline, y);
  for (const auto& [a, b] : InsidePairs(c, winding)) out.emplace_back(c[a].x, c[b].x);
  return out;
}

// Between two neighbouring slab heights no edges cross, so the inside is a
// row of trapezoids bounded by the edges met half-way up.
std::vector<CDxfDrawing::Piece> CDxfDrawing::FillPieces(const std::vector<Point>& outline, bool winding) {
  std::vector<Piece> out;
  if (outline.size() < 3) return out;
  const auto ys = SlabEdges(outline);
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const double y0 = ys[k], y1 = ys[k + 1];
    // Half-way up, the line passes through no vertex of the outline, so the left-to-right order
    // found there holds for the whole slab unless the heights were thinned out.
    const auto c = Crossings(outline, (y0 + y1) / 2);
    for (const auto& [a, b] : InsidePairs(c, winding)) {
      const size_t left = c[a].edge, right = c[b].edge;
      // Lower left, lower right, upper left, upper right, as SOLID wants them. A square from 0 to
      // 10 has the heights 0 and 10 and gives the one piece (0,0), (10,0), (0,10), (10,10). Where
      // the two edges meet at a slab height the trapezoid is simply a triangle.
      out.push_back(Piece{Point{XAt(outline, left, y0), y0}, Point{XAt(outline, right, y0), y0},
                          Point{XAt(outline, left, y1), y1}, Point{XAt(outline, right, y1), y1}});
    }
  }
  return out;
}

std::string CDxfDrawing::LineType(const std::string& base, const std::string& description,
                                  const std::vector<double>& pattern) {
  int sameBase = 0;
  for (const auto& t : lineTypes_) {
    // The underscore in the prefix test keeps "DASHDOT" from being taken for a variant of "DASH".
    if (t.name != base && t.name.rfind(base + "_", 0) != 0) continue;
    if (t.pattern == pattern) return t.name;
    ++sameBase;
  }
  // The first pattern of a base keeps the bare name, the second becomes "DASH_2", the third
  // "DASH_3". Definitions are never removed, so the count cannot produce a name twice.
  std::string name = sameBase ? base + "_" + std::to_string(sameBase + 1) : base;
  lineTypes_.push_back(LineTypeDef{name, description, pattern});
  return name;
}

std::string CDxfDrawing::TextStyle(const std::string& face, bool bold, bool italic, const std::string& fontFile) {
  // Weight and slant are part of the name, so bold Arial is the entry "ARIAL_BOLD". A name already
  // defined keeps the font file it was first given.
  const std::string name = TableName(face) + (bold ? "_BOLD" : "") + (italic ? "_ITALIC" : "");
  for (const auto& s : styles_)
    if (s.name == name) return name;
  styles_.push_back(StyleDef{name, fontFile});
  return name;
}


void CDxfDrawing::SetLayer(const std::string& name, int color) {
  layer_ = name.empty() ? "0" : name;
  // The map sorts by name, so layerOrder_ keeps the order of creation for the file. A known layer
  // keeps its first colour; emplace does not overwrite it.
  if (layers_.emplace(layer_, color).second) layerOrder_.push_back(layer_);
}

namespace {
// Both the BLOCK definition and its INSERT take their name from here, so the two always match.
// Place 0 is "GROUP1".
std::string BlockName(size_t place) { return "GROUP" + std::to_string(place + 1); }
}  // namespace

void CDxfDrawing::SetGroup(std::intptr_t group) { group_ = group > 0 ? group : 0; }

void CDxfDrawing::Add(Entity entity) {
  // PointEntity and the text output read points[0] unchecked, so this test is what they rely on.
  if (entity.points.empty()) return;
  if (entity.layer.empty()) entity.layer = layer_;
  if (group_ == 0) {
    model_.push_back(std::move(entity));
    return;
  }
  // A new group gets the index of the block pushed on the next line; a known group returns its old
  // place and `added` is false. The two steps must stay together for the index to be right.
  const auto [place, added] = blockOfGroup_.emplace(group_, blocks_.size());
  // The block takes the layer current at the group's first entity, and its INSERT goes there. Its
  // entities still carry their own layers.
  if (added) blocks_.push_back({layer_, {}});
  blocks_[place->second].entities.push_back(std::move(entity));
}

size_t CDxfDrawing::Count() const {
  size_t n = model_.size();
  for (const Block& block : blocks_) n += block.entities.size();
  return n;
}

// Picks the smallest squared RGB distance over a short table of indices; on a tie the earlier
// entry wins. Black gives 7 and white 255. Orange 0x000080FF splits into r 255, g 128, b 0 and
// lands on index 30 at distance 1.
int CDxfDrawing::ColorIndex(std::uint32_t c) {
  struct Aci {
    int index, r, g, b;
  };
  static const Aci table[] = {{1, 255, 0, 0},     {2, 255, 255, 0},   {3, 0, 255, 0},     {4, 0, 255, 255},
                              {5, 0, 0, 255},     {6, 255, 0, 255},   {7, 0, 0, 0},       {8, 128, 128, 128},
                              {9, 192, 192, 192}, {250, 51, 51, 51},  {251, 80, 80, 80},  {252, 105, 105, 105},
                              {253, 130, 130, 130}, {254, 190, 190, 190}, {255, 255, 255, 255},
                              {14, 127, 0, 0},    {54, 127, 127, 0},  {94, 0, 127, 0},    {134, 0, 127, 127},
                              {174, 0, 0, 127},   {214, 127, 0, 127}, {30, 255, 127, 0}};
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  int best = 7, bestDistance = std::numeric_limits<int>::max();
  for (const auto& a : table) {
    const int d = (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
    if (d < bestDistance) bestDistance = d, best = a.index;
  }
  return best;
}

bool CDxfDrawing::Write(const std::string& path) const {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  auto extend = [&](const Entity& e) {
    for (const auto& p : e.points) {
      const double r = e.kind == Entity::Circle || e.kind == Entity::Arc ? e.radius : 0;
      // The first point sets the box, so that the origin is not drawn into the extent of a drawing
      // lying far from it. With no entity the box stays at 0. An arc counts as its full circle, a
      // text as its reference point.
      if (!any) minX = p.x - r, maxX = p.x + r, minY = p.y - r, maxY = p.y + r, any = true;
      minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
      minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
    }
  };
  for (const auto& e : model_) extend(e);
  for (const Block& block : blocks_)
    for (const auto& e : block.entities) extend(e);

  Out out;
  Section(out, "HEADER");
  out.Pair(9, "$ACADVER");
  out.Pair(1, "AC1009");
  out.Pair(9, "$DWGCODEPAGE");
  out.Pair(3, "ANSI_1252");
  out.Pair(9, "$INSBASE");
  out.Point(10, 0, 0);
  out.Pair(9, "$EXTMIN");
  out.Point(10, minX, minY);
  out.Pair(9, "$EXTMAX");
  out.Point(10, maxX, maxY);
  out.Pair(0, "ENDSEC");

  Section(out, "TABLES");
  // CONTINUOUS comes first because the layer records below name it.
  std::vector<LineTypeDef> lineTypes{{"CONTINUOUS", "Solid line", {}}};
  lineTypes.insert(lineTypes.end(), lineTypes_.begin(), lineTypes_.end());
  Table(out, "LTYPE", lineTypes.size(), [&](size_t i) {
    const auto& t = lineTypes[i];
    double length = 0;
    for (double v : t.pattern) length += std::fabs(v);
    out.Pair(2, t.name);
    out.Pair(70, 0);
    out.Pair(3, t.description);
    out.Pair(72, 65);
    out.Pair(73, int(t.pattern.size()));
    // The pattern's total length counts gaps as positive: {5, -3} writes two elements, the length
    // 8.0, then 5.0 and -3.0.
    out.Real(40, length);
    for (double v : t.pattern) out.Real(49, v);
  });
  Table(out, "LAYER", layerOrder_.size(), [&](size_t i) {
    out.Pair(2, layerOrder_[i]);
    out.Pair(70, 0);
    // SetLayer fills the map and the order list together, so at() finds the layer.
    out.Pair(62, layers_.at(layerOrder_[i]));
    out.Pair(6, "CONTINUOUS");
  });
  // STANDARD is the style WriteEntity names for a text that has none of its own.
  std::vector<StyleDef> styles{{"STANDARD", "arial.ttf"}};
  styles.insert(styles.end(), styles_.begin(), styles_.end());
  Table(out, "STYLE", styles.size(), [&](size_t i) {
    out.Pair(2, styles[i].name);
    out.Pair(70, 0);
    // A style height of 0 leaves the height open, so the height of the text entity applies.
    out.Real(40, 0);
    out.Real(41, 1);
    out.Real(50, 0);
    out.Pair(71, 0);
    out.Real(42, 2.5);
    out.Pair(3, styles[i].font);
    out.Pair(4, "");
  });
  // The applications whose extended data the entities carry.
  static const char* const applications[] = {"ACAD", "TOVREN"};
  Table(out, "APPID", 2, [&](size_t i) {
    out.Pair(2, applications[i]);
    out.Pair(70, 0);
  });
  out.Pair(0, "ENDSEC");

  Section(out, "BLOCKS");
  for (size_t i = 0; i < blocks_.size(); ++i) {
    out.Pair(0, "BLOCK");
    out.Pair(8, "0");
    out.Pair(2, BlockName(i));
    out.Pair(70, 0);
    // Base point and insertion point are both the origin, so grouped entities keep the coordinates
    // they were drawn with.
    out.Point(10, 0, 0);
    out.Pair(3, BlockName(i));
    for (const auto& e : blocks_[i].entities) WriteEntity(out, e);
    out.Pair(0, "ENDBLK");
    out.Pair(8, "0");
  }
  out.Pair(0, "ENDSEC");

  Section(out, "ENTITIES");
  for (const auto& e : model_) WriteEntity(out, e);
  // A block only defines its contents; this INSERT is what makes them appear. Groups follow the
  // ungrouped entities, whatever order they were drawn in.
  for (size_t i = 0; i < blocks_.size(); ++i) {
    out.Pair(0, "INSERT");
    out.Pair(8, blocks_[i].layer);
    out.Pair(2, BlockName(i));
    out.Point(10, 0, 0);
  }
  out.Pair(0, "ENDSEC");
  out.Pair(0, "EOF");

  // Written whole to a temporary file, then renamed into place.
  const std::string temporary = path + ".part";
  {
    // Binary mode keeps the line ends exactly as written below. The surrounding braces close the
    // stream before the rename.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    const std::string text = out.str();
    // DXF lines end with CR LF, as AutoCAD writes them.
    for (char c : text) {
      if (c == '\n') file.put('\r');
      file.put(c);
    }
    if (!file) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}
