// The tablet chooser over a real frame: the sample tablet file shown per
// filter, the planner's request from press to "PanelDrag", the layout kept
// in the registry and restored, and the chooser's bookkeeping of tablets.
#include "TabletTestSupport.h"

#include <cstdio>
#include <memory>

#include "win32/WinMenu.h"
#include "win32/WinRegistry.h"
#include "testsupport/CommandOutput.h"

namespace tabulontest {
namespace {

// The key has no hive, so the same text serves the chooser, the imports under the user's and the
// machine's hive, and the export.
constexpr const char* kKey = "Software\\Quenor\\TovrenPlan\\Tovren\\Tablet";

// Runs the registry tool and returns its output, so the tests write and read the saved layout
// without going through the chooser's own code.
std::string RegTool(const std::string& arguments) {
  std::string command = tvtest::BinaryDir();
  command.append("/bin/regtool ").append(arguments);
  return tvtest::CommandOutput(command);
}

// A .reg file of the chooser's key under that hive (a leading "-" deletes
// the key) with those value lines, imported.
void Import(const char* hive, const char* values) {
  // The header, an empty line and the key in brackets come first. Each value line passed in must
  // end with "\r\n" itself. The tool's output is not looked at, so a failed import shows only in
  // the expectations that follow.
  std::string text = "REGEDIT4\r\n\r\n";
  text.append("[").append(hive).append("\\").append(kKey).append("]\r\n").append(values);
  std::string command = "import ";
  command.append(WriteFile("layout.reg", text));
  RegTool(command);
}

// SetUp makes the chooser object but not its window. A test can therefore put values in the
// registry first, and Open then creates the window, which restores the layout, and sets the
// filter.
class ChooserTest : public TabletTest {
 protected:
  void SetUp() override {
    TabletTest::SetUp();
    m_file = tvtest::BinaryDir();
    m_file.append("/data/tablets/tablets.ini");
    m_pChooser = new CTabulonCheckListDlg(m_file.c_str(), kKey, m_pFrame, TRUE);
    m_pFrame->m_pChooser = m_pChooser;
  }
  void TearDown() override {
    // The window goes first, while the frame still points to the chooser, then that pointer is
    // cleared and only then is the object deleted. A test may have destroyed the window already,
    // hence the check.
    if (m_pChooser->m_hWnd) m_pChooser->DestroyWindow();
    m_pFrame->m_pChooser = nullptr;
    delete m_pChooser;
    TabletTest::TearDown();
  }
  void Open(std::initializer_list<const char*> filter) {
    // A failed assertion leaves only this helper, not the test that called it, so the tests check
    // their tablets for null before using them.
    ASSERT_TRUE(m_pChooser->Create(TRUE));
    CStringArray names;
    for (const char* name : filter) names.Add(name);
    m_pChooser->FilterTabulon(names);
    Pump();
  }
  CBitmapTablet* Tablet(const char* name) {
    // Null stands both for an unknown name and for a configuration that has no tablet window now.
    // Look the tablet up again after anything that may close it; an older pointer is then no
    // longer valid.
    CTabulonConfig* config = m_pChooser->GetConfig(name);
    return config ? config->m_pTablet : nullptr;
  }
  std::string m_file;
  CTabulonCheckListDlg* m_pChooser = nullptr;
};

TEST_F(ChooserTest, TheSampleTabletsServeTheWholeRequestAndComeBackAtTheNextStart) {
  Open({"Vern", "Klemmer"});
  CBitmapTablet* vern = Tablet("Vern");
  CBitmapTablet* klemmer = Tablet("Klemmer");
  ASSERT_NE(vern, nullptr);
  ASSERT_NE(klemmer, nullptr);
  EXPECT_EQ(Tablet("Styring"), nullptr);
  EXPECT_EQ(vern->GetSide(), ID_TABULON_RIGHT);
  EXPECT_TRUE(vern->IsWindowVisible());
  EXPECT_EQ(m_pChooser->GetCheckList().GetCount(), 2);
  CRect frameClient;
  m_pFrame->GetClientRect(frameClient);
  // The two widths are checked as a sum, and the right edge as the larger of the two, so the test
  // does not depend on which tablet lies outermost.
  EXPECT_EQ(vern->GetPlacement().Width() + klemmer->GetPlacement().Width(), 86);
  EXPECT_EQ(std::max(vern->GetPlacement().right, klemmer->GetPlacement().right), frameClient.right);

  // The request: press and release on the second picture.
  ClickAt(vern, CPoint(20, 60));
  // The cells are 40 high, so y = 60 is 1 x 40 + 20, the middle of the second one.
  ASSERT_EQ(m_pFrame->m_drops.size(), 1u);
  EXPECT_EQ(m_pFrame->m_drops[0].csInfo, "Quenor,Q60C10-1,QDISJ1U,,0");
  EXPECT_FALSE(CBitmapTablet::m_bPressed);  // released by the handler
  CString tip;
  EXPECT_TRUE(m_pChooser->FindTooltipValidePourSysteme("Quenor", "Q60C16-1", tip));
  EXPECT_EQ(tip, "Automatsikring C16 1-polet");

  // It scrolls (26 pictures), moves to the top and grows by one row.
  ASSERT_TRUE(vern->NeedsScrollButtons());
  vern->ScrollTopRight();
  EXPECT_GT(vern->GetFirstShown(), 1);
  // The choice is queued before the message is sent, because the menu opens and is answered while
  // WM_CONTEXTMENU is being handled. That message takes screen coordinates, hence the window
  // rectangle.
  tv::QueuePopupMenuChoice(ID_TABULON_TOP);
  CRect w;
  vern->GetWindowRect(w);
  vern->SendMessage(WM_CONTEXTMENU, (WPARAM)vern->m_hWnd, MAKELPARAM(w.left + 10, w.top + 30));
  Pump();
  EXPECT_EQ(vern->GetSide(), ID_TABULON_TOP);
  EXPECT_EQ(vern->GetPlacement().top, 0);
  EXPECT_EQ(m_pChooser->GetConfig("Vern")->m_nOrder, 2);  // the moved tablet goes last
  vern->GetWindowRect(w);
  // One row is 40 + 14 = 54 high, so y = 54 - 1 - 13 = 40, just below the cells, where the edge
  // can be gripped.
  const CPoint edge(w.Width() / 2, w.Height() - 1 - 13);
  PressAt(vern, edge);
  ASSERT_TRUE(vern->IsDraggingEdge());
  // 45 pixels are more than one cell of 40 and less than two, so the drag adds exactly one row.
  MoveTo(vern, CPoint(edge.x, edge.y + 45));
  ReleaseAt(vern, CPoint(edge.x, edge.y + 45));
  EXPECT_EQ(vern->GetLineCount(), 2);
  EXPECT_EQ(vern->GetPlacement().Height(), 2 * 40 + 14);

  // "Lukk" closes Klemmer; the chooser hears it and unticks it.
  tv::QueuePopupMenuChoice(ID_TABULON_CLOSE);
  klemmer->GetWindowRect(w);
  klemmer->SendMessage(WM_CONTEXTMENU, (WPARAM)klemmer->m_hWnd, MAKELPARAM(w.left + 10, w.top + 30));
  Pump();
  EXPECT_EQ(Tablet("Klemmer"), nullptr);
  EXPECT_FALSE(m_pChooser->GetBarreVisible("Klemmer"));
  // The entry must still be found: closing a tablet only unticks it, so the user can tick it
  // again.
  const int entry = m_pChooser->GetCheckList().FindStringExact(-1, "Klemmer");
  ASSERT_GE(entry, 0);
  EXPECT_EQ(m_pChooser->GetCheckList().GetCheck(entry), 0);

  // Closing the chooser saves the layout.
  const int columns = vern->GetNbBitmapX();
  // The tablets go with the chooser's window, so the column count had to be read before this call,
  // and the old tablet pointers must not be used after it.
  m_pChooser->DestroyWindow();
  EXPECT_EQ(Tablet("Vern"), nullptr);
  std::string exportCommand = "export \"HKEY_CURRENT_USER\\";
  exportCommand.append(kKey).append("\"");
  const std::string exported = RegTool(exportCommand);
  // The fields are side, columns, rows, shown and order. Here 20553 is the top, with two rows,
  // shown, and second in order after the move.
  std::string vernValue = "\"Vern\"=\"20553;";
  vernValue.append(std::to_string(columns)).append(";2;1;2\"");
  EXPECT_NE(exported.find(vernValue), std::string::npos) << exported;
  // The fourth field is 0 because Klemmer was closed. Its order is left out of the check.
  EXPECT_NE(exported.find("\"Klemmer\"=\"20552;1;1;0;"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"ShowTooltip\"=dword:00000001"), std::string::npos) << exported;
  EXPECT_EQ(CBitmapTablet::m_pInfoBulle, nullptr);

  // The next Create restores it.
  Open({"Vern", "Klemmer"});
  // This is a new window, so the pointer is fetched again.
  vern = Tablet("Vern");
  ASSERT_NE(vern, nullptr);
  EXPECT_EQ(vern->GetSide(), ID_TABULON_TOP);
  EXPECT_EQ(vern->GetLineCount(), 2);
  // Klemmer is in the filter but was saved as not shown, and the filter alone does not bring it
  // back.
  EXPECT_EQ(Tablet("Klemmer"), nullptr);
  SavePng(m_pFrame, "chooser_frame");
}

TEST_F(ChooserTest, ASavedValueBringsTheTabletBackAtTheTopWithTwoRows) {
  // The import has to come before Open, since the saved layout is read when the window is created.
  Import("HKEY_CURRENT_USER", "\"Vern\"=\"20553;1;2;1;3\"\r\n");
  Open({"Vern"});
  CBitmapTablet* vern = Tablet("Vern");
  ASSERT_NE(vern, nullptr);
  EXPECT_EQ(vern->GetSide(), ID_TABULON_TOP);
  EXPECT_EQ(vern->GetPlacement().Height(), 2 * 40 + 14);
  // The saved order was 3, but orders are renumbered from 1 and this is the only tablet.
  EXPECT_EQ(m_pChooser->GetConfig("Vern")->m_nOrder, 1);
}

TEST_F(ChooserTest, SavedOrdersFiveAndTwoAreRestoredAsOneAndTwo) {
  Import("HKEY_CURRENT_USER", "\"Vern\"=\"20552;1;1;1;5\"\r\n\"Styring\"=\"20551;1;1;1;2\"\r\n\"Klemmer\"=\"20553\"\r\n");
  Open({"Vern", "Styring", "Klemmer"});
  // A short value takes the loading defaults for the rest: shown, one
  // column and row, order 0, so it comes first.
  ASSERT_NE(Tablet("Klemmer"), nullptr);
  EXPECT_EQ(Tablet("Klemmer")->GetSide(), ID_TABULON_TOP);
  // The orders 0, 2 and 5 of Klemmer, Styring and Vern close up to 1, 2 and 3: the sequence is
  // kept and the gaps go.
  EXPECT_EQ(m_pChooser->GetConfig("Klemmer")->m_nOrder, 1);
  EXPECT_EQ(m_pChooser->GetConfig("Styring")->m_nOrder, 2);
  EXPECT_EQ(m_pChooser->GetConfig("Vern")->m_nOrder, 3);
  EXPECT_EQ(Tablet("Styring")->GetSide(), ID_TABULON_LEFT);
  // Ids come from the pool, none is the main pane's.
  for (const char* name : {"Vern", "Styring", "Klemmer"}) {
    const int id = Tablet(name)->GetDlgCtrlID();
    EXPECT_GE(id, ID_TABULON_FIRST_TABLET);
    EXPECT_LE(id, ID_TABULON_LAST_TABLET);
  }
}

TEST_F(ChooserTest, UntickingDestroysTheTabletAndRenumbersTheOthers) {
  Open({"Vern", "Styring", "Klemmer"});
  ASSERT_EQ(m_pChooser->GetCreatedCount(), 3);
  // Vern's place is read and not assumed. Whichever it was, the two that remain must share the
  // orders 1 and 2.
  const int vernOrder = m_pChooser->GetConfig("Vern")->m_nOrder;
  m_pChooser->SetBarreVisible("Vern", FALSE);
  EXPECT_EQ(Tablet("Vern"), nullptr);
  EXPECT_EQ(m_pChooser->GetCreatedCount(), 2);
  for (const char* name : {"Styring", "Klemmer"}) {
    const int order = m_pChooser->GetConfig(name)->m_nOrder;
    EXPECT_GE(order, 1);
    EXPECT_LE(order, 2);
    EXPECT_NE(order, vernOrder == 3 ? 3 : 0);
  }
  m_pChooser->SetBarreVisible("Vern", TRUE);
  EXPECT_NE(Tablet("Vern"), nullptr);
  // A tablet ticked again does not get its old place back; it goes last, after the two others.
  EXPECT_EQ(m_pChooser->GetConfig("Vern")->m_nOrder, 3);
  // A second Create while the window is there changes nothing.
  EXPECT_FALSE(m_pChooser->Create(TRUE));
  EXPECT_EQ(m_pChooser->GetCreatedCount(), 3);
}

TEST_F(ChooserTest, AFilterHidesATabletAndALaterOneShowsItAgain) {
  Open({"Vern", "Styring"});
  ASSERT_NE(Tablet("Styring"), nullptr);
  CStringArray only;
  only.Add("Vern");
  m_pChooser->FilterTabulon(only);
  EXPECT_EQ(Tablet("Styring"), nullptr);
  // The tick and the filter are separate: a tablet has a window only when both allow it, and the
  // filter leaves the tick alone.
  EXPECT_TRUE(m_pChooser->GetBarreVisible("Styring"));  // still ticked for later
  CString tip;
  // This search covers only the tablets of the current filter, while FindTooltipAll also finds the
  // article in the hidden Styring.
  EXPECT_FALSE(m_pChooser->FindTooltipValidePourSysteme("Quenor", "QK25-40", tip));
  EXPECT_TRUE(m_pChooser->FindTooltipAll("Quenor", "QK25-40", tip));
  only.Add("Styring");
  m_pChooser->FilterTabulon(only);
  EXPECT_NE(Tablet("Styring"), nullptr);
  CStringArray none;
  // An empty filter lets no tablet through. It is not the same as having set no filter.
  m_pChooser->FilterTabulon(none);
  EXPECT_FALSE(m_pChooser->FindTooltipValidePourSysteme("Quenor", "Q60C16-1", tip));
}

TEST_F(ChooserTest, WithoutUserValuesTheMachineKeyGivesFamilyAndTooltipSwitch) {
  // The user's key is deleted first, so that the chooser finds no values there and turns to the
  // machine key.
  Import("-HKEY_CURRENT_USER", "");
  Import("HKEY_LOCAL_MACHINE",
         "\"FamilleDEnveloppe\"=\"Quenor Modulær\"\r\n\"ShowTooltip\"=dword:00000000\r\n\"Vern\"=\"20553;1;2;1;1\"\r\n");
  Open({"Vern"});
  // No tablet comes from the machine key: Vern keeps its defaults.
  ASSERT_NE(Tablet("Vern"), nullptr);
  // The machine's value for Vern says 20553, the top, so the right side shows that it was not
  // used.
  EXPECT_EQ(Tablet("Vern")->GetSide(), ID_TABULON_RIGHT);
  EXPECT_FALSE(m_pChooser->GetShowTooltips());
  // The switch also reaches the static flag that the tablets share, not just the chooser's own
  // state.
  EXPECT_FALSE(CBitmapTablet::m_bInfoBulleOn);
}

TEST_F(ChooserTest, ASystemOfTheComboIsTheFilterAndItsFamilyIsSaved) {
  // Called before there is a window: the chooser remembers it and shows the button when Create
  // makes the dialog.
  m_pChooser->AfficheBoutonZelvor(TRUE);
  ASSERT_TRUE(m_pChooser->Create(TRUE));
  // The style bit is tested because the chooser itself is still hidden, and IsWindowVisible is
  // false for a child of a hidden window.
  EXPECT_TRUE(m_pChooser->GetDlgItem(IDC_TABULON_KIT)->GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(m_pChooser->GetKitZelvorHS());
  CStringArray modular, sets;
  modular.Add("Vern");
  modular.Add("Klemmer");
  sets.Add("Samleskinner");
  // The first system added becomes the current one at once: its list acts as the filter and the
  // tablets appear without a call of FilterTabulon.
  m_pChooser->AddFilter("Quenor Modulær", &modular);
  EXPECT_TRUE(m_pChooser->GetDlgItem(IDC_TABULON_SYSTEM)->GetStyle() & WS_VISIBLE);
  EXPECT_NE(Tablet("Vern"), nullptr);
  EXPECT_NE(Tablet("Klemmer"), nullptr);
  EXPECT_EQ(Tablet("Samleskinner"), nullptr);
  // The set lists replace a system's list while "Zelvor N-HS sett" is chosen.
  CMapStringToPtr setLists;
  // The map is looked up by the system's name, so the key must be the same text as the one given
  // to AddFilter.
  setLists.SetAt("Quenor Modulær", &sets);
  m_pChooser->SetMapTabletZelvorHS(&setLists);
  // Sends the notification that a click on the button would give. The handler switches to the set
  // lists and filters again, so Vern goes and Samleskinner comes.
  m_pChooser->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TABULON_SET, BN_CLICKED),
                          (LPARAM)m_pChooser->GetDlgItem(IDC_TABULON_SET)->m_hWnd);
  EXPECT_TRUE(m_pChooser->GetKitZelvorHS());
  EXPECT_EQ(Tablet("Vern"), nullptr);
  EXPECT_NE(Tablet("Samleskinner"), nullptr);
  m_pChooser->DestroyWindow();
  const std::string exported = RegTool(std::string("export \"HKEY_CURRENT_USER\\Software\\Quenor\""));
  // The export is UTF-8; the text is the combo entry.
  EXPECT_NE(exported.find("\"FamilleDEnveloppe\"=\"Quenor Modul\xC3\xA6r\""), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"KitZelvorHS\"=dword:00000001"), std::string::npos) << exported;
}

TEST_F(ChooserTest, TheChoosersWindowIsTheDialogAsTabled) {
  Open({"Vern", "Styring", "Klemmer", "Samleskinner"});
  ASSERT_NE(m_pChooser->GetDlgItem(IDC_TABULON_LIST), nullptr);
  // The controls exist in the dialog from the start but stay hidden until a system is added or the
  // button is asked for.
  EXPECT_FALSE(m_pChooser->GetDlgItem(IDC_TABULON_SYSTEM)->GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(m_pChooser->GetDlgItem(IDC_TABULON_SET)->GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(m_pChooser->GetDlgItem(IDC_TABULON_KIT)->GetStyle() & WS_VISIBLE);
  CString caption;
  m_pChooser->GetWindowText(caption);
  EXPECT_EQ(caption, "Valg av produktfamilier");
  EXPECT_FALSE(m_pChooser->IsWindowVisible());  // created hidden
  m_pChooser->ShowWindow(SW_SHOW);
  Pump();
  SavePng(m_pChooser, "chooser");
  m_pChooser->ShowWindow(SW_HIDE);
}

// Lukk, Esc and the close box put the chooser away; shown again (the
// toolbar button's ShowWindow) it comes back, active.
TEST_F(ChooserTest, LukkEscAndTheCloseBoxHideTheChooserAndShowingBringsItBack) {
  Open({"Vern", "Styring"});
  // The ways of closing are plain function pointers, so the lambdas can capture nothing and get
  // the chooser as their argument.
  struct Case {
    const char* name;
    void (*close)(CTabulonCheckListDlg*);
  };
  const Case cases[] = {
      {"Lukk", [](CTabulonCheckListDlg* c) { ClickAt(c->GetDlgItem(IDOK), CPoint(10, 5)); }},
      {"Esc",
       [](CTabulonCheckListDlg* c) {
         // Esc is passed as a key message for the focused control, because IsDialogMessage is what
         // turns it into the dialog's cancel command. This works only while the focus is inside
         // the chooser.
         MSG msg{::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
         ::IsDialogMessage(c->m_hWnd, &msg);
       }},
      {"close box", [](CTabulonCheckListDlg* c) { c->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round shows the same window again, so it also proves that the way of closing before it
    // left the chooser usable.
    m_pChooser->ShowWindow(SW_SHOW);
    Pump();
    ASSERT_TRUE(m_pChooser->IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), m_pChooser->m_hWnd);
    c.close(m_pChooser);
    Pump();
    EXPECT_FALSE(m_pChooser->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(m_pChooser->m_hWnd));  // put away, not destroyed: its tablets stay
    EXPECT_NE(Tablet("Vern"), nullptr);
  }
  m_pChooser->ShowWindow(SW_SHOW);
  Pump();
  EXPECT_TRUE(m_pChooser->IsWindowVisible());
}

}  // namespace
}  // namespace tabulontest
