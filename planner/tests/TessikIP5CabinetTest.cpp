// A Tessik IP5 and a Tessik Plus cabinet of the sample data built through
// the project document as the worksheet's tools place them, their dialogs
// answered as a user answers them, mounted: the record trees and the
// layout trees saved beside the projects (read back by the layout engine)
// are compared, as text, with the stored tessik-mounting.txt; the bills
// list the cabinets' articles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "../resources/TovrenIds.h"
#include "MountTestSupport.h"
#include "RecordDump.h"
#include "ProjectFileTestSupport.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "configurators/SymbolConfigTessikIP5.h"
#include "configurators/TovrenEnvelopeDlg1.h"
#include "controls/DialogDriver.h"
#include "ostrel/FormatText.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "testsupport/ReviewCopy.h"

namespace plannertest::tessikcabinet {

namespace fs = std::filesystem;

constexpr const char* kEnvelope = "Utvalg av skapegenskaper";
constexpr int kStepHeight = 250, kSteps = 32;
// Where a coupled Tessik enclosure lies beside its parent.
constexpr int kBeside = 6020;

constexpr int AtStep(int step) { return (kSteps - step) * kStepHeight; }

using Bill = std::map<std::string, int>;

class TessikCabinets : public MountedProjects {
 protected:
  void SetUp() override {
    MountedProjects::SetUp();
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", libraryPath_);
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "DataPath", tvtest::Folder("data"));
  }
  // A symbol as the worksheet's tools place it: read from the library,
  // then placed by the document.
  template <class T>
  static T* Place(ProjectDoc& doc, CSymbolParent* parent, T* symbol, int x, int y) {
    symbol->LoadFromLibrary();
    doc.PlaceSymbol(parent, symbol, x, y, 0);
    return symbol;
  }
  static CSymbol* Device(ProjectDoc& doc, CSymbolParent* board, const char* symbol, const char* reference, int step,
                         int x = 400) {
    return Place(doc, board, new CSymbol(symbol, reference, "Quenor", nullptr), x, AtStep(step));
  }
  // A busbar assembly holding a labelled bar set that lies as the mounting
  // value and the rotation say.
  static CSymbolBusbarMecanique* Bars(ProjectDoc& doc, CSymbolParent* board, const char* symbol,
                                      const char* reference, int x, int y, long mounting, long rotation = 0) {
    auto* support = Place(doc, board, new CSymbolBusbarMecanique(symbol, reference, "Quenor"), x, y);
    auto* bars = new CSymbolBusBar("ZN250", "ZN250", "Quenor", 2000);
    CSymbolBusBar::SValues values = bars->GetValues();
    values.lMounting[0] = mounting;
    bars->SetValues(values);
    bars->SetRotation(rotation);
    bars->SetLabel("L1");
    Place(doc, static_cast<CSymbolParent*>(support), bars, 0, 0);
    return support;
  }
  // A busbar assembly on the wall with a bar set across.
  static void WallBars(ProjectDoc& doc, CSymbolParent* board, int x, int y) {
    Bars(doc, board, "TSMEKG", "TS5-SKH", x, y, 1);
  }

  // The project mounted, under a heading of its own, with its bill.
  Bill Mount(const char* title, ProjectDoc& doc) {
    doc.FillBillOfMaterials();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << title;
    const CMountingInfo* root = doc.GetMountingInfo();
    if (!root) {
      ADD_FAILURE() << title << ": no mounting";
      return {};
    }
    dump_ << "# " << title << "\n";
    RecordLines(*root, 0, dump_);
    Bill bill;
    CTovrenNomenclatureDoc* items = doc.GetBillOfMaterials();
    for (POSITION pos = items->Items().GetHeadPosition(); pos;) {
      const CTovrenNomenclatureItem& item = items->Items().GetNext(pos);
      bill[item.m_strReference.GetString()] += item.m_nCount;
    }
    return bill;
  }
  // The project saved: its layout tree beside it, read back by the layout
  // engine, with the cabinet's dimensions and its nodes into the dump.
  void SaveAndReadBack(const char* title, ProjectDoc& doc, const std::string& name) {
    ASSERT_TRUE(doc.DoSave(Path(name + ".qtv").c_str(), TRUE)) << title;
    const std::string vis = Path(name + ".vis");
    ASSERT_TRUE(fs::exists(vis)) << title;
    const SLayoutTreeFile read = ReadLayoutTree(vis);
    // Every device and busbar assembly is drawn inside its enclosure.
    EXPECT_EQ(read.outside, "") << title;
    dump_ << read.dimensions << "\nlayout tree:\n" << read.lines << read.nodes << " nodes\n";
  }

  std::ostringstream dump_;
};

// A text beside the board goes into the layout tree beside the enclosure:
// the tree places it in heights of the text from the enclosure's corner;
// its worksheet position taken as heights put it far away, and the
// cabinet, fitted to the sheet with it, was drawn a few hundredths of its
// size.
TEST_F(TessikCabinets, ABoardsTextLiesBesideItsEnclosureInTheLayoutTree) {
  auto doc = Project();
  auto* board = Place(*doc, doc->GetLayout()->GetRoot(), new CSymbolConfigTessikIP5("TESSIKIP5", "", "Quenor"), 0, 0);
  Device(*doc, board, "QDISJ1M", "Q60C10-1", 8);
  auto* text = new CSymbolText(
      new CFormatText(0, 20, "Arial", 0, RGB(255, 255, 255), 0x109, "Underfordeling", 0, nullptr, nullptr));
  doc->PlaceSymbol(doc->GetLayout()->GetRoot(), text, 7000, 7000, 0);
  text->Reanchor();
  ASSERT_EQ(board->GetTexts().GetCount(), 1);
  QueueWiringAnswer();
  tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  doc->Mount();
  ASSERT_NE(doc->GetMountingInfo(), nullptr);
  const std::string project = Path("text.qtv");
  ASSERT_TRUE(doc->DoSave(project.c_str(), TRUE));
  const SLayoutTreeFile read = ReadLayoutTree(Path("text.vis"));
  // The enclosure is 3000 by 4000 library units; the text (worksheet 7000
  // is library 3500) lies beyond its right edge, below its top.
  EXPECT_GT(read.extent.right, 3500) << read.lines;
  EXPECT_LT(read.extent.right, 8000) << read.lines;
  EXPECT_LE(std::max(read.extent.top, read.extent.bottom), 4500) << read.lines;
}

// The layout tree draws a busbar assembly where the worksheet has it: its
// fixing point, in the enclosure's panel (library units, half the
// worksheet's), at its hook on the board, on the plate's grid and on the
// wall rail exactly, and on the top rail, whose grid is the plate's
// columns. Each assembly lies within the board, as the worksheet's tools
// keep it.
TEST_F(TessikCabinets, ABusbarAssemblyIsDrawnWhereTheWorksheetHasIt) {
  constexpr int kAcross = 1, kInDepth = 0;
  // The plate's grid: across from 200, down from 7200, a step apart.
  constexpr int kPlateY = 7200;
  const struct {
    const char* title;
    bool plus;
    const char* symbol;
    const char* reference;
    int x, y;
    long mounting, rotation;
    int slackAcross, slackDown;
  } cases[] = {
      {"on the wall, across, on the plate", false, "TSMEKG", "TS5-SKH", 700, kPlateY - 2 * kStepHeight, kAcross, 0, 0, 0},
      {"across on the top rail", false, "TSMEK", "TS5-SKH", 950, 7780, kAcross, 0, 0, 0},
      {"in depth, standing on the plate", true, "TSMEK", "TSP-MEK", 950, kPlateY - 16 * kStepHeight, kInDepth, 1, 0, 0},
      {"on the wall, across, on the wall rail", true, "TSMEKG", "TSP-MEK", 5800, AtStep(12), kAcross, 0, 0, 0},
      {"in depth, flat on the wall rail", true, "TSMEK", "TSP-MEK", 5800, AtStep(16), kInDepth, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto doc = Project();
    CSymbolConfigTessikIP5* board =
        c.plus ? Place(*doc, doc->GetLayout()->GetRoot(), new CSymbolConfigTessikPlus("TESSIKPL", "", "Quenor"), 0, 0)
               : Place(*doc, doc->GetLayout()->GetRoot(), new CSymbolConfigTessikIP5("TESSIKIP5", "", "Quenor"), 0, 0);
    Device(*doc, board, "QDISJ1M", "Q60C10-1", 28);
    CSymbolBusbarMecanique* support = Bars(*doc, board, c.symbol, c.reference, c.x, c.y, c.mounting, c.rotation);
    const CPoint hook = support->GetPosition() + support->GetHookPoint();
    QueueWiringAnswer();
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    doc->Mount();
    ASSERT_NE(doc->GetMountingInfo(), nullptr) << c.title;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << c.title;
    ASSERT_TRUE(doc->DoSave(Path("bars.qtv").c_str(), TRUE)) << c.title;
    const SLayoutTreeFile read = ReadLayoutTree(Path("bars.vis"));
    const std::string node = std::string(c.symbol) + " " + c.reference + " at ";
    const size_t at = read.lines.find(node);
    ASSERT_NE(at, std::string::npos) << c.title << "\n" << read.lines;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(read.lines.c_str() + at + node.size(), "%d,%d", &x, &y), 2) << c.title;
    EXPECT_LE(std::abs(x - hook.x / 2), c.slackAcross) << c.title << ": drawn at " << x << ", hooked at " << hook.x / 2;
    EXPECT_LE(std::abs(y - hook.y / 2), c.slackDown) << c.title << ": drawn at " << y << ", hooked at " << hook.y / 2;
  }
}

// A device hooked at its top (a crossbar device) and a door module carried
// onto the top rail of every Tessik IP5 and Tessik Plus size, their places
// searched as the drag tool searches them, at points from the plate's
// first column to past its right edge: each lands with its hook on a
// column of the plate's grid, the door module (as wide as the plate) only
// on the first, and nothing past the plate. Mounted and saved, the layout
// tree hangs the device on the column the worksheet has it on.
TEST_F(TessikCabinets, WhatTheTopRailHoldsStandsOnAColumnWhereTheLayoutTreeHangsIt) {
  const struct {
    const char* vignette;
    bool plus;
  } boards[] = {{"TESSIKIP5", false}, {"TSK5-600", false}, {"TSK5-1000", false},
                {"TESSIKPL", true},   {"TSKP-600", true},  {"TSKP-1000", true}};
  for (const auto& b : boards) {
    SCOPED_TRACE(b.vignette);
    auto doc = Project();
    CSymbolWorksheet* root = doc->GetLayout()->GetRoot();
    CSymbolConfigTessikIP5* board =
        b.plus ? Place(*doc, root, new CSymbolConfigTessikPlus(b.vignette, "", "Quenor"), 0, 0)
               : Place(*doc, root, new CSymbolConfigTessikIP5(b.vignette, "", "Quenor"), 0, 0);
    // The plate's grid and the top rail: the segmented zones with and
    // without height.
    CRect plate(0, 0, 0, 0), rail(0, 0, 0, 0);
    const CAttrZoneArray& zones = board->GetZones();
    for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
      if (!zones[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented))) continue;
      CRect zone = zones[i]->GetRect();
      zone.NormalizeRect();
      (zone.Height() > 0 ? plate : rail) = zone;
    }
    ASSERT_FALSE(plate.IsRectEmpty());
    ASSERT_GT(rail.top, plate.bottom) << "no segmented rail above the plate";
    const auto dropAt = [&](CSymbol& symbol, long x, POINT* pAt) {
      POINT wanted{0, 0};
      board->LocalToAbsolute(&wanted, x, rail.top);
      const CPoint hook = symbol.GetHookPoint();
      CSymbolParent* parent = nullptr;
      return root->FindPlace(&symbol, wanted.x - hook.x, wanted.y - hook.y, &parent, pAt, 240) && parent == board;
    };
    POINT kept{0, 0};
    for (const char* symbolName : {"TSTRAV4", "TSMODDOR"}) {
      int found = 0;
      for (const long along : {0L, 60L, 124L, 126L, 1000L, 1130L, 4800L, 5600L}) {
        SCOPED_TRACE(std::string(symbolName) + " " + std::to_string(along) + " right of the rail's left end");
        CSymbol carried(symbolName, "", "Quenor", nullptr);
        carried.LoadFromLibrary();
        POINT at{0, 0};
        if (!dropAt(carried, rail.left + along, &at)) continue;
        ++found;
        CRect extent;
        carried.GetRect(&extent, 0xFFFFFFFF);
        extent.OffsetRect(at);
        EXPECT_GE(extent.left, plate.left);
        EXPECT_LE(extent.right, plate.right) << "it stands past the plate";
        const long column = at.x + carried.GetHookPoint().x - plate.left;
        EXPECT_EQ(column % kStepHeight, 0) << "its hook is between two columns";
        if (carried.HasAttribute("ModDoor")) EXPECT_EQ(column, 0) << "a door module off the first column";
        else EXPECT_LE(std::abs(column - along), kStepHeight / 2) << "not on the column nearest the point";
        if (std::string(symbolName) == "TSTRAV4" && along == 1130) kept = at;
      }
      EXPECT_GT(found, 0) << symbolName << ": the rail takes none";
    }
    ASSERT_NE(kept.y, 0) << "the rail takes no crossbar device at 1130";

    CSymbol* device = Place(*doc, board, new CSymbol("TSTRAV4", "Q60C16-1", "Quenor", nullptr), kept.x, kept.y);
    QueueWiringAnswer();
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    doc->Mount();
    ASSERT_NE(doc->GetMountingInfo(), nullptr) << (BoxTexts().empty() ? "" : BoxTexts()[0]);
    ASSERT_TRUE(doc->DoSave(Path("top.qtv").c_str(), TRUE));
    const SLayoutTreeFile read = ReadLayoutTree(Path("top.vis"));
    const std::string node = "TSTRAV4 Q60C16-1 at ";
    const size_t at = read.lines.find(node);
    ASSERT_NE(at, std::string::npos) << read.lines;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(read.lines.c_str() + at + node.size(), "%d,%d", &x, &y), 2) << read.lines;
    // The layout tree in the library's units, half the worksheet's.
    EXPECT_EQ(x, (device->GetPosition().x + device->GetHookPoint().x) / 2) << read.lines;
  }
}

TEST_F(TessikCabinets, ATessikIP5AndATessikPlusCabinetMountAsStored) {
  {
    // Two crossbar devices sharing the crossbar between them, a device
    // that asks for none, and a busbar assembly on the wall.
    auto doc = Project();
    auto* board = Place(*doc, doc->GetLayout()->GetRoot(), new CSymbolConfigTessikIP5("TESSIKIP5", "", "Quenor"), 0, 0);
    Device(*doc, board, "TSTRAV4", "Q60C16-1", 4);
    Device(*doc, board, "TSTRAV4", "Q60C16-1", 8);
    Device(*doc, board, "QDISJ1M", "Q60C10-1", 20, 2000);
    WallBars(*doc, board, 1000, 6700);
    QueueWiringAnswer();
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    const Bill bill = Mount("Tessik IP5", *doc);
    EXPECT_EQ(bill, (Bill{{"Q60C10-1", 1},
                          {"Q60C16-1", 2},
                          {"TS5-6032-250", 1},
                          {"TS5-MONTANT", 1},
                          {"TS5-SKH", 1},
                          {"TS5-MONTPL", 1},
                          {"TS5-TRAV150", 6}}));
    SaveAndReadBack("Tessik IP5", *doc, "ip5");
  }
  {
    // The lower entry open, a crossbar device and one that asks for none.
    auto doc = Project();
    auto* board =
        Place(*doc, doc->GetLayout()->GetRoot(), new CSymbolConfigTessikPlus("TESSIKPL", "", "Quenor"), 0, 0);
    Device(*doc, board, "TSTRAV4", "Q60C16-1", 4);
    Device(*doc, board, "QDISJ1M", "Q60C10-1", 20, 2000);
    QueueWiringAnswer();
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) {
      EXPECT_TRUE(tv::ClickControl(dialog, IDC_TOVREN_ENVELOPE_LOWER_OPEN));
    });
    // The click is handled before the next answer.
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) {
      const std::string path = tvtest::Folder("png") + "/tessik_plus_envelope.png";
      EXPECT_TRUE(tv::SaveDialogPng(dialog, path));
      tvtest::KeepForReview(path);
      tv::ClickControl(dialog, IDOK);
    });
    const Bill bill = Mount("Tessik Plus", *doc);
    EXPECT_EQ(bill, (Bill{{"Q60C10-1", 1},
                          {"Q60C16-1", 1},
                          {"TSP-6032-600", 1},
                          {"TSP-BUNNPLA", 1},
                          {"TSP-MONTANT", 1},
                          {"TSP-MONTPL", 1},
                          {"TSP-SIDE", 2},
                          {"TSP-TRAV500", 4}}));
    SaveAndReadBack("Tessik Plus", *doc, "plus");
  }
  {
    // Two enclosures side by side: the one on the right has the joints,
    // the deep enclosure's horizontal ones doubled. The dialogs propose the
    // lower entry chosen before.
    auto doc = Project();
    auto* left =
        Place(*doc, doc->GetLayout()->GetRoot(), new CSymbolConfigTessikPlus("TESSIKPL", "", "Quenor"), 0, 0);
    auto* right = Place(*doc, left, new CSymbolConfigTessikPlus("TESSIKPL", "", "Quenor"), kBeside, 0);
    Device(*doc, left, "TSTRAV4", "Q60C16-1", 4);
    Device(*doc, right, "TSTRAV1", "Q60C16-1", 10, 400);
    QueueWiringAnswer();
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    const Bill bill = Mount("Tessik Plus beside Tessik Plus", *doc);
    EXPECT_EQ(bill, (Bill{{"Q60C16-1", 2},
                          {"TS-JOINT", 2},
                          {"TS-SKJOTH", 4},
                          {"TSP-6032-600", 2},
                          {"TSP-BUNNPLA", 2},
                          {"TSP-DEKKPL", 1},
                          {"TSP-MONTANT", 2},
                          {"TSP-MONTPL", 2},
                          {"TSP-SIDE", 2},
                          {"TSP-TRAV500", 8}}));
    // The right enclosure's panel hangs on its neighbour's side.
    SaveAndReadBack("Tessik Plus beside Tessik Plus", *doc, "pair");
  }
  for (const tv::ShownDialog& shown : tv::ShownDialogs()) EXPECT_FALSE(shown.unattended) << shown.caption;

  ExpectStoredDump("tessik-mounting.txt", dump_.str());
}

}  // namespace plannertest::tessikcabinet
