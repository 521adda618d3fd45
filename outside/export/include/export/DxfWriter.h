#pragma once
// A layered drawing and its DXF file (AutoCAD R12 ASCII, which every DXF
// reader takes): layers with names and colours, line types, text styles,
// blocks for groups, lines, polylines, circles, arcs, texts with height,
// angle, justification and style, and filled areas as SOLID pieces. Ellipses
// and elliptical arcs are written as polylines, R12 having no ellipse; R12
// has neither HATCH nor raster images, so fills are cut into trapezoids.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDxfDrawing {
 public:
  struct Point {
    double x, y;
  };
  struct Entity {
    enum Kind { Line, Polyline, Circle, Arc, Text, Solid } kind = Line;
    std::string layer;
    int color = 7;              // AutoCAD colour index
    std::string lineType;       // empty: the layer's (continuous)
    std::vector<Point> points;  // Line: 2; Polyline: n; Solid: 3 or 4; others: centre
    bool closed = false;
    double radius = 0, startAngle = 0, endAngle = 0;  // degrees, counter-clockwise
    double height = 0, rotation = 0;
    int halign = 0, valign = 0;  // DXF text justification (72, 73)
    std::string style;           // text style; empty: STANDARD
    bool underline = false;
    // What the caller of a text attaches to it (a symbol's model, label and
    // value, and two integers), written as extended data of the application
    // TOVREN; nothing when all are 0 and empty.
    struct Attached {
      int first = 0, second = 0;
      std::string model, label, value;
      bool Any() const { return first || second || !model.empty() || !label.empty() || !value.empty(); }
    } attached;
    std::string text;            // ANSI
  };
  // A piece of a filled area: corners in the order SOLID takes them (two
  // on one side, then the two opposite ones in the same direction).
  using Piece = std::array<Point, 4>;

  // Where entities go next: a layer (created on first use) and a group
  // (0: none; any other value: the block of that group).
  void SetLayer(const std::string& name, int color = 7);
  void SetGroup(std::intptr_t group);
  const std::string& Layer() const { return layer_; }

  void Add(Entity entity);
  size_t Count() const;
  bool Write(const std::string& linuxPath) const;

  // The name of a line type with this pattern (drawing units: dashes
  // positive, gaps negative, 0 a dot), defined on first use; `base` names
  // it ("DASH"), a second pattern of the same base gets a suffix.
  std::string LineType(const std::string& base, const std::string& description, const std::vector<double>& pattern);
  // The name of a text style for a face and its weight and slant, drawn
  // with a TrueType font file ("arialbd.ttf"), defined on first use.
  std::string TextStyle(const std::string& face, bool bold, bool italic, const std::string& fontFile);

  // The colour index nearest to an RGB colour (0x00BBGGRR).
  static int ColorIndex(std::uint32_t colorref);

  // The parts of a closed outline that a fill covers, with the alternate
  // (even-odd) or winding rule: concave, self-touching and crossing
  // outlines alike.
  static std::vector<Piece> FillPieces(const std::vector<Point>& outline, bool winding);
  // Where a horizontal line at y lies inside the outline: pairs of x.
  static std::vector<std::pair<double, double>> Spans(const std::vector<Point>& outline, double y, bool winding);

 private:
  struct LineTypeDef {
    std::string name, description;
    std::vector<double> pattern;
  };
  struct StyleDef {
    std::string name, font;
  };

  std::string layer_ = "0";
  std::intptr_t group_ = 0;
  std::map<std::string, int> layers_{{"0", 7}};
  std::vector<std::string> layerOrder_{"0"};
  std::vector<LineTypeDef> lineTypes_;
  std::vector<StyleDef> styles_;
  std::vector<Entity> model_;
  // One block per group, in the order the groups were first drawn into:
  // a block is named by that place ("GROUP1", ...), never by the group's
  // key, so one drawing exported twice gives the same names.
  struct Block {
    std::string layer;
    std::vector<Entity> entities;
  };
  std::vector<Block> blocks_;
  std::map<std::intptr_t, size_t> blockOfGroup_;
};
