// The worksheet on the sample library's sheet PgTovTaH: edit zone, title
// block attributes, placement bands, fit scale and centring, the logo's
// place, its record in every version, and its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "ArchiveBytes.h"
#include "PictureMatch.h"
#include "SymbolTestSupport.h"
#include "app/DocVersion.h"
#include "configurators/SymbolConfigZelvor.h"
#include "gdi/GdiSupport.h"
#include "ostrel/FormatText.h"
#include "symbols/DrawList.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "symbols/WorksheetLogo.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/PngCompare.h"
#include "tovreninterface/TovrenInterface.h"

namespace plannertest::symbolworksheet {

class Worksheet : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
    CSymbolWorksheet::ResetAttributeCounter();
    sheet = std::make_unique<CSymbolWorksheet>("PgTovTaH", "", "Quenor");
    sheet->LoadFromLibrary();
  }
  std::unique_ptr<CSymbol> Device(const char* name = "QDISJ1M") {
    auto s = std::make_unique<CSymbol>(name, "", "Quenor", nullptr);
    s->LoadFromLibrary();
    return s;
  }
  std::unique_ptr<CSymbolWorksheet> sheet;
};

TEST_F(Worksheet, TheEditZoneIsTheSheetsZoneAtTheScale) {
  EXPECT_FLOAT_EQ(sheet->GetScale(), 0.1f);
  CRect edit;
  sheet->GetEditZone(&edit);
  EXPECT_EQ(edit, CRect(2000, 10000, 82000, 57400));
  ASSERT_TRUE(sheet->SetScale(0.2f));
  sheet->GetEditZone(&edit);
  EXPECT_EQ(edit, CRect(1000, 5000, 41000, 28700));
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
    EXPECT_FALSE(sheet->SetScale(bad));
  EXPECT_FLOAT_EQ(sheet->GetScale(), 0.2f);
  // The extent is the page at the scale; the content's is empty.
  CRect page;
  sheet->GetRect(&page, 0xFFFFFFFF);
  EXPECT_EQ(page, CRect(0, 0, 42000, 29700));
  sheet->GetRect(&page);
  EXPECT_TRUE(page.IsRectEmpty());
  EXPECT_EQ(sheet->GetCategory(), 32u);
}

TEST_F(Worksheet, TheTitleBlockHoldsTheExportedFieldsInOrder) {
  const struct {
    const char* name;
    const char* text;
    bool editable;
  } expected[] = {{"PROJNAME", "", true}, {"DESIGNER", "", true}, {"DATE", "", true}, {"REVISION", "A", false}};
  CAttributList& list = sheet->GetAttributes();
  ASSERT_EQ(list.GetCount(), 4);
  long number = 1;
  POSITION pos = list.GetHeadPosition();
  for (const auto& e : expected) {
    CAttribut* a = list.GetNext(pos);
    EXPECT_EQ(a->GetName(), e.name);
    EXPECT_EQ(a->GetDefaultText(), e.text);
    EXPECT_EQ(a->IsEditable(), e.editable) << e.name;
    EXPECT_EQ(a->GetNumber(), number++);
  }
  // The old landscape name is the same sheet.
  CSymbolWorksheet old("PgTovreH", "", "Quenor");
  EXPECT_EQ(old.GetAttributes().GetCount(), 4);
}

TEST_F(Worksheet, RebuildingKeepsTheUserTexts) {
  sheet->SetAttributeText("DESIGNER", "Kari");
  CRect typed = sheet->GetAttributes().GetAt(sheet->GetAttributes().FindIndex(1))->GetRect();
  typed.NormalizeRect();  // y up
  EXPECT_GT(typed.Width(), 0);
  EXPECT_GT(typed.Height(), 0);
  sheet->BuildAttributes("PgTovTaH");
  ASSERT_EQ(sheet->GetAttributes().GetCount(), 4);
  CAttribut* designer = sheet->GetAttributes().GetAt(sheet->GetAttributes().FindIndex(1));
  EXPECT_EQ(designer->GetName(), "DESIGNER");
  EXPECT_EQ(designer->GetUserText(), "Kari");
  EXPECT_EQ(designer->GetNumber(), 6);  // a new number: the counter goes on
  EXPECT_EQ(sheet->GetAttributes().GetTail()->GetNumber(), 8);
}

TEST_F(Worksheet, ADeviceMustStayInTheEditZoneATextNeedNotKeepClearOfIt) {
  auto device = Device();
  CRect extent;
  device->GetRect(&extent);
  ASSERT_FALSE(extent.IsRectEmpty());
  // The right edge of the zone is 82000; both margins of 5 and the band's
  // first unit let an extent reach 11 beyond it.
  const int x = 82000 - extent.right;
  const int y = 30000;
  EXPECT_TRUE(sheet->CanPlace(device.get(), x + 11, y, nullptr));
  EXPECT_FALSE(sheet->CanPlace(device.get(), x + 12, y, nullptr));
  EXPECT_TRUE(sheet->CanPlace(device.get(), 40000, y, nullptr));
  CSymbolParent* parent = nullptr;
  POINT at{};
  EXPECT_FALSE(sheet->FindPlace(device.get(), x + 500, y, &parent, &at, 200));
  EXPECT_EQ(parent, sheet.get());
  EXPECT_TRUE(sheet->FindPlace(device.get(), 40000, y, &parent, &at, 200));
  EXPECT_EQ(CPoint(at), CPoint(40000, y));

  // Devices may not overlap each other; a text may overlap them.
  sheet->AddChild(Device().release(), 40000, y);
  EXPECT_FALSE(sheet->CanPlace(device.get(), 40100, y, nullptr));
  auto text = std::make_unique<CSymbolText>(
      new CFormatText(0, 30, "Arial", 0, RGB(255, 255, 255), 0x109, "Merknad", 0, nullptr, nullptr));
  EXPECT_TRUE(sheet->CanPlace(text.get(), 40100, y, nullptr));
  EXPECT_FALSE(sheet->CanPlace(text.get(), 90000, y, nullptr));
  EXPECT_TRUE(sheet->IsFree(text.get()));
  EXPECT_FALSE(sheet->IsFree(device.get()));
}

TEST_F(Worksheet, FitScaleAndCentringFollowTheContent) {
  EXPECT_FLOAT_EQ(sheet->ComputeFitScale(), 0.1f);
  sheet->CentreContent();  // nothing to move
  auto* a = Device().release();
  sheet->AddChild(a, 1000, 1000);
  CRect extent;
  a->GetRect(&extent);  // 350 x 1800
  // The zone unscaled is 8000 x 4740: the height decides.
  EXPECT_FLOAT_EQ(sheet->ComputeFitScale(), 4740.0f / float(extent.Height()));
  sheet->CentreContent();
  CRect content, edit;
  sheet->GetRect(&content);
  sheet->GetEditZone(&edit);
  auto centre = [](const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
  EXPECT_EQ(centre(content), centre(edit));
  EXPECT_EQ(centre(edit), CPoint(42000, 33700));
}

TEST_F(Worksheet, TheLogoIsLetterboxedOrPillarboxed) {
  const CRect zone(6800, 900, 8200, 200);  // 1400 x 700, y up; room 1390 x 690
  // Wide: full width, centred vertically.
  EXPECT_EQ(CWorksheetLogo::BitmapRect(zone, 200, 50), CRect(6805, 205 + 171 + 347, 8195, 205 + 171));
  // Tall: full height, centred horizontally.
  EXPECT_EQ(CWorksheetLogo::BitmapRect(zone, 50, 100), CRect(6805 + 522, 895, 6805 + 522 + 345, 205));
  EXPECT_TRUE(CWorksheetLogo::BitmapRect(zone, 0, 10).IsRectEmpty());
}

// The worksheet record up to its scale: the parent's (no children), then
// the scale.
Bytes SheetRecord(float scale) {
  Bytes b;
  Append(b, "PgTovTaH"), Append(b, ""), Append(b, "Quenor"), Append(b, "");
  Append(b, 0L), Append(b, 0L), Append(b, 0L), Append(b, long(ULVARN_ID_UNDEFINED)), Append(b, 0L);
  Append(b, 0L);
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof scale);
  std::memcpy(&bits, &scale, sizeof bits);
  Append(b, long(bits));
  return b;
}

// One attribute object, DESIGNER "Kari", number 9, editable byte `editable`.
Bytes AttributeObject(BYTE editable) {
  Bytes b;
  AppendNewClass(b, "CAttribut", 2);
  Append(b, 9L), Append(b, "DESIGNER"), b.push_back(editable), Append(b, ""), Append(b, "Kari");
  for (long v : {1L, 2L, 3L, 4L}) Append(b, v);
  return b;
}

Bytes SheetWithAttribute(float scale, BYTE editable) {
  Bytes b = SheetRecord(scale);
  Append(b, 1L), Append(b, AttributeObject(editable));
  return b;
}

TEST_F(Worksheet, ItsRecordCarriesTheScaleAndFromVersionThreeTheAttributes) {
  const Bytes current = SheetWithAttribute(0.25f, 7);
  CSymbolWorksheet read;
  ASSERT_EQ(Load(read, current), -1);
  EXPECT_FLOAT_EQ(read.GetScale(), 0.25f);
  ASSERT_EQ(read.GetAttributes().GetCount(), 1);
  EXPECT_TRUE(read.GetAttributes().GetHead()->IsEditable());
  EXPECT_EQ(read.GetAttributes().GetHead()->GetUserText(), "Kari");
  const Bytes again = SheetWithAttribute(0.25f, 1);  // any non-zero byte is editable
  EXPECT_EQ(Stored(read), again);
  CSymbolWorksheet copy;
  copy.CopyFrom(read);
  EXPECT_EQ(Stored(copy), again);

  CScopedDocVersion scope(-2);
  CSymbolWorksheet old;
  ASSERT_EQ(Load(old, SheetRecord(0.5f)), -1);
  EXPECT_FLOAT_EQ(old.GetScale(), 0.5f);
  EXPECT_EQ(old.GetAttributes().GetCount(), 0);
}

TEST_F(Worksheet, AScaleThatIsNoPositiveNumberBecomesTheDefault) {
  for (float bad : {0.0f, -0.5f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    CSymbolWorksheet read;
    ASSERT_EQ(Load(read, SheetRecord(bad)), CArchiveException::endOfFile);  // no attribute count
    Bytes b = SheetRecord(bad);
    Append(b, 0L);
    CSymbolWorksheet again;
    ASSERT_EQ(Load(again, b), -1);
    EXPECT_FLOAT_EQ(again.GetScale(), 0.1f);
  }
  EXPECT_NE(Log().find("ugyldig målestokk"), std::string::npos);
}

TEST_F(Worksheet, DamagedAttributeListsAreRefused) {
  Bytes huge = SheetRecord(0.1f);
  Append(huge, 0x7FFFFFFFL);
  Bytes twice = SheetRecord(0.1f);
  Append(twice, 2L), Append(twice, AttributeObject(1));
  AppendWord(twice, 2);  // the same attribute again (object 2)
  CSymbolWorksheet a, b;
  EXPECT_EQ(Load(a, huge), CArchiveException::endOfFile);
  EXPECT_EQ(Load(b, twice), CArchiveException::badIndex);
}

// A modular device would take no cell of the Zelvor board's grid, so no
// rail of the board takes it; a kit on the board takes it on its rail.
TEST_F(Worksheet, ADeviceDroppedOverTheZelvorBoardLandsOnlyOnTheRailOfAKit) {
  auto* cabinet = new CSymbolConfigZelvor("ZELVORN-2", "", "Quenor");
  cabinet->LoadFromLibrary();
  sheet->AddChild(cabinet, 10000, 12000);
  auto device = Device();  // 1800 high, hooked at its middle
  CSymbolParent* parent = nullptr;
  POINT at{};
  // On the board's segmented rail (200, 700)-(4800, 7200): refused.
  EXPECT_FALSE(sheet->FindPlace(device.get(), 10000 + 1200, 12000 + 4200 + 100, &parent, &at, 200));
  // The kit at the top of the first span; its rail lies 1500 below its top.
  auto* kit = new CSymbolParent("ZNSETT2", "ZN-SETT2", "Quenor", nullptr);
  kit->LoadFromLibrary();
  cabinet->AddChild(kit, 0, 7500);
  ASSERT_TRUE(sheet->FindPlace(device.get(), 10000 + 1200, 12000 + 6000, &parent, &at, 200));
  EXPECT_EQ(parent, kit);
  EXPECT_EQ(CPoint(at), CPoint(1200, -1500));
  // The same drop beyond the edit zone's right edge is refused.
  EXPECT_FALSE(sheet->FindPlace(device.get(), 85000, 30000, &parent, &at, 200));
  EXPECT_EQ(parent, sheet.get());
}

// A busbar support the tool snapped onto a Zelvor board's segmented rail is
// found in that rail again when the cabinet is mounted: every line the
// tool offers is a whole number of segments from the rail's other edge.
TEST_F(Worksheet, ASupportSnappedOntoAZelvorRailIsFoundInIt) {
  for (const char* vignette : {"ZELVORN-1", "ZELVORN-2", "ZELVORN-3", "ZELVORS-1", "ZELVORS-2", "ZELVORS-3"}) {
    auto* cabinet = new CSymbolConfigZelvor(vignette, "", "Quenor");
    cabinet->LoadFromLibrary();
    sheet->AddChild(cabinet, 10000, 12000);
    for (const int y : {900, 2000, 4150, 5100}) {
      auto support = std::make_unique<CSymbolBusbarMecanique>("ZNMEK2", "ZN-MEK200", "Quenor");
      support->LoadFromLibrary();
      CSymbolParent* parent = nullptr;
      POINT at{};
      ASSERT_TRUE(sheet->FindPlace(support.get(), 10000 + 600, 12000 + y, &parent, &at, 200)) << vignette << " " << y;
      ASSERT_EQ(parent, cabinet);
      CSymbol* placed = support.release();
      cabinet->AddChild(placed, at.x, at.y);
      EXPECT_NE(placed->FindZone(), nullptr) << vignette << " at " << at.x << "," << at.y;
      int zone = -1, a = 0, b = 0;
      placed->FindZoneIndex(&zone, &a, &b);
      EXPECT_GE(zone, 0) << vignette << " at " << at.x << "," << at.y;
      cabinet->RemoveChild(placed);
      delete placed;
    }
    sheet->RemoveChild(cabinet);
    delete cabinet;
  }
}

TEST_F(Worksheet, ASheetWithAZelvorBoardTextsBusbarsAndLogoMatchesTheStoredPicture) {
  const std::string main = MakeInstallation(false);
  WriteSolidBmp(main + "/Data/Logo.bmp", 60, 20, RGB(200, 30, 30));
  sheet->SetProjectName("Hovedtavle");
  ASSERT_TRUE(sheet->SetScale(0.5f));  // the edit zone is (400, 2000)-(16400, 11480)
  sheet->SetAttributeText("DESIGNER", "Kari");
  auto* cabinet = new CSymbolConfigZelvor("TPSKAP", "", "Quenor");
  cabinet->LoadFromLibrary();
  sheet->AddChild(cabinet, 1000, 2500);
  CSymbol* first = Device().release();
  cabinet->AddChild(first, 1000, 7900);
  first->SetLabel("Q1");
  cabinet->AddChild(Device("QDIFF2M").release(), 1500, 7900);
  auto* bars = new CSymbolBusBar("BUSBAR", "", "Quenor", 6000);
  bars->LoadFromLibrary();
  cabinet->AddChild(bars, 5700, 7400);
  sheet->AddChild(new CSymbolText(new CFormatText(0, 120, "Arial", RGB(0, 0, 160), RGB(255, 255, 255), 0x49,
                                                  "Tavle 1", 0, nullptr, nullptr)),
                  9000, 9000);

  SheetCanvas canvas;
  SSymbolDrawContext context;
  context.pDC = canvas.dc();
  context.fScale = sheet->GetScale();
  sheet->Draw(&context);
  CDrawList list;
  sheet->AddToDrawList(&list, 0);
  list.Draw(&context);
  first->DrawSelection(canvas.dc(), context.fScale);
  // Drawn, the free text joined the board it lies on.
  EXPECT_EQ(cabinet->GetTexts().GetCount(), 1);
  const std::string made = canvas.Save("worksheet-drawn");
  // The logo zone (6800, 200)-(8200, 900): a 60 x 20 bitmap fills its
  // width, centred in its height: red at the zone's middle.
  EXPECT_TRUE(PixelNear(made, 375, 270, RGB(200, 30, 30)));
  EXPECT_TRUE(PixelNear(made, 375, 255, RGB(255, 255, 255)));  // letterboxed
  EXPECT_TRUE(MatchesStoredPicture(made, "worksheet-drawn", 250));
}

}  // namespace plannertest::symbolworksheet
