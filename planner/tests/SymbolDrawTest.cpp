// Symbols drawn through a draw list into a memory context, compared with
// their stored pictures: a device as it stands and turned, one that keeps
// its orientation, one too small to draw, their texts and the selection
// and outline frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PictureMatch.h"
#include "SymbolTestSupport.h"
#include "gdi/GdiSupport.h"
#include "grafex/Grafex.h"
#include "symbols/DrawList.h"
#include "symbols/Symbol.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/PngCompare.h"
#include "vostic/Sym.h"

namespace plannertest::symboldraw {

struct Piece {
  BYTE type;
  std::vector<POINT> points;
  BYTE layer;
};

struct Drawn {
  const char* name;
  UINT category;
  std::vector<Piece> pieces;
};

// A packed drawing of the pieces; null when it cannot be made.
HPACKED Packed(const std::vector<Piece>& pieces) {
  HMGU container = SK_CreateBrisel(0);
  for (const Piece& p : pieces) {
    BYTE layer = p.layer;
    SK_SetDefault(container, 10, &layer);
    std::vector<POINT> points = p.points;
    SK_CreateObject(container, p.type, WORD(points.size()), points.data(), nullptr, 0, nullptr, 0);
  }
  HPACKED packed = SK_CreatePacked(container, '!');
  SK_DestroyBrisel(container);
  return packed;
}

// A library of symbols with drawings of several objects, a rail hook and
// big texts (50 points at scale 1).
bool WriteLibrary(const std::string& path, const std::vector<Drawn>& symbols) {
  CBib bib(path.c_str(), 1);
  if (!bib.Open("Admin", kLibraryPassword, "Quenor", nullptr) || !bib.CreateInternalStruct()) return false;
  bib.BeginTrans(nullptr);
  bib.GetListCnctType()->Add(CCnctType("RAILHOOK", 0x11000000));
  bib.GetListModel()->Add(CModel("FUNCNAME", "Funksjon", 0x02, "Arial", 50, RGB(0, 0, 160)));
  bib.GetListModel()->Add(CModel("REFMAT", "Referanse", 0x02, "Arial", 50, RGB(0, 110, 0)));
  bool ok = true;
  for (const Drawn& d : symbols) {
    CSym sym(&bib, d.name);
    sym.SetType(0x04);
    sym.SetCategory(d.category);
    sym.AddCnct("RAILHOOK", RECT{0, 10, 100, -10}, POINT{0, 0});
    sym.AddAtt(CAtt("FUNCNAME", "", POINT{0, 330}));
    sym.AddAtt(CAtt("REFMAT", "", POINT{0, -330}));
    HPACKED packed = Packed(d.pieces);
    ok = packed && sym.SetPacked(packed) && ok;
    SK_DestroyPacked(packed);
    sym.BindToBib();
    ok = sym.Store() && ok;
  }
  ok = bib.GetListModel()->DBSave() && bib.Commit(1) && ok;
  bib.EndTrans(nullptr, 1);
  bib.Close(0);
  return ok;
}

class SymbolDrawing : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    // A box with a diagonal from its left middle to its top right corner,
    // so that a turn shows.
    const std::vector<Piece> arrow = {{SK_RECTANGLE, {{0, 300}, {400, -300}}, 2}, {SK_LINE, {{0, 0}, {400, 300}}, 2}};
    const std::string path = tvtest::Folder("drawn") + "/drawn.bdb";
    ASSERT_TRUE(WriteLibrary(path, {{"ARROW", 2, arrow},
                                    {"UPRIGHT", 17, arrow},
                                    {"SPECK", 2, {{SK_RECTANGLE, {{0, 20}, {30, 0}}, 2}}}}));
    CBibInterface::Open(path.c_str());
  }

  CSymbol* Add(const char* name, int x, int y, long rotation, const char* label, const char* reference = "Q60C10-1") {
    auto s = std::make_unique<CSymbol>(name, reference, "Quenor", nullptr);
    s->LoadFromLibrary();
    s->SetPosition(x, y);
    s->SetRotation(rotation);
    s->SetLabel(label);
    symbols_.push_back(std::move(s));
    return symbols_.back().get();
  }

  std::vector<std::unique_ptr<CSymbol>> symbols_;
};

TEST_F(SymbolDrawing, TurnedAndUprightSymbolsWithTextsAndFramesMatchTheStoredPicture) {
  CSymbol* plain = Add("ARROW", 700, 1500, 0, "F1");
  CSymbol* turned = Add("ARROW", 2600, 1500, 1, "F2");
  Add("UPRIGHT", 3900, 1500, 1, "F3");
  Add("SPECK", 5400, 1500, 0, "", "");
  tv::QueueMessageBoxAnswer("du produit NOSUCH", IDOK);
  Add("NOSUCH", 100, 100, 0, "X");  // draws nothing

  tvtest::MemoryCanvas canvas(600, 300);
  HDC hdc = canvas.dc();
  // Logical units are worksheet units times the scale, y up.
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowExtEx(hdc, 1, 1, nullptr);
  SetViewportExtEx(hdc, 1, -1, nullptr);
  SetViewportOrgEx(hdc, 0, 300, nullptr);
  CDC dc;
  dc.Attach(hdc);
  CDrawList list;
  for (auto& s : symbols_) s->AddToDrawList(&list, 0);
  SSymbolDrawContext context;
  context.pDC = &dc;
  context.fScale = 0.1f;
  list.Draw(&context);
  plain->DrawSelection(&dc, 0.1f);
  turned->DrawOutline(&dc, 0.1f);
  dc.Detach();

  const std::string made = tvtest::Folder("png") + "/symbols-drawn.png";
  ASSERT_TRUE(tv::SaveDCPng(hdc, made));
  // The speck (5400, 1500) to (5460, 1540): too small, a black-framed
  // white box, rows 146 to 149 from the top.
  EXPECT_TRUE(PixelNear(made, 540, 148, 0x000000));
  EXPECT_TRUE(PixelNear(made, 543, 148, 0xFFFFFF));
  EXPECT_TRUE(PixelNear(made, 543, 146, 0x000000));
  // The plain arrow's diagonal starts at the middle of its left edge.
  EXPECT_TRUE(PixelNear(made, 70, 150, 0x000000));
  EXPECT_TRUE(MatchesStoredPicture(made, "symbols-drawn", 300));
}

TEST_F(SymbolDrawing, TheClipLeavesOutWhatItDoesNotMeet) {
  CSymbol* s = Add("ARROW", 700, 1500, 0, "F1");
  tvtest::MemoryCanvas canvas(200, 300);
  CDC dc;
  dc.Attach(canvas.dc());
  RECT clip{300, 0, 400, 100};
  SSymbolDrawContext context;
  context.pDC = &dc;
  context.fScale = 0.1f;
  context.pClip = &clip;
  context.dwLayerMask = 0xFFFFFFFF;
  s->Draw(&context);
  dc.Detach();
  const std::string made = tvtest::Folder("png") + "/clipped.png";
  ASSERT_TRUE(tv::SaveDCPng(canvas.dc(), made));
  for (int x = 0; x < 200; x += 7)
    for (int y = 0; y < 300; y += 7) ASSERT_EQ(tvtest::PngPixel(made, x, y), 0xFFFFFF) << x << "," << y;
}

}  // namespace plannertest::symboldraw
