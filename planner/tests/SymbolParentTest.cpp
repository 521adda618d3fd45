// The parent symbol: its children, copy, traversal, hit tests cycling
// through overlapping children, and the placement search.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SymbolTreeTestSupport.h"
#include "ostrel/FormatText.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolText.h"

namespace plannertest::symbolparent {

class Parents : public TreeSymbols {
 protected:
  // A plain root holding BOARD at the origin.
  void SetUp() override {
    TreeSymbols::SetUp();
    board = Child<CSymbolParent>(root, "BOARD", 0, 0);
  }
  // The place found for a symbol wanted at (x, y).
  struct SPlace {
    BOOL found;
    CSymbolParent* parent;
    POINT at;
  };
  SPlace Find(CSymbol& s, int x, int y, int tolerance = 200) {
    SPlace p{FALSE, nullptr, {}};
    p.found = root.FindPlace(&s, x, y, &p.parent, &p.at, tolerance);
    return p;
  }

  CSymbolParent root;
  CSymbolParent* board = nullptr;
};

TEST_F(Parents, ARailMakesAZoneAndChildrenPointBack) {
  ASSERT_EQ(board->GetZones().GetSize(), 1);
  EXPECT_EQ(board->GetZones()[0]->GetRect(), CRect(200, 800, 1800, 1200));
  CSymbol* dev = Child(*board, "DEV", 500, 800);
  EXPECT_EQ(dev->GetParent(), board);
  EXPECT_EQ(dev->GetHookPoint(), CPoint(100, 200));
  EXPECT_EQ(dev->FindZone(), board->GetZones()[0]);
  int index = -9, a = 0, b = 0;
  dev->FindZoneIndex(&index, &a, &b);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(CPoint(a, b), CPoint(600, 1000));
  // Out of the rail: no zone.
  dev->SetPosition(0, 0);
  EXPECT_EQ(dev->FindZone(), nullptr);
  dev->FindZoneIndex(&index, &a, &b);
  EXPECT_EQ(index, -1);
  dev->Detach();
  EXPECT_EQ(board->GetChildren().GetCount(), 0);
  delete dev;
}

TEST_F(Parents, ZoneIndicesFollowTheZoneOrder) {
  CSymbolParent* twin = Child<CSymbolParent>(root, "TWIN", 3000, 0);
  CSymbol* dev = Child(*twin, "DEV", 500, 900);  // hook at y 1100: the upper rail, second in the file
  int index = -9, a = 0, b = 0;
  dev->FindZoneIndex(&index, &a, &b);
  EXPECT_EQ(index, 0);  // the higher bottom comes first
  EXPECT_EQ(dev->FindZone(), twin->GetZones()[1]);
}

TEST_F(Parents, ForEachVisitsInPreOrder) {
  CSymbolParent* inner = Child<CSymbolParent>(*board, "INNER", 0, 0);
  Child(*inner, "DEV", 0, 0)->SetLabel("a");
  Child(*board, "DEV", 0, 0)->SetLabel("b");
  std::string order;
  root.SetLabel("r"), board->SetLabel("B"), inner->SetLabel("I");
  root.ForEach([](CSymbol* s, void* arg) { *static_cast<std::string*>(arg) += s->GetLabel(); }, &order);
  EXPECT_EQ(order, "rBIab");
}

TEST_F(Parents, ACopyIsDeepAndKeepsEachClass) {
  CSymbolParent* inner = Child<CSymbolParent>(*board, "INNER", 10, 20);
  Child<CSymbolBusBar>(*inner, "BUS", 30, 40)->SetLength(700);
  auto* text = new CSymbolText;
  board->AddChild(text, 5, 6);
  CSymbolParent copy;
  copy.CopyFrom(*board);
  ASSERT_EQ(copy.GetChildren().GetCount(), 2);
  CSymbol* innerCopy = copy.GetChildren().GetHead();
  ASSERT_TRUE(innerCopy->IsKindOf(RUNTIME_CLASS(CSymbolParent)));
  EXPECT_NE(innerCopy, inner);
  EXPECT_EQ(innerCopy->GetParent(), &copy);
  EXPECT_EQ(innerCopy->GetPosition(), CPoint(10, 20));
  EXPECT_TRUE(copy.GetChildren().GetTail()->IsKindOf(RUNTIME_CLASS(CSymbolText)));
  auto& innerChildren = static_cast<CSymbolParent*>(innerCopy)->GetChildren();
  ASSERT_EQ(innerChildren.GetCount(), 1);
  auto* bus = dynamic_cast<CSymbolBusBar*>(innerChildren.GetHead());
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->GetLength(), 700);
  EXPECT_EQ(bus->GetParent(), innerCopy);
  // Zones are copied, not shared.
  ASSERT_EQ(copy.GetZones().GetSize(), 1);
  EXPECT_NE(copy.GetZones()[0], board->GetZones()[0]);
  EXPECT_EQ(copy.GetZones()[0]->GetRect(), board->GetZones()[0]->GetRect());
}

TEST_F(Parents, LocksExtentsAndCollisionsComeFromTheChildren) {
  CSymbol* dev = Child(*board, "DEV", 3000, 100);  // (3000, 100)-(3200, 500)
  EXPECT_FALSE(root.IsLocked());
  dev->SetLocked(true);
  EXPECT_TRUE(root.IsLocked());
  CRect extent;
  board->GetRect(&extent);
  EXPECT_EQ(extent, CRect(0, 0, 3200, 2000));
  board->GetRect(&extent, 0xFFFFFFFF);
  EXPECT_EQ(extent, CRect(0, 0, 2000, 2000));  // the own extent only
  auto other = Loaded("DEV");
  EXPECT_TRUE(board->Collides(other.get(), 3000, 100));
  EXPECT_FALSE(board->Collides(other.get(), 0, 0));  // the board's own extent is not tested
}

TEST_F(Parents, HitTestsCycleThroughOverlappingChildren) {
  CSymbol* a = Child(*board, "DEV", 100, 100);
  CSymbol* b = Child(*board, "DEV", 150, 100);
  CSymbol* c = Child(*board, "DEV", 120, 150);
  CSymbol* hit = board->HitTest(200, 200, 0, nullptr, false);
  std::vector<CSymbol*> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(hit = board->HitTest(200, 200, 0, hit, false));
  EXPECT_EQ(board->HitTest(200, 200, 0, nullptr, false), a);
  EXPECT_EQ(seen, (std::vector<CSymbol*>{b, c, a, b}));
  // Beside the children the board itself answers; outside it, nothing.
  EXPECT_EQ(board->HitTest(1500, 1500, 0, nullptr, false), board);
  EXPECT_EQ(board->HitTest(5000, 5000, 0, nullptr, false), nullptr);
  EXPECT_EQ(root.HitTest(1500, 1500, 0, nullptr, false), board);
}

TEST_F(Parents, ATextAnswersFirst) {
  Child(*board, "DEV", 100, 100);
  auto* text = new CSymbolText(new CFormatText(0, 20, "Arial", 0, RGB(255, 255, 255), 0x109, "Notat", 0, nullptr,
                                               nullptr));
  CRect extent;
  text->GetRect(&extent);
  ASSERT_FALSE(extent.IsRectEmpty());
  board->AddChild(text, 200 - extent.left, 200 - extent.top);
  EXPECT_EQ(board->HitTest(201, 201, 0, nullptr, false), text);
}

TEST_F(Parents, TheNearestSnappedPlaceInTheDeepestParentWins) {
  auto dev = Loaded("DEV");
  // Hook wanted at (600, 1000): inside the rail.
  SPlace p = Find(*dev, 500, 800);
  EXPECT_TRUE(p.found);
  EXPECT_EQ(p.parent, board);
  EXPECT_EQ(CPoint(p.at), CPoint(500, 800));
  // 100 above the rail's top: snapped down, at the tolerance exactly.
  p = Find(*dev, 500, 1100, 100);
  EXPECT_TRUE(p.found);
  EXPECT_EQ(CPoint(p.at), CPoint(500, 1000));
  p = Find(*dev, 500, 1100, 99);
  EXPECT_FALSE(p.found);
  EXPECT_EQ(p.parent, &root);
  EXPECT_EQ(CPoint(p.at), CPoint(500, 1100));
  // An inner parent is asked first, though the board's rail is nearer.
  CSymbolParent* inner = Child<CSymbolParent>(*board, "INNER", 0, 0);  // rail y 200-600
  p = Find(*dev, 300, 550);  // hook at y 750: inner 150 away, board 50
  EXPECT_TRUE(p.found);
  EXPECT_EQ(p.parent, inner);
  EXPECT_EQ(CPoint(p.at), CPoint(300, 400));
}

TEST_F(Parents, OfTwoCandidatesAtTheSameDistanceTheLaterWins) {
  CSymbolParent* twin = Child<CSymbolParent>(root, "TWIN", 3000, 0);  // rails y 800-900 and 1100-1200
  auto dev = Loaded("DEV");
  SPlace p = Find(*dev, 3500, 800);  // hook at y 1000: 100 from both
  EXPECT_TRUE(p.found);
  EXPECT_EQ(p.parent, twin);
  EXPECT_EQ(CPoint(p.at), CPoint(500, 900));  // hook on the second rail's bottom edge
}

TEST_F(Parents, BusbarsMayNotOverlapEachOtherButMayOverlapDevices) {
  Child(*board, "DEV", 500, 800);
  auto bus = Loaded<CSymbolBusBar>("BUS");
  bus->SetLength(1000);
  SPlace p = Find(*bus, 600, 1000);
  EXPECT_TRUE(p.found);
  EXPECT_EQ(CPoint(p.at), CPoint(600, 1000));
  Child<CSymbolBusBar>(*board, "BUS", 600, 1000)->SetLength(1000);
  EXPECT_FALSE(Find(*bus, 600, 1000).found);
  // Beside it (sharing only the margin strip) it fits again.
  EXPECT_TRUE(Find(*bus, 690, 1000).found);
}

}  // namespace plannertest::symbolparent
