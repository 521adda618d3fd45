// The behaviour-terminal and characteristic lists on list views of a
// window, and the parent selection dialog through the functional group.
#include "GroupDb.h"
#include "KelvaneWindows.h"
#include "kelvane/BehTermListCtrl.h"
#include "kelvane/CharactListCtrl.h"
#include "kelvane/ParentSelection.h"

#include "controls/DialogDriver.h"

namespace {

using namespace kelvanetest;

// A top-level window holding one list view that a list class subclasses.
class COwner : public CWnd {
 public:
  // The list view is created as a plain control with id 1000 and then handed to the list object.
  // Being a child of this window, it sends its notifications here, and MFC reflects them back to
  // the list class.
  void Open(CRowlex& list, int width = 420, int height = 140) {
    CreateEx(0, AfxRegisterWndClass(0), "Liste", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 40, width + 20,
             height + 40, nullptr, nullptr);
    HWND hwnd = ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 10, 10, width,
                                 height, m_hWnd, (HMENU)1000, nullptr, nullptr);
    list.SubclassWindow(hwnd);
  }
  // Each test declares its list before its owner, so the owner goes first and destroys the list
  // view while the list object attached to it still exists.
  ~COwner() override {
    if (m_hWnd) DestroyWindow();
  }
};

// Terminals are appended, so the record should be a fresh one. Behaviour(two, 1, "DISJ", {"1-2",
// "3-4"}) gives the label "Etikett DISJ" and two terminals, which become two rows.
void Behaviour(SBehTerm& record, short id, const char* name, std::initializer_list<const char*> terminals) {
  record.nIdBehav = id, record.sName = name, record.sLabel = CString("Etikett ") + name;
  for (const char* terminal : terminals) record.aTerminals.Add(terminal);
}

TEST(BehTermList, LaterBehavioursComeFirstAndEachTerminalIsARow) {
  CBehTermListCtrl list;
  COwner owner;
  owner.Open(list);
  EXPECT_TRUE(list.RestorePersistStorage());
  EXPECT_EQ(list.GetColumnCount(), 4);
  // Width 0 hides the id column, yet its text is still stored in the cells and Rows() returns it.
  const int widths[] = {0, 100, 300, 200};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(ListView_GetColumnWidth(list.m_hWnd, c), widths[c]) << c;
  SBehTerm two, one, none;
  Behaviour(two, 1, "DISJ", {"1-2", "3-4"});
  Behaviour(one, 8, "AUX", {"11-12"});
  Behaviour(none, 9, "X", {});
  EXPECT_TRUE(list.InsertBehTerm("DISJ", &two));
  EXPECT_TRUE(list.InsertBehTerm("AUX", &one));
  EXPECT_TRUE(list.InsertBehTerm("X", &none)) << "no terminal, no row";
  EXPECT_FALSE(list.InsertBehTerm("Y", nullptr));
  // AUX was inserted after DISJ and stands above it, while the terminals within DISJ keep their
  // order, 1-2 before 3-4. The empty record and the null one leave no trace.
  EXPECT_EQ(Rows(list.m_hWnd),
            "8\tAUX\tEtikett AUX\t11-12\n1\tDISJ\tEtikett DISJ\t1-2\n1\tDISJ\tEtikett DISJ\t3-4\n");
  SavePng(owner.m_hWnd, "kelvane-behaviour-list");
}

// The type CHAR_LONG goes with lValue of the union and with "%d"; changing one means changing all
// three. The value 45 is then listed as "45  mm", with two blanks before the unit.
_SCaract Charact(const char* name, const char* label, short index, long value) {
  _SCaract record;
  record.sName = name, record.sLabel = label, record.sUnit = "mm", record.nIndex = index;
  record.lModelType = CHAR_LONG, record.nModelSpecialType = CHAR_ONE_VALUE, record.sFormat = "%d";
  record.uValue.lValue = value;
  return record;
}

TEST(CharactList, AColumnClickSortsByThatColumnAndIndexMinusOneComesFirst) {
  CCharactListCtrl list;
  COwner owner;
  owner.Open(list, 460);
  list.RestorePersistStorage();
  // The indexes 3, -1 and 1 are out of order on purpose: before the click the rows must show plain
  // insertion order.
  _SCaract a = Charact("B", "Bredde", 3, 45), b = Charact("A", "Alene", -1, 7), c = Charact("L", "Lengde", 1, 90);
  for (_SCaract* record : {&a, &b, &c}) ASSERT_TRUE(list.InsertCharact(record));
  EXPECT_EQ(Rows(list.m_hWnd), "B\tBredde\t45  mm\t3\nA\tAlene\t7  mm\t-1\nL\tLengde\t90  mm\t1\n");
  // A column click is imitated by sending the notification to the parent, as the list view itself
  // would. MFC finds the list to reflect it to through hwndFrom, and iSubItem carries the column,
  // here 3 for the index.
  NMLISTVIEW click{};
  click.hdr.hwndFrom = list.m_hWnd;
  click.hdr.idFrom = 1000;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = 3;
  owner.SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(Rows(list.m_hWnd), "A\tAlene\t7  mm\t-1\nL\tLengde\t90  mm\t1\nB\tBredde\t45  mm\t3\n");
  // Clicked again the order stays ascending.
  owner.SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(Rows(list.m_hWnd), "A\tAlene\t7  mm\t-1\nL\tLengde\t90  mm\t1\nB\tBredde\t45  mm\t3\n");
  // Column 1 holds the labels, of which "Alene" sorts first.
  click.iSubItem = 1;
  owner.SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(Rows(list.m_hWnd).substr(0, 2), "A\t");
  SavePng(owner.m_hWnd, "kelvane-characteristic-list");
}

TEST(CharactList, ARestoredLayoutIsUsedAsItIs) {
  const char key[] = "Software\\Quenor\\TovrenPlan\\Kelvane\\Reference\\Properties\\CharacteristicPage\\Rowlex";
  {
    // The block ends the first list and its window before the second list is opened, so the width
    // of 150 has to come back through the registry.
    CCharactListCtrl list;
    list.SetPersistStorage(HKEY_CURRENT_USER, key);
    COwner owner;
    owner.Open(list);
    EXPECT_TRUE(list.RestorePersistStorage()) << "nothing stored: the default columns";
    ListView_SetColumnWidth(list.m_hWnd, 1, 150);
    EXPECT_TRUE(list.StorePersistStorage());
  }
  CCharactListCtrl list;
  list.SetPersistStorage(HKEY_CURRENT_USER, key);
  COwner owner;
  owner.Open(list);
  EXPECT_TRUE(list.RestorePersistStorage());
  // Restored columns replace the default ones; if both were inserted there would be eight.
  EXPECT_EQ(list.GetColumnCount(), 4);
  EXPECT_EQ(ListView_GetColumnWidth(list.m_hWnd, 1), 150);
}

class ParentSelection : public GroupDatabases {};

TEST_F(ParentSelection, TheParentsAreListedByNameAndTheChosenOneIsRemovedFrom) {
  // KE-PLATE stands both under KA-AUX and directly under KM-KLEMME, and the group keeps one
  // reference for it with two parents. That is what makes a choice necessary.
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:1(KE-PLATE:1),KE-PLATE:1)"));
  CReference* plate = group->GetReference("KE-PLATE", nullptr);
  ASSERT_EQ(plate->GetParentCount(), 2);
  std::vector<std::string> listed;
  // The action is queued before the removal because the dialog is modal: RemoveReference does not
  // return until something inside the dialog closes it.
  tv::QueueDialogAction("Utvalg av artikler som skal slettes", [&](HWND dialog) {
    HWND box = ::GetDlgItem(dialog, 26100);
    for (int i = 0; i < (int)::SendMessage(box, LB_GETCOUNT, 0, 0); ++i) {
      char text[64] = {};
      ::SendMessage(box, LB_GETTEXT, i, (LPARAM)text);
      listed.push_back(text);
    }
    // LB_SETCURSEL sends no notification to the dialog, so LBN_SELCHANGE has to follow by hand for
    // the choice to be noticed.
    SavePng(dialog, "kelvane-parent-selection");
    ::SendMessage(box, LB_SETCURSEL, 1, 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(26100, LBN_SELCHANGE), (LPARAM)box);
    tv::EndDialogWith(dialog, IDOK);
  });
  // The group asks through the dialog (its default); KM-KLEMME is chosen.
  CFunctGrp::m_static_pfnChooseParent = ChooseParentByDialog;
  group->RemoveReference(nullptr, plate, 0, FALSE, TRUE);
  // The names come sorted, so row 1, selected above, is KM-KLEMME.
  EXPECT_EQ(listed, (std::vector<std::string>{"KA-AUX", "KM-KLEMME"}));
  ASSERT_EQ(plate->GetParentCount(), 1);
  EXPECT_EQ(plate->GetCount(group->GetReference("KA-AUX", nullptr)), 1) << "removed under KM-KLEMME";
  // Cancelled: nothing is removed.
  std::unique_ptr<CFunctGrp> other(Quenor("1/KM-KLEMME:1(KA-AUX:1(KE-PLATE:1),KE-PLATE:1)"));
  // A new group is needed since the first one has lost a parent link; the chooser set above is
  // static and still applies.
  CReference* second = other->GetReference("KE-PLATE", nullptr);
  tv::QueueDialogAction("Utvalg av artikler som skal slettes", [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
  other->RemoveReference(nullptr, second, 0, FALSE, TRUE);
  EXPECT_EQ(second->GetParentCount(), 2);
}

}  // namespace
