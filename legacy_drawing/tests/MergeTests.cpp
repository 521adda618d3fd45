// Merging packed drawings into a container.
#include "LegacySupport.h"

#include <string>

namespace merge_tests {

using namespace legacytest;
using namespace vimbrel;

namespace {

// Each call writes the same file name, c.drw, before loading it by path.
HGLOBAL LoadContainer(const legacytest::Drawing& d) {
  return VBL_LoadBrisel(WriteFile("c.drw", ContainerFile(d).bytes).c_str(), '3', 0);
}

// The image is taken by value because the reader wants a writable pointer. That copy is gone once
// the call is over, so the returned handle must not depend on its bytes.
HGLOBAL LoadPackedImage(Image img) {
  return VBL_LoadPacked(reinterpret_cast<char*>(img.bytes.data()), '^', 0, DWORD(img.bytes.size()));
}

// A line (0, 0)-(200, 100) and a text at (20, 30): the rectangle (0, 100, 200, 0).
legacytest::Drawing Piece() {
  legacytest::Drawing d;
  d.objects.push_back(Line({{0, 0, 7}, {200, 100, 8}}, 3));
  d.objects.push_back(Text("Ny", {20, 30}, 3));
  return d;
}

// The entry argument is a byte offset into the object table, whose entries are 10 bytes apart: 0
// is the first object, 10 the second. The x and y words lie in parallel blocks, so one byte
// offset, advanced by 2 per point, serves both.
std::vector<std::pair<short, short>> PointsOf(const vimbrel::Drawing& d, std::size_t entry) {
  const ObjectRecord rec = ReadRecord(d, ReadEntry(d, entry).record);
  std::vector<std::pair<short, short>> out;
  for (std::size_t i = 0; i < rec.count; ++i)
    out.push_back({d.blocks[kPointsX].I16(rec.firstPoint + 2 * i), d.blocks[kPointsY].I16(rec.firstPoint + 2 * i)});
  return out;
}

// The top is the larger y here, as y grows upward: the piece gives t = 100 and b = 0.
struct Rect4 {
  short l, t, r, b;
  bool operator==(const Rect4&) const = default;
};
Rect4 R(const ShortRect& s) { return {s.left, s.top, s.right, s.bottom}; }

}  // namespace

// Where the packed drawing lands: (0, 0) keeps it; otherwise its centre goes
// to the point.
TEST_F(LegacyTest, MergeCentresThePackedDrawingOnThePoint) {
  struct Case {
    tagShortPoint at;
    short dx, dy;
  };
  // The piece's rectangle has its centre at (100, 50), and the shift is the point minus that
  // centre: (50, 50) gives (-50, 0) and (-100, 1000) gives (-200, 950).
  for (const Case& c : {Case{{0, 0}, 0, 0}, Case{{50, 50}, -50, 0}, Case{{-100, 1000}, -200, 950}}) {
    HGLOBAL h = VBL_CreateBrisel(0);
    HGLOBAL p = LoadPackedImage(PackedMemory(Piece()));
    ASSERT_EQ(1, VBL_AddPacked(h, p, 0, 0, c.at, 0));
    Inside(h, [&](const vimbrel::Drawing& d) {
      const short dx = c.dx, dy = c.dy;
      using P = std::vector<std::pair<short, short>>;
      EXPECT_EQ((P{{short(0 + dx), short(0 + dy)}, {short(200 + dx), short(100 + dy)}}), PointsOf(d, 0)) << c.at.x;
      EXPECT_EQ((P{{short(20 + dx), short(30 + dy)}}), PointsOf(d, 10));
      EXPECT_EQ(7, d.blocks[kPointsZ].U16(0)) << "the third word is carried along";
      const Rect4 moved{dx, short(100 + dy), short(200 + dx), dy};
      EXPECT_EQ(moved, R(ReadRectRecord(d, 0).rect));
      EXPECT_EQ(moved, R(d.Rect(hdr::kDrawRect))) << "an empty container takes the moved rectangle";
      EXPECT_EQ(moved, R(d.Rect(hdr::kLastMerged)));
      EXPECT_EQ(1, d.header.U8(hdr::kModified));
    });
    VBL_DestroyPacked(p);
    VBL_DestroyBrisel(h);
  }
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  // Holds only after both handles of every round have been destroyed.
  ExpectNoBlocksLeft();
}

TEST_F(LegacyTest, MergedObjectsFollowTheContainersOwnLabelsAndRecords) {
  legacytest::Drawing own;
  own.objects.push_back(Text("Gammel", {1, 1}));
  own.objects.push_back(Line({{-300, -300}, {-200, -250}}, 3));
  own.extra = {1, 2};
  HGLOBAL h = LoadContainer(own);
  legacytest::Drawing piece = Piece();
  piece.extra = {3, 4, 5};
  HGLOBAL p = LoadPackedImage(PackedMemory(piece));
  ASSERT_EQ(1, VBL_AddPacked(h, p, 0, 0, {0, 0}, 0));
  // The same packed handle is merged again, so the first merge must leave it usable and unshifted.
  ASSERT_EQ(1, VBL_AddPacked(h, p, 0, 0, {0, 0}, 0));
  EXPECT_EQ((std::vector<WORD>{1, 2, 3, 4, 5, 6}), Labels(h));
  Inside(h, [](const vimbrel::Drawing& d) {
    EXPECT_EQ(7, d.header.U16(hdr::kNextLabel));
    // The container's own line reaches down to -300, yet the expected rectangle is that of the
    // pieces alone.
    EXPECT_EQ(Rect4({0, 100, 200, 0}), R(d.Rect(hdr::kDrawRect)));
    for (std::size_t o = 0; o < 60; o += 10) EXPECT_EQ(o, ReadEntry(d, o).record) << o;
    // Offset 30 is the fourth object: own text at 0, own line at 10, then the first piece's line
    // at 20 and its text at 30.
    const ObjectRecord text = ReadRecord(d, 30);
    EXPECT_EQ(10, text.word6);
    EXPECT_EQ("Ny", ReadString(d, text.word8));
    // "Gammel" and its terminating zero take bytes 0 to 6.
    EXPECT_EQ(7u, text.word8) << "after the container's own string";
    EXPECT_EQ("Ny", ReadString(d, ReadRecord(d, 50).word8));
    EXPECT_EQ(30, d.Used(kTextRecords));
    // The packed extra bytes follow the container's, once per merge.
    EXPECT_EQ((std::vector<std::uint8_t>{1, 2, 3, 4, 5, 3, 4, 5}), d.blocks[kExtra].Copy(0, d.Used(kExtra)));
    std::vector<WORD> chain;
    // Layer 3 links the container's own line, label 2, to the four merged objects; its text, label
    // 1, is on another layer.
    for (const Link& l : ChainOf(d, 3)) chain.push_back(l.label);
    EXPECT_EQ((std::vector<WORD>{2, 3, 4, 5, 6}), chain);
  });
  VBL_DestroyPacked(p);
  VBL_DestroyBrisel(h);
  ExpectNoBlocksLeft();
}

TEST_F(LegacyTest, SelectedMergeListsItsObjectsAndToDefaultLayerMovesThem) {
  legacytest::Drawing own;
  own.objects.push_back(Line({{0, 0}, {1, 1}}));
  own.defaultLayer = 9;
  HGLOBAL h = LoadContainer(own);
  HGLOBAL p = LoadPackedImage(PackedMemory(Piece()));
  ASSERT_EQ(1, VBL_AddPacked(h, p, 0, 1, {50, 50}, 1));
  Inside(h, [](const vimbrel::Drawing& d) {
    EXPECT_EQ(0, ReadEntry(d, 0).selected);
    EXPECT_EQ(1, ReadEntry(d, 10).selected);
    EXPECT_EQ(1, ReadEntry(d, 20).selected);
    ASSERT_EQ(8, d.Used(kSelection));
    // Each selected object takes 4 bytes, two little-endian words: its label, then its entry's
    // offset. Label 2 is at entry 10 and label 3 at entry 20.
    EXPECT_EQ((std::vector<std::uint8_t>{2, 0, 10, 0, 3, 0, 20, 0}), d.blocks[kSelection].Copy(0, 8));
    EXPECT_EQ(Rect4({-50, 100, 150, 0}), R(d.Rect(hdr::kSelRect)));
    EXPECT_EQ(9, ReadRectRecord(d, 10).layer);
    EXPECT_TRUE(ChainOf(d, 3).empty());
    // Just the two merged objects: the container's own line keeps its layer although the default
    // layer is 9.
    EXPECT_EQ(2u, ChainOf(d, 9).size());
  });
  VBL_DestroyPacked(p);
  VBL_DestroyBrisel(h);
}

// More than 20 destroyed objects: a full object table is compacted, not grown.
TEST_F(LegacyTest, FullTableWithManyDestroyedObjectsIsCompactedBeforeAMerge) {
  legacytest::Drawing own;
  // 51 entries of 10 bytes use 510 of the table's 512, so not one more fits. The odd i, 25 of
  // them, are destroyed, which leaves 26.
  for (int i = 0; i < 51; ++i) {
    own.objects.push_back(Line({{short(i), 0}, {short(i), 5}}));
    own.objects.back().state = i % 2 ? 3 : 0;
  }
  HGLOBAL h = LoadContainer(own);
  HGLOBAL p = LoadPackedImage(PackedMemory(Piece()));
  ASSERT_EQ(1, VBL_AddPacked(h, p, 0, 0, {0, 0}, 0));
  Inside(h, [](const vimbrel::Drawing& d) {
    EXPECT_EQ(512, d.Allocated(kObjects));
    EXPECT_EQ((26 + 2) * 10, d.Used(kObjects));
    EXPECT_EQ(0, d.header.U16(hdr::kDestroyed));
    // The 26 survivors fill offsets 0 to 259, so 260 is the first merged entry. Its label follows
    // the 51 given out before; compaction frees no labels for reuse.
    EXPECT_EQ(52, ReadEntry(d, 260).label);
  });
  VBL_DestroyPacked(p);
  VBL_DestroyBrisel(h);
}

// A merge that runs out of room reports it; what was merged stays and
// nothing is left locked.
TEST_F(LegacyTest, FailedMergeReturnsZeroAndUnlocksBothDrawings) {
  legacytest::Drawing own;
  // With its terminating zero this string takes 65001 bytes, and the piece's text needs 41 more,
  // which the string block must refuse.
  own.objects.push_back(Text(std::string(65000, 'a'), {0, 0}));
  HGLOBAL h = LoadContainer(own);
  ASSERT_NE(nullptr, h);
  legacytest::Drawing piece;
  // The line comes before the text, so it is already merged when the text fails; that is why label
  // 2 is expected below.
  piece.objects.push_back(Line({{0, 0}, {5, 5}}));
  piece.objects.push_back(Text(std::string(40, 'b'), {0, 0}));
  HGLOBAL p = LoadPackedImage(PackedMemory(piece));
  EXPECT_EQ(0, VBL_AddPacked(h, p, 0, 0, {0, 0}, 0));
  EXPECT_EQ(std::vector<std::string>{"Segmentgrense overskredet!"}, BoxTexts());
  EXPECT_EQ((std::vector<WORD>{1, 2}), Labels(h));
  EXPECT_EQ(0u, GlobalFlags(h) & GMEM_LOCKCOUNT);
  EXPECT_EQ(0u, GlobalFlags(p) & GMEM_LOCKCOUNT);
  {
    const PackedLock lock(p);
    // The lock held here accounts for a count of one on each inner block, so a higher count would
    // be a lock the failed merge left behind.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(1u, GlobalFlags(lock.drawing().Handle(i)) & GMEM_LOCKCOUNT) << i;
  }
  EXPECT_FALSE(Current().active());
  // The scope above has ended by now, so its lock is released before the packed drawing is
  // destroyed.
  EXPECT_EQ(1, VBL_DestroyPacked(p));
  EXPECT_EQ(1, VBL_DestroyBrisel(h));
  ExpectNoBlocksLeft();
}

}  // namespace merge_tests
