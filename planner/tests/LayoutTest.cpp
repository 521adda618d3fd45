// The layout holder: page model, scale fitting, selection rules, clipboard
// and deletion, configurators by system type, the kit-list cabinet, the
// bar length of a panel and its file part.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "PlannerTestSupport.h"
#include "SymbolTestSupport.h"
#include "app/DocVersion.h"
#include "app/TovrenCatalog.h"
#include "app/XException.h"
#include "configurators/SymbolConfigZelvor.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "tovreninterface/TovrenInterface.h"
#include "numbra/Numbra.h"
#include "testsupport/MemoryCanvas.h"
#include "vostic/Cnct.h"
#include "gdi/GdiSupport.h"

namespace plannertest::layouttest {

// A library of its own: SHEET, a page whose edit zone is (0, 0)-(1000,
// 1000) (model 2000 x 2000); WIDE, 4000 x 200 in the model; VAST, 60000
// wide; BOX, a parent of 200 x 200 with a rail; DEV, a small device;
// PANEL, whose "SMNH25" bar is 0 wide and 250 high.
class OwnLayout : public OwnSymbols {
 protected:
  void SetUp() override {
    OwnSymbols::SetUp();
    CCnctType rail("RAIL", 0x20010000);
    rail.AddAcceptedHook("HOOK");
    const std::vector<CCnctType> types = {rail, CCnctType("HOOK", 0x11000000), CCnctType("ZONEDIT", 0),
                                          CCnctType("SMNH25", 0)};
    auto symbol = [](const char* name, RECT drawing, std::vector<vostic::TestCnct> cncts, DWORD type = 0x04) {
      vostic::TestSymbol s;
      s.name = name, s.type = type, s.category = 2, s.drawing = drawing, s.cncts = std::move(cncts);
      return s;
    };
    Write(types, {},
          {symbol("SHEET", RECT{0, 1000, 1000, 0}, {{"ZONEDIT", RECT{0, 1000, 1000, 0}}}, 0x02),
           symbol("WIDE", RECT{0, 100, 2000, 0}, {}), symbol("VAST", RECT{0, 100, 30000, 0}, {}),
           symbol("BOX", RECT{0, 100, 100, 0}, {{"RAIL", RECT{0, 60, 100, 40}}}),
           symbol("DEV", RECT{0, 20, 10, 0}, {{"HOOK", RECT{0, 11, 10, 9}, POINT{5, 10}}}),
           symbol("PANEL", RECT{0, 300, 100, 0}, {{"SMNH25", RECT{40, 275, 40, 25}}})});
    layout.SetRoot(new CSymbolWorksheet("SHEET", "Root", ""));
    layout.GetRoot()->LoadFromLibrary();
  }
  void TearDown() override {
    HoldCtrl(false);
    OwnSymbols::TearDown();
  }
  template <class T = CSymbol>
  T* Add(CSymbolParent* parent, const char* name, int x = 0, int y = 0) {
    auto* s = new T(name, "", "Quenor", nullptr);
    s->LoadFromLibrary();
    layout.AddSymbol(parent, s, x, y);
    return s;
  }
  CTovrenLayout layout;
};

TEST(LayoutAlone, StartsLandscapeEmptyAndUnmounted) {
  CTovrenLayout layout;
  EXPECT_EQ(layout.GetPageModel(), "PgTovTaH");
  EXPECT_EQ(layout.GetRoot(), nullptr);
  EXPECT_FALSE(layout.IsBillMountingValid());
  EXPECT_FALSE(layout.IsTreeMountingValid());
  EXPECT_EQ(layout.GetModuleTotal(), 0);
  EXPECT_EQ(layout.GetTerminalTotal(), 0);
  EXPECT_TRUE(layout.GetSelection().IsEmpty());
  EXPECT_TRUE(layout.DeleteSymbol(nullptr));
}

TEST_F(OwnLayout, FitScaleCutsToHundredthsBelowATenthLess) {
  Add(layout.GetRoot(), "WIDE");
  EXPECT_FLOAT_EQ(layout.GetRoot()->ComputeFitScale(), 0.5f);
  layout.FitScale();
  EXPECT_FLOAT_EQ(layout.GetScale(), 0.45f);
}

TEST_F(OwnLayout, FitScaleNeverGoesBelowAHundredth) {
  for (int i = 0; i < 8; ++i) Add(layout.GetRoot(), "VAST", 60000 * i, 0);
  ASSERT_LT(layout.GetRoot()->ComputeFitScale(), 0.0055f);
  layout.FitScale();
  EXPECT_FLOAT_EQ(layout.GetScale(), 0.01f);
}

TEST_F(OwnLayout, SelectionRules) {
  CSymbolParent* box = Add<CSymbolParent>(layout.GetRoot(), "BOX");
  CSymbol* a = Add(box, "DEV", 10, 90);
  CSymbol* b = Add(box, "DEV", 40, 90);
  CObList& sel = layout.GetSelection();

  layout.SelectSymbol(nullptr, 0);
  EXPECT_TRUE(sel.IsEmpty());
  layout.SelectSymbol(a, 0);
  layout.SelectSymbol(b, 0);  // without Ctrl the selection starts again
  ASSERT_EQ(sel.GetCount(), 1);
  EXPECT_EQ(sel.GetHead(), b);
  HoldCtrl(true);
  layout.SelectSymbol(a, 0);
  EXPECT_EQ(sel.GetCount(), 2);
  layout.SelectSymbol(a, 0);  // Ctrl toggles it off again
  EXPECT_EQ(sel.GetCount(), 1);
  HoldCtrl(false);
  layout.SelectSymbol(b, 1);  // a frame keeps a selected symbol selected
  EXPECT_TRUE(sel.Find(b));
  layout.SelectSymbol(a, 1);
  EXPECT_EQ(sel.GetCount(), 2);

  layout.SelectSymbol(box, 1);  // a parent takes its children's places
  ASSERT_EQ(sel.GetCount(), 1);
  EXPECT_EQ(sel.GetHead(), box);
  layout.AddToSelection(a);  // and a child of a selected parent stays out
  EXPECT_EQ(sel.GetCount(), 1);
  EXPECT_TRUE(layout.IsAncestorSelected(a));
}

TEST_F(OwnLayout, TakingCopyingAndDeleting) {
  CSymbolParent* box = Add<CSymbolParent>(layout.GetRoot(), "BOX");
  CSymbol* a = Add(box, "DEV", 10, 90);
  layout.SelectSymbol(a, 0);
  layout.CopySelection();
  ASSERT_EQ(layout.GetClipboard().GetCount(), 1);
  auto* copy = static_cast<CSymbol*>(layout.GetClipboard().GetHead());
  EXPECT_NE(copy, a);
  EXPECT_EQ(copy->GetSymbolName(), "DEV");

  EXPECT_EQ(layout.TakeSelection(), a);
  EXPECT_TRUE(box->GetChildren().IsEmpty());
  EXPECT_EQ(a->GetParent(), box);  // the link tells where it came from
  box->AddChild(a, 10, 90);

  box->SetLocked(true);
  EXPECT_FALSE(layout.DeleteSymbol(box));
  box->SetLocked(false);
  layout.SetTreeMountingValid(TRUE), layout.SetBillMountingValid(TRUE);
  auto* text = new CSymbolText;
  layout.AddSymbol(layout.GetRoot(), text, 0, 0);
  layout.SelectSymbol(text, 0);
  EXPECT_TRUE(layout.DeleteSymbol(text));
  EXPECT_TRUE(layout.GetSelection().IsEmpty());
  EXPECT_FALSE(layout.IsTreeMountingValid());
  EXPECT_TRUE(layout.IsBillMountingValid());  // a text is no change of the cabinet
  layout.SelectSymbol(a, 0);
  EXPECT_TRUE(layout.DeleteSymbol(box));  // its selected child leaves the selection too
  EXPECT_TRUE(layout.GetSelection().IsEmpty());
  EXPECT_TRUE(layout.GetRoot()->GetChildren().IsEmpty());
}

TEST_F(OwnLayout, TheBarLengthIsTheLongerSideDoubledInTenths) {
  EXPECT_EQ(CTovrenLayout::GetBarLengthOfSymbol("PANEL"), 50);
  EXPECT_EQ(CTovrenLayout::GetBarLengthOfSymbol("DEV"), 0);
  EXPECT_EQ(CTovrenLayout::GetBarLengthOfSymbol("NOSUCH"), 0);
  EXPECT_EQ(CTovrenLayout::GetBarLength(nullptr), 0);
}

// The page model follows the root's page when a tree is read.
TEST_F(OwnLayout, ThePageModelFollowsTheStoredPage) {
  const std::vector<std::pair<const char*, const char*>> table = {
      {"PgTovTaH", "PgTovTaH"}, {"PgTovreH", "PgTovTaH"}, {"PgTovTaV", "PgTovTaV"}, {"PgTovreV", "PgTovTaV"},
      {"SHEET", "PgTovTaV"}};
  for (const auto& [page, model] : table) {
    CTovrenLayout source;
    source.SetRoot(new CSymbolWorksheet(page, "Root", ""));
    const Bytes bytes = ArchiveBytes([&](CArchive& ar) { source.Serialize(ar); });
    CTovrenLayout read;
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read.Serialize(ar);
    EXPECT_EQ(read.GetPageModel(), model) << page;
  }
}

TEST_F(OwnLayout, ANullOrForeignRootIsRefused) {
  for (const Bytes& bytes : {Bytes{0, 0}, ArchiveBytes([](CArchive& ar) {
                               CSymbol device("DEV", "", "Quenor", nullptr);
                               ar << &device;
                             })}) {
    CTovrenLayout read;
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(
        try { read.Serialize(ar); } catch (CArchiveException* e) {
          e->Delete();
          throw 1;
        },
        int);
    EXPECT_EQ(read.GetRoot(), nullptr);
  }
}

// The totals and labels a read gathers are those of walks over the tree
// read: each symbol counted once, the labels in walk order (a parent's
// before its children's), the empty ones left out.
TEST_F(OwnLayout, AReadTreeGivesTheTotalsAndLabelsOfAWalkOverIt) {
  auto add = [&](CSymbolParent* parent, const char* name, const char* reference, const char* label) {
    auto* s = name == std::string("BOX") ? new CSymbolParent(name, reference, "Quenor", nullptr)
                                         : new CSymbol(name, reference, "Quenor", nullptr);
    s->SetLabel(label);
    s->LoadFromLibrary();
    layout.AddSymbol(parent, s, 0, 0);
    return dynamic_cast<CSymbolParent*>(s);
  };
  CSymbolParent* box = add(layout.GetRoot(), "BOX", "", "B1");
  add(box, "DEV", "Q60C16-1", "D1");
  add(box, "DEV", "Q60C16-3", "");
  CSymbolParent* inner = add(box, "BOX", "", "B2");
  add(inner, "DEV", "Q60C16-3", "E1");
  add(box, "DEV", "Q60C16-1", "D2");
  add(layout.GetRoot(), "DEV", "Q60C16-1", "D3");
  layout.GetRoot()->SetLabel("S");
  const Bytes bytes = ArchiveBytes([&](CArchive& ar) { layout.Serialize(ar); });

  CTovrenLayout read;
  CStringList labels;
  labels.AddTail("old");
  {
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read.Serialize(ar, labels);
  }
  std::vector<std::string> gathered;
  for (POSITION pos = labels.GetHeadPosition(); pos;) gathered.push_back(labels.GetNext(pos).GetString());
  EXPECT_EQ(gathered, (std::vector<std::string>{"S", "B1", "D1", "B2", "E1", "D2", "D3"}));
  std::vector<std::string> walked;
  read.GetRoot()->ForEach(
      [](CSymbol* s, void* p) {
        if (!s->GetLabel().IsEmpty()) static_cast<std::vector<std::string>*>(p)->push_back(s->GetLabel().GetString());
      },
      &walked);
  EXPECT_EQ(gathered, walked);
  const long modules = read.GetModuleTotal(), terminals = read.GetTerminalTotal();
  EXPECT_EQ(modules, 2 + 6 + 6 + 2 + 2);
  read.RecomputeTotals();
  EXPECT_EQ(read.GetModuleTotal(), modules);
  EXPECT_EQ(read.GetTerminalTotal(), terminals);

  // A damaged tree leaves no labels behind.
  const Bytes cut(bytes.begin(), bytes.end() - 12);
  CMemFile file(const_cast<BYTE*>(cut.data()), UINT(cut.size()));
  CArchive ar(&file, CArchive::load);
  CTovrenLayout damaged;
  EXPECT_THROW(
      try { damaged.Serialize(ar, labels); } catch (CArchiveException* e) {
        e->Delete();
        throw 1;
      },
      int);
  EXPECT_TRUE(labels.IsEmpty());
}

// ---- On the sample library: configurators and the kit-list cabinet ----

// Kit sizes by reference name, instead of the catalogue's "-NbTravL".
class SizedLayout : public CTovrenLayout {
 public:
  std::vector<std::pair<CString, short>> sizes;

 protected:
  short ReadKitSize(const CString& reference) override {
    for (const auto& [name, size] : sizes)
      if (name == reference) return size;
    return -1;
  }
};

class SampleLayout : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
    const std::string tables = tvtest::Folder("tables") + "/TovrenCatalog.ini";
    WriteFile(tables,
              "[FAMILY]\nF1=1;Zelvor N;1\n[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-1;a;1\nV2=1;ZELVORN-2;b;2\n"
              "V3=1;ZELVORN-3;c;3\n[TABLETTE]\nT1=1;Vern;1\n");
    catalog.Load(tables.c_str());
  }
  CTovrenKitData Kit(const char* symbol, const char* reference, const char* label, bool locked = false) {
    CTovrenKitData kit;
    kit.m_strConfigSymbol = symbol, kit.m_strReference = reference, kit.m_strSymbolName = "QDISJ1M";
    kit.m_strLabel = label, kit.m_nId = 40, kit.m_bLocked = locked;
    return kit;
  }
  CTovrenCatalog catalog;
};

TEST_F(SampleLayout, ACreatedWorksheetGivesTheSystemTypeOfTheVignette) {
  CTovrenLayout layout;
  layout.SetTreeMountingValid(TRUE), layout.SetBillMountingValid(TRUE);
  EXPECT_EQ(layout.CreateWorksheet("ZELVORN-1"), 4);
  ASSERT_NE(layout.GetRoot(), nullptr);
  EXPECT_EQ(layout.GetRoot()->GetSymbolName(), "PgTovTaH");
  EXPECT_TRUE(layout.GetRoot()->GetChildren().IsEmpty());
  EXPECT_FALSE(layout.IsTreeMountingValid());
  EXPECT_FALSE(layout.IsBillMountingValid());
}

TEST_F(SampleLayout, ConfiguratorsBySystemType) {
  CTovrenLayout layout;
  layout.CreateWorksheet("ZELVORN-1");
  EXPECT_EQ(layout.CreateConfigurator(1, "ZELVORN-1", 1), nullptr);
  EXPECT_TRUE(layout.GetRoot()->GetChildren().IsEmpty());
  std::unique_ptr<CSymbolConfigBoard> loose(layout.CreateConfigurator(4, "ZELVORN-2", 0));
  ASSERT_NE(loose, nullptr);
  EXPECT_TRUE(loose->IsKindOf(RUNTIME_CLASS(CSymbolConfigZelvor)));
  EXPECT_EQ(loose->GetParent(), nullptr);
  CSymbolConfigBoard* attached = layout.CreateConfigurator(4, "ZELVORN-1", 1);
  ASSERT_EQ(layout.GetRoot()->GetChildren().GetCount(), 1);
  EXPECT_EQ(layout.GetRoot()->GetChildren().GetHead(), attached);
  tv::QueueMessageBoxAnswer(IDOK);  // the symbol's own report of the missing name
  EXPECT_THROW(layout.CreateConfigurator(4, "NOSUCH", 1), XBibSymbolNotFound);
  EXPECT_EQ(layout.GetRoot()->GetChildren().GetCount(), 1);
}

TEST_F(SampleLayout, KitSizesGiveTheirBoardsInTheSetsOrder) {
  SizedLayout layout;
  layout.sizes = {{"K3", 3}, {"K1", 1}, {"K2", 2}};
  CTovrenKitList kits;
  for (CTovrenKitData kit : {Kit("ZELVORN-3", "K3", "A1", true), Kit("ZELVORN-1", "K1", "A2"),
                             Kit("ZELVORN-3", "K3", "A3"), Kit("ZELVORN-2", "K2", "A4")})
    kits.AddTail(kit);
  EXPECT_EQ(layout.BuildCabinetFromKits(catalog, kits), 4);
  CSymbolList& children = layout.GetRoot()->GetChildren();
  ASSERT_EQ(children.GetCount(), 7);
  std::vector<CSymbol*> all;
  for (POSITION pos = children.GetHeadPosition(); pos;) all.push_back(children.GetNext(pos));
  EXPECT_EQ(all[0]->GetSymbolName(), "ZELVORN-2");
  EXPECT_EQ(all[1]->GetSymbolName(), "ZELVORN-1");
  EXPECT_EQ(all[2]->GetSymbolName(), "ZELVORN-3");
  EXPECT_LT(all[0]->GetPosition().x, all[1]->GetPosition().x);
  EXPECT_LT(all[1]->GetPosition().x, all[2]->GetPosition().x);
  EXPECT_EQ(all[1]->GetPosition().x - all[0]->GetPosition().x, 5000 + 3000);  // ZELVORN-2 is 5000 wide
  for (int i = 3; i < 7; ++i) {
    EXPECT_EQ(all[i]->GetSymbolName(), "QDISJ1M");
    EXPECT_GT(all[i]->GetPosition().x, all[2]->GetPosition().x) << i;
  }
  EXPECT_EQ(all[3]->GetLabel(), "A1");
  EXPECT_TRUE(all[3]->IsLocked());
  EXPECT_FALSE(all[4]->IsLocked());
  EXPECT_EQ(all[4]->GetId(), 40);
  EXPECT_FALSE(layout.IsBillMountingValid());
}

TEST_F(SampleLayout, OneSharedSizeGivesOneBoard) {
  SizedLayout layout;
  layout.sizes = {{"K", 2}};
  CTovrenKitList kits;
  for (CTovrenKitData kit : {Kit("ZELVORN-2", "K", "A1"), Kit("ZELVORN-2", "K", "A2")}) kits.AddTail(kit);
  layout.BuildCabinetFromKits(catalog, kits);
  CSymbolList& children = layout.GetRoot()->GetChildren();
  ASSERT_EQ(children.GetCount(), 3);
  EXPECT_TRUE(children.GetHead()->IsKindOf(RUNTIME_CLASS(CSymbolConfigZelvor)));
  // The second kit goes below the first, in the same column.
  const CSymbol* first = children.GetAt(children.FindIndex(1));
  const CSymbol* second = children.GetAt(children.FindIndex(2));
  EXPECT_EQ(first->GetPosition().x, second->GetPosition().x);
  EXPECT_GT(second->GetPosition().y, first->GetPosition().y);
}

TEST_F(SampleLayout, SizesWithoutVignetteFallBackToTheFirstKitsBoard) {
  SizedLayout layout;  // every size -1: no vignette numbered so
  CTovrenKitList kits;
  CTovrenKitData kit = Kit("ZELVORN-1", "K", "A1");
  kits.AddTail(kit);
  layout.BuildCabinetFromKits(catalog, kits);
  ASSERT_EQ(layout.GetRoot()->GetChildren().GetCount(), 2);
  EXPECT_EQ(layout.GetRoot()->GetChildren().GetHead()->GetSymbolName(), "ZELVORN-1");
}

// The sheet and, inside its edit zone, the attached board, drawn at a
// tenth: a page of 8400 x 5940 on 840 x 594 pixels, y up.
TEST_F(SampleLayout, DrawShowsTheSheetAndTheBoardInItsZone) {
  CTovrenLayout layout;
  layout.CreateWorksheet("ZELVORN-1");
  CSymbolConfigBoard* board = layout.CreateConfigurator(4, "ZELVORN-1", 1);
  ASSERT_NE(board, nullptr);
  tvtest::MemoryCanvas canvas(840, 594);
  HDC hdc = canvas.dc();
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowExtEx(hdc, 8400, 5940, nullptr);
  SetViewportExtEx(hdc, 840, -594, nullptr);
  SetViewportOrgEx(hdc, 0, 594, nullptr);
  CDC dc;
  dc.Attach(hdc);
  RECT clip{0, 5940, 8400, 0};
  layout.SelectSymbol(board, 0);
  layout.Draw(&dc, nullptr, 2, &clip, FALSE, &clip, FALSE);
  dc.Detach();
  const std::string made = tvtest::Folder("png") + "/layout-drawn.png";
  ASSERT_TRUE(tv::SaveDCPng(hdc, made));
  // The board's outline, scaled into the page: some dark pixels inside the
  // edit zone beside the sheet's own frame.
  CRect extent;
  board->GetRect(&extent);
  POINT at{};
  board->LocalToAbsolute(&at, 0, 0);
  extent.OffsetRect(at.x, at.y);
  extent.NormalizeRect();
  const float scale = layout.GetScale();
  SetMapMode(hdc, MM_TEXT);  // pixels from here on
  SetViewportOrgEx(hdc, 0, 0, nullptr);
  int dark = 0, red = 0;
  for (int x = int(extent.left * scale / 10) + 2; x < int(extent.right * scale / 10) - 2; ++x)
    for (int y = 0; y < 594; ++y) {
      const COLORREF c = GetPixel(hdc, x, y);
      dark += c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
      red += c == RGB(255, 0, 0);
    }
  EXPECT_GT(dark, 400);  // the board's two outlines, top to bottom
  EXPECT_GT(red, 100);   // the selection's dotted frame
}

// A zoomed print of the zone's left half: the window widens that half to
// the zone's proportions, a quarter of the zone's width on each side.
TEST_F(SampleLayout, AZoomedPrintFitsTheVisiblePartToTheZone) {
  CTovrenLayout layout;
  layout.CreateWorksheet("ZELVORN-1");
  CRect zone;
  ASSERT_TRUE(layout.GetRoot()->FindConnectionRect("ZONEDIT", &zone, nullptr));
  zone.NormalizeRect();
  tvtest::MemoryCanvas canvas(840, 594);
  HDC hdc = canvas.dc();
  SetMapMode(hdc, MM_ANISOTROPIC);
  CDC dc;
  dc.Attach(hdc);
  RECT clip{0, 0, 8400, 5940};
  RECT visible{zone.left, zone.top, zone.left + zone.Width() / 2, zone.bottom};
  layout.Draw(&dc, nullptr, 2, &clip, TRUE, &visible, FALSE);
  const CPoint origin = dc.GetWindowOrg();
  const CSize extent = dc.GetWindowExt();
  dc.Detach();
  // Numbra's rectangles are y up: the top is the higher edge, the height
  // negative, and the window follows them.
  CRect v;
  ZN_IntersectionRect(&v, &visible, &zone);
  const int grow = zone.Width() / 4;
  EXPECT_EQ(origin, CPoint(zone.left - grow, v.top));
  EXPECT_EQ(extent, CSize(zone.Width() / 2 + 2 * grow, v.Height()));
  EXPECT_EQ(std::abs(v.Height()), zone.Height());
}

}  // namespace plannertest::layouttest
