// The oldest format's tree: its records (made by hand from their layouts),
// a tree written with the writing half and read back, and its conversion
// into the symbol tree on the sample library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ArchiveBytes.h"
#include "SymbolTestSupport.h"
#include "configurators/SymbolConfigTessikIP4New.h"
#include "configurators/SymbolConfigZelvor.h"
#include "symbols/SymbolWorksheet.h"
#include "symbols/TreeSymbol.h"
#include "testsupport/PngCompare.h"

namespace plannertest::treesymbol {

Bytes LeafRecord(const std::string& symbol, long x, long y) {
  Bytes b;
  Append(b, "Quenor"), Append(b, "Q60C10-1"), Append(b, symbol), Append(b, x), Append(b, y);
  return b;
}

// The root object read from the bytes; the archive error's cause or -1.
int Read(Bytes bytes, std::unique_ptr<CObject>& out) {
  CMemFile file(bytes.data(), UINT(bytes.size()));
  try {
    CArchive ar(&file, CArchive::load);
    out.reset(ar.ReadObject(RUNTIME_CLASS(CTreeSymbol)));
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

// A sheet PgTovTaH at scale 0.0375 holding a Zelvor board TPSKAP (kind 4)
// with three devices, a board of kind 5 and a device.
std::unique_ptr<CTreeWorksheet> SampleTree() {
  auto sheet = std::make_unique<CTreeWorksheet>("Quenor", "", "PgTovTaH", 0, 0);
  sheet->SetScale(0.0375f);
  auto* board = new CTreeBoard("TPSKAP", CTreeBoard::kZelvor, 1000, 2000);
  board->AddChild(new CTreeSymbol("Quenor", "Q60C10-1", "QDISJ1M", 100, 7900));
  board->AddChild(new CTreeSymbol("Quenor", "Q60C16-1", "QDISJ1M", 450, 7900));
  board->AddChild(new CTreeSymbol("Quenor", "Q40D25-2", "QDIFF2M", 800, 7900));
  sheet->AddChild(board);
  auto* odd = new CTreeBoard("TPSKAP", 5, 9000, 2000);
  odd->AddChild(new CTreeSymbol("Quenor", "Q60C10-1", "QDISJ1M", 100, 7900));
  sheet->AddChild(odd);
  sheet->AddChild(new CTreeSymbol("Quenor", "Q60C10-1", "QDISJ1M", 20000, 20000));
  return sheet;
}

class OldestTree : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
  }
};

TEST_F(OldestTree, TheRecordsFollowTheirTables) {
  CTreeBoard board("TPSKAP", CTreeBoard::kTessikIP4, 5, -6);
  board.AddChild(new CTreeSymbol("Quenor", "Q60C10-1", "QDISJ1M", 7, 8));
  Bytes b;
  AppendNewClass(b, "CTreeBoard", 1);
  Append(b, ""), Append(b, ""), Append(b, "TPSKAP"), Append(b, 5L), Append(b, -6L), Append(b, 1L);
  AppendNewClass(b, "CTreeSymbol", 1), Append(b, LeafRecord("QDISJ1M", 7, 8));
  Append(b, 260L), Append(b, 0L), Append(b, 0L);
  EXPECT_EQ(Written(board), b);
  std::unique_ptr<CObject> read;
  ASSERT_EQ(Read(b, read), -1);
  auto* back = dynamic_cast<CTreeBoard*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetKind(), 260);
  ASSERT_EQ(back->GetChildren().GetCount(), 1);
  EXPECT_EQ(back->GetChildren().GetHead()->GetParent(), back);
  EXPECT_EQ(back->GetChildren().GetHead()->GetPosition(), CPoint(7, 8));
  EXPECT_EQ(Written(*back), b);

  Bytes sheet;
  AppendNewClass(sheet, "CTreeWorksheet", 1);
  Append(sheet, LeafRecord("PgTovTaH", 0, 0)), Append(sheet, 0L), AppendFloat(sheet, 0.0375f);
  ASSERT_EQ(Read(sheet, read), -1);
  EXPECT_EQ(static_cast<CTreeWorksheet*>(read.get())->GetScale(), 0.0375f);
}

TEST_F(OldestTree, DamagedTreesAreRefused) {
  auto cut = Written(*SampleTree());
  std::unique_ptr<CObject> read;
  EXPECT_EQ(Read(Bytes(cut.begin(), cut.end() - 3), read), CArchiveException::endOfFile);
  // A count beyond the file; a child that is its own node (object 2).
  Bytes huge, self;
  AppendNewClass(huge, "CTreeNode", 1), Append(huge, LeafRecord("X", 0, 0)), Append(huge, 0x7FFFFFFFL);
  AppendNewClass(self, "CTreeNode", 1), Append(self, LeafRecord("X", 0, 0)), Append(self, 1L), AppendWord(self, 2);
  EXPECT_EQ(Read(huge, read), CArchiveException::endOfFile);
  EXPECT_EQ(Read(self, read), CArchiveException::badIndex);
  // Another class where a tree object belongs.
  Bytes foreign;
  AppendNewClass(foreign, "CAttribut", 2);
  EXPECT_EQ(Read(foreign, read), CArchiveException::badClass);
  // Nodes nested beyond the bound.
  Bytes deep;
  for (int level = 0; level <= CTreeNode::kMaxNesting; ++level) {
    if (level == 0)
      AppendNewClass(deep, "CTreeNode", 1);
    else
      AppendWord(deep, 0x8001);
    Append(deep, LeafRecord("X", 0, 0)), Append(deep, 1L);
  }
  EXPECT_EQ(Read(deep, read), CArchiveException::genericException);
}

TEST_F(OldestTree, AWrittenTreeConvertsToTheSymbolTree) {
  std::unique_ptr<CObject> read;
  ASSERT_EQ(Read(Written(*SampleTree()), read), -1);
  auto* tree = dynamic_cast<CTreeWorksheet*>(read.get());
  ASSERT_NE(tree, nullptr);
  std::unique_ptr<CSymbol> converted(tree->Convert());
  auto* sheet = dynamic_cast<CSymbolWorksheet*>(converted.get());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetScale(), 0.0375f);  // exact
  EXPECT_EQ(sheet->GetAttributes().GetCount(), 4);
  CSymbolList& top = sheet->GetChildren();
  ASSERT_EQ(top.GetCount(), 2);  // the kind-5 board is gone with its device
  auto* board = dynamic_cast<CSymbolConfigZelvor*>(top.GetHead());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetPosition(), CPoint(1000, 2000));
  EXPECT_EQ(board->GetSystemType(), 4);
  EXPECT_EQ(sheet->GetBoardSystemType(), 4);
  const CPoint places[] = {{100, 7900}, {450, 7900}, {800, 7900}};
  ASSERT_EQ(board->GetChildren().GetCount(), 3);
  POSITION pos = board->GetChildren().GetHeadPosition();
  for (const CPoint& place : places) {
    CSymbol* device = board->GetChildren().GetNext(pos);
    EXPECT_TRUE(device->IsKindOf(RUNTIME_CLASS(CSymbolParent)));  // a leaf is always a parent
    EXPECT_EQ(device->GetPosition(), place);
    EXPECT_EQ(device->GetParent(), board);
  }
  CSymbol* loose = top.GetTail();
  EXPECT_TRUE(loose->IsKindOf(RUNTIME_CLASS(CSymbolParent)));
  EXPECT_EQ(loose->GetPosition(), CPoint(20000, 20000));
  EXPECT_EQ(loose->GetReferenceName(), "Q60C10-1");
}

TEST_F(OldestTree, ASymbolMissingFromTheLibraryTakesItsSubtree) {
  tv::QueueMessageBoxAnswer("du produit NOSUCH", IDOK);
  CTreeWorksheet tree("Quenor", "", "PgTovTaH", 0, 0);
  auto* node = new CTreeNode("Quenor", "", "NOSUCH", 0, 0);
  node->AddChild(new CTreeSymbol("Quenor", "Q60C10-1", "QDISJ1M", 1, 2));
  tree.AddChild(node);
  tree.AddChild(new CTreeBoard("TPSKAP", CTreeBoard::kTessikIP4, 0, 0));
  std::unique_ptr<CSymbol> converted(tree.Convert());
  auto* sheet = static_cast<CSymbolWorksheet*>(converted.get());
  ASSERT_EQ(sheet->GetChildren().GetCount(), 1);
  EXPECT_TRUE(sheet->GetChildren().GetHead()->IsKindOf(RUNTIME_CLASS(CSymbolConfigTessikIP4New)));
  EXPECT_NE(Log().find("NOSUCH"), std::string::npos);
  // A copy is deep.
  CTreeWorksheet copy;
  copy.CopyFrom(tree);
  ASSERT_EQ(copy.GetChildren().GetCount(), 2);
  EXPECT_NE(copy.GetChildren().GetHead(), node);
  EXPECT_EQ(static_cast<CTreeNode*>(copy.GetChildren().GetHead())->GetChildren().GetCount(), 1);
}

TEST_F(OldestTree, TheStoredOldestTreeIsWhatTheWritingHalfMakes) {
  const Bytes made = Written(*SampleTree());
  const std::string stored = tvtest::TestData("planner") + "/oldest-tree.bin";
  if (const char* update = std::getenv("TOVREN_UPDATE_PICTURES"); update && *update == '1') WriteBytes(stored, made);
  const Bytes bytes = FileBytes(stored);
  EXPECT_EQ(bytes, made);
  std::unique_ptr<CObject> read;
  ASSERT_EQ(Read(bytes, read), -1);
  std::unique_ptr<CSymbol> converted(static_cast<CTreeSymbol*>(read.get())->Convert());
  EXPECT_EQ(static_cast<CSymbolParent*>(converted.get())->GetChildren().GetCount(), 2);
}

}  // namespace plannertest::treesymbol
