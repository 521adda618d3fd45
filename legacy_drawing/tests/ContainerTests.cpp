// The operations on the current container: the label search, block growth
// and compaction.
#include "LegacySupport.h"

#include <cstring>

using namespace legacytest;
using namespace vimbrel;

namespace {

// Checks the label search, block growth and compaction of a container. A test either loads one
// through LoadImage, which writes the bytes to a file and reads it back by path (mode '3'), or
// creates an empty one, then works on its blocks in a function passed to Inside. The offsets and
// sizes expected here follow from 10-byte records, 2-byte coordinates and 8-byte links. Each test
// destroys its container at the end, and some then check that no blocks are left.
HGLOBAL LoadImage(const Image& img, const char* name = "c.drw") {
  return VBL_LoadBrisel(WriteFile(name, img.bytes).c_str(), '3', 0);
}

legacytest::Drawing LinesDrawing(int n) {
  legacytest::Drawing d;
  for (int i = 0; i < n; ++i) d.objects.push_back(Line({{short(i), 0}, {short(i + 1), 1}}));
  return d;
}

// Relabels the table in place: entry i gets labels[i].
void Relabel(const vimbrel::Drawing& d, const std::vector<WORD>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    Entry e = ReadEntry(d, 10 * i);
    e.label = labels[i];
    WriteEntry(d, 10 * i, e);
  }
}

}  // namespace

TEST_F(LegacyTest, LabelSearchFindsEveryLabelAndGivesMinusOneForGaps) {
  // A long sparse table: the search starts past its end and halves back.
  std::vector<WORD> labels;
  // The labels run 5, 12, 19 and so on to 1055 at i = 150, then jump to 1462 and end at 2498,
  // which leaves gaps of 6 numbers and one of 406.
  for (WORD i = 0; i < 300; ++i) labels.push_back(static_cast<WORD>(5 + 7 * i + (i > 150 ? 400 : 0)));
  HGLOBAL h = LoadImage(ContainerFile(LinesDrawing(300)));
  ASSERT_NE(nullptr, h);
  Inside(h, [&](const vimbrel::Drawing& d) {
    Relabel(d, labels);
    for (std::size_t i = 0; i < labels.size(); ++i) ASSERT_EQ(long(10 * i), FindLabel(labels[i])) << labels[i];
    for (WORD l = labels.front(); l <= labels.back(); ++l)
      if (std::find(labels.begin(), labels.end(), l) == labels.end()) {
        ASSERT_EQ(-1, FindLabel(l)) << l;
      }
    // 4 and 2499 lie just outside the labels. Unlike a gap, such a label raises 13 unless the
    // second argument is false.
    for (WORD outside : {WORD(4), WORD(labels.back() + 1)}) {
      EXPECT_EQ(-1, FindLabel(outside, false));
      try {
        FindLabel(outside);
        ADD_FAILURE() << outside << " was not refused";
      } catch (const CBriselException& e) {
        EXPECT_EQ(13, e.id());
      }
    }
  });
  VBL_DestroyBrisel(h);
}

TEST_F(LegacyTest, BadLabelShowsItsBoxAndReleasesTheContainer) {
  HGLOBAL h = LoadImage(ContainerFile(LinesDrawing(3)));
  // FindLabel raises before the function can return 1, and nothing in it unlocks, so the released
  // lock checked below is Export's doing.
  EXPECT_EQ(0, Export(0, [&] {
              Current().Lock(h);
              FindLabel(0);
              return 1;
            }));
  EXPECT_EQ(std::vector<std::string>{"Feil identifikator!"}, BoxTexts());
  EXPECT_FALSE(Current().active());
  EXPECT_EQ(0u, GlobalFlags(h) & GMEM_LOCKCOUNT);
  EXPECT_EQ(1, VBL_DestroyBrisel(h));
}

TEST_F(LegacyTest, PointBlocksGrowTogetherAndNoBlockPassesItsLimit) {
  HGLOBAL h = VBL_CreateBrisel(0);
  Inside(h, [](const vimbrel::Drawing& d) {
    // The three point blocks share offsets, so asking for Y has to enlarge X and Z as well.
    EXPECT_TRUE(Current().Grow(kPointsY, 2048));
    for (int b : {kPointsX, kPointsY, kPointsZ}) {
      EXPECT_EQ(2048, d.Allocated(b)) << b;
      EXPECT_EQ(2048u, d.blocks[b].size()) << b;
      EXPECT_EQ(0, d.blocks[b].U8(2047)) << "zero-filled";
    }
    EXPECT_FALSE(Current().Grow(kStrings, 0));
    Current().SecureRoom(kStrings, 700);  // more than a step: grows by the request
    EXPECT_EQ(512 + 700, d.Allocated(kStrings));
    // With 500 of 512 bytes used, 20 more do not fit, so one step of 512 is added. The used size
    // then goes back to 0 because no entries stand behind the 500 bytes.
    d.SetUsed(kObjects, 500);
    Current().SecureRoom(kObjects, 20);  // a small request: one step
    d.SetUsed(kObjects, 0);
    EXPECT_EQ(1024, d.Allocated(kObjects));
    try {
      Current().Grow(kExtra, 65535);
      ADD_FAILURE();
    } catch (const CBriselException& e) {
      EXPECT_EQ(4, e.id());
    }
  });
  VBL_DestroyBrisel(h);
  ExpectNoBlocksLeft();
}

TEST_F(LegacyTest, CompactionWithNothingDestroyedKeepsOffsetsAndClearsTheCount) {
  Image img = ContainerFile(LinesDrawing(4));
  // The count claims 3 destroyed objects while none has that state, so compaction has to find
  // nothing to drop and still reset it.
  PutU16(img.bytes, hdr::kDestroyed, 3);
  HGLOBAL h = LoadImage(img);
  Inside(h, [](const vimbrel::Drawing& d) {
    const std::vector<std::uint8_t> before = d.blocks[kRecords].Copy(0, d.Used(kRecords));
    const std::vector<std::uint8_t> chains = d.blocks[kChains].Copy(0, d.Used(kChains));
    EXPECT_EQ(1, CompactContainer());
    EXPECT_EQ(40, d.Used(kObjects));
    EXPECT_EQ(before, d.blocks[kRecords].Copy(0, d.Used(kRecords)));
    EXPECT_EQ(chains, d.blocks[kChains].Copy(0, d.Used(kChains)));
    EXPECT_EQ(0, d.header.U16(hdr::kDestroyed));
  });
  VBL_DestroyBrisel(h);
}

TEST_F(LegacyTest, CompactionDropsDestroyedObjectsTextsAndMultiObjects) {
  legacytest::Drawing src;
  src.objects.push_back(Line({{0, 0}, {1, 1}}));                 // 1
  src.objects.push_back(Text("gone", {0, 0}));                   // 2, destroyed
  src.objects.push_back(Line({{2, 2}, {3, 3}}, 1));              // 3, destroyed
  src.objects.push_back(Text("kept", {4, 4}));                   // 4
  src.objects.push_back(Shape(14, {}));                          // 5, destroyed image
  src.objects.push_back(Shape(2, {{5, 5}, {6, 6}, {7, 7}}, 1));  // 6
  src.objects[1].state = src.objects[2].state = src.objects[4].state = 3;
  src.objects[4].image = {7, 7, 7};
  src.mobjects = {{0, {1, 4}}, {3, {2}}, {0, {6}}};
  HGLOBAL h = LoadImage(ContainerFile(src));
  ASSERT_NE(nullptr, h);
  // Counted after loading, so that the freed image block shows as a drop of one at the end.
  const std::size_t blocks = tv::GlobalBlockCount();
  Inside(h, [](const vimbrel::Drawing& d) {
    std::vector<std::uint8_t> selection;
    tv::ByteWriter w(selection);
    // Pairs of label and entry offset. Object 3 is destroyed, so its pair must go, and object 6
    // must move from offset 50 to 20.
    w.U16(1), w.U16(0), w.U16(3), w.U16(20), w.U16(6), w.U16(50);
    d.blocks[kSelection].Write(0, selection);
    d.SetUsed(kSelection, selection.size());
    CompactContainer();

    EXPECT_EQ(30, d.Used(kObjects));
    const WORD labels[] = {1, 4, 6};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(labels[i], ReadEntry(d, 10 * i).label);
      EXPECT_EQ(10 * i, ReadEntry(d, 10 * i).record);
    }
    EXPECT_EQ(4, ReadRecord(d, 10).firstPoint);  // bytes: after the first line's two points
    EXPECT_EQ(6, ReadRecord(d, 20).firstPoint);
    EXPECT_EQ(5, ReadRectRecord(d, 20).rect.left);
    EXPECT_EQ(5, d.blocks[kPointsX].I16(6));
    // Two points of the first line, one of the text and three of the last shape, at 2 bytes each.
    EXPECT_EQ(12, d.Used(kPointsX));
    EXPECT_EQ(10, d.Used(kTextRecords));
    EXPECT_EQ(0, ReadRecord(d, 10).word6);
    EXPECT_EQ("kept", ReadString(d, ReadRecord(d, 10).word8));
    EXPECT_EQ(5, d.Used(kStrings));
    EXPECT_EQ(0, d.header.U16(hdr::kDestroyed));

    // The selection and the chains name the kept objects only, by their new places.
    ASSERT_EQ(8, d.Used(kSelection));
    EXPECT_EQ(1, d.blocks[kSelection].U16(0));
    EXPECT_EQ(0, d.blocks[kSelection].U16(2));
    EXPECT_EQ(6, d.blocks[kSelection].U16(4));
    EXPECT_EQ(20, d.blocks[kSelection].U16(6));
    const auto chain = [&](int layer) {
      std::vector<std::pair<WORD, WORD>> out;
      for (const Link& l : ChainOf(d, layer)) out.push_back({l.label, l.entry});
      return out;
    };
    EXPECT_EQ((std::vector<std::pair<WORD, WORD>>{{1, 0}, {4, 10}}), chain(0));
    EXPECT_EQ((std::vector<std::pair<WORD, WORD>>{{6, 20}}), chain(1));
    // 1024 bytes of chain heads and three 8-byte links make 1048, which needs three steps of 512,
    // or 1536 allocated.
    EXPECT_EQ(1024 + 3 * 8, d.Used(kChains));
    EXPECT_EQ(1536, d.Allocated(kChains));

    // An 18-byte head is followed by 2 bytes per member. The first list ends at 18 + 2 * 2 = 22,
    // so the second has its count at 22 + 4 = 26 and its member at 22 + 18 = 40.
    ASSERT_EQ(2 * 18 + 3 * 2, d.Used(kMObjects));
    EXPECT_EQ(2, d.blocks[kMObjects].U16(4));
    EXPECT_EQ(1, d.blocks[kMObjects].U16(26));
    EXPECT_EQ(6, d.blocks[kMObjects].U16(40));
  });
  EXPECT_EQ(blocks - 1, tv::GlobalBlockCount()) << "the destroyed image's block is freed";
  VBL_DestroyBrisel(h);
  ExpectNoBlocksLeft();
}
