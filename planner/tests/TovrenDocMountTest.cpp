// The project document's mounting without windows: the vignette check of a
// Zelvor project, a failed mounting, the bill of materials and the layout
// tree made from the mount-info tree (the ".vis" of a save, read back by
// the layout engine), a layout engine that fails, and the worksheet drawn
// and hit-tested once the library has been released for good.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "PictureMatch.h"
#include "ProjectFileTestSupport.h"
#include "app/TovrenCatalog.h"
#include "arbolin/Arbolin.h"
#include "arbolin/ArbolinDescription.h"
#include "arbolin/BibInterfaceVisu.h"
#include "configurators/SymbolConfigBoard.h"
#include "document/LibraryPause.h"
#include "layout/MountingInfo.h"
#include "vostic/Bib.h"

namespace plannertest::tovrendocmount {

namespace fs = std::filesystem;

// Family 1 offers the one-span board only.
constexpr const char* kTables =
    "[FAMILY]\nF1=1;Zelvor N;1\n[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-1;Zelvor N, 1 felt;1\n"
    "[TABLETTE]\nT1=1;Vern\n";

// The sample library and catalogue, the layout engine on the same library
// and the installation's data folder for the logo.
class Mounting : public MountedProjects {
 protected:
  void SetUp() override {
    MountedProjects::SetUp();
    InstallFamilies(kTables);
  }
  // A Zelvor project (system type 4) of family 1 as its file gives it,
  // with one device on the worksheet.
  std::unique_ptr<ProjectDoc> ZelvorProject() {
    Bytes rest = TreeHeader(-6, 1, 4, 0);
    Append(rest, RootObject(-6, "PgTovTaH", "Q1"));
    const std::string path = WriteProject("zelvor.qtv", rest);
    auto doc = std::make_unique<ProjectDoc>();
    doc->SetCatalog(&catalog_);
    EXPECT_TRUE(doc->OnOpenDocument(path.c_str()));
    return doc;
  }
  static CSymbolConfigBoard* Board(ProjectDoc& doc, const char* name, const char* reference, int x) {
    auto* board = new CSymbolConfigBoard(name, reference, "Quenor");
    doc.GetLayout()->AddSymbol(doc.GetLayout()->GetRoot(), board, x, 0);
    board->LoadFromLibrary();
    return board;
  }
  static CSymbol* Device(ProjectDoc& doc, CSymbolParent* parent, const char* reference, int x, int y) {
    auto* device = new CSymbol("QDISJ1M", reference, "Quenor", nullptr);
    doc.GetLayout()->AddSymbol(parent, device, x, y);
    device->LoadFromLibrary();
    return device;
  }
  // A line of a bill that counts as the cabinet's, as a project read with
  // its bill has.
  static void PutStaleLine(ProjectDoc& doc) {
    CTovrenNomenclatureItem item;
    item.m_strProvider = "Quenor", item.m_strReference = "GAMMEL", item.m_nCount = 1, item.m_nPackages = 1;
    doc.GetBillOfMaterials()->MergeItem(item);
    doc.GetBillOfMaterials()->SetFilled(TRUE);
  }
  int Count(const std::string& text) const {
    const std::string log = Log();
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
};

// A Zelvor worksheet may hold only the boards its family's vignettes name;
// any other stops the mounting before it starts and drops the last one.
TEST_F(Mounting, AZelvorWorksheetMountsOnlyWithItsFamilysVignettes) {
  auto doc = ZelvorProject();
  ASSERT_EQ(doc->GetSystemType(), 4);
  Board(*doc, "ZELVORN-1", "ZN-1F400-I1", 3000);
  doc->Mount();
  ASSERT_NE(doc->GetMountingInfo(), nullptr);
  EXPECT_EQ(Count("Begin mounting"), 1);
  EXPECT_EQ(Count("End mounting"), 1);
  EXPECT_TRUE(doc->GetLayout()->IsBillMountingValid());
  EXPECT_TRUE(doc->GetLayout()->IsTreeMountingValid());

  Board(*doc, "ZELVORN-2", "ZN-2F400-I1", 6000);
  PutStaleLine(*doc);
  tv::ResetMessageBoxes();
  doc->Mount();
  ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"Feil med systemet\nikke gå videre."}));
  EXPECT_EQ(doc->GetMountingInfo(), nullptr);
  EXPECT_FALSE(doc->GetLayout()->IsBillMountingValid());
  EXPECT_FALSE(doc->GetLayout()->IsTreeMountingValid());
  EXPECT_TRUE(doc->GetBillOfMaterials()->HasNoItem());
  EXPECT_FALSE(doc->GetBillOfMaterials()->IsFilled()) << "the emptied bill would be shown as the cabinet's";
  EXPECT_EQ(Count("Begin mounting"), 1);
}

// The worksheet's mounting refuses a second board: the message, a line
// feed and the reason; no tree, no flag, no line of the bill.
TEST_F(Mounting, AFailedMountingIsShownAndLeavesNothing) {
  auto doc = Project();
  Board(*doc, "ZELVORN-1", "ZN-1F400-I1", 0);
  doc->Mount();
  ASSERT_NE(doc->GetMountingInfo(), nullptr);
  Board(*doc, "ZELVORN-1", "ZN-1F400-I1", 3000);
  PutStaleLine(*doc);
  tv::ResetMessageBoxes();
  doc->Mount();
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"En feil er utført ved montasje :\nDet er ikke mulig å konfigurere mer"}));
  EXPECT_EQ(doc->GetMountingInfo(), nullptr);
  EXPECT_FALSE(doc->GetLayout()->IsBillMountingValid());
  EXPECT_FALSE(doc->GetLayout()->IsTreeMountingValid());
  EXPECT_TRUE(doc->GetBillOfMaterials()->HasNoItem());
  EXPECT_FALSE(doc->GetBillOfMaterials()->IsFilled()) << "the emptied bill would be shown as the cabinet's";
  EXPECT_EQ(Count("Begin mounting"), 2);
  EXPECT_EQ(Count("End mounting"), 1);
}

// Each mounting makes the tree of the worksheet as it is now.
TEST_F(Mounting, AMountingReplacesTheLastTree) {
  auto doc = Project();
  CSymbolWorksheet* root = doc->GetLayout()->GetRoot();
  Device(*doc, root, "Q60C10-1", 500, 500);
  doc->Mount();
  ASSERT_NE(doc->GetMountingInfo(), nullptr);
  EXPECT_EQ(doc->GetMountingInfo()->GetReferenceName(), "Worksheet");
  EXPECT_EQ(doc->GetMountingInfo()->GetChildren().GetCount(), 1);
  Device(*doc, root, "Q60C10-1", 900, 500);
  doc->Mount();
  ASSERT_NE(doc->GetMountingInfo(), nullptr);
  EXPECT_EQ(doc->GetMountingInfo()->GetChildren().GetCount(), 2);
}

// The bill holds what the tree holds; a mounting that still matches the
// worksheet is not made again.
TEST_F(Mounting, TheBillIsFilledFromTheTree) {
  auto doc = Project();
  CSymbolWorksheet* root = doc->GetLayout()->GetRoot();
  CSymbolConfigBoard* board = Board(*doc, "ZELVORN-1", "ZN-1F400-I1", 0);
  Device(*doc, board, "Q60C10-1", 200, 400);
  Device(*doc, root, "Q60C10-1", 6000, 400);
  PutStaleLine(*doc);
  doc->GetBillOfMaterials()->SetModified(FALSE);
  doc->FillBillOfMaterials();
  EXPECT_EQ(BillLines(*doc), (std::map<std::string, int>{{"Q60C10-1", 2}, {"ZN-1F400-I1", 1}}));
  EXPECT_TRUE(doc->GetBillOfMaterials()->IsFilled());
  EXPECT_TRUE(doc->GetBillOfMaterials()->IsModified());
  EXPECT_EQ(Count("Begin mounting"), 1);
  PutStaleLine(*doc);
  doc->FillBillOfMaterials();
  EXPECT_EQ(BillLines(*doc), (std::map<std::string, int>{{"Q60C10-1", 2}, {"ZN-1F400-I1", 1}}));
  EXPECT_EQ(Count("Begin mounting"), 1);
}

// Save writes the ".vis" of the last mounting, which the layout engine
// reads back with the cabinet's dimensions; the library is open again
// afterwards. Out of date, the ".vis" goes.
TEST_F(Mounting, SaveWritesTheLayoutTreeOfTheMounting) {
  auto doc = Project();
  CSymbolConfigBoard* board = Board(*doc, "ZELVORN-1", "ZN-1F400-I1", 0);
  Device(*doc, board, "Q60C10-1", 200, 400);
  doc->Mount();
  ASSERT_TRUE(doc->DoSave(Path("skap.qtv").c_str(), TRUE));
  const std::string vis = Path("skap.vis");
  ASSERT_TRUE(fs::exists(vis));
  EXPECT_EQ(doc->GetLayoutFilePath(), CString(vis.c_str()));
  ASSERT_NE(CBibInterface::GetBib(), nullptr);
  EXPECT_TRUE(CBibInterface::GetBib()->IsOpen());
  const SLayoutTreeFile read = ReadLayoutTree(vis);
  EXPECT_EQ(read.dimensions, "Høyde 800 mm, Bredde 250 mm, Dybde 400 mm");
  EXPECT_EQ(read.nodes, 2u);  // the root and the placed device
  doc->GetLayout()->SetTreeMountingValid(FALSE);
  ASSERT_TRUE(doc->DoSave(Path("skap.qtv").c_str(), TRUE));
  EXPECT_FALSE(fs::exists(vis));
}

// The engine refuses a logo path it cannot hold: the three lines of its
// exception, no tree, and an old ".vis" does not stay as if it matched.
TEST_F(Mounting, ALayoutEngineFailureIsShownAndLeavesNoLayoutFile) {
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "DataPath", "/" + std::string(300, 'd'));
  auto doc = Project();
  Board(*doc, "ZELVORN-1", "ZN-1F400-I1", 0);
  doc->Mount();
  tv::ResetMessageBoxes();
  EXPECT_EQ(doc->BuildArbolin(TRUE), nullptr);
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  const std::string text = tv::ShownMessageBoxes()[0].text;
  EXPECT_EQ(text.find("Exception <CArbolinDescription::CArbolinDescription - text too long> thrown in\n "), 0u)
      << text;
  EXPECT_NE(text.find("ArbolinDescription.cpp ("), std::string::npos) << text;
  // The save writes the project but fails: the layout tree it owes is not
  // there, and the old one, out of date, goes.
  WriteFile(Path("skap.vis"), "old tree");
  EXPECT_FALSE(doc->DoSave(Path("skap.qtv").c_str(), TRUE));
  EXPECT_FALSE(fs::exists(Path("skap.vis")));
  EXPECT_TRUE(fs::exists(Path("skap.qtv")));
}

// Without a mount-info tree nothing is built.
TEST_F(Mounting, NoTreeWithoutAMounting) {
  auto doc = Project();
  EXPECT_EQ(doc->BuildArbolin(TRUE), nullptr);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

// Once the library is released for good (as a hand-back does), the
// worksheet still draws and answers hit tests: without the symbols'
// pictures, never through them.
TEST_F(Mounting, AReleasedLibraryIsNeverReachedByDrawingOrHitTests) {
  auto doc = Project();
  CSymbolConfigBoard* board = Board(*doc, "ZELVORN-1", "ZN-1F400-I1", 0);
  CSymbol* device = Device(*doc, board, "Q60C10-1", 200, 400);
  doc->GetLayout()->SelectSymbol(device, 0);
  POINT at{};
  device->LocalToAbsolute(&at, 0, 0);
  CRect extent;
  device->GetRect(&extent);
  const CPoint inside(at.x + extent.CenterPoint().x, at.y + extent.CenterPoint().y);
  ASSERT_EQ(doc->GetLayout()->HitTest(inside.x, inside.y, 2, nullptr), device);
  auto drawn = [&](const char* name) {
    SheetCanvas canvas;
    RECT clip{0, 5940, 8400, 0};
    doc->GetLayout()->Draw(canvas.dc(), nullptr, 2, &clip, FALSE, &clip, FALSE);
    return canvas.Save(name);
  };
  const std::string blank = SheetCanvas().Save("blank");
  const std::string before = drawn("library-open");
  CBibInterface::Close(true);
  EXPECT_EQ(device->GetLibrarySymbol(), nullptr);
  EXPECT_EQ(board->GetLibrarySymbol(), nullptr);
  const std::string after = drawn("library-released");
  EXPECT_GT(PictureDistance(before, blank, kPictureTolerance).lDiffering, 100);
  const SPictureDistance nothing = PictureDistance(after, blank, kPictureTolerance);
  EXPECT_TRUE(nothing.bCompared);
  EXPECT_EQ(nothing.lDiffering, 0);
  // Without its library a symbol has no extent to be hit in.
  EXPECT_NE(doc->GetLayout()->HitTest(inside.x, inside.y, 2, nullptr), device);
  doc->SelectAt(inside, 2);
  EXPECT_TRUE(doc->GetLayout()->GetSelection().IsEmpty());
}

// The library let go while the layout engine works: reopened with its
// cache, or, when it cannot be, reported and left closed; nothing to do
// without one.
TEST_F(Mounting, ALibraryPausedIsReopenedOrReported) {
  const CSym* cached = CBibInterface::GetSymbol("QDISJ1M");
  ASSERT_NE(cached, nullptr);
  const long lookups = CBibInterface::GetLookupCount();
  {
    const CLibraryPause pause;
    EXPECT_FALSE(CBibInterface::GetBib()->IsOpen());
  }
  ASSERT_NE(CBibInterface::GetBib(), nullptr);
  EXPECT_TRUE(CBibInterface::GetBib()->IsOpen());
  EXPECT_EQ(CBibInterface::GetSymbol("QDISJ1M"), cached);
  EXPECT_EQ(CBibInterface::GetLookupCount(), lookups);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());

  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibPassword", "not the library's");
  { const CLibraryPause pause; }
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Ikke mulig å åpne symbolbiblioteket!"}));
  EXPECT_EQ(CBibInterface::GetBib(), nullptr);
  tv::ResetMessageBoxes();
  { const CLibraryPause pause; }
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

}  // namespace plannertest::tovrendocmount
