// The sample installation's projects and examples as a person opens them:
// every enclosure inside the sheet's edit zone, no two enclosures that are
// not coupled overlapping, every device inside an enclosure; the bill saved
// with a project lists its devices, and so does the bill a mounting makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../resources/TovrenIds.h"
#include "MountTestSupport.h"
#include "PictureMatch.h"
#include "PlannerTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "SymbolTestSupport.h"
#include "configurators/SymbolConfigBoard.h"
#include "layout/MountArbolin.h"
#include "layout/MountFacts.h"
#include "layout/MountingInfo.h"
#include "controls/DialogDriver.h"
#include "gdi/GdiSupport.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/TestEnv.h"

namespace plannertest::sampleprojects {

namespace fs = std::filesystem;

constexpr const char* kEnvelope = "Utvalg av skapegenskaper";

struct SPlaced {
  CSymbol* symbol;
  CRect sheet;  // its own extent on the sheet
};

// A symbol's own extent (without its children) in sheet coordinates.
CRect OnSheet(CSymbol& symbol) {
  CRect own;
  symbol.GetRect(&own, 0xFFFFFFFF);
  POINT a{0, 0}, b{0, 0};
  symbol.LocalToAbsolute(&a, own.left, own.top);
  symbol.LocalToAbsolute(&b, own.right, own.bottom);
  CRect sheet(a, b);
  sheet.NormalizeRect();
  return sheet;
}

bool Inside(const CRect& inner, const CRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Overlapping by more than the layout's margin of 5 on each side.
bool Overlap(const CRect& a, const CRect& b) {
  CRect x = a, y = b, common;
  x.DeflateRect(5, 5), y.DeflateRect(5, 5);
  return common.IntersectRect(&x, &y) != 0;
}

// Two enclosures are coupled when one hangs on the other as a board.
bool Coupled(CSymbol* a, CSymbol* b) {
  const auto joined = [](CSymbol* child, CSymbol* parent) {
    return child->GetParent() == parent && dynamic_cast<CSymbolConfigBoard*>(child) &&
           dynamic_cast<CSymbolConfigBoard*>(parent);
  };
  return joined(a, b) || joined(b, a);
}

void Collect(CSymbol* symbol, std::vector<SPlaced>& enclosures, std::vector<SPlaced>& devices) {
  auto* parent = dynamic_cast<CSymbolParent*>(symbol);
  if (!dynamic_cast<CSymbolWorksheet*>(symbol) && !dynamic_cast<CSymbolText*>(symbol)) {
    (symbol->GetCategory() == 1 ? enclosures : devices).push_back({symbol, OnSheet(*symbol)});
  }
  if (!parent) return;
  CSymbolList& children = parent->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) Collect(children.GetNext(pos), enclosures, devices);
}

// Across the sheet, where the plate's grid of the device's parent lies:
// its segmented rail, on which the device hangs by its hook; false when the
// parent has none, and for what holds devices itself (a kit).
bool RailAcross(CSymbol& device, long* pLeft, long* pRight) {
  auto* parent = dynamic_cast<CSymbolParent*>(device.GetParent());
  if (!parent || dynamic_cast<CSymbolParent*>(&device)) return false;
  const CAttrZoneArray& zones = parent->GetZones();
  for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
    if (!zones[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented))) continue;
    CRect rail = zones[i]->GetRect();
    rail.NormalizeRect();
    POINT a{0, 0}, b{0, 0};
    parent->LocalToAbsolute(&a, rail.left, rail.top);
    parent->LocalToAbsolute(&b, rail.right, rail.bottom);
    *pLeft = std::min(a.x, b.x), *pRight = std::max(a.x, b.x);
    return true;
  }
  return false;
}

std::string Name(const SPlaced& p) {
  const CPoint at = p.symbol->GetPosition();
  return std::string(p.symbol->GetSymbolName().GetString()) + " " + p.symbol->GetReferenceName().GetString() + " at " +
         std::to_string(at.x) + "," + std::to_string(at.y);
}

// The cabinet drawn as the view draws it, cut to the sheet's content with a
// margin, y up, 900 pixels high; saved as `name`.png in the test's folder.
std::string DrawCabinet(CTovrenDoc& doc, const std::string& name) {
  CSymbolWorksheet* root = doc.GetLayout()->GetRoot();
  CRect content(0, 0, 0, 0);
  CSymbolList& children = root->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* child = children.GetNext(pos);
    CRect extent;
    child->GetRect(&extent);
    const CPoint at = child->GetPosition();
    extent.OffsetRect(at.x, at.y);
    extent.NormalizeRect();
    if (content.IsRectEmpty()) content = extent;
    else content.UnionRect(&content, &extent);
  }
  const float scale = root->GetScale();
  CRect page(int(content.left * scale), int(content.top * scale), int(content.right * scale),
             int(content.bottom * scale));
  page.InflateRect(page.Width() / 20 + 10, page.Height() / 20 + 10);
  const int height = 900, width = std::min(1600, height * page.Width() / page.Height());
  tvtest::MemoryCanvas canvas(width, height);
  HDC hdc = canvas.dc();
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowOrgEx(hdc, page.left, page.top, nullptr);
  SetWindowExtEx(hdc, page.Width(), page.Height(), nullptr);
  SetViewportOrgEx(hdc, 0, height, nullptr);
  SetViewportExtEx(hdc, width, -height, nullptr);
  CDC dc;
  dc.Attach(hdc);
  RECT clip{page.left, page.bottom, page.right, page.top};
  doc.GetLayout()->Draw(&dc, nullptr, 2, &clip, FALSE, &clip, FALSE);
  dc.Detach();
  const std::string made = tvtest::Folder("png") + "/" + name + ".png";
  EXPECT_TRUE(tv::SaveDCPng(hdc, made));
  return made;
}

// Pixels of a picture near a colour.
long CountNear(const std::string& path, COLORREF colour, int tolerance = 12) {
  const tvtest::PngSurface picture = tvtest::ReadPng(path);
  if (!tvtest::PngRead(picture)) return -1;
  const unsigned char want[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  long n = 0;
  for (int row = 0; row < cairo_image_surface_get_height(picture.get()); ++row) {
    const unsigned char* p = tvtest::PngRow(picture, row);
    for (int column = 0; column < cairo_image_surface_get_width(picture.get()); ++column, p += 4)
      n += ChannelDistance(p, want) <= tolerance;
  }
  return n;
}

// A picture's checks: it is the stored one (a few edge pixels aside), and
// it shows what a reader looks for: device handles, the mounting plate and
// the steps' ticks.
void ExpectCabinetPicture(const std::string& made, const std::string& name) {
  EXPECT_TRUE(MatchesStoredPicture(made, name, 400));
  EXPECT_GT(CountNear(made, RGB(0x30, 0x30, 0x30)), 200) << name << ": no device handle";
  EXPECT_GT(CountNear(made, RGB(0xDC, 0xE4, 0xEC)), 20000) << name << ": no mounting plate";
  EXPECT_GT(CountNear(made, RGB(0xFF, 0xF8, 0xC8)), 100) << name << ": no label field";
}

// A symbol dropped as a person drops it: its origin wanted at (x, y) of
// the board, snapped to the zones of the board or of what the board holds.
CSymbol* Drop(CTovrenDoc& doc, CSymbolParent& board, CSymbol* symbol, int x, int y) {
  POINT wanted{0, 0};
  board.LocalToAbsolute(&wanted, x, y);
  CSymbolParent* parent = nullptr;
  POINT at{0, 0};
  if (!board.FindPlace(symbol, wanted.x, wanted.y, &parent, &at, 600) || !parent) {
    ADD_FAILURE() << symbol->GetReferenceName().GetString() << " finds no place at " << x << "," << y;
    delete symbol;
    return nullptr;
  }
  doc.PlaceSymbol(parent, symbol, at.x, at.y, 0);
  return symbol;
}

CRect ZoneOf(CSymbolParent& parent, bool segmented) {
  for (INT_PTR i = 0; i < parent.GetZones().GetSize(); ++i)
    if (parent.GetZones()[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented)) == (segmented ? TRUE : FALSE)) {
      CRect zone = parent.GetZones()[i]->GetRect();
      zone.NormalizeRect();
      return zone;
    }
  return CRect(0, 0, 0, 0);
}

using SDevices = std::vector<std::pair<const char*, const char*>>;  // reference, symbol

// The five devices of a new project's picture.
const SDevices kFive = {{"QK25-40", "QCONT4M"},
                        {"QR40-2-30", "QDIFF2M"},
                        {"Q60C10-1", "QDISJ1M"},
                        {"Q60C16-1", "QDISJ1M"},
                        {"Q60C16-3", "QDISJ3M"}};

// Devices dropped as a person drops them from the tablets, left to right:
// on the board's segmented rail, a row below when it is full; on a Zelvor
// enclosure on a kit's rail, a kit below when it is full.
void PlaceDevices(CTovrenDoc& doc, CSymbolParent& board, const SDevices& five) {
  const bool zelvor = board.GetAttributeInt("TypSys") == 4;
  CRect own;
  board.GetRect(&own, 0xFFFFFFFF);
  int kitTop = own.bottom;
  CRect rail(0, 0, 0, 0);
  const auto nextKit = [&]() {
    auto* kit = new CSymbolParent("ZNSETT1", "ZN-SETT1", "Quenor", nullptr);
    kit->LoadFromLibrary();
    kit->SetLabel(CString("S") + std::to_string(kitTop).c_str());
    if (!Drop(doc, board, kit, 0, kitTop)) return false;
    rail = ZoneOf(*kit, false);
    rail.OffsetRect(kit->GetPosition());
    kitTop = kit->GetPosition().y - 3000;
    return true;
  };
  if (zelvor) {
    ASSERT_TRUE(nextKit());
  } else {
    rail = ZoneOf(board, true);
  }
  ASSERT_FALSE(rail.IsRectNull());
  int x = rail.left, top = rail.bottom, lowest = top, n = 0;
  for (const auto& [reference, symbol] : five) {
    auto* device = new CSymbol(symbol, reference, "Quenor", nullptr);
    device->LoadFromLibrary();
    device->SetLabel(CString("F") + std::to_string(++n).c_str());
    CRect extent;
    device->GetRect(&extent);
    if (x > rail.left && x + extent.Width() > rail.right) {
      if (zelvor) {
        ASSERT_TRUE(nextKit());
      } else {
        top = lowest - 250, lowest = top;
      }
      x = rail.left;
    }
    const int y = zelvor ? rail.CenterPoint().y - device->GetHookPoint().y : top - extent.bottom;
    CSymbol* placed = Drop(doc, board, device, x - extent.left, y);
    ASSERT_NE(placed, nullptr) << reference;
    POINT at{0, 0};
    placed->LocalToAbsolute(&at, 0, 0);
    board.AbsoluteToLocal(&at, at.x, at.y);
    x = at.x + extent.right + 1;
    lowest = std::min<int>(lowest, at.y + extent.top);
  }
}

void PlaceFive(CTovrenDoc& doc, CSymbolParent& board) { PlaceDevices(doc, board, kFive); }

class SampleProjects : public MountedProjects {
 protected:
  void SetUp() override {
    MountedProjects::SetUp();
    InstallTables(ReadText(tvtest::BinaryDir() + "/data/install/TovrenCatalog.ini").c_str(), catalog_);
    // The Tessik IP4 height table of the installation's data folder, named
    // as the installation names it.
    SetString(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Tovren", "HTessikFile", "install\\HTessik.ini");
    const fs::path install = fs::path(tvtest::Folder("data")) / "install";
    fs::create_directories(install);
    fs::copy_file(fs::path(tvtest::BinaryDir()) / "data" / "install" / "HTessik.ini", install / "HTessik.ini",
                  fs::copy_options::overwrite_existing);
  }
  // The projects and the examples of the sample installation, copied into
  // the test's folder (an example is opened as the project it starts).
  std::vector<std::string> Samples() {
    std::vector<std::string> copies;
    const fs::path run = fs::path(tvtest::BinaryDir()) / "run" / "Tovren";
    for (const char* folder : {"Project", "Type"}) {
      for (const auto& entry : fs::directory_iterator(run / folder)) {
        const fs::path from = entry.path();
        if (from.extension() != ".qtv") continue;
        const std::string to = Path(std::string(folder) + "-" + from.filename().string());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        fs::path dat = from;
        dat.replace_extension(".dat");
        if (fs::exists(dat)) fs::copy_file(dat, fs::path(to).replace_extension(".dat"), fs::copy_options::overwrite_existing);
        copies.push_back(to);
      }
    }
    return copies;
  }
  // The device references of the project's tree, as a bill counts them.
  static std::set<std::string> DeviceReferences(const std::vector<SPlaced>& devices) {
    std::set<std::string> references;
    for (const SPlaced& d : devices)
      if (!d.symbol->GetReferenceName().IsEmpty()) references.insert(d.symbol->GetReferenceName().GetString());
    return references;
  }
};

// Four projects and an example per family: none is missing.
TEST_F(SampleProjects, TheInstallationHoldsFourProjectsAndAnExamplePerFamily) {
  std::set<std::string> names;
  for (const std::string& path : Samples()) names.insert(fs::path(path).filename().string());
  for (const char* name : {"Project-Boligtavle.qtv", "Project-Verksted.qtv", "Project-Kontor.qtv",
                           "Project-Tessik IP4 fra kaller.qtv", "Type-Zelvor N.qtv", "Type-Zelvor S.qtv",
                           "Type-Tessik IP4.qtv", "Type-Tessik IP5.qtv", "Type-Tessik Plus.qtv"})
    EXPECT_EQ(names.count(name), 1u) << name;
}

TEST_F(SampleProjects, EachIsACabinetOnTheSheetWithItsDevicesInside) {
  for (const std::string& path : Samples()) {
    SCOPED_TRACE(path);
    ProjectDoc doc;
    doc.SetCatalog(&catalog_);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    CSymbolWorksheet* root = doc.GetLayout()->GetRoot();
    ASSERT_NE(root, nullptr);
    CRect zone;
    root->GetEditZone(&zone);
    zone.NormalizeRect();
    ASSERT_FALSE(zone.IsRectEmpty());
    std::vector<SPlaced> enclosures, devices;
    Collect(root, enclosures, devices);
    ASSERT_FALSE(enclosures.empty());
    EXPECT_GE(devices.size(), 4u) << "a cabinet with devices";
    for (const SPlaced& e : enclosures) EXPECT_TRUE(Inside(e.sheet, zone)) << Name(e) << " leaves the edit zone";
    for (std::size_t i = 0; i < enclosures.size(); ++i)
      for (std::size_t j = i + 1; j < enclosures.size(); ++j)
        if (!Coupled(enclosures[i].symbol, enclosures[j].symbol)) {
          EXPECT_FALSE(Overlap(enclosures[i].sheet, enclosures[j].sheet))
              << Name(enclosures[i]) << " overlaps " << Name(enclosures[j]);
        }
    for (const SPlaced& d : devices) {
      bool held = false;
      for (const SPlaced& e : enclosures) held = held || Inside(d.sheet, e.sheet);
      EXPECT_TRUE(held) << Name(d) << " lies outside every enclosure";
      // On a plate's grid a device is wholly on the plate: past the rail's
      // end it runs under the enclosure's side panel.
      long left = 0, right = 0;
      if (RailAcross(*d.symbol, &left, &right)) {
        EXPECT_TRUE(d.sheet.left >= left && d.sheet.right <= right)
            << Name(d) << " spans " << d.sheet.left << ".." << d.sheet.right << ", its rail " << left << ".." << right;
      }
    }
    // The bill saved with it lists every device.
    const std::map<std::string, int> saved = BillLines(doc);
    for (const std::string& reference : DeviceReferences(devices))
      EXPECT_EQ(saved.count(reference), 1u) << reference << " is not in the saved bill";
  }
}

// The bill a mounting makes of each (the wiring and envelope dialogs
// answered as a user answers them) lists every device.
TEST_F(SampleProjects, TheBillAMountingMakesListsEveryDevice) {
  for (const std::string& path : Samples()) {
    SCOPED_TRACE(path);
    ProjectDoc doc;
    doc.SetCatalog(&catalog_);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    std::vector<SPlaced> enclosures, devices;
    Collect(doc.GetLayout()->GetRoot(), enclosures, devices);
    tv::ResetDialogDriver();
    QueueWiringAnswer();
    for (int i = 0; i < 4; ++i) tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    doc.GetLayout()->SetBillMountingValid(FALSE);
    doc.FillBillOfMaterials();
    const std::map<std::string, int> bill = BillLines(doc);
    for (const std::string& reference : DeviceReferences(devices))
      EXPECT_EQ(bill.count(reference), 1u) << reference << " is not in the mounted bill";
  }
}

// The sample "Verksted" (Tessik IP4) mounted: its two rows reach 19 steps
// below the board's top, which the height table gives as an upper part of
// 12 steps over a lower one of 8, joined by the junction duct of the
// configuration chosen (an upper part, IP40: TB-600-40); its height is the
// parts' articles' and the duct's (300 + 200 + 50 mm). The duct is the
// enclosure's, whatever the wiring question ("Kanaler") was answered: that
// answer adds only the wiring accessories (here, none but the vertical
// duct: the sample has no kits to put horizontal ducts between).
TEST_F(SampleProjects, TheVerkstedSampleMountsTwoPartsJoinedByTheirDuctWhateverTheWiring) {
  const struct {
    int horizontal, vertical;
    std::set<std::string> wiring;
  } cases[] = {{1, 1, {}}, {2, 1, {}}, {1, 2, {"TS-VKANAL", "TS-KANALHOLD"}}};
  const std::set<std::string> kWiringArticles = {"TS-KANAL1",  "TS-KANAL2",    "TS-KANAL3",
                                                 "TS-VKANAL",  "TS-KANALHOLD", "TS-LYRE"};
  std::string verksted;
  for (const std::string& path : Samples())
    if (fs::path(path).filename() == "Project-Verksted.qtv") verksted = path;
  ASSERT_FALSE(verksted.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE("wiring " + std::to_string(c.horizontal) + ", " + std::to_string(c.vertical));
    ProjectDoc doc;
    doc.SetCatalog(&catalog_);
    ASSERT_TRUE(doc.OnOpenDocument(verksted.c_str()));
    tv::ResetDialogDriver();
    QueueWiringAnswer(c.horizontal, c.vertical);
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    doc.GetLayout()->SetBillMountingValid(FALSE);
    doc.FillBillOfMaterials();
    ASSERT_NE(doc.GetMountingInfo(), nullptr);
    const std::map<std::string, int> bill = BillLines(doc);
    for (const char* part : {"TS-600-12", "TS-600-8", "TB-600-40"})
      EXPECT_EQ(bill.count(part) ? bill.at(part) : 0, 1) << part;
    std::set<std::string> wiring;
    for (const auto& [reference, count] : bill)
      if (kWiringArticles.count(reference)) wiring.insert(reference);
    EXPECT_EQ(wiring, c.wiring);
    CMountFacts facts;
    EXPECT_STREQ(CMountArbolin::DimensionsText(doc.GetMountingInfo(), TRUE, facts),
                 "H\xF8yde 550 mm, Bredde 600 mm, Dybde 250 mm");
  }
}

// Each sample project and example drawn: the stored picture, with its
// devices' handles, the plate and the label fields to be seen.
TEST_F(SampleProjects, EachIsDrawnAsTheStoredPicture) {
  for (const std::string& path : Samples()) {
    SCOPED_TRACE(path);
    ProjectDoc doc;
    doc.SetCatalog(&catalog_);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    std::string name = "sample-" + fs::path(path).stem().string();
    for (char& c : name) c = c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    ExpectCabinetPicture(DrawCabinet(doc, name), name);
  }
}

// A new project of each range with five devices on its board.
TEST_F(SampleProjects, ANewProjectOfEachRangeWithFiveDevicesIsDrawnAsTheStoredPicture) {
  const std::pair<int, const char*> ranges[] = {
      {1, "zelvor-n"}, {2, "tessik-ip4"}, {3, "tessik-ip5"}, {4, "tessik-plus"}, {5, "zelvor-s"}};
  for (const auto& [family, range] : ranges) {
    SCOPED_TRACE(range);
    ProjectDoc doc;
    doc.SetCatalog(&catalog_);
    ASSERT_TRUE(doc.NewProject("Fem", family, 0));
    auto* board = dynamic_cast<CSymbolParent*>(doc.GetLayout()->GetRoot()->GetChildren().GetHead());
    ASSERT_NE(board, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlaceFive(doc, *board));
    const std::string name = std::string("new-") + range + "-five";
    ExpectCabinetPicture(DrawCabinet(doc, name), name);
  }
}

// A new project of every size of the Tessik IP5 and Tessik Plus ranges, as
// a person makes it: the size chosen in the cabinet-matrix choice, the five
// devices and the meter on its rail; mounted with the range's dialogs
// answered, the enclosure of that size is the cabinet's record and the
// bill holds it with its own upright, mounting plate and side panels and
// every device, and no part of another size; drawn, the stored picture.
TEST_F(SampleProjects, ANewProjectOfEachTessikSizeMountsAndBillsThatSize) {
  const struct {
    int family;
    int matrix;  // its place in the matrix choice
    const char* vignette;
    std::vector<std::string> parts;  // enclosure first
    const char* picture;
  } sizes[] = {
      {3, 0, "TESSIKIP5", {"TS5-6032-250", "TS5-MONTANT", "TS5-MONTPL"}, "new-tessik-ip5-600x800"},
      {3, 1, "TSK5-600", {"TS5-6024-250", "TS5-MONT24", "TS5-MONTPL6"}, "new-tessik-ip5-600x600"},
      {3, 2, "TSK5-1000", {"TS5-6040-250", "TS5-MONT40", "TS5-MONTPL10"}, "new-tessik-ip5-600x1000"},
      {4, 0, "TESSIKPL", {"TSP-6032-600", "TSP-MONTANT", "TSP-MONTPL", "TSP-SIDE"}, "new-tessik-plus-600x800"},
      {4, 1, "TSKP-600", {"TSP-6024-600", "TSP-MONT24", "TSP-MONTPL6", "TSP-SIDE6"}, "new-tessik-plus-600x600"},
      {4, 2, "TSKP-1000", {"TSP-6040-600", "TSP-MONT40", "TSP-MONTPL10", "TSP-SIDE10"}, "new-tessik-plus-600x1000"},
  };
  std::set<std::string> everySizesParts;
  for (const auto& size : sizes) everySizesParts.insert(size.parts.begin(), size.parts.end());
  SDevices six = kFive;
  six.emplace_back("QM80-3F", "QMAAL4M");
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.vignette);
    ProjectDoc doc;
    doc.SetCatalog(&catalog_);
    doc.SetNewProjectChoosingMatrix(TRUE);
    tv::ResetDialogDriver();
    const int matrix = size.matrix;
    tv::QueueDialogAction("Skapkonfigurasjon", [matrix](HWND dialog) {
      SendDlgItemMessage(dialog, IDC_TOVREN_SYMBOL_LIST, LB_SETCURSEL, static_cast<WPARAM>(matrix), 0);
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_TOVREN_SYMBOL_LIST, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TOVREN_SYMBOL_LIST)));
      tv::ClickControl(dialog, IDOK);
    });
    ASSERT_TRUE(doc.NewProject("Storleik", size.family, 0));
    ASSERT_EQ(doc.GetLayout()->GetRoot()->GetChildren().GetCount(), 1);
    auto* board = dynamic_cast<CSymbolConfigBoard*>(doc.GetLayout()->GetRoot()->GetChildren().GetHead());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetSymbolName(), size.vignette);
    ASSERT_NO_FATAL_FAILURE(PlaceDevices(doc, *board, six));

    tv::ResetDialogDriver();
    QueueWiringAnswer();
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    doc.FillBillOfMaterials();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    const CMountingInfo* root = doc.GetMountingInfo();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildren().GetCount(), 1);
    EXPECT_EQ(root->GetChildren().GetHead()->GetReferenceName(), size.parts.front().c_str());
    EXPECT_EQ(root->GetChildren().GetHead()->GetSymbol(), board);
    const std::map<std::string, int> bill = BillLines(doc);
    for (const std::string& part : everySizesParts) {
      const bool ours = std::find(size.parts.begin(), size.parts.end(), part) != size.parts.end();
      EXPECT_EQ(bill.count(part), ours ? 1u : 0u) << part;
    }
    for (const auto& [reference, symbol] : six) EXPECT_EQ(bill.count(reference), 1u) << reference;
    ExpectCabinetPicture(DrawCabinet(doc, size.picture), size.picture);
  }
}

}  // namespace plannertest::sampleprojects
