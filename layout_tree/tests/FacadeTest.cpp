// The layout tree facade: settings, rules, insertion flags, refusals, the
// viewer's command lines and the starts that fail before any process.
#include "ArbolinTestSupport.h"

#include "arbolin/Arbolin.h"
#include "arbolin/ArbolinSymbolDescriptionExtension.h"

#include "framework/MemFile.h"

#include <filesystem>
#include <fstream>

using namespace arbolintest;

namespace {

// Exercises CArbolin through its public calls and looks at the results in the facade or in the
// description behind it. SetUp opens the test library, Make builds the facade a test works on, and
// TearDown takes both down again. Changed settings raise Relayout_Needed, and asking for the
// layout rectangle lays out and clears it. Refusals are caught by MessageOf and compared as whole
// texts, so a changed wording fails here. The viewer's command lines come from static functions
// and are tested without the fixture.
class Facade : public ::testing::Test {
 protected:
  void SetUp() override { OpenTestLibrary(); }
  void TearDown() override {
    // The facade goes first, while the library state it was built on still stands; left to the
    // fixture's destructor, it would go after ResetState.
    facade.reset();
    CBib_InterfaceVisu::ResetState();
  }
  // The reference stays good until the next Make or TearDown, as the fixture owns the facade. A
  // second call replaces the first facade.
  CArbolin& Make() {
    facade = std::make_unique<CArbolin>(Mutable("Tavle 1"), Mutable("Anlegg"), Rules(), T_Rectangular_Zones_Rules{0, 0},
                                        T_Axial_Zones_Rules{2, 0}, E_Undefined_Orientation, Mutable(""), Mutable(""),
                                        Mutable(""));
    return *facade;
  }
  // Tests call this again instead of keeping the string, so the folder must stay the same within a
  // test and keep its files: the locked file test saves to one result and looks for the file
  // through the next.
  std::string SavedPath(const char* name = "temp.av1") { return tvtest::Folder("work") + "/" + name; }
  std::unique_ptr<CArbolin> facade;
};

}  // namespace

TEST_F(Facade, StartsWithItsDefaultsAndLaysOutOnSave) {
  CArbolin& a = Make();
  EXPECT_EQ(a.Module_Width(), 175u);
  EXPECT_EQ(a.Door_Grid_X(), 500u);
  EXPECT_EQ(a.Door_Grid_Y(), 750u);
  EXPECT_EQ(a.Bib_To_Use(), CArbolin::E_Use_Main_Bib);
  EXPECT_FALSE(a.Description()->is_layouted());
  a.Insert_Node(E_Last_In_Childs, a.Root_Identifier(), "C100", "F1", "R1", 0, 0, 0, E_Rotation_0, E_Rotation_0,
                false, nullptr, false);
  a.Save(SavedPath().c_str(), false);
  EXPECT_TRUE(a.Description()->is_layouted());
  EXPECT_TRUE(a.Description()->is_saved());
  // Taken straight from the description before the facade is asked, to show that the facade's call
  // does not lay out differently after a save.
  const CRect before = a.Description()->layout_rectangle();
  EXPECT_TRUE(Same(a.layout_rectangle(), before));
  EXPECT_FALSE(a.Relayout_Needed());
}

TEST_F(Facade, OnlyAChangedSettingAsksForAnotherLayout) {
  CArbolin& a = Make();
  // 175 is already the width in force, so setting it must not cost a layout; 180 does.
  a.Set_Module_Width(175);
  EXPECT_FALSE(a.Relayout_Needed());
  a.Set_Module_Width(180);
  EXPECT_TRUE(a.Relayout_Needed());
  // Called for its effect: reading the rectangle runs the layout that is due, which clears the
  // flag for the next step.
  a.layout_rectangle();
  EXPECT_FALSE(a.Relayout_Needed());
  // These four zeros equal the rules Make passed in, so nothing changes.
  a.Set_Female_Zones_Use_Rules(Rules(0, 0, 0, 0));
  EXPECT_FALSE(a.Relayout_Needed());
  // Only the fourth word differs: replaced, and laid out again.
  a.Set_Female_Zones_Use_Rules(Rules(0, 0, 1, 0));
  a.layout_rectangle();
  a.Set_Female_Zones_Use_Rules(Rules(0, 0, 1, 1));
  EXPECT_TRUE(a.Relayout_Needed());
  EXPECT_EQ(a.female_Zones_Use_Rules().count_already_used_zones_when_skipping, 1);
  // Counting used zones has a meaning only while zones are skipped, so the flag with 0 to skip is
  // refused.
  EXPECT_EQ(MessageOf([&] { a.Set_Female_Zones_Use_Rules(Rules(0, 0, 0, 1)); }),
            "CArbolin::Set_Female_Zones_Use_Rules - count_already_used_zones_when_skipping set with 0 to skip");
  EXPECT_EQ(MessageOf([&] { a.Set_Rectangular_Female_Zones_Use_Rules({2, 2}); }),
            "CArbolin::Set_Rectangular_Female_Zones_Use_Rules - horizontal centering used with vertical centering");
  // Direction 2 is refused with 0 as the first word; the layout tests centre their children with 2
  // and 2.
  EXPECT_EQ(MessageOf([&] { a.Set_Axial_Female_Zones_Use_Rules({0, 2}); }),
            "CArbolin::Set_Axial_Female_Zones_Use_Rules - horizontaly centered used with juxtaposition");
}

TEST_F(Facade, InsertionFlagsChooseWhatXAndYMean) {
  CArbolin& a = Make();
  const std::uint32_t root = a.Root_Identifier();
  // With both flags off, the place given is what X_Position returns: 30.
  const std::uint32_t plain = a.Insert_Node(E_Last_In_Childs, root, "C100", "F", "R", 30, 40, 0, E_Rotation_0,
                                            E_Rotation_0, false, nullptr, false);
  // The last argument alone takes the node out of the calculation, and X_Position and Y_Position
  // then return 0 instead of 300 and 400. The node is still displayed.
  const std::uint32_t imposed = a.Insert_Node(E_Last_In_Childs, root, "C100", "F", "R", 300, 400, 0, E_Rotation_0,
                                              E_Rotation_0, false, nullptr, true);
  // The flag before the extension hides the node and takes it out of the calculation too, so 50 is
  // not returned as its position.
  const std::uint32_t hidden = a.Insert_Node(E_Last_In_Childs, root, "C100", "F", "R", 50, 60, 0, E_Rotation_0,
                                             E_Rotation_0, true, nullptr, false);
  CArbolinDescription& d = *a.Description();
  EXPECT_EQ(a.X_Position(plain), 30);
  EXPECT_FALSE(d.must_not_been_calculated(plain));
  EXPECT_EQ(a.X_Position(imposed), 0);
  EXPECT_EQ(a.Y_Position(imposed), 0);
  EXPECT_TRUE(d.must_not_been_calculated(imposed));
  EXPECT_FALSE(d.must_not_been_displayed(imposed));
  EXPECT_EQ(a.X_Position(hidden), 0);
  EXPECT_TRUE(d.must_not_been_displayed(hidden));
  EXPECT_TRUE(d.must_not_been_calculated(hidden));
  // Both flags: refused, the extension is still taken care of.
  EXPECT_EQ(MessageOf([&] {
              a.Insert_Node(E_Last_In_Childs, root, "C100", "Q1", "R", 0, 0, 0, E_Rotation_0, E_Rotation_0, true,
                            new CArbolinSymbolDescriptionExtension, true);
            }),
            "CArbolin::Insert_Node(1)(sym=C100,funcname=Q1) - unknown symbol category");
  // The form with an axial rule gives the same refusal, but its message carries the number 4
  // instead of 1, which tells the overloads apart.
  EXPECT_EQ(MessageOf([&] {
              a.Insert_Node(E_Last_In_Childs, root, "C100", "Q1", "R", T_Axial_Zones_Rules{2, 0}, 0, 0, 0,
                            E_Rotation_0, E_Rotation_0, true, nullptr, true);
            }),
            "CArbolin::Insert_Node(4)(sym=C100,funcname=Q1) - unknown symbol category");
  // The root and the three accepted nodes: the two refused insertions have left nothing in the
  // tree.
  EXPECT_EQ(a.Number_Of_Nodes_In_Tree(), 4u);
}

TEST_F(Facade, ALockedFileIsNotSaved) {
  CArbolin& a = Make();
  // While locked, Save returns without an error, but neither writes the file nor lays out the
  // tree. Unlocking is enough for the same call to work.
  a.Lock_Description_File(true);
  a.Save(SavedPath().c_str(), false);
  EXPECT_FALSE(std::filesystem::exists(SavedPath()));
  EXPECT_FALSE(a.Description()->is_layouted());
  a.Lock_Description_File(false);
  a.Save(SavedPath().c_str(), false);
  EXPECT_TRUE(std::filesystem::exists(SavedPath()));
}

TEST_F(Facade, DefaultBackgroundsAreCopiesAndTheArchiveRulesStartAtZero) {
  {
    // The string is overwritten and then destroyed before the default is read, so a kept pointer
    // would not give PgVisuV any more.
    std::string name = "PgVisuV";
    CArbolin::Set_Default_Landscape_Background(name.c_str());
    name = "changed";
  }
  EXPECT_STREQ(CArbolin::Get_Default_Landscape_Background(), "PgVisuV");
  // The default is static and shared by the facades of the process; PgVisuH is the landscape sheet
  // the layout tests expect.
  CArbolin::Set_Default_Landscape_Background("PgVisuH");
  CArbolin& a = Make();
  a.Save(SavedPath().c_str(), false);
  CFile file(SavedPath().c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  CArbolin read(ar, true);
  // The rules are not taken over from the facade that was saved: one built from an archive starts
  // with zeros until its setters are called.
  EXPECT_EQ(read.female_Zones_Use_Rules().zones_to_skip, 0u);
  EXPECT_EQ(read.female_Zones_Use_Rules().count_already_used_zones_when_skipping, 0);
  EXPECT_EQ(read.rectangular_Female_Zones_Use_Rules().vertical_rule, 0);
  EXPECT_EQ(read.axial_Female_Zones_Use_Rules().axial_direction, 0);
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  // The two directions are kept apart: the constructor takes a loading archive, Serialize a
  // storing one, and each refuses the other before it touches the data.
  EXPECT_EQ(MessageOf([&] { CArbolin refused(storing, true); }), "CArbolin::CArbolin(CArchive) storing mode !");
  EXPECT_EQ(MessageOf([&] { read.Serialize(ar, true); }), "CArbolin::Serialize only storing mode allowed");
  // Abort closes an archive without flushing it, so nothing more reaches the files when the
  // objects are destroyed.
  storing.Abort();
  ar.Abort();
}

// The options text goes in as given, after one blank and before the quoted file, so "/p " brings
// its own closing blank and " /export " leads to two blanks. One more blank comes before the
// arguments; those for display and print start with a blank themselves, hence the two before
// /view.
TEST(ViewerCommandLine, FollowsTheTable) {
  // Export arguments are the quoted name, if there is one, and then the format. The number is
  // added to dxf when it is not 0, giving dxf300, but not to emf. An unknown format such as 7
  // leaves just the name, and with a null name an empty text.
  struct Case {
    std::string line, expected;
  } cases[] = {
      {CArbolin::Viewer_Command_Line(4242, "", "C:\\w\\temp.av1", CArbolin::Display_Arguments(1, true)),
       "ArbolinViewer  /from 4242 \"C:\\w\\temp.av1\"  /view 1 /screen 1"},
      {CArbolin::Viewer_Command_Line(4242, "/p ", "f.av1", CArbolin::Print_Arguments(2)),
       "ArbolinViewer  /from 4242 /p \"f.av1\"  /view 2"},
      {CArbolin::Export_Arguments(CArbolin::E_Dxf, "out.dxf", 0), "\"out.dxf\" /exportformat dxf "},
      {CArbolin::Export_Arguments(CArbolin::E_Dxf, "out.dxf", 300), "\"out.dxf\" /exportformat dxf300 "},
      {CArbolin::Export_Arguments(CArbolin::T_File_Format(7), "out.dxf", 0), "\"out.dxf\""},
      {CArbolin::Export_Arguments(CArbolin::T_File_Format(7), nullptr, 0), ""},
      {CArbolin::Export_Arguments(CArbolin::E_Emf, nullptr, 5), " /exportformat emf "},
      {CArbolin::Viewer_Command_Line(7, " /export ", "f.av1", CArbolin::Export_Arguments(CArbolin::E_Dwg, "o.dwg", 0)),
       "ArbolinViewer  /from 7  /export \"f.av1\" \"o.dwg\" /exportformat dwg "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST_F(Facade, AnUnsavedTreeIsRefusedBeforeAnyChange) {
  CArbolin& a = Make();
  // Kept to show that a refusal comes before the library is closed or exchanged; the checks below
  // also find no layout done and no viewer started.
  CBib* before = CBib_InterfaceVisu::OpenedBib();
  EXPECT_EQ(MessageOf([&] { a.Display(nullptr, 1, true); }), "CArbolin::Display - tree has not been saved");
  EXPECT_EQ(MessageOf([&] { a.Print(HWND(1), 1); }), "CArbolin::Print - tree has not been saved");
  EXPECT_FALSE(a.Description()->is_layouted());
  EXPECT_EQ(CBib_InterfaceVisu::OpenedBib(), before);
  EXPECT_FALSE(a.Viewer_Running());
}
