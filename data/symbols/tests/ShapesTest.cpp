// The compound shapes of the symbol sources stay inside the rectangle they
// are given (a symbol's extent, which the mounting reads, is the union of
// its objects), and their parts land where a reader looks for them.
#include <gtest/gtest.h>

#include <algorithm>

#include "../tools/Shapes.h"

namespace bibgen {
namespace {

// Checks ExpandShape and ParseColour on plain data, with no drawing engine involved: entries are
// expanded into primitives whose boxes, fills and order are compared with expected numbers. One
// test runs a table of entries and folds each result into a single box with Bounds; the others
// look at one device, one zone of steps and the entries that must throw. The tests share no state,
// so their order does not matter.
struct SCase {
  const char* shape;
  Box box;
  ShapeOptions options;
};

// Grows the first primitive's box over the rest. Both corners go into each minimum and maximum
// because a line keeps its end points as drawn, while rectangles are put in order. The list must
// not be empty.
Box Bounds(const std::vector<Primitive>& shapes) {
  Box b = shapes.front().box;
  for (const Primitive& p : shapes) {
    b.left = std::min({b.left, p.box.left, p.box.right});
    b.right = std::max({b.right, p.box.left, p.box.right});
    b.bottom = std::min({b.bottom, p.box.bottom, p.box.top});
    b.top = std::max({b.top, p.box.bottom, p.box.top});
  }
  return b;
}

TEST(Shapes, CompoundShapesStayInsideTheirRectangle) {
  // Some boxes sit at the limits: a device 60 wide is under half a module and still gets one, and
  // a 5 by 5 plate works out a hole diameter of 0, so only its outline is drawn.
  const SCase cases[] = {
      {"device", {0, 450, 175, -450}, {}},
      {"device", {0, 450, 700, -450}, {{"handles", "2"}, {"test", "1"}}},
      {"device", {0, 450, 525, -450}, {{"modules", "3"}}},
      {"device", {0, 375, 2500, -375}, {{"handles", "0"}, {"knob", "1"}}},
      {"device", {0, 375, 2500, -375}, {{"handles", "0"}, {"window", "1"}}},
      {"device", {0, 450, 60, -450}, {{"handles", "0"}}},
      {"device", {0, 10, 20, -10}, {{"test", "1"}}},
      {"rail", {100, 3550, 1150, 3200}, {}},
      {"rail", {0, 175, 2400, -175}, {{"pitch", "300"}}},
      {"plate", {100, 3600, 1150, 350}, {}},
      {"plate", {0, 5, 5, 0}, {}},
      {"steps", {100, 3600, 1150, 350}, {{"step", "125"}}},
      {"steps", {100, 3600, 1150, 350}, {{"step", "125"}, {"from", "bottom"}, {"major", "5"}}},
      {"steps", {0, 100, 3000, 0}, {{"step", "250"}, {"axis", "x"}}},
      {"fields", {0, 3950, 3750, 50}, {{"span", "1250"}}},
      {"support", {0, 100, 1050, 0}, {{"bars", "4"}}},
      {"support", {0, 600, 100, 0}, {}},
  };
  for (const SCase& c : cases) {
    const std::vector<Primitive> shapes = ExpandShape(c.shape, c.box, c.options);
    // Has to stop the test, since Bounds reads the first element.
    ASSERT_FALSE(shapes.empty()) << c.shape;
    const Box bounds = Bounds(shapes);
    EXPECT_TRUE(c.box.Contains(bounds)) << c.shape << " " << c.box.left << "," << c.box.top << " reaches "
                                        << bounds.left << "," << bounds.top << "," << bounds.right << ","
                                        << bounds.bottom;
  }
}

TEST(Shapes, ADeviceHasItsOutlineFirstAHandleAModuleAndALabelField) {
  const std::vector<Primitive> shapes = ExpandShape("device", {0, 450, 525, -450}, {});
  EXPECT_EQ(shapes.front().box.left, 0);
  EXPECT_EQ(shapes.front().box.right, 525);
  EXPECT_EQ(shapes.front().box.top, 450);
  EXPECT_EQ(shapes.front().box.bottom, -450);
  // The handles: dark filled rectangles, one in each module's middle.
  std::vector<long> handles;
  // The tie bar across the handles has the same fill; the width limit keeps it out. It runs from
  // 56 to 468 here, while a handle is 62 wide.
  for (const Primitive& p : shapes)
    if (p.kind == Primitive::Kind::Rect && p.fill && p.fill->red == 0x30 && p.box.Width() < 175)
      handles.push_back((p.box.left + p.box.right) / 2);
  // 525 / 175 gives three modules, and the centres (2i + 1) * 525 / 6 are cut to whole units.
  EXPECT_EQ(handles, (std::vector<long>{87, 262, 437}));
  const auto label = std::count_if(shapes.begin(), shapes.end(), [](const Primitive& p) {
    return p.fill && *p.fill == Colour{0xFF, 0xF8, 0xC8};
  });
  EXPECT_EQ(label, 1);
}

TEST(Shapes, StepsAreTickedFromTheTopOfTheZone) {
  const std::vector<Primitive> shapes = ExpandShape("steps", {0, 1000, 500, 0}, {{"step", "300"}});
  std::vector<long> rows;
  // Each step ticks both edges; only the left tick starts at 0, so a row is counted once.
  for (const Primitive& p : shapes)
    if (p.box.left == 0) rows.push_back(p.box.top);
  // The last tick is at 1000 - 3 * 300; a fourth step would be 1200 down a zone 1000 high.
  EXPECT_EQ(rows, (std::vector<long>{1000, 700, 400, 100}));
}

// A missing step counts as 0 and is refused as such; the device fails for having no width.
TEST(Shapes, BadEntriesAreRefused) {
  EXPECT_THROW(ExpandShape("circle", {0, 10, 10, 0}, {}), ShapeError);
  EXPECT_THROW(ExpandShape("steps", {0, 10, 10, 0}, {}), ShapeError);
  EXPECT_THROW(ExpandShape("steps", {0, 10, 10, 0}, {{"step", "5"}, {"from", "middle"}}), ShapeError);
  EXPECT_THROW(ExpandShape("device", {0, 10, 0, 0}, {}), ShapeError);
  EXPECT_THROW(ExpandShape("rect", {0, 10, 10, 0}, {{"fill", "red"}}), ShapeError);
  EXPECT_THROW(ExpandShape("device", {0, 10, 10, 0}, {{"modules", "two"}}), ShapeError);
  EXPECT_EQ(ParseColour("C87533"), (Colour{0xC8, 0x75, 0x33}));
}

}  // namespace
}  // namespace bibgen
