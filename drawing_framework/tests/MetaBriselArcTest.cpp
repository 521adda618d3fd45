// The middle points of the converter's arcs: on the source's arc, strictly
// between its ends, for ends in every pair of quadrants and on the axes,
// in metafiles whose y runs up and down.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "PlandorTestSupport.h"
#include "fuzz/SeedMetaFile.h"
#include "grafex/Grafex.h"
#include "plandor/MetaBrisel.h"

namespace plandortest::metabriselarc {

constexpr int kRadius = 1000;
// Three angles per quadrant (degrees, y up), the first of each on an axis.
constexpr int kAngles[] = {0, 30, 60, 90, 120, 150, 180, 200, 240, 270, 300, 350};

POINT OnCircle(int degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return POINT{LONG(std::lround(kRadius * std::cos(a))), LONG(std::lround(kRadius * std::sin(a)))};
}

double DegreesOf(POINT p) {
  double d = std::atan2(double(p.y), double(p.x)) * 180 / std::numbers::pi;
  return d < 0 ? d + 360 : d;
}

double Ccw(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  return d < 0 ? d + 360 : d;
}

// The middle point (the fourth of the engine's five arc points) of each
// object of the drawing, in y-up terms.
std::vector<POINT> MiddlePoints(HMGU drawing, bool yDown) {
  std::vector<POINT> out;
  for (const DrawnObject& o : ObjectsOf(drawing)) {
    EXPECT_GT(o.points.size(), 3u) << "an arc keeps the engine's five points";
    POINT m = o.points.size() > 3 ? o.points[3] : POINT{0, 0};
    if (yDown) m.y = -m.y;
    out.push_back(m);
  }
  return out;
}

TEST(MetaBriselArc, MiddlePointLiesOnTheArcBetweenItsEnds) {
  for (const bool yDown : {true, false}) {
    metaseed::EmfBytes bytes;
    if (!yDown) bytes.Fields(EMR_SETMAPMODE, {MM_LOMETRIC});
    struct Pair {
      int from, to;
    };
    std::vector<Pair> pairs;
    const DWORD kinds[] = {EMR_ARC, EMR_CHORD, EMR_PIE};
    for (int from : kAngles) {
      for (int to : kAngles) {
        if (from == to) continue;
        POINT s = OnCircle(from), e = OnCircle(to);
        if (yDown) s.y = -s.y, e.y = -e.y;
        bytes.Fields(kinds[pairs.size() % 3], {-kRadius, -kRadius, kRadius, kRadius, s.x, s.y, e.x, e.y});
        pairs.push_back(Pair{from, to});
      }
    }
    HENHMETAFILE metafile = bytes.Make();
    CMetaBrisel converter(metafile);
    const std::vector<POINT> middles = MiddlePoints(converter.GetMGU(), yDown);
    ASSERT_EQ(pairs.size(), middles.size()) << yDown;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const POINT m = middles[i];
      const double along = Ccw(pairs[i].from, DegreesOf(m)), span = Ccw(pairs[i].from, pairs[i].to);
      EXPECT_NEAR(kRadius, std::hypot(double(m.x), double(m.y)), 2.0)
          << pairs[i].from << " -> " << pairs[i].to << (yDown ? " y down" : " y up");
      EXPECT_GT(along, 0.5) << pairs[i].from << " -> " << pairs[i].to << (yDown ? " y down" : " y up");
      EXPECT_LT(along, span - 0.5) << pairs[i].from << " -> " << pairs[i].to << (yDown ? " y down" : " y up");
    }
    DeleteEnhMetaFile(metafile);
  }
}

TEST(MetaBriselArc, SameQuadrantTakesTheEllipseAtTheMeanX) {
  // An ellipse 400 wide, 200 high about (100, 50); both ends in quadrant 1.
  const RECT box{-100, 150, 300, -50};
  struct Case {
    POINT start, end;
    bool above;
  };
  for (const Case c : {Case{{300, 50}, {200, 137}, true}, Case{{200, 137}, {300, 50}, false}}) {
    POINT points[3] = {c.start, {}, c.end};
    ASSERT_EQ(1, CMetaBrisel::GetMiddlePoint(&box, points));
    EXPECT_EQ(250, points[1].x);
    const double y = 100 * std::sqrt(1 - 150.0 * 150.0 / (200.0 * 200.0));  // b * sqrt(1 - mx^2 / a^2)
    EXPECT_EQ(50 + LONG(c.above ? y : -y), points[1].y);
  }
}

TEST(MetaBriselArc, NoMiddlePointWithoutAnArc) {
  const RECT flat{0, 10, 100, 10}, box{0, 0, 100, 100};
  POINT onFlat[3] = {{100, 10}, {}, {0, 10}};
  EXPECT_EQ(0, CMetaBrisel::GetMiddlePoint(&flat, onFlat));
  POINT atCentre[3] = {{50, 50}, {}, {0, 50}};
  EXPECT_EQ(0, CMetaBrisel::GetMiddlePoint(&box, atCentre));
}

}  // namespace plandortest::metabriselarc
