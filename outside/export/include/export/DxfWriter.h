#pragma once
// A layered drawing and its DXF file (AutoCAD R12 ASCII, which every DXF
// reader takes): layers with names and colours, blocks for groups, lines,
// polylines, circles, arcs, texts with height and angle, solid fills (SOLID
// triangles) and hatch fills (hatch lines clipped to the area). Ellipses and
// elliptical arcs are written as polylines, R12 having no ellipse.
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
    int color = 7;  // AutoCAD colour index
    std::vector<Point> points;  // Line: 2; Polyline: n; Solid: 3 or 4; others: centre
    bool closed = false;
    double radius = 0, startAngle = 0, endAngle = 0;  // degrees, counter-clockwise
    double height = 0, rotation = 0;
    int halign = 0, valign = 0;  // DXF text justification (72, 73)
    std::string text;             // ANSI
  };

  // Where entities go next: a layer (created on first use) and a group
  // (0: none; any other value: the block of that group).
  void SetLayer(const std::string& name, int color = 7);
  void SetGroup(std::intptr_t group);
  const std::string& Layer() const { return layer_; }

  void Add(Entity entity);
  size_t Count() const;
  bool Write(const std::string& linuxPath) const;

  // The colour index nearest to an RGB colour (0x00BBGGRR).
  static int ColorIndex(std::uint32_t colorref);

 private:
  std::string layer_ = "0";
  std::intptr_t group_ = 0;
  std::map<std::string, int> layers_{{"0", 7}};
  std::vector<std::string> layerOrder_{"0"};
  std::vector<Entity> model_;
  std::map<std::intptr_t, std::vector<Entity>> blocks_;
  std::map<std::intptr_t, std::string> blockLayer_;
};
