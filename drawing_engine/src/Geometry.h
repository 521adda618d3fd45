#pragma once
// Geometry of the engine's y-up coordinates: rectangles (top >= bottom; an
// all-zero rectangle is empty), distances and angles, the circle through
// three points, point transforms and the nearest tool point.
#include "Engine.h"

#include <vector>

namespace grafex {

constexpr double kDegToRad = 0.01745329;
constexpr double kRadToDeg = 57.2958279;

bool IsEmptyRect(const RECT& r);
void RectUnion(RECT& acc, const RECT& r);        // empty rectangles take no part
void RectUnionPlain(RECT& acc, const RECT& r);   // without the emptiness rules
void RectIntersect(RECT& acc, const RECT& r);
void RectInflate(RECT& r, int a);
void NormaliseRect(RECT& r);
bool PointInRect(const RECT& r, POINT p);
bool RectInRect(const RECT& outer, const RECT& inner);
bool RectsMeet(const RECT& a, const RECT& b);
POINT RectCentre(const RECT& r);
bool SameRect(const RECT& a, const RECT& b);
// The line margin: (width + 1) / 2 for style 0, 1 for styles 1 to 4, else 0.
int LineMargin(int width, int style);
inline void PenInflate(RECT& r, int width, int style) { RectInflate(r, LineMargin(width, style)); }
inline void PenDeflate(RECT& r, int width, int style) { RectInflate(r, -LineMargin(width, style)); }
RECT BoundsOfPoints(const POINT* p, std::size_t n);

int SegmentDistance(POINT p0, POINT p1, POINT p, int a);  // -1: not beside the segment
int RayCrosses(POINT a, POINT b, POINT p);
int VectorAngle(int dx, int dy);
int BoxCentre(POINT p0, POINT p1, POINT& centre);

// The circle through three points: its box and the arc's bounding RECT; may
// swap the first and third points so that the arc runs counter-clockwise.
int ArcFromThreePoints(POINT pts[3], RECT& square, RECT& arc);

// Point transforms in double precision, truncated toward zero.
void RotatePoint(POINT& p, POINT centre, double angleDegrees);
void RotatePoints(int angle, POINT centre, POINT* p, std::size_t n);
void RotateRectBounds(int angle, POINT centre, RECT& r);
LONG ScaleValue(LONG v, LONG centre, double f);
void QuarterTurn(POINT& p, POINT centre);

bool ToolPointWithin(POINT p, double tolerance, POINT candidate);
// The nearest candidate: the first within the tolerance, then each strictly
// nearer one; 1 when it set the best.
int NearestToolPoint(POINT p, const POINT* candidates, std::size_t n, double tolerance, POINT& best,
                     bool& haveBest);

// The object under a point: the object's rectangle record, record, entry and
// points as plain values (the caller has read them from the blocks).
struct HitShape {
  int type = 0;
  BYTE lineWidth = 0, lineStyle = 0, brush = 0;
  RECT rect{};
  std::vector<POINT> points;
};
int HitObject(POINT p, const HitShape& shape, int tolerance);

}  // namespace grafex
