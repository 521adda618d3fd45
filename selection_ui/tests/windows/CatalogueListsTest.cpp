// The catalogue lists on the sample catalogue: an article's
// characteristics with their values written out and sorted by each column,
// the behaviours of a functional group, the terminals of behaviours.
#include "CatalogueDb.h"
#include "ListWindow.h"

#include "select/BehTermListCtrl.h"
#include "select/BehaviorListCtrl.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace rowlextest;

// The list under test is a local of each test body, while the window that holds it is a member
// here. MFC's list destructor destroys its window, so the list goes first and TearDown then
// removes the owner.
class Lists : public selecttest::SampleConnected {
 protected:
  void TearDown() override {
    // Some tests destroy the owner themselves to make the lists store their settings, so the
    // handle is checked first.
    if (owner.m_hWnd) owner.DestroyWindow();
    selecttest::SampleConnected::TearDown();
  }
  // A top-level window and a list view of the given style, attached to list.
  void Open(CListCtrl& list, DWORD style, int width = 460, int height = 200) {
    // The owner leaves a margin round the list, which sits at 10,10: a list of 460 by 200 gets an
    // owner of 500 by 260.
    owner.CreateEx(0, AfxRegisterWndClass(0), "Liste", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 40, width + 40,
                   height + 60, nullptr, nullptr);
    HWND hwnd = ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | style, 10,
                                 10, width, height, owner.m_hWnd, (HMENU)kListId, nullptr, nullptr);
    // The control keeps only the font's handle, so the font is a member of the fixture and lives
    // as long as the window that draws with it.
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    ::SendMessage(hwnd, WM_SETFONT, (WPARAM)font.m_hObject, 0);
    // The tests read columns straight after Open, so the list class has to have made them by the
    // time this call returns.
    list.SubclassWindow(hwnd);
  }
  std::vector<std::string> Column(CListCtrl& list, int c) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back((LPCSTR)list.GetItemText(i, c));
    return out;
  }
  CWnd owner;
  CFont font;
};

TEST_F(Lists, TheCharacteristicListShowsSampleArticlesWithTheirValues) {
  CCharactListCtrl list;
  Open(list, LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
  ASSERT_EQ(list.GetColumnCount(), 4) << "the default columns";
  // The name and order columns have no width but still hold text: later steps read names from
  // column 0 and sort by column 3.
  EXPECT_EQ(list.GetColumnWidth(0), 0);
  EXPECT_EQ(list.GetColumnWidth(3), 0);
  EXPECT_STREQ(list.GetColumnText(1), "Egenskaper");
  CExtendedReference first(GetConnection(), 8), second(GetConnection(), 9);
  std::map<std::string, std::string> values;
  for (CExtendedReference* ref : {&first, &second}) {
    ASSERT_NE(ref->Get(), 0);
    CString name;
    _SCaract* c = nullptr;
    for (POSITION pos = ref->GetCaractStartPosition(); pos;) {
      ref->GetNextCaract(pos, name, c);
      ASSERT_TRUE(list.InsertCharact(c));
    }
  }
  for (int i = 0; i < list.GetItemCount(); ++i) {
    // Rows stand in insertion order, so the first half is taken for article 8 and the second for
    // article 9; of 10 rows, 0 to 4 get "@8". That needs equally many rows per article and has to
    // run before the sorting below moves them.
    values[std::string(list.GetItemText(i, 0)) + "@" + std::to_string(i < list.GetItemCount() / 2 ? 8 : 9)] =
        (LPCSTR)list.GetItemText(i, 2);
  }
  // The literal is split after \xB0 because the C would otherwise be read as a further hex digit.
  EXPECT_EQ(values["Temp@8"], "-25/55  \xB0" "C");
  EXPECT_EQ(values["Temp@9"], "40  \xB0" "C");
  EXPECT_EQ(values["Polavstand@8"], "18  mm");
  EXPECT_EQ(values["Polavstand@9"], "18/18/27  mm");
  EXPECT_EQ(values["Spenning@8"], "110/230  V");
  EXPECT_EQ(values["In@8"], "25  A");
  EXPECT_EQ(values["Bredde@9"], "54.0  mm");
  // Sorted by each column: names, labels, units (without regard to case),
  // then the order as a number.
  auto sortedBy = [&](int column, auto key) {
    // The keys are read back from the rows after the sort, through each row's characteristic and
    // not its cell text. The item data does not hold that pointer directly; CRowlex::GetLParam
    // gets it out. Rows with equal keys may stand in either order, since is_sorted accepts ties.
    list.SortItems(column);
    std::vector<std::string> keys;
    for (int i = 0; i < list.GetItemCount(); ++i)
      keys.push_back(key(reinterpret_cast<_SCaract*>(CRowlex::GetLParam((LPARAM)list.CListCtrl::GetItemData(i)))));
    return std::is_sorted(keys.begin(), keys.end());
  };
  // The string is passed by value, so lowering it leaves the characteristic's own text alone.
  auto lower = [](CString s) {
    s.MakeLower();
    return std::string(s);
  };
  EXPECT_TRUE(sortedBy(0, [&](_SCaract* c) { return lower(c->csName); }));
  // Names with a leading '-' do get rows in this list, and '-' sorts before digits and letters.
  EXPECT_EQ(Column(list, 0).front(), "-BaseRep");
  EXPECT_TRUE(sortedBy(1, [&](_SCaract* c) { return lower(c->csLabel); }));
  EXPECT_TRUE(sortedBy(2, [&](_SCaract* c) { return lower(c->csUnit); }));
  EXPECT_TRUE(sortedBy(3, [&](_SCaract* c) {
    char key[16];
    // The offset and the zero padding make text order equal number order: -5 gives "029995" and 12
    // gives "030012". Without the offset, negative orders would compare wrongly; it covers values
    // from -30000 up.
    std::snprintf(key, sizeof key, "%06d", c->nOrder + 30000);
    return std::string(key);
  }));
  list.SetColumnWidth(0, 90);
  SavePng(owner.m_hWnd, "charact-list");
  // Destroyed while it is still the list class: its rows' attributes go
  // with the window (the owner's teardown would come after the object).
  list.DestroyWindow();
}

TEST_F(Lists, TheCharacteristicLayoutIsStoredWhenTheWindowGoes) {
  const char key[] = "Software\\Quenor\\TovrenPlan\\Select\\CharactListCtrl";
  {
    CCharactListCtrl list;
    // The storage is named before Open, so that the columns made on attaching can take the stored
    // widths.
    list.SetPersistStorage(HKEY_CURRENT_USER, key);
    Open(list, LVS_OWNERDRAWFIXED);
    list.SetColumnWidth(2, 140);
    // Destroying the owner destroys the list's window while the list object still exists, and that
    // is when the layout is written. The owner's handle is then null, so Open can create it again
    // for the second list.
    owner.DestroyWindow();
  }
  CCharactListCtrl again;
  again.SetPersistStorage(HKEY_CURRENT_USER, key);
  Open(again, LVS_OWNERDRAWFIXED);
  ASSERT_EQ(again.GetColumnCount(), 4);
  EXPECT_EQ(again.GetColumnWidth(2), 140);
}

TEST_F(Lists, TheBehaviourListShowsAGroupOfTheSampleCatalogue) {
  CBehaviorListCtrl list;
  Open(list, 0, 420, 160);
  ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
  EXPECT_EQ(list.GetColumnWidth(0), 275);
  CFunctGrp group("Quenor", "Quenor", "SPOLE:1,AUX:2,ENDEPL:1", "QSP-16:1(QH11:3)", TRUE, -1);
  ASSERT_TRUE(list.InsertFunctGrp(&group, FALSE));
  // The expected rows are worked out from the group's own entries and then compared with what the
  // list shows, in the same order.
  CPtrArray& entries = group.GetBehaviorStruct();
  std::vector<std::string> labels;
  std::vector<int> images;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    auto* b = static_cast<SGroupBehav*>(entries[i]);
    if (b->csName.Left(1) == "-") continue;
    CString label;
    gpdbAccess->GetBehavLabel(b->csName, label);
    labels.push_back((LPCSTR)label);
    // The expected icon is 2 when bRequested is not 1; otherwise it is 1 if enough are selected
    // and 0 if not. With 2 requested, 3 selected gives 1 and 1 selected gives 0. The WORD casts
    // compare the counts as unsigned, so -1 would count as 65535.
    images.push_back(b->bRequested == 1 ? ((WORD)b->nSelected >= (WORD)b->nRequested ? 1 : 0) : 2);
  }
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(Column(list, 0), labels);
  EXPECT_EQ(Column(list, 0).front(), "Spole");
  for (int i = 0; i < list.GetItemCount(); ++i) {
    LVITEM item{};
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    item.iItem = i;
    list.GetItem(&item);
    EXPECT_EQ(item.iImage, images[i]) << labels[i];
    auto* b = reinterpret_cast<SGroupBehav*>(item.lParam);
    EXPECT_EQ(std::string(list.GetItemText(i, 1)), std::to_string((WORD)b->nRequested));
    EXPECT_EQ(std::string(list.GetItemText(i, 2)), std::to_string((WORD)b->nSelected));
  }
  SavePng(owner.m_hWnd, "behaviour-list");
  // TRUE keeps the rows already there and adds the group's rows again below them, hence twice the
  // count.
  ASSERT_TRUE(list.InsertFunctGrp(&group, TRUE));
  EXPECT_EQ(list.GetItemCount(), 2 * (int)labels.size()) << "appended";
  list.SetColumnWidth(1, 80);
  // The column widths reach the registry when the window is destroyed, so this has to come before
  // the key is read.
  owner.DestroyWindow();
  CRegistryAccess settings(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan\\Select");
  ASSERT_TRUE(settings.OpenKey(FALSE));
  DWORD width = 0;
  EXPECT_TRUE(settings.GetValueData("dwBehaviorRequestedCountWidth", width, FALSE));
  EXPECT_EQ(width, 80u);
}

TEST_F(Lists, TheEntriesOfOneBehaviourAreTicked) {
  CBehaviorListCtrl list;
  Open(list, 0, 420, 160);
  SGroupBehav marker{"-GrpFict", 1, 0, 1, 1};
  SGroupBehav ticked{"AUX", 2, 3, 1, 1};
  SGroupBehav empty{"ENDEPL", 1, 0, 1, 1};
  SGroupBehav main{"SPOLE", 1, 1, 0, 1};
  // Four entries go in and three rows come out: the one whose name begins with '-' is accepted
  // with TRUE but gets no row. The rows keep the insertion order, with no sorting by name.
  for (SGroupBehav* b : {&main, &marker, &ticked, &empty}) EXPECT_TRUE(list.InsertBehavior(b));
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Spole", "Hjelpekontakt", "Endeplate"}));
  std::vector<int> images;
  for (int i = 0; i < 3; ++i) {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = i;
    list.GetItem(&item);
    images.push_back(item.iImage);
  }
  // SPOLE has bRequested 0 and gets 2; AUX has 3 selected of 2 requested and gets 1; ENDEPL has 0
  // of 1 and gets 0.
  EXPECT_EQ(images, (std::vector<int>{2, 1, 0}));
  SGroupBehav unknown{"NOSUCH", 1, 0, 1, 1};
  EXPECT_FALSE(list.InsertBehavior(&unknown)) << "no label";
}

TEST_F(Lists, TerminalsOfALaterBehaviourComeFirst) {
  CBehTermListCtrl list;
  Open(list, 0, 460, 120);
  SBehTerm a, b;
  a.nIdBehav = 3, a.csLabel = "Hovedkontakt";
  a.aTerminals.Add("1"), a.aTerminals.Add("2");
  b.nIdBehav = 8, b.csLabel = "Hjelpekontakt";
  b.aTerminals.Add("13");
  SBehTerm none;
  EXPECT_TRUE(list.InsertBehTerm("A", &a));
  EXPECT_TRUE(list.InsertBehTerm("B", &b));
  // An entry without terminals succeeds but adds no row, whereas a null entry is refused.
  EXPECT_TRUE(list.InsertBehTerm("C", &none));
  EXPECT_FALSE(list.InsertBehTerm("D", nullptr));
  // Each terminal has a row of its own. Behaviour 8 went in after behaviour 3 yet stands above it,
  // while terminals 1 and 2 of the same behaviour keep their order.
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"B", "A", "A"}));
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"8", "3", "3"}));
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"13", "1", "2"}));
  EXPECT_EQ(Column(list, 2)[1], "Hovedkontakt");
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  ASSERT_TRUE(list.GetColumn(0, &column));
  EXPECT_EQ(column.cx, 50);  // the list view keeps its first column left-aligned
  SavePng(owner.m_hWnd, "behterm-list");
}

}  // namespace
