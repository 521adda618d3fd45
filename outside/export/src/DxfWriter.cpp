// The DXF file of a layered drawing.
#include "export/DxfWriter.h"

#include "win32/WinText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Numbers are written in the C locale whatever the user's locale is.
std::string Number(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", std::fabs(v) < 1e-9 ? 0.0 : v);
  std::string s = buffer;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s += '0';
  return s;
}

class Out {
 public:
  void Pair(int code, const std::string& value) { text_ << code << "\n" << value << "\n"; }
  void Pair(int code, int value) { Pair(code, std::to_string(value)); }
  void Real(int code, double value) { Pair(code, Number(value)); }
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
// ANSI_1252, which R12 readers expect. Line breaks would end the value.
std::string Clean(const std::string& ansi) {
  std::string out;
  for (char c : ansi) out += (c == '\n' || c == '\r') ? ' ' : c;
  return out;
}

void WriteEntity(Out& out, const CDxfDrawing::Entity& e) {
  auto common = [&](const char* type) {
    out.Pair(0, type);
    out.Pair(8, e.layer);
    out.Pair(62, e.color);
  };
  switch (e.kind) {
    case CDxfDrawing::Entity::Line:
      common("LINE");
      out.Point(10, e.points[0].x, e.points[0].y);
      out.Point(11, e.points[1].x, e.points[1].y);
      break;
    case CDxfDrawing::Entity::Polyline:
      common("POLYLINE");
      out.Pair(66, 1);
      out.Point(10, 0, 0);
      out.Pair(70, e.closed ? 1 : 0);
      for (const auto& p : e.points) {
        out.Pair(0, "VERTEX");
        out.Pair(8, e.layer);
        out.Point(10, p.x, p.y);
      }
      out.Pair(0, "SEQEND");
      out.Pair(8, e.layer);
      break;
    case CDxfDrawing::Entity::Circle:
      common("CIRCLE");
      out.Point(10, e.points[0].x, e.points[0].y);
      out.Real(40, e.radius);
      break;
    case CDxfDrawing::Entity::Arc:
      common("ARC");
      out.Point(10, e.points[0].x, e.points[0].y);
      out.Real(40, e.radius);
      out.Real(50, e.startAngle);
      out.Real(51, e.endAngle);
      break;
    case CDxfDrawing::Entity::Text:
      common("TEXT");
      out.Point(10, e.points[0].x, e.points[0].y);
      out.Real(40, e.height);
      out.Pair(1, Clean(e.text));
      if (e.rotation != 0) out.Real(50, e.rotation);
      out.Pair(7, "STANDARD");
      if (e.halign) out.Pair(72, e.halign);
      if (e.halign || e.valign) out.Point(11, e.points[0].x, e.points[0].y);
      if (e.valign) out.Pair(73, e.valign);
      break;
    case CDxfDrawing::Entity::Solid: {
      common("SOLID");
      // The fourth corner repeats the third for a triangle.
      const auto& p = e.points;
      out.Point(10, p[0].x, p[0].y);
      out.Point(11, p[1].x, p[1].y);
      out.Point(12, p[2].x, p[2].y);
      const auto& last = p.size() > 3 ? p[3] : p[2];
      out.Point(13, last.x, last.y);
      break;
    }
  }
}

}  // namespace

void CDxfDrawing::SetLayer(const std::string& name, int color) {
  layer_ = name.empty() ? "0" : name;
  if (layers_.emplace(layer_, color).second) layerOrder_.push_back(layer_);
}

void CDxfDrawing::SetGroup(std::intptr_t group) { group_ = group > 0 ? group : 0; }

void CDxfDrawing::Add(Entity entity) {
  if (entity.layer.empty()) entity.layer = layer_;
  if (group_ == 0) {
    model_.push_back(std::move(entity));
    return;
  }
  blockLayer_.emplace(group_, layer_);
  blocks_[group_].push_back(std::move(entity));
}

size_t CDxfDrawing::Count() const {
  size_t n = model_.size();
  for (const auto& [g, entities] : blocks_) n += entities.size();
  return n;
}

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
      if (!any) minX = p.x - r, maxX = p.x + r, minY = p.y - r, maxY = p.y + r, any = true;
      minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
      minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
    }
  };
  for (const auto& e : model_) extend(e);
  for (const auto& [g, entities] : blocks_)
    for (const auto& e : entities) extend(e);

  Out out;
  out.Pair(0, "SECTION");
  out.Pair(2, "HEADER");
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

  out.Pair(0, "SECTION");
  out.Pair(2, "TABLES");
  out.Pair(0, "TABLE");
  out.Pair(2, "LTYPE");
  out.Pair(70, 1);
  out.Pair(0, "LTYPE");
  out.Pair(2, "CONTINUOUS");
  out.Pair(70, 0);
  out.Pair(3, "Solid line");
  out.Pair(72, 65);
  out.Pair(73, 0);
  out.Real(40, 0);
  out.Pair(0, "ENDTAB");
  out.Pair(0, "TABLE");
  out.Pair(2, "LAYER");
  out.Pair(70, int(layerOrder_.size()));
  for (const auto& name : layerOrder_) {
    out.Pair(0, "LAYER");
    out.Pair(2, name);
    out.Pair(70, 0);
    out.Pair(62, layers_.at(name));
    out.Pair(6, "CONTINUOUS");
  }
  out.Pair(0, "ENDTAB");
  out.Pair(0, "TABLE");
  out.Pair(2, "STYLE");
  out.Pair(70, 1);
  out.Pair(0, "STYLE");
  out.Pair(2, "STANDARD");
  out.Pair(70, 0);
  out.Real(40, 0);
  out.Real(41, 1);
  out.Real(50, 0);
  out.Pair(71, 0);
  out.Real(42, 2.5);
  out.Pair(3, "arial.ttf");
  out.Pair(4, "");
  out.Pair(0, "ENDTAB");
  out.Pair(0, "ENDSEC");

  out.Pair(0, "SECTION");
  out.Pair(2, "BLOCKS");
  for (const auto& [group, entities] : blocks_) {
    out.Pair(0, "BLOCK");
    out.Pair(8, "0");
    out.Pair(2, "GROUP" + std::to_string(group));
    out.Pair(70, 0);
    out.Point(10, 0, 0);
    out.Pair(3, "GROUP" + std::to_string(group));
    for (const auto& e : entities) WriteEntity(out, e);
    out.Pair(0, "ENDBLK");
    out.Pair(8, "0");
  }
  out.Pair(0, "ENDSEC");

  out.Pair(0, "SECTION");
  out.Pair(2, "ENTITIES");
  for (const auto& e : model_) WriteEntity(out, e);
  for (const auto& [group, entities] : blocks_) {
    out.Pair(0, "INSERT");
    out.Pair(8, blockLayer_.at(group));
    out.Pair(2, "GROUP" + std::to_string(group));
    out.Point(10, 0, 0);
  }
  out.Pair(0, "ENDSEC");
  out.Pair(0, "EOF");

  // Written whole to a temporary file, then renamed into place.
  const std::string temporary = path + ".part";
  {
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
