// A Tessik IP4 cabinet made in the running planner as a user makes it: a
// new project of the range through the new-project dialog, devices taken
// from the range's tablets and dropped on its board by the mouse, the bill
// of materials with the mounting's dialogs answered, and the project saved
// with a layout tree the layout engine reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../MountTestSupport.h"
#include "../ProjectFileTestSupport.h"
#include "../../resources/TovrenIds.h"
#include "PlannerApp.h"
#include "WorksheetInput.h"
#include "arbolin/BibInterfaceVisu.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/ReviewCopy.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "configurators/SymbolConfigBoard.h"
#include "configurators/SymbolConfigTessikIP4New.h"
#include "configurators/TovrenEnvelopeDlg2.h"
#include "document/TovrenDoc.h"
#include "symbols/BibInterface.h"
#include "layout/TovrenLayout.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolParent.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonCheckListDlg.h"
#include "tabulon/TabulonConfig.h"
#include "view/DragResult.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

namespace plannertest::endtoendtessikip4 {

namespace fs = std::filesystem;

constexpr const char* kEnvelope = "Utvalg av skapegenskaper";
constexpr int kProjectNameItem = 27033, kFamilyListItem = 27034;

// The sample installation's tables, height file and family pictures in the
// test's own installation.
void InstallSampleData(const std::string& main) {
  const fs::path built = fs::path(tvtest::BinaryDir()) / "data" / "install";
  const fs::path data = fs::path(main) / "Data";
  fs::copy_file(built / "TovrenCatalog.ini", data / "TovrenCatalog.ini", fs::copy_options::overwrite_existing);
  fs::copy_file(built / "HTessik.ini", data / "HTessik.ini", fs::copy_options::overwrite_existing);
  SetString(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Tovren", "HTessikFile", "HTessik.ini");
  zelvorproject::InstallSampleTablets(data.string());
  const std::string pictures = tvtest::Folder("pictures");
  fs::copy(fs::path(tvtest::BinaryDir()) / "run" / "Brovane", pictures,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", pictures);
}

// The symbol tree below a symbol, a line per symbol: class, symbol,
// reference, position and rotation, indented by depth.
void TreeLines(CSymbol* symbol, int depth, std::string& out) {
  out += std::string(2 * depth, ' ') + symbol->GetRuntimeClass()->m_lpszClassName + " " +
         symbol->GetSymbolName().GetString() + " " + symbol->GetReferenceName().GetString() + " " +
         std::to_string(symbol->GetPosition().x) + "," + std::to_string(symbol->GetPosition().y) + " r" +
         std::to_string(symbol->GetRotation()) + "\n";
  if (auto* parent = dynamic_cast<CSymbolParent*>(symbol))
    for (POSITION pos = parent->GetChildren().GetHeadPosition(); pos;)
      TreeLines(static_cast<CSymbol*>(parent->GetChildren().GetNext(pos)), depth + 1, out);
}
std::string TreeOf(CTovrenDoc& doc) {
  std::string out;
  TreeLines(doc.GetLayout()->GetRoot(), 0, out);
  return out;
}

// A picture of the window saved, and kept for a person to look at.
void Picture(CWnd* wnd, const std::string& name) { tvtest::KeepForReview(SavePng(wnd, name)); }

class TessikIP4Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    CTovrenToolState::Get().Reset();
    main_ = MakeInstallation(false);
    InstallSampleData(main_);
    const std::string library = CopyBuilt("symbols.bdb", "bib");
    // The layout engine opens the library of the installation's value.
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", library);
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", CopyBuilt("catalogue.db", "catalogue"));
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
    CTovrenEnvelopeDlg2::ResetCounter();
    CSymbolConfigBoard::ResetWiringOptions();
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    tv::QueueDialogAction("Velkommen", [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
    ASSERT_TRUE(app_.Start({"/noimage", "/bib=" + library}));
  }
  void TearDown() override {
    for (int i = 0; i < 4 && view_ && TopDrag(); ++i) Key(VK_ESCAPE);
    tv::ResetMessageBoxes();
    app_.Stop();
    tv::ResetDialogDriver();
    CBib_InterfaceVisu::ResetState();
    CTovrenToolState::Get().Reset();
  }

  // ---- The new project ----
  void NewProject(const char* name, const char* family) {
    tv::QueueDialogAction("Nytt prosjekt", [&, name, family](HWND dialog) {
      tv::SetControlText(dialog, kProjectNameItem, name);
      newproject::SelectEntry(dialog, kFamilyListItem, family);
      pictureSize_ = newproject::PictureSize(dialog, 1139);
      Picture(CWnd::FromHandle(dialog), "tessik_ip4_new_project.png");
      newproject::PressOk(dialog);
    });
    app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    Pump();
    CMDIChildWnd* child = app_.GetMainFrame()->MDIGetActive();
    ASSERT_NE(child, nullptr);
    doc_ = dynamic_cast<CTovrenDoc*>(child->GetActiveDocument());
    view_ = dynamic_cast<CTovrenView*>(child->GetActiveView());
    ASSERT_NE(doc_, nullptr);
    ASSERT_NE(view_, nullptr);
    ASSERT_FALSE(doc_->GetLayout()->GetRoot()->GetChildren().IsEmpty());
    board_ = dynamic_cast<CSymbolParent*>(doc_->GetLayout()->GetRoot()->GetChildren().GetHead());
    ASSERT_NE(board_, nullptr);
    Repaint();
  }

  // ---- The tablets ----
  CTabulonConfig* Config(const char* name) const {
    CTabulonCheckListDlg* chooser = app_.GetMainFrame()->GetTabletChooser();
    return chooser ? chooser->GetConfig(name) : nullptr;
  }
  CBitmapTablet* Tablet(const char* name) const {
    CTabulonConfig* config = Config(name);
    return config ? config->m_pTablet : nullptr;
  }
  CPoint CellCentre(const char* name, int index) const {
    CTabulonConfig* config = Config(name);
    CPoint origin;
    if (!config || !config->m_pTablet || !config->m_pTablet->GetSelectedBitmap(&origin, index)) return CPoint(-1, -1);
    CPoint centre = origin + CSize(config->m_wCellWidth / 2, config->m_wCellHeight / 2);
    config->m_pTablet->ClientToScreen(&centre);
    return centre;
  }
  // The board's segmented rail in its own coordinates, normalised.
  CRect Rail() const {
    CRect rail(0, 0, 0, 0);
    const CAttrZoneArray& zones = board_->GetZones();
    for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
      CRect zone = zones[i]->GetRect();
      zone.NormalizeRect();
      if (zones[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented))) rail = zone;
    }
    return rail;
  }
  // A picture of a tablet pressed and released, the pointer carried onto
  // the board's rail at x (from the rail's left end, y from its middle) and
  // released there; the device placed.
  CSymbol* DropFromTablet(const char* tablet, int index, CPoint onRail) {
    const CPoint cell = CellCentre(tablet, index);
    EXPECT_NE(cell, CPoint(-1, -1)) << tablet;
    if (cell == CPoint(-1, -1)) return nullptr;
    Press(cell);
    Release(cell);
    CTovrenCursorDrag* drag = TopDrag();
    EXPECT_NE(drag, nullptr) << tablet;
    if (!drag) return nullptr;
    CSymbol* device = drag->GetLeader();
    CRect extent;
    device->GetRect(&extent);
    const CPoint grab = extent.CenterPoint();
    const CRect rail = Rail();
    POINT target{0, 0};
    board_->LocalToAbsolute(&target, rail.left + onRail.x + grab.x, rail.CenterPoint().y + onRail.y + grab.y);
    Enter(CPoint(target) + CPoint(-300, 200));
    MoveTo(Screen(target) + CPoint(-2, 0));
    MoveTo(Screen(target));
    EXPECT_TRUE(drag->IsPlaceValid()) << tablet;
    Release(Screen(target));
    return device->GetParent() ? device : nullptr;
  }

  // ---- Input ----
  void Repaint() {
    view_->Invalidate(TRUE);
    view_->UpdateWindow();
  }
  CTovrenCursorDrag* TopDrag() const { return dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor()); }
  void Enter(CPoint worksheet) {
    MoveTo(Screen(worksheet));
    app_.GiveMouseFocus(view_->m_hWnd);
    Pump();
  }
  CPoint Screen(CPoint worksheet) const {
    CPoint point = view_->WorksheetToClient(worksheet);
    view_->ClientToScreen(&point);
    return point;
  }
  static void MoveTo(CPoint screen) {
    tv::headless::MoveMouse(screen.x, screen.y);
    Pump();
  }
  static void Press(CPoint screen) {
    MoveTo(screen);
    tv::headless::PressMouse(VK_LBUTTON);
    Pump();
  }
  static void Release(CPoint screen) {
    MoveTo(screen);
    tv::headless::ReleaseMouse(VK_LBUTTON);
    Pump();
  }
  void Key(UINT vk) {
    app_.GiveMouseFocus(view_->m_hWnd);
    view_->SetFocus();
    tv::headless::PressKey(vk);
    tv::headless::ReleaseKey(vk);
    Pump();
  }

  worksheet::CFocusApp app_;
  std::string main_;
  CTovrenDoc* doc_ = nullptr;
  CTovrenView* view_ = nullptr;
  CSymbolParent* board_ = nullptr;
  std::pair<int, int> pictureSize_{0, 0};
};

TEST_F(TessikIP4Flow, ACabinetFromTheTabletsToTheSavedLayoutTree) {
  ASSERT_NO_FATAL_FAILURE(NewProject("Tessik fordeling", "Tessik IP4"));
  EXPECT_EQ(pictureSize_, (std::pair<int, int>{160, 160}));
  EXPECT_EQ(doc_->GetSystemType(), 260);
  EXPECT_NE(dynamic_cast<CSymbolConfigTessikIP4New*>(board_), nullptr);
  ASSERT_NE(Tablet("Vern"), nullptr);
  ASSERT_NE(Tablet("Klemmer"), nullptr);
  EXPECT_TRUE(Tablet("Vern")->IsWindowVisible());
  EXPECT_TRUE(Tablet("Klemmer")->IsWindowVisible());
  Picture(app_.GetMainFrame(), "tessik_ip4_new.png");

  CSymbol* breaker = DropFromTablet("Vern", 0, CPoint(200, 0));
  ASSERT_NE(breaker, nullptr);
  CSymbol* terminal = DropFromTablet("Klemmer", 0, CPoint(1400, 0));
  ASSERT_NE(terminal, nullptr);
  EXPECT_EQ(breaker->GetParent(), board_);
  EXPECT_EQ(terminal->GetParent(), board_);
  Repaint();
  Picture(app_.GetMainFrame(), "tessik_ip4_devices.png");

  QueueWiringAnswer();
  tv::QueueDialogAction(kEnvelope, [](HWND dialog) {
    tv::ClickControl(dialog, 27077);  // the plinth part
    Picture(CWnd::FromHandle(dialog), "tessik_ip4_envelope.png");
    tv::ClickControl(dialog, IDOK);
  });
  tv::QueueDialogAction("Stykkliste", [](HWND dialog) {
    Picture(CWnd::FromHandle(dialog), "tessik_ip4_bill.png");
    tv::EndDialogWith(dialog, IDOK);
  });
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_BILL_OF_MATERIALS);
  Pump();
  for (const std::string& text : BoxTexts()) ADD_FAILURE() << text;
  for (const tv::ShownDialog& shown : tv::ShownDialogs()) EXPECT_FALSE(shown.unattended) << shown.caption;
  // Twenty steps from the board's top to the devices: the upper part of 12
  // over the lower of 8, each with its pack of side panels; the plinth
  // part's junction duct at IP40, no door.
  EXPECT_EQ(BillLines(*doc_), (std::map<std::string, int>{{"Q60C10-1", 1},
                                                          {"QT4", 1},
                                                          {"TS-600-12", 1},
                                                          {"TS-600-40", 1},
                                                          {"TS-600-8", 1},
                                                          {"TS-SIDE2-12", 2},
                                                          {"TS-SIDE2-8", 2}}));

  const std::string project = main_ + "/Project/Tessik fordeling.qtv";
  ASSERT_TRUE(doc_->DoSave(project.c_str(), TRUE));
  for (const std::string& text : BoxTexts()) ADD_FAILURE() << text;
  for (const char* extension : {".qtv", ".dat", ".txt", ".vis"})
    EXPECT_TRUE(fs::exists(main_ + "/Project/Tessik fordeling" + extension)) << extension;
  const SLayoutTreeFile tree = ReadLayoutTree(main_ + "/Project/Tessik fordeling.vis");
  EXPECT_EQ(tree.dimensions, "H\xF8yde 675 mm, Bredde 600 mm, Dybde 250 mm");
  EXPECT_EQ(tree.nodes, 11u);  // the root, both parts, their side panels and junction duct, the devices

  // The bill's text: Windows-1252 lines ending in CR LF after its version.
  const std::string text = ReadText(main_ + "/Project/Tessik fordeling.txt");
  EXPECT_EQ(text.substr(0, 12), "Version5.0\r\n");
  EXPECT_NE(text.find("TS-SIDE2-12"), std::string::npos);

  // Closed and opened again: the same tree and bill, the bill shown as
  // saved without a new mounting.
  const std::string symbols = TreeOf(*doc_);
  EXPECT_NE(symbols.find("CSymbolConfigTessikIP4New TESSIKIP4"), std::string::npos) << symbols;
  EXPECT_NE(symbols.find("    CSymbolParent QKLEMME QT4"), std::string::npos) << symbols;
  const std::map<std::string, int> bill = BillLines(*doc_);
  app_.CloseAllDocuments(FALSE);
  Pump();
  ASSERT_NE(app_.OpenDocumentFile(project.c_str()), nullptr);
  Pump();
  CMDIChildWnd* child = app_.GetMainFrame()->MDIGetActive();
  ASSERT_NE(child, nullptr);
  doc_ = dynamic_cast<CTovrenDoc*>(child->GetActiveDocument());
  view_ = dynamic_cast<CTovrenView*>(child->GetActiveView());
  ASSERT_NE(doc_, nullptr);
  EXPECT_EQ(TreeOf(*doc_), symbols);
  EXPECT_EQ(BillLines(*doc_), bill);
  EXPECT_TRUE(doc_->GetLayout()->IsTreeMountingValid());
  const size_t shown = tv::ShownDialogs().size();
  tv::QueueDialogAction("Stykkliste", [](HWND dialog) { tv::EndDialogWith(dialog, IDOK); });
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_BILL_OF_MATERIALS);
  Pump();
  ASSERT_EQ(tv::ShownDialogs().size(), shown + 1);
  EXPECT_EQ(tv::ShownDialogs().back().caption, "Stykkliste");
  EXPECT_EQ(BillLines(*doc_), bill);

  // The viewer draws the tree into a DXF that ezdxf audits clean.
  const std::string dxf = main_ + "/Project/tessik.dxf";
  const std::string viewer = tvtest::BinaryDir() + "/bin/ArbolinViewer";
  // The viewer opens the library itself: the planner and its layout
  // engine let go of it meanwhile, as the preview has them do.
  CBibInterface::Close(false);
  if (CBib_InterfaceVisu::OpenedBib()) CBib_InterfaceVisu::Close_Bib(false);
  const std::string said = tvtest::CommandOutput("'" + viewer + "' /from 0 /export '" + main_ + "/Project/Tessik fordeling.vis' '" +
                                                 dxf + "' /exportformat dxf");
  CBibInterface::Open();
  ASSERT_TRUE(fs::exists(dxf)) << said;
  const std::string report = tvtest::RunPython(
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "print('errors', len(doc.audit().errors))\n"
      "print('blocks', sum(1 for b in doc.blocks if not b.name.startswith('*')))\n",
      dxf);
  EXPECT_NE(report.find("errors 0"), std::string::npos) << report;
  EXPECT_NE(report.find("blocks 10"), std::string::npos) << report;  // a block per node below the root
}

}  // namespace plannertest::endtoendtessikip4
