// Packed drawings: creation, copies, combination, sizes, tool points and
// transforms.
#include "PackedTestSupport.h"

#include <cstring>

namespace packed_tests {

using namespace grafextest;
using namespace grafex;

namespace {

// Copies the whole global block behind the handle into a vector, so the byte checks read a
// snapshot that stays usable after the packed drawing changes or goes.
std::vector<BYTE> HeaderBytes(HPACKED h) {
  const BYTE* p = static_cast<const BYTE*>(SK_GlobalLock(h));
  return std::vector<BYTE>(p, p + SK_GlobalSize(h));
}

}  // namespace

TEST(Packed, ModesPackAllOrTheSelectionInLayerOrder) {
  Drawing d;
  FourObjects(d);
  EXPECT_EQ(nullptr, SK_CreatePacked(d, '"'));  // nothing selected
  EXPECT_EQ(nullptr, SK_CreatePacked(d, '#'));
  Drawing empty;
  EXPECT_EQ(nullptr, SK_CreatePacked(empty, '!'));

  Packed all(SK_CreatePacked(d, '!'));
  ASSERT_NE(nullptr, all.get());
  const std::vector<BYTE> h = HeaderBytes(all);
  EXPECT_EQ(0, std::memcmp(h.data(), "QUIVEX", 7));
  EXPECT_EQ(4, U16At(h, SK_PACKED_COUNT));
  // UsedOf reads the word at 12 + 8 * block + 4, so blocks 0, 10 and 11 are checked at bytes 16,
  // 96 and 104.
  for (int zero : {0, 10, 11}) EXPECT_EQ(0, UsedOf(h, zero)) << zero;
  // Layer 0 in chain order, then layer 3.
  PackedView view(all);
  std::vector<WORD> labels;
  for (std::size_t i = 0; i < view.count(); ++i) labels.push_back(view.Entry(i).label);
  EXPECT_EQ((std::vector<WORD>{1, 3, 4, 2}), labels);

  ASSERT_NE(0, SK_GetObject(d, '"', nullptr, nullptr, nullptr, 2, 0, 1, 0));
  Packed selected(SK_CreatePacked(d, '"'));
  ASSERT_NE(nullptr, selected.get());
  PackedView one(selected);
  ASSERT_EQ(1, one.count());
  EXPECT_EQ(2, one.Entry(0).label);
  EXPECT_EQ(ObjectRectOf(d, 2), one.rect());
}

TEST(Packed, TextSavesAsItsRecordsAndLoadsBackEqual) {
  Drawing d;
  ASSERT_EQ(1, Text(d, {0, 0}, "Skap"));
  Packed p(SK_CreatePacked(d, '!'));
  ASSERT_NE(nullptr, p.get());
  const DWORD points = PackedView(p).Record(PackedView(p).Entry(0)).count();
  // The fixed parts come to 211 bytes and each point adds six, so a text with four points would
  // save as 235. The point count is read from the record because the test does not set it itself.
  EXPECT_EQ(136u + 14 + 10 + 20 + 10 + 3 * 2 * points + 16 + 5, SK_GetSavedPackedSize(p));
  Packed back(LoadBuffer(SavedPacked(p)));
  ASSERT_NE(nullptr, back.get());
  EXPECT_EQ(Describe(p), Describe(back));
}

TEST(Packed, ExtendedFormCarriesTheFontTable) {
  Drawing d;
  FourObjects(d);
  Packed ex(SK_CreatePackedEx(d, '!'));
  ASSERT_NE(nullptr, ex.get());
  const std::vector<BYTE> h = HeaderBytes(ex);
  // 2184 is the 136 bytes counted for a plain header plus room for 64 names of 32 bytes, 2048 in
  // all.
  ASSERT_GE(h.size(), 2184u);
  EXPECT_EQ(0, std::memcmp(h.data(), "PACKEX", 7));
  EXPECT_EQ(0, std::memcmp(h.data() + 134, "Arial", 6));
  // The filler 'x' shows what the call writes: the zero at index 32, the start of the second name,
  // can only come from the call, and a plain packed drawing must leave the filler as it is.
  std::vector<char> names(64 * 32, 'x');
  SK_GetFontPackedEx(ex, names.data());
  EXPECT_STREQ("Arial", names.data());
  EXPECT_EQ('\0', names[32]);

  Packed plain(SK_CreatePacked(d, '!'));
  std::vector<char> untouched(64 * 32, 'x');
  SK_GetFontPackedEx(plain, untouched.data());
  EXPECT_EQ('x', untouched[0]);
  EXPECT_EQ(nullptr, SK_DuplicatePackedEx(plain, 0, POINT{}));
  Packed copy(SK_DuplicatePackedEx(ex, 0, POINT{}));
  ASSERT_NE(nullptr, copy.get());
  EXPECT_EQ(0, std::memcmp(HeaderBytes(copy).data() + 134, "Arial", 6));
}

TEST(Packed, DuplicateCentresOnThePointKeepingTheCornerSize) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  Packed same(SK_DuplicatePacked(p, 0, POINT{5, 5}));
  EXPECT_EQ(Describe(p), Describe(same));

  const RECT r = PackedView(p).rect();
  const POINT target{20000, -15000};
  // The expected shift runs from the middle of the packed rectangle to the target. With edges at 0
  // and 300 the middle would be 150 and the shift in x 20000 - 150 = 19850.
  const SIZE move{target.x - (r.left + r.right) / 2, target.y - (r.top + r.bottom) / 2};
  Packed moved(SK_DuplicatePacked(p, '5', target));
  ASSERT_NE(nullptr, moved.get());
  const PackedContents a = ReadPackedContents(PackedView(p)), b = ReadPackedContents(PackedView(moved));
  ASSERT_EQ(a.objects.size(), b.objects.size());
  for (std::size_t i = 0; i < a.objects.size(); ++i) {
    const PackedObject &from = a.objects[i], &to = b.objects[i];
    for (std::size_t k = 0; k < from.points.size(); ++k) {
      // The third point of a round rectangle is the size of its corners, {8, 8} here, not a
      // position, so shifting it would change the shape.
      const bool corner = from.entry.type == SK_ROUNDRECT && k == 2;
      EXPECT_EQ(from.points[k].x + (corner ? 0 : move.cx), to.points[k].x);
      EXPECT_EQ(from.points[k].y + (corner ? 0 : move.cy), to.points[k].y);
    }
    EXPECT_EQ(from.rect.rect.left + move.cx, to.rect.rect.left);
  }
  const RECT c = PackedView(moved).rect();
  EXPECT_EQ(target.x, (c.left + c.right) / 2);
  // A move beyond the 16-bit point range is refused.
  EXPECT_EQ(nullptr, SK_DuplicatePacked(p, '5', POINT{40000, 0}));
}

TEST(Packed, SizesAndLayerRectangles) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  const PackedView view(p);
  // The size in memory counts what each block has allocated, unlike the saved size, which the text
  // test builds from the records. Blocks 0, 10 and 11 are left out of the sum; the creation test
  // finds them unused.
  DWORD memory = 136;
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) memory += view.allocated(i);
  // Bit n of the mask stands for layer n. A mask of 0 clears the caller's rectangle, while a mask
  // that names only a layer without objects leaves it alone.
  struct Case {
    DWORD layers;
    RECT expected;
  } cases[] = {
      {0xFFFFFFFF, view.rect()},
      {0, RECT{}},
      {1u << 3, ObjectRectOf(d, 2)},
      {1u << 7, RECT{1, 2, 3, 4}},  // no object: the RECT stays
  };
  for (const Case& c : cases) {
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(memory, SK_GetPackedSize(p, &r, c.layers));
    EXPECT_EQ(c.expected, r) << c.layers;
  }
  RECT ex{};
  EXPECT_EQ(memory, SK_GetPackedSizeEx(d, p, &ex, nullptr, 1));
  // The mask 1 passed above is bit 0, so the result must be the union of objects 1, 3 and 4,
  // without the rectangle on layer 3.
  RECT layer0 = ObjectRectOf(d, 1);
  for (WORD l : {3, 4}) RectUnion(layer0, ObjectRectOf(d, l));
  EXPECT_EQ(layer0, ex);

  std::vector<BYTE> foreign(136, 0);
  std::memcpy(foreign.data(), "NOTPAK", 7);
  HGLOBAL h = tv::GlobalBlockFromBytes(foreign);
  EXPECT_EQ(0u, SK_GetPackedSize(h, &ex, 0));
  EXPECT_EQ(0u, SK_GetSavedPackedSize(h));
  GlobalFree(h);
}

TEST(Packed, AddOnPackedAppendsTheObjects) {
  Drawing d;
  FourObjects(d);
  Packed target(SK_CreatePacked(d, '!'));
  Drawing other;
  Line(other, {-500, -500}, {-400, -450});
  Packed source(SK_CreatePacked(other, '!'));
  const std::string before = Describe(source);
  ASSERT_EQ(1, SK_AddPackedOnPacked(target, source));
  // The target is read again through the same handle, so adding must keep that handle valid. The
  // new left edge comes from the added line, the top of 300 from the round rectangle already
  // there.
  const PackedView view(target);
  EXPECT_EQ(5, view.count());
  EXPECT_EQ(-500, view.rect().left);
  EXPECT_EQ(300, view.rect().top);
  const PackedObject last = ReadPackedObject(view, 4);
  EXPECT_EQ((std::vector<POINT>{{-500, -500}, {-400, -450}}), last.points);
  EXPECT_EQ("Tavle", ReadPackedObject(view, 2).string);
  EXPECT_EQ(before, Describe(source));
}

TEST(Packed, ToolPointIsTheNearestCandidateOfTheMaskedLayers) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  SIZE off{99, 99};
  // The offset runs from the given point to the candidate: 110 - 108 = 2 and -20 - (-18) = -2, a
  // distance of about 2.8 within the radius of 10.
  EXPECT_EQ(1, SK_ToolPointPacked(p, 1, 10, POINT{108, -18}, &off));  // the line's end
  EXPECT_EQ(2, off.cx);
  EXPECT_EQ(-2, off.cy);
  const RECT rr = ObjectRectOf(d, 2);
  EXPECT_EQ(1, SK_ToolPointPacked(p, 1u << 3, 5, POINT{rr.left + 1, rr.top}, &off));
  EXPECT_EQ(-1, off.cx);
  SIZE untouched{7, 7};
  // The same point as in the first query now finds nothing, because the line lies on layer 0 and
  // the mask admits layer 3 only; on failure the offset is not written.
  EXPECT_EQ(0, SK_ToolPointPacked(p, 1u << 3, 5, POINT{108, -18}, &untouched));
  EXPECT_EQ(7, untouched.cx);
}

TEST(Packed, ModifyMovesTurnsAndMirrorsInPlace) {
  Drawing d;
  Line(d, {10, 20}, {110, -20});
  Shape(d, SK_ROUNDRECT, {{0, 10}, {20, 0}, {4, 4}});
  Packed p(SK_CreatePacked(d, '!'));
  const HPACKED handle = p.get();
  ASSERT_EQ(1, SK_ModifyPacked(p, '5', 1.0, POINT{}, POINT{5, -5}));
  EXPECT_EQ(handle, p.get());
  PackedContents c = ReadPackedContents(PackedView(p));
  EXPECT_EQ((std::vector<POINT>{{15, 15}, {115, -25}}), c.objects[0].points);
  EXPECT_EQ((POINT{4, 4}), c.objects[1].points[2]);  // the corner size stays
  EXPECT_EQ(15, c.objects[0].rect.rect.left);

  ASSERT_EQ(1, SK_ModifyPacked(p, '7', 1.0, POINT{0, 0}, POINT{}));
  c = ReadPackedContents(PackedView(p));
  EXPECT_EQ((POINT{-15, 15}), c.objects[0].points[0]);

  // Here the axis comes from the offset, not the centre: x = -15 mirrored about 100 gives 2 * 100
  // + 15 = 215.
  ASSERT_EQ(1, SK_ModifyPacked(p, 'a', 1.0, POINT{}, POINT{100, 0}));
  c = ReadPackedContents(PackedView(p));
  EXPECT_EQ((POINT{215, 15}), c.objects[0].points[0]);
  RECT bound{};
  for (const PackedObject& o : c.objects) RectUnion(bound, o.rect.rect);
  EXPECT_EQ(bound, PackedView(p).rect());
}

TEST(Packed, DestroyedObjectsAreLeftOut) {
  Drawing d;
  Line(d, {0, 0}, {10, 10});
  Line(d, {5, 5}, {50, 50});
  ASSERT_EQ(1, SK_DestroyObject(d, '"', 1, nullptr));
  Packed p(SK_CreatePacked(d, '!'));
  ASSERT_NE(nullptr, p.get());
  const PackedView view(p);
  ASSERT_EQ(1, view.count());
  EXPECT_EQ(2, view.Entry(0).label);
  // release gives up ownership first; otherwise the destructor of p would destroy the same handle
  // again.
  EXPECT_EQ(1, SK_DestroyPacked(p.release()));
  EXPECT_EQ(0, SK_DestroyPacked(nullptr));
}

TEST(Packed, BitmapsTravelWithoutPointsAndForeignImagesAreDropped) {
  Drawing d;
  const WORD b = Bitmap(d, {0, 40}, {40, 0});
  ASSERT_NE(0, b);
  Packed p(SK_CreatePacked(d, '!'));
  ASSERT_NE(nullptr, p.get());
  const PackedView view(p);
  EXPECT_EQ(0, view.used(kPointsX));
  EXPECT_NE(0u, view.Record(view.Entry(0)).descriptor());

  // Pasted into its own container the copy gets an image of its own.
  ASSERT_EQ(0xFFFF, SK_AddPacked(d, p, 0, nullptr, 0, POINT{100, 100}, 0));
  // Image 1 belongs to the first bitmap and image 2 to the pasted one; separate segments with the
  // same bytes show a copy, not a shared picture.
  EXPECT_EQ(2u, SK_IMAGE_GetNombreImages());
  EXPECT_NE(SK_IMAGE_GetSegmentImage(1), SK_IMAGE_GetSegmentImage(2));
  ASSERT_NE(nullptr, SK_IMAGE_GetImage(2));
  EXPECT_EQ(0, std::memcmp("BMxxxx", SK_IMAGE_GetImage(2), 6));

  // Into another container, and from a file, the reference is not followed.
  Drawing other;
  ASSERT_EQ(0xFFFF, SK_AddPacked(other, p, 0, nullptr, 0, POINT{}, 0));
  EXPECT_EQ(nullptr, SK_IMAGE_GetSegmentImage(1));
  Packed loaded(LoadBuffer(SavedPacked(p)));
  ASSERT_NE(nullptr, loaded.get());
  const PackedView back(loaded);
  EXPECT_EQ(0u, back.Record(back.Entry(0)).descriptor());
}

TEST(Packed, ModifyKeepsEachRectangleThePointsBoundsWithTheMargin) {
  struct Case {
    BYTE mode;
    double factor;
    POINT centre, offset;
  } cases[] = {{'6', 2.0, {0, 0}, {}}, {'4', 0.5, {10, 10}, {30, -40}}, {'7', 1.0, {5, 5}, {}}, {'5', 1.0, {}, {-70, 9}}};
  for (const Case& c : cases) {
    Drawing d;
    SetDefaultByte(d, 20, 4);  // a line margin of 2
    Shape(d, SK_RECTANGLE, {{0, 100}, {50, 60}});
    POINT three[3] = {{0, 0}, {40, 40}, {80, 0}};
    ASSERT_NE(0, SK_CreateObject(d, SK_ARC, 3, three, nullptr, 0, nullptr, 0));
    Packed p(SK_CreatePacked(d, '!'));
    ASSERT_EQ(1, SK_ModifyPacked(p, c.mode, c.factor, c.centre, c.offset));
    POINT centre = c.centre, offset = c.offset;
    for (WORD label : {1, 2})
      ASSERT_EQ(1, SK_ModifyObject(d, label, c.mode, nullptr, c.factor, &centre, &offset, 0, RGBTRIPLE{}));
    const PackedContents after = ReadPackedContents(PackedView(p));
    // The container scales the margin with the record; a packed drawing
    // keeps it (the record is the points' bounds and the margin).
    RECT box = BoundsOfPoints(after.objects[0].points.data(), 2);
    // For the move by {-70, 9} the points become (-70, 109) and (-20, 69), so the margin of 2
    // widens the box to -72 .. -18 across and 67 .. 111 up.
    RectInflate(box, 2);
    EXPECT_EQ(box, after.objects[0].rect.rect) << c.mode;
    // Moving and mirroring keep lengths, so the margin is the same on both sides and the
    // rectangles can be compared directly; after scaling they may differ.
    if (c.mode == '5' || c.mode == '7') {
      for (WORD label : {1, 2})
        EXPECT_EQ(ObjectRectOf(d, label), after.objects[label - 1].rect.rect) << c.mode << " object " << label;
    }
    RECT bound{};
    for (const PackedObject& o : after.objects) RectUnion(bound, o.rect.rect);
    EXPECT_EQ(bound, PackedView(p).rect());
  }
}

TEST(Packed, StretchSetsTheWidthOfBoxShapesAndScalesTheRest) {
  Drawing d;
  Shape(d, SK_RECTANGLE, {{0, 100}, {50, 60}});
  Line(d, {0, 0}, {100, 20});
  ASSERT_EQ(3, Text(d, {30, 30}, "T"));
  Packed p(SK_CreatePacked(d, '!'));
  const PackedContents before = ReadPackedContents(PackedView(p));
  // The offset's x is the new width, 200. The rectangle is set to run from the old left edge to
  // that edge plus 200.
  ASSERT_EQ(1, SK_ModifyPacked(p, '`', 1.0, POINT{}, POINT{200, 0}));
  const PackedContents after = ReadPackedContents(PackedView(p));
  const RECT old = before.rect;
  EXPECT_EQ(old.left, after.objects[0].points[0].x);
  EXPECT_EQ(old.left + 200, after.objects[0].points[1].x);
  // The line's points are scaled about the old left edge and cut to whole numbers: with edges 0
  // and 100 the factor would be 2 and x = 100 would go to 200.
  const double f = 200.0 / (old.right - old.left);
  EXPECT_EQ(static_cast<LONG>((100.0 - old.left) * f + old.left), after.objects[1].points[1].x);
  EXPECT_EQ(before.objects[2].points, after.objects[2].points);  // texts stay
  EXPECT_EQ(before.objects[2].rect.rect, after.objects[2].rect.rect);
}

}  // namespace packed_tests
