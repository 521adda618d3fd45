// The records of the parent, dynamic, text and busbar symbols in every
// project-file version, made by hand from their layouts; damaged trees
// (deep nesting, impossible counts, children that are not new objects).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ArchiveBytes.h"
#include "SymbolTreeTestSupport.h"
#include "app/DocVersion.h"
#include "ostrel/FormatText.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolDynamic.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolText.h"
#include "tovreninterface/TovrenInterface.h"

namespace plannertest::symboltreearchive {

// The CSymbol record of a symbol named `name` at (x, y): no reference,
// provider "Quenor", no label, rotation 0, the undefined id, no
// accessories.
Bytes SymbolRecord(const std::string& name, long x = 0, long y = 0) {
  Bytes b;
  Append(b, name), Append(b, ""), Append(b, "Quenor"), Append(b, "");
  // The numbers follow the four strings as longs: position, rotation, id and the accessory count.
  // The casts keep the id and the zero values in the same overload as x and y.
  Append(b, x), Append(b, y), Append(b, 0L), Append(b, long(ULVARN_ID_UNDEFINED)), Append(b, 0L);
  return b;
}

// A bar set's values after its length: system type 4, 30 x 5 mm bars of
// 2000, mounting 7 8 9, 3 poles of 2 bars, 600 apart, 25 kA, support 2500.
Bytes BarValues(bool oldGroups, bool barType, long quantity = 6) {
  Bytes b;
  // Sizes are stored in tenths of a millimetre: 30 mm becomes 300, 5 mm becomes 50 and a length of
  // 2000 becomes 20000.
  for (unsigned w : {4u, 300u, 50u, 20000u, 20000u}) AppendWord(b, w);
  for (long v : {7L, 8L, 9L}) Append(b, v);
  for (unsigned w : {3u, 2u, 600u, 25u, 2500u}) AppendWord(b, w);
  // In the old layout four groups, each a name and three longs, stand between the words and the
  // quantity, so a reader must step over them to find the quantity.
  if (oldGroups)
    for (int g = 0; g < 4; ++g) Append(b, "G" + std::to_string(g)), Append(b, 1L), Append(b, 2L), Append(b, 3L);
  Append(b, quantity);
  if (barType) AppendWord(b, 11);
  return b;
}

// The same values as BarValues(false, true) with its default quantity of 6. Change the two
// together, or the byte comparison of the bar set record fails.
CSymbolBusBar::SValues SampleValues() {
  CSymbolBusBar::SValues v;
  v.wSystemType = 4, v.wHeight = 300, v.wWidth = 50, v.wFirstReferenceLength = 20000;
  v.wSecondReferenceLength = 20000, v.lMounting[0] = 7, v.lMounting[1] = 8, v.lMounting[2] = 9;
  v.wPoles = 3, v.wBarsPerPole = 2, v.wCentreDistance = 600, v.wShortCircuitCurrent = 25;
  v.wSupportDistance = 2500, v.wBarType = 11, v.lQuantity = 6;
  return v;
}

// A bar set BUS of length 2000 as a child object (first of its class).
Bytes BusObject(long x, long y) {
  Bytes b;
  // The new-class form is right only while no CSymbolBusBar came earlier in the archive; a later
  // one would have to refer back to the class by its index.
  AppendNewClass(b, "CSymbolBusBar", 2);
  Append(b, SymbolRecord("BUS", x, y)), Append(b, 2000L), Append(b, BarValues(false, true));
  return b;
}

class TreeArchive : public TreeSymbols {};

TEST_F(TreeArchive, ABarSetRecordFollowsItsTable) {
  CSymbolBusBar bar;
  // An unset bar set has marker values: length -1, bar type 0xFFFF, quantity -1. The bar type
  // marker matters again when a record without that field is loaded.
  EXPECT_EQ(bar.GetLength(), -1);
  EXPECT_EQ(bar.GetValues().wBarType, 0xFFFF);
  EXPECT_EQ(bar.GetValues().lQuantity, -1);
  bar.SetSymbolName("BUS"), bar.SetProvider("Quenor"), bar.SetLength(2000), bar.SetValues(SampleValues());
  Bytes expected = SymbolRecord("BUS");
  Append(expected, 2000L), Append(expected, BarValues(false, true));
  // Comparing with bytes made by hand pins the layout itself; a round trip alone would also pass
  // if reader and writer shared the same mistake.
  EXPECT_EQ(Stored(bar), expected);
  CSymbolBusBar back;
  ASSERT_EQ(Load(back, expected), -1);
  EXPECT_EQ(Stored(back), expected);
  CSymbolBusBar copy;
  copy.CopyFrom(back);
  EXPECT_EQ(Stored(copy), expected);
}

TEST_F(TreeArchive, OlderBarSetsCarryDroppedGroupsAndNoBarType) {
  const struct {
    int version;
    bool oldGroups, barType;
  } cases[] = {{-2, true, false}, {-3, true, false}, {-4, false, true}, {-6, false, true}};
  for (const auto& c : cases) {
    CScopedDocVersion scope(c.version);
    Bytes b = SymbolRecord("BUS");
    // The quantity is 12 here, not the default 6. It lies behind the old groups, so it comes out
    // right only if they were skipped in full.
    Append(b, 2000L), Append(b, BarValues(c.oldGroups, c.barType, 12));
    CSymbolBusBar bar;
    ASSERT_EQ(Load(bar, b), -1) << c.version;
    EXPECT_EQ(bar.GetValues().lQuantity, 12) << c.version;
    // A record without the field must leave the new object's 0xFFFF in place.
    EXPECT_EQ(bar.GetValues().wBarType, c.barType ? 11 : 0xFFFF) << c.version;
    EXPECT_EQ(bar.GetValues().wSupportDistance, 2500) << c.version;
    EXPECT_EQ(bar.GetLength(), 2000);
    // Cut anywhere: the end of the file.
    for (std::size_t keep = b.size() - 1; keep > b.size() - 40; keep -= 3) {
      // The cuts take 1, 4, 7 and so on up to 37 bytes off the end. In the newer layout the values
      // are 38 bytes, so the deepest cut leaves one of them. A step of three lands both between
      // fields and inside them.
      CSymbolBusBar cut;
      EXPECT_EQ(Load(cut, Bytes(b.begin(), b.begin() + long(keep))), CArchiveException::endOfFile) << keep;
    }
  }
}

TEST_F(TreeArchive, AnAssemblyStoresItsDepthFromVersionFive) {
  for (int version : {-6, -5, -4, -2}) {
    CScopedDocVersion scope(version);
    Bytes b = SymbolRecord("BOARD");
    Append(b, 0L);  // no children
    // Version numbers run downwards, so a smaller one is newer: -5 and -6 carry the depth, -4 and
    // -2 end after the child count.
    if (version < -4) Append(b, 85L);
    CSymbolBusbarMecanique assembly;
    ASSERT_EQ(Load(assembly, b), -1) << version;
    EXPECT_EQ(assembly.GetEnvelopeDepth(), version < -4 ? 85 : 0);
    // Storing under the older version must leave the depth out again, not just tolerate its
    // absence when loading.
    EXPECT_EQ(Stored(assembly), b) << version;
  }
}

TEST_F(TreeArchive, ASupportStoresItsOffsetAndADynamicSymbolItsLength) {
  CSymbolBusbarSupport support("DEV", "", "Quenor");
  support.SetOffset(750);
  // The offset follows the symbol's own fields directly; unlike an assembly, a support writes no
  // child count.
  Bytes b = SymbolRecord("DEV");
  Append(b, 750L);
  EXPECT_EQ(Stored(support), b);
  CSymbolBusbarSupport back;
  ASSERT_EQ(Load(back, b), -1);
  EXPECT_EQ(back.GetOffset(), 750);

  CSymbolDynamic duct("BUS", "", "Quenor", 1234);
  Bytes d = SymbolRecord("BUS");
  Append(d, 1234L);
  EXPECT_EQ(Stored(duct), d);
  CSymbolDynamic read;
  ASSERT_EQ(Load(read, d), -1);
  EXPECT_EQ(read.GetLength(), 1234);
}

TEST_F(TreeArchive, ATextStoresItsFormattedText) {
  CSymbolText text(new CFormatText(0x10, 14, "Arial", RGB(1, 2, 3), RGB(4, 5, 6), 0x109, "Tavle 1", 90, nullptr,
                                   nullptr));
  text.SetPosition(10, 20);
  Bytes b;
  // Written out field by field because SymbolRecord puts in the provider "Quenor", while a text
  // symbol is named "Text" and has an empty provider.
  Append(b, "Text"), Append(b, ""), Append(b, ""), Append(b, "");
  Append(b, 10L), Append(b, 20L), Append(b, 0L), Append(b, long(ULVARN_ID_UNDEFINED)), Append(b, 0L);
  // The text comes first in the record although it is the constructor's seventh argument; the
  // other values keep the constructor's order, and its two null pointers leave no trace.
  Append(b, "Tavle 1"), Append(b, 0x10L), Append(b, 14L), Append(b, "Arial");
  // RGB puts red in the lowest byte, so RGB(1, 2, 3) is stored as 0x030201.
  Append(b, long(RGB(1, 2, 3))), Append(b, long(RGB(4, 5, 6))), Append(b, 0x109L), Append(b, 90L);
  EXPECT_EQ(Stored(text), b);
  CSymbolText back;
  ASSERT_EQ(Load(back, b), -1);
  EXPECT_EQ(back.GetText().GetText(), "Tavle 1");
  EXPECT_EQ(back.GetText().GetPoints(), 14);
  EXPECT_EQ(back.GetText().GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(back.GetCategory(), 32u);
  EXPECT_EQ(Stored(back), b);
}

TEST_F(TreeArchive, AParentStoresItsChildrenAsObjects) {
  CSymbolParent board("BOARD", "", "Quenor", nullptr);
  Child(board, "DEV", 100, 200);
  Child(board, "DEV", 300, 200);
  CSymbolParent* inner = Child<CSymbolParent>(board, "INNER", 5, 6);
  Bytes b = SymbolRecord("BOARD");
  Append(b, 3L);
  // MFC numbers classes and objects in one sequence: class CSymbol is 1, the two devices are 2 and
  // 3, class CSymbolParent is 4 and INNER is 5. The board is stored directly, not as an object,
  // and takes no number.
  AppendNewClass(b, "CSymbol", 2), Append(b, SymbolRecord("DEV", 100, 200));
  AppendWord(b, 0x8001), Append(b, SymbolRecord("DEV", 300, 200));  // the class seen before (index 1)
  AppendNewClass(b, "CSymbolParent", 2), Append(b, SymbolRecord("INNER", 5, 6)), Append(b, 0L);
  EXPECT_EQ(Stored(board), b);
  // Set after the byte comparison, so the round trip below also covers a label on a nested symbol.
  inner->SetLabel("nested");
  CSymbolParent back;
  const Bytes stored = Stored(board);
  ASSERT_EQ(Load(back, stored), -1);
  EXPECT_EQ(Stored(back), stored);
  ASSERT_EQ(back.GetChildren().GetCount(), 3);
  EXPECT_EQ(back.GetChildren().GetHead()->GetPosition(), CPoint(100, 200));
  // The record holds no parent link, so reading has to set it.
  EXPECT_EQ(back.GetChildren().GetHead()->GetParent(), &back);
  // Read children are loaded from the library: the inner parent has its zone.
  auto* readInner = dynamic_cast<CSymbolParent*>(back.GetChildren().GetTail());
  ASSERT_NE(readInner, nullptr);
  EXPECT_EQ(readInner->GetZones().GetSize(), 1);
}

TEST_F(TreeArchive, HandMadeChildrenAreRead) {
  Bytes b = SymbolRecord("BOARD");
  Append(b, 2L);
  AppendNewClass(b, "CSymbol", 2), Append(b, SymbolRecord("DEV", 100, 200));
  Append(b, BusObject(300, 400));
  CSymbolParent board;
  ASSERT_EQ(Load(board, b), -1);
  ASSERT_EQ(board.GetChildren().GetCount(), 2);
  auto* bus = dynamic_cast<CSymbolBusBar*>(board.GetChildren().GetTail());
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->GetPosition(), CPoint(300, 400));
  EXPECT_EQ(bus->GetValues().wBarType, 11);
  // A plain parent keeps its busbars in every version.
  for (int version : {-6, -5}) {
    // The same bytes serve both versions, since the bar set's layout with a bar type and no groups
    // holds for each of them.
    CScopedDocVersion scope(version);
    CSymbolParent again;
    ASSERT_EQ(Load(again, b), -1);
    EXPECT_EQ(again.GetChildren().GetCount(), 2) << version;
  }
}

TEST_F(TreeArchive, ImpossibleCountsEndTheFile) {
  // The largest long, a negative count, and a believable 3 with data for only one child, which
  // runs out while the second is read.
  for (long count : {0x7FFFFFFFL, -1L, 3L}) {
    Bytes b = SymbolRecord("BOARD");
    Append(b, count);
    AppendNewClass(b, "CSymbol", 2), Append(b, SymbolRecord("DEV"));
    CSymbolParent board;
    EXPECT_EQ(Load(board, b), CArchiveException::endOfFile) << count;
  }
}

TEST_F(TreeArchive, AChildThatIsNotANewSymbolIsRefused) {
  // The same child twice (a back reference to object 2), a null child and
  // an unknown class.
  Bytes twice = SymbolRecord("BOARD");
  Append(twice, 2L);
  AppendNewClass(twice, "CSymbol", 2), Append(twice, SymbolRecord("DEV"));
  // MFC resolves this reference without complaint, so the parent itself must refuse it; otherwise
  // one symbol would stand in the child list twice.
  AppendWord(twice, 2);
  Bytes null = SymbolRecord("BOARD");
  // Tag 0 is MFC's null object. ReadObject returns null for it and throws nothing, so this refusal
  // too is the parent's own.
  Append(null, 1L), AppendWord(null, 0);
  Bytes unknown = SymbolRecord("BOARD");
  Append(unknown, 1L), AppendNewClass(unknown, "CSymbolNoSuch", 2), Append(unknown, SymbolRecord("DEV"));
  const struct {
    Bytes bytes;
    int cause;
  } cases[] = {{twice, CArchiveException::badIndex},
               {null, CArchiveException::badIndex},
               {unknown, CArchiveException::badClass}};
  for (const auto& c : cases) {
    CSymbolParent board;
    EXPECT_EQ(Load(board, c.bytes), c.cause);
  }
}

TEST_F(TreeArchive, AParentCannotHoldItself) {
  // Read as an object (index 2), the board names itself as its child.
  Bytes b;
  // Class CSymbolParent is 1 and the board 2. MFC registers an object before reading its contents,
  // so the reference finds the half-read board, and accepting it would close a cycle.
  AppendNewClass(b, "CSymbolParent", 2), Append(b, SymbolRecord("BOARD")), Append(b, 1L), AppendWord(b, 2);
  CMemFile file(b.data(), UINT(b.size()));
  CArchive ar(&file, CArchive::load);
  int cause = -1;
  try {
    // The board must go through ReadObject to get an index at all. Should the read succeed, the
    // result is deleted and the cause stays -1, which fails the test.
    delete ar.ReadObject(RUNTIME_CLASS(CSymbolParent));
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::badIndex);
}

// Parents nested `depth` deep, the innermost empty.
Bytes Nested(int depth) {
  // The outermost parent has no class tag because it is loaded into an existing object, yet it
  // counts towards the depth. Nested(3) is this record with count 1, a new-class child with count
  // 1, and a child tagged 0x8001 with count 0.
  Bytes b = SymbolRecord("INNER");
  Append(b, depth > 1 ? 1L : 0L);
  for (int level = 1; level < depth; ++level) {
    if (level == 1)
      AppendNewClass(b, "CSymbolParent", 2);
    else
      AppendWord(b, 0x8001);
    Append(b, SymbolRecord("INNER"));
    Append(b, level + 1 < depth ? 1L : 0L);
  }
  return b;
}

TEST_F(TreeArchive, NestingIsBounded) {
  CSymbolParent fits;
  // The limit is inclusive: kMaxNesting levels load, one more is refused.
  EXPECT_EQ(Load(fits, Nested(CSymbolParent::kMaxNesting)), -1);
  CSymbolParent deep;
  EXPECT_EQ(Load(deep, Nested(CSymbolParent::kMaxNesting + 1)), CArchiveException::genericException);
  CSymbolParent deeper;
  // The data is complete, so only the depth check can stop this read, and it must act on the way
  // down, before 100000 nested reads use up the stack.
  EXPECT_EQ(Load(deeper, Nested(100000)), CArchiveException::genericException);
}

}  // namespace plannertest::symboltreearchive
