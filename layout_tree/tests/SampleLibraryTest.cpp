// The sample symbol library of the build: its symbols and a cabinet laid
// out from it.
#include "ArbolinTestSupport.h"

#include "vostic/Bib.h"
#include "vostic/Sym.h"

#include <filesystem>
#include <sstream>

using namespace arbolintest;

namespace {

std::string SampleLibrary() { return tvtest::BinaryDir() + "/data/symbols.bdb"; }

// Each test opens a copy of its own: a library is opened for writing, which
// another test process may be doing with the built one at the same moment.
void OpenSample() {
  std::string path = tvtest::Folder("library") + "/symbols.bdb";
  std::filesystem::copy_file(SampleLibrary(), path, std::filesystem::copy_options::overwrite_existing);
  CBib_InterfaceVisu::Open_Bib(path.data());
}

}  // namespace

TEST(SampleLibrary, HoldsEverySymbolTheCatalogueNames) {
  const std::string names = tvtest::RunPython(
      "import sqlite3, sys\n"
      "db = sqlite3.connect(sys.argv[1])\n"
      "for row in db.execute('SELECT szSymMultiName, szSymUniName FROM Symbol'):\n"
      "    print(row[0]); print(row[1])\n",
      tvtest::BinaryDir() + "/data/catalogue.db");
  OpenSample();
  std::istringstream in(names);
  int count = 0;
  for (std::string name; in >> name; ++count) EXPECT_NE(CBib_InterfaceVisu::Get_Symbol(name.c_str()), nullptr) << name;
  EXPECT_EQ(count, 12);
  for (const char* name : {"PgVisuH", "PgVisuV", "PgTovTaH", "PgTovTaV", "ARM1", "PLAQ1", "RAIL35", "PORTE1", "BUSBAR",
                           "Terminal"})
    EXPECT_NE(CBib_InterfaceVisu::Get_Symbol(name), nullptr) << name;
  EXPECT_TRUE(CArbolinSymbol::Is_Dynamic_Symbol("BUSBAR"));
  EXPECT_TRUE(CArbolinSymbol::Is_Plate_On_Frame_Or_Upright("PLAQ1"));
  EXPECT_TRUE(CArbolinSymbol::Is_Cabinet_Door("PORTE1"));
}

TEST(SampleLibrary, IsACompoundFile) {
  const std::string listing = tvtest::RunPython(
      "import olefile, sys\n"
      "print(sorted('/'.join(e) for e in olefile.OleFileIO(sys.argv[1]).listdir()))\n",
      SampleLibrary());
  EXPECT_NE(listing.find("'CSym'"), std::string::npos) << listing;
  EXPECT_NE(listing.find("'CSymExt'"), std::string::npos) << listing;
  EXPECT_NE(listing.find("'CBibInfo'"), std::string::npos) << listing;
}

TEST(SampleLibrary, ACabinetIsLaidOutTheSameTwice) {
  OpenSample();
  auto tree = NewTree();
  const std::uint32_t cabinet = Insert(*tree, 1, {"ARM1"});
  NodeArgs plateArgs{"PLAQ1"};
  const std::uint32_t plate = Insert(*tree, cabinet, plateArgs);
  std::vector<std::uint32_t> rails;
  for (int i = 0; i < 2; ++i) {
    NodeArgs rail{"RAIL35"};
    rail.rectangular = {0, 0};
    rails.push_back(Insert(*tree, plate, rail));
  }
  // Devices by half modules on the first rail, a terminal juxtaposed on the second.
  const std::uint32_t breaker = Insert(*tree, rails[0], Axial("QDISJ1M", 1, 0, 1));
  const std::uint32_t diff = Insert(*tree, rails[0], Axial("QDIFF2M", 1, 0, 5));
  NodeArgs terminal{"Terminal"};
  terminal.length = 120;
  terminal.axial = {2, 0};
  const std::uint32_t clamp = Insert(*tree, rails[1], terminal);
  NodeArgs bar{"BUSBAR", 2};
  bar.axial = {0, 0};
  bar.length = 2000;
  const std::uint32_t busbar = Insert(*tree, cabinet, bar);
  ASSERT_TRUE(tree->Layout(175, 500, 750, false));
  struct Expected {
    std::uint32_t id;
    int x, y;
  } expected[] = {
      {cabinet, 0, 0},
      {plate, 200, 3800},       // the ponctual zone
      {rails[0], 300, 3525},    // plate zone top-left, rail middle height
      {rails[1], 300, 3175},    // the next row
      {breaker, 300, 3525},     // half module 1: the rail's start
      {diff, 300 + 175, 3525},  // half module 5: d = 4 x 175 / 2, h = 175
      {clamp, 300 + 450, 3175},  // the dynamic terminal stands turned: its left edge at -450
      {busbar, 2875, 3700 - 250},  // segment 2 of 25 mm down the bars zone
  };
  const CRect first = tree->layout_rectangle();
  for (int run = 0; run < 2; ++run) {
    for (const Expected& e : expected) {
      EXPECT_EQ(tree->X_Implantation(e.id), e.x) << "node " << e.id << " run " << run;
      EXPECT_EQ(tree->Y_Implantation(e.id), e.y) << "node " << e.id << " run " << run;
    }
    EXPECT_EQ(tree->layout_rectangle(), first);
    ASSERT_TRUE(tree->Layout(175, 500, 750, false));
  }
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(first.right, 2875 + 1000);  // the busbar, 2000 / 2 long
  EXPECT_LE(first.bottom, -100);        // the cabinet's REFMAT text
  EXPECT_GE(first.top, 4100);           // and its FUNCNAME text
}
