// The busbar and kit property dialogs, the landmark dialog and the
// change-scale dialog, each from its template and driven as a user does.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../PlannerTestSupport.h"
#include "../SymbolTestSupport.h"
#include "DialogEntries.h"
#include "PlannerApp.h"
#include "app/TovrenCatalog.h"
#include "configurators/ProprieteJDBDlg.h"
#include "configurators/ProprieteKitDlg.h"
#include "configurators/TovrenChangeScaleDlg.h"
#include "configurators/TovrenLandmarkDlg.h"
#include "configurators/TovrenSystemChoiceDlg.h"
#include "controls/DialogDriver.h"
#include "pelmic/LogFile.h"
#include "select/Connection.h"
#include "symbols/SymbolBusBar.h"
#include "tovreninterface/TovrenInterface.h"
#include "win32/WinMessageBox.h"

namespace configdialogstest {

using namespace plannertest;

// Used to queue the answer and, in the refusal test, compared whole with the box shown, so it has
// to match the dialog's message to the last character.
constexpr const char* kInUse = "Det definerte punktet er feil eller finnes allerede!";

// IsWindowEnabled gives FALSE for a null window too, so an id that the dialog doesn't have reads
// here as disabled.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::string Png(const std::string& name) { return tvtest::Folder("png") + "/" + name; }

// Appends in the order given and neither checks for duplicates nor changes case; the tests depend
// on entries such as "q13" and "" arriving as written.
void Fill(CStringList& list, std::initializer_list<const char*> entries) {
  for (const char* entry : entries) list.AddTail(entry);
}

// The framework builds a new fixture for each test, so the tests work on their own installation
// and catalogue connection and can run in any order.
class ConfigDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeInstallation();
    const std::string catalogue = CopyBuilt("catalogue.db", "catalogue");
    // A failed connection ends SetUp here. The framework then skips the test body but still runs
    // TearDown, which therefore has to cope with a connection that was not made.
    ASSERT_NE(Connect(nullptr, nullptr, const_cast<char*>(catalogue.c_str()), nullptr, const_cast<char*>("5.2.07")), 0);
    tv::ResetMessageBoxes();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    // Takes back actions a test queued for a dialog that did not open, before the next test queues
    // its own.
    tv::ResetDialogDriver();
    ResetSelectConnections();
  }

  // A bar set of 3 poles, 2 bars per pole, centre distance 185.
  static void SetBusBar(CSymbolBusBar& busbar, const char* label, long lLength, WORD wHeight, WORD wWidth,
                        long lBusbarMounting, long lBarMounting) {
    busbar.SetLabel(label);
    busbar.SetLength(lLength);
    CSymbolBusBar::SValues values;
    values.wPoles = 3, values.wBarsPerPole = 2, values.wCentreDistance = 185;
    // Height, width and length count tenths of a millimetre, while the centre distance is in whole
    // millimetres: 100 is shown as 10 and 50 as 5, but 185 stays 185.
    values.wHeight = wHeight, values.wWidth = wWidth;
    // The first entry chooses the text in control 1112, the second the text in 1114. They index
    // separate tables, so the same number means different things in the two places.
    values.lMounting[0] = lBusbarMounting, values.lMounting[1] = lBarMounting, values.lMounting[2] = 0;
    busbar.SetValues(values);
  }
};

TEST_F(ConfigDialogs, BusbarDialogShowsTheBarValuesInMillimetres) {
  CSymbolBusBar busbar("JDB", "QS3-12", "Quenor", 0);
  SetBusBar(busbar, "Q12", 12345, 100, 50, 1, 2);
  CStringList used;
  CProprieteJDBDlg dialog(&used, &busbar, nullptr);
  std::vector<std::string> shown;
  tv::QueueDialogAction("Tilhører samleskinnen", [&shown](HWND hwnd) {
    // The order of the ids is the order of the expected texts below. 1114 is read before 1113, so
    // the bar mounting comes ahead of the length.
    for (int id : {1096, 1086, 1087, 1102, 1103, 1104, 1105, 1107, 1112, 1114, 1113}) shown.push_back(ItemText(hwnd, id));
    // The first 17 characters are exactly "Kamskinne 3-polet"; whatever follows in the control is
    // not compared.
    shown.push_back(ItemText(hwnd, 1109).substr(0, 17));
    EXPECT_TRUE(Enabled(hwnd, 1086) && Enabled(hwnd, 1087) && Enabled(hwnd, 1113));
    EXPECT_TRUE(tv::SaveDialogPng(hwnd, Png("busbar_properties.png")));
    tv::EndDialogWith(hwnd, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The length 12345 stands for 1234.5 mm and appears as 1234, without the half millimetre.
  // Mounting values 1 and 2 give the two texts just before it.
  EXPECT_EQ(shown, (std::vector<std::string>{"QS3-12", "Q", "12", "3", "185", "2", "10", "5", "Bredde", "Skr\xe5",
                                             "1234", "Kamskinne 3-polet"}));
  EXPECT_STREQ(busbar.GetLabel(), "Q12");  // the dialog changes nothing
}

TEST_F(ConfigDialogs, MountingValuesOutsideTheTableShowNoText) {
  // The busbar table ends after value 1 and the bar table after value 3, so 2 and 3 have a text in
  // just one of them. 4 and -1 test both ends of the range.
  struct Case {
    long value;
    const char* busbar;
    const char* bar;
  } cases[] = {{0, "Dybde", "Horisontal"}, {1, "Bredde", "P\xe5 kanten"}, {2, "", "Skr\xe5"},
               {3, "", "Skiftet"},         {4, "", ""},                      {-1, "", ""}};
  for (const Case& c : cases) {
    EXPECT_STREQ(CProprieteJDBDlg::BusbarMountingText(c.value), c.busbar) << c.value;
    EXPECT_STREQ(CProprieteJDBDlg::BarMountingText(c.value), c.bar) << c.value;
  }
  CSymbolBusBar busbar("JDB", "QS3-12", "Quenor", 0);
  // 7 and 9 lie beyond both tables, which takes the empty text through the dialog's controls as
  // well as through the static functions.
  SetBusBar(busbar, "Q1", 5000, 100, 100, 7, 9);
  CStringList used;
  CProprieteJDBDlg dialog(&used, &busbar, nullptr);
  // Starts as "?" because the expected result is empty: if the action did not run, the comparisons
  // below would fail instead of passing by accident.
  std::string busbarText = "?", barText = "?";
  tv::QueueDialogAction("Tilhører samleskinnen", [&](HWND hwnd) {
    busbarText = ItemText(hwnd, 1112), barText = ItemText(hwnd, 1114);
    tv::EndDialogWith(hwnd, IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(busbarText, "");
  EXPECT_EQ(barText, "");
}

// Q12 may not become q13 (in use, case ignored); keeping 12 passes although
// Q12 itself is in the list.
TEST_F(ConfigDialogs, BusbarDialogRefusesALabelInUseAndKeepsItsOwn) {
  CSymbolBusBar busbar("JDB", "QS3-12", "Quenor", 0);
  SetBusBar(busbar, "Q12", 12345, 100, 50, 0, 0);
  CStringList used;
  Fill(used, {"Q12", "q13"});
  CProprieteJDBDlg dialog(&used, &busbar, nullptr);
  // DoModal blocks until the dialog closes, so both actions and the box's answer are queued
  // beforehand. Actions for one title are used in the order queued: this one is refused, and the
  // next finds the same dialog still open.
  tv::QueueDialogAction("Tilhører samleskinnen", [](HWND hwnd) {
    tv::SetControlText(hwnd, 1087, "13");
    tv::ClickControl(hwnd, IDOK);
  });
  tv::QueueMessageBoxAnswer(kInUse, IDOK);
  bool stayed = false;
  DWORD selection = 0;
  tv::QueueDialogAction("Tilhører samleskinnen", [&](HWND hwnd) {
    stayed = true;
    EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, 1087));
    // EM_GETSEL packs the start of the selection in the low word and its end in the high word. For
    // the refused "13" that gives 0 and 2: the whole number is selected, ready to be typed over.
    selection = static_cast<DWORD>(SendDlgItemMessage(hwnd, 1087, EM_GETSEL, 0, 0));
    tv::SaveDialogPng(hwnd, Png("busbar_refused.png"));
    tv::SetControlText(hwnd, 1087, "12");
    tv::ClickControl(hwnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(LOWORD(selection), 0);
  EXPECT_EQ(HIWORD(selection), 2);
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(tv::ShownMessageBoxes()[0].text, kInUse);
  // The low four bits of the type hold the set of buttons; the mask leaves the icon out of the
  // comparison.
  EXPECT_EQ(tv::ShownMessageBoxes()[0].type & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_STREQ(dialog.GetNewLabel(), "Q12");
  // The dialog reads the list without changing it: an accepted label is neither added nor
  // exchanged, so that is left to the caller.
  EXPECT_EQ(used.GetCount(), 2);
}

// Digits only: no prefix, so the marking is empty before and after and OK
// never looks at the list.
TEST_F(ConfigDialogs, BusbarLabelledWithDigitsOnlyPasses) {
  CSymbolBusBar busbar("JDB", "QS3-12", "Quenor", 0);
  SetBusBar(busbar, "12", 1000, 100, 50, 0, 0);
  CStringList used;
  // Both the empty marking and the bare digits are in the list, so OK would be refused if either
  // were looked up.
  Fill(used, {"", "12"});
  CProprieteJDBDlg dialog(&used, &busbar, nullptr);
  tv::QueueDialogAction("Tilhører samleskinnen", [](HWND hwnd) { tv::ClickControl(hwnd, IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  // The symbol's label is "12", yet the dialog reports an empty label, so a caller can't take this
  // value for the symbol's label.
  EXPECT_STREQ(dialog.GetInitialLabel(), "");
  EXPECT_STREQ(dialog.GetNewLabel(), "");
}

TEST_F(ConfigDialogs, BusbarDialogOnAnotherBusbarSymbolShowsTheReferenceOnly) {
  CSymbolBusbarMecanique mechanism("MEK", "QSM-185", "Quenor");
  // The symbol has a marking, and still the prefix and number controls are disabled for it. The
  // texts of those two are not checked, unlike those of the bar values.
  mechanism.SetLabel("JB3");
  CStringList used;
  CProprieteJDBDlg dialog(&used, &mechanism, nullptr);
  tv::QueueDialogAction("Tilhører samleskinnen", [](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, 1096), "QSM-185");
    EXPECT_FALSE(Enabled(hwnd, 1086) || Enabled(hwnd, 1087));
    for (int id : {1102, 1103, 1104, 1105, 1107, 1112, 1113, 1114}) {
      EXPECT_FALSE(Enabled(hwnd, id)) << id;
      EXPECT_EQ(ItemText(hwnd, id), "") << id;
    }
    tv::EndDialogWith(hwnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The sample busbar kit QJB-KIT4: "-AxeJB" is 185;185;240.
TEST_F(ConfigDialogs, KitDialogShowsTheDistinctListValues) {
  CSymbol kit("KIT", "QJB-KIT4", "Quenor", nullptr);
  kit.SetLabel("JB7");
  CStringList used;
  CProprieteKitDlg dialog(&used, &kit, nullptr);
  std::vector<std::string> shown;
  std::vector<int> widths;
  tv::QueueDialogAction("Tilhører systemmodulen", [&](HWND hwnd) {
    // The texts are read in this order and compared by position: 1112 comes before 1110, so "1;2"
    // stands ahead of the axis distances "185;240", where the repeated 185 appears once.
    for (int id : {1088, 1089, 1094, 1095, 1108, 1112, 1110, 1114, 1116}) shown.push_back(ItemText(hwnd, id));
    EXPECT_TRUE(Enabled(hwnd, 1094) && Enabled(hwnd, 1095) && Enabled(hwnd, 1110));
    HWND list = GetDlgItem(hwnd, 1092);
    EXPECT_FALSE(IsWindowEnabled(list));  // outside service mode 1
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
    // The four columns exist with their widths even when the list is empty and disabled; column 0
    // is the one for the front image.
    for (int column = 0; column < 4; ++column)
      widths.push_back(static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, column, 0)));
    EXPECT_TRUE(tv::SaveDialogPng(hwnd, Png("kit_properties.png")));
    // The number is changed after the texts were collected, so the expected list still holds 7
    // while the new label becomes JB8. The used list is empty, so nothing is refused.
    tv::SetControlText(hwnd, 1095, "8");
    tv::ClickControl(hwnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"QJB-KIT4", "Samleskinnesett 4-polet", "JB", "7", "4", "1;2", "185;240",
                                             "60;80", "10"}));
  EXPECT_EQ(widths, (std::vector<int>{40, 50, 70, 500}));
  EXPECT_STREQ(dialog.GetNewLabel(), "JB8");
}

TEST_F(ConfigDialogs, KitDialogOnADeviceShowsNoBusbarValues) {
  CSymbol device("DEV", "Q60C16-1", "Quenor", nullptr);
  // F3 would split into a prefix and a number, but for a symbol without busbar values both fields
  // stay disabled. Reference and description are still shown.
  device.SetLabel("F3");
  CStringList used;
  CProprieteKitDlg dialog(&used, &device, nullptr);
  tv::QueueDialogAction("Tilhører systemmodulen", [](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, 1088), "Q60C16-1");
    EXPECT_EQ(ItemText(hwnd, 1089), "Automatsikring C16 1-polet 6 kA");
    EXPECT_FALSE(Enabled(hwnd, 1094) || Enabled(hwnd, 1095));
    for (int id : {1108, 1110, 1112, 1114, 1116}) {
      EXPECT_FALSE(Enabled(hwnd, id)) << id;
      EXPECT_EQ(ItemText(hwnd, id), "") << id;
    }
    tv::SaveDialogPng(hwnd, Png("kit_device.png"));
    tv::EndDialogWith(hwnd, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Handle values only grow: a pen made and deleted marks where the values
// stand. Counts the icons still alive among those given out between two marks.
DWORD HandleMark() {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  DeleteObject(pen);
  // Windows handles carry 32 significant bits, so the cut to a DWORD loses nothing; the cast
  // through uintptr_t keeps the conversion valid where pointers are wider.
  return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(pen));
}

int LiveIconsBetween(DWORD from, DWORD to) {
  int live = 0;
  // Starts one step above the first mark and stops short of the second, so neither pen's value is
  // tried. Marks of 0x100 and 0x10C would try 0x104 and 0x108.
  for (DWORD value = from + 4; value < to; value += 4) {
    ICONINFO info{};
    // The call serves as the test for life: it fails for a value that is not, or no longer, an
    // icon or cursor.
    if (!GetIconInfo(reinterpret_cast<HICON>(static_cast<std::uintptr_t>(value)), &info)) continue;
    ++live;
    // GetIconInfo creates new bitmaps that belong to the caller, so the count has to free them or
    // it would leak on every icon found. An icon without colour has no colour bitmap, hence the
    // check.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  return live;
}

// The list's images are copies: the icons loaded for them are given back.
TEST_F(ConfigDialogs, KitDialogLeavesNoLoadedIconsBehind) {
  CSymbol kit("KIT", "QJB-KIT4", "Quenor", nullptr);
  CStringList used;
  // Taken before the dialog is built, so that icons loaded in its constructor fall between the
  // marks too.
  const DWORD before = HandleMark();
  {
    // The inner block ends the dialog's life before the second mark is taken and the icons are
    // counted, so icons released by its destructor count as given back.
    CProprieteKitDlg dialog(&used, &kit, nullptr);
    int images = -1;
    tv::QueueDialogAction("Tilhører systemmodulen", [&](HWND hwnd) {
      HIMAGELIST list = reinterpret_cast<HIMAGELIST>(SendDlgItemMessage(hwnd, 1092, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
      images = ImageList_GetImageCount(list);
      tv::EndDialogWith(hwnd, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Three images show that the list really was filled; without this, a dialog that loaded no
    // icons would pass the count below.
    EXPECT_EQ(images, 3);
  }
  EXPECT_EQ(LiveIconsBetween(before, HandleMark()), 0);
}

// CU with an empty number is its own marking: OK passes though CU is in use.
TEST_F(ConfigDialogs, LandmarkKeepsItsInitialLabel) {
  CStringList used;
  Fill(used, {"CU", "Q13"});
  CTovrenLandmarkDlg dialog(&used, "CU", "", nullptr);
  // The initial label is prefix and number joined, and it can be asked before the dialog has run.
  EXPECT_STREQ(dialog.GetInitialLabel(), "CU");
  tv::QueueDialogAction("Utvalg av samleskinner", [](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, 1082), "CU");
    EXPECT_EQ(ItemText(hwnd, 1083), "");
    EXPECT_TRUE(tv::SaveDialogPng(hwnd, Png("landmark.png")));
    tv::ClickControl(hwnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_STREQ(dialog.GetNewLabel(), "CU");
}

TEST_F(ConfigDialogs, LandmarkRefusesALabelInUseAndSelectsTheNumber) {
  CStringList used;
  // The lower-case entry has to block "Q13": the comparison with the used labels ignores case.
  Fill(used, {"q13"});
  CTovrenLandmarkDlg dialog(&used, "Q", "12", nullptr);
  DWORD focusSelection = 0;
  tv::QueueDialogAction("Utvalg av samleskinner", [&](HWND hwnd) {
    // The focus coming to the number selects it, as far as it was exchanged.
    SetFocus(GetDlgItem(hwnd, 1083));
    // Read before the number is changed, so the expected range 0 to 2 covers the "12" given to the
    // constructor.
    focusSelection = static_cast<DWORD>(SendDlgItemMessage(hwnd, 1083, EM_GETSEL, 0, 0));
    tv::SetControlText(hwnd, 1083, "13");
    tv::ClickControl(hwnd, IDOK);
  });
  tv::QueueMessageBoxAnswer(kInUse, IDOK);
  bool stayed = false;
  tv::QueueDialogAction("Utvalg av samleskinner", [&](HWND hwnd) {
    stayed = true;
    EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, 1083));
    // The refused label is left in place and the dialog cancelled, so DoModal returns IDCANCEL and
    // the count of one box belongs to the single OK.
    tv::EndDialogWith(hwnd, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(LOWORD(focusSelection), 0);
  EXPECT_EQ(HIWORD(focusSelection), 2);
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 1u);
}

TEST_F(ConfigDialogs, ChangeScaleListsTheScalesUpToTheLargest) {
  // A largest scale of zero or less sets no limit and gives the full 35 entries. 1.25 stops at
  // 1.20, the 15th entry. 0.01 lies below the smallest entry, yet 0.05 stays, so the list is not
  // empty. The current scale is selected when it is an entry: 0.45 is not, so nothing is selected.
  struct Case {
    float largest;
    float current;
    size_t count;
    const char* last;
    const char* selected;  // empty: none
  } cases[] = {
      {1.25f, 0.5f, 15, "1.20", "0.50"}, {0.01f, 0.05f, 1, "0.05", "0.05"}, {0.0f, 0.45f, 35, "5.00", ""},
      {-1.0f, 3.0f, 35, "5.00", "3.00"}, {5.0f, 1.0f, 35, "5.00", "1.00"},
  };
  for (const Case& c : cases) {
    CTovrenChangeScaleDlg dialog(c.current, c.largest, nullptr);
    std::vector<std::string> entries;
    std::string current, selected = "?", labels;
    bool okEnabled = false;
    tv::QueueDialogAction("Tegningsst", [&](HWND hwnd) {
      entries = ComboEntries(hwnd, 27042);
      current = ItemText(hwnd, 27041);
      labels = ItemText(hwnd, 27038) + "|" + ItemText(hwnd, 27039);
      const int index = static_cast<int>(SendDlgItemMessage(hwnd, 27042, CB_GETCURSEL, 0, 0));
      // CB_GETCURSEL returns -1 when nothing is selected, which must not be used as an index.
      selected = index < 0 ? "" : entries[index];
      okEnabled = Enabled(hwnd, IDOK);
      if (c.largest == 1.25f) tv::SaveDialogPng(hwnd, Png("change_scale.png"));
      tv::EndDialogWith(hwnd, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Stops the test on a wrong count, because front and back below may not be called on an empty
    // vector.
    ASSERT_EQ(entries.size(), c.count) << c.largest;
    EXPECT_EQ(entries.front(), "0.05");
    EXPECT_EQ(entries.back(), c.last) << c.largest;
    EXPECT_EQ(selected, c.selected) << c.current;
    // OK is enabled exactly when the current scale was found in the list.
    EXPECT_EQ(okEnabled, *c.selected != '\0') << c.current;
    EXPECT_EQ(current, std::string(CTovrenChangeScaleDlg::FormatScale(c.current)));
    EXPECT_EQ(labels, "Aktuell arbeidsbladst\xf8rrelse|Ny arbeidsbladst\xf8rrelse");
  }
}

// With no entry chosen there is no scale: OK does nothing until one is.
TEST_F(ConfigDialogs, ChangeScaleOkWaitsForAChoice) {
  CTovrenChangeScaleDlg dialog(0.45f, 2.0f, nullptr);
  bool openAfterOk = false;
  tv::QueueDialogAction("Tegningsst", [&](HWND hwnd) {
    EXPECT_FALSE(Enabled(hwnd, IDOK));
    // Sent straight to the dialog, past the disabled button, so it is the handler itself that has
    // to turn down an OK without a choice.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // Enter
    openAfterOk = IsWindowVisible(hwnd) != FALSE;
    HWND list = GetDlgItem(hwnd, 27042);
    const int index = static_cast<int>(SendMessage(list, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("0.70")));
    SendMessage(list, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand; the dialog
    // learns of the choice, and enables OK, through this message.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(27042, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_TRUE(Enabled(hwnd, IDOK));
    tv::ClickControl(hwnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(openAfterOk);
  EXPECT_FLOAT_EQ(dialog.GetNewScale(), 0.7f);
}

TEST_F(ConfigDialogs, ScaleTextsUseTheCNotation) {
  // Checked in both directions: the value gives the text with two decimals, and the text read back
  // gives the value.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.5f, "0.50"}, {0.05f, "0.05"}, {1.25f, "1.25"}, {12.5f, "12.50"}, {0.0f, "0.00"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(CTovrenChangeScaleDlg::FormatScale(c.value), c.text) << c.value;
    EXPECT_FLOAT_EQ(CTovrenChangeScaleDlg::ReadScale(c.text), c.value) << c.text;
  }
  // The decimal sign is the point. Reading stops at the comma, so "0,50" gives 0 and not 0.5, the
  // same result as an empty text.
  EXPECT_FLOAT_EQ(CTovrenChangeScaleDlg::ReadScale("0,50"), 0.0f);
  EXPECT_FLOAT_EQ(CTovrenChangeScaleDlg::ReadScale(""), 0.0f);
}

}  // namespace configdialogstest

namespace configdialogstest {

// A hex escape takes in every hex digit that follows it. Here an "n" ends it; a letter from a to f
// in that place would need the literal split in two.
constexpr const char* kNoChange = "Ingen \xf8nsket systemendring. Vil du fortsette?";
constexpr const char* kChangeSure = "Du er i ferd med \xe5 endre systemet";
// Begins with a section heading, so the family section put in front of it has to end with a line
// break.
constexpr const char* kTablesRest =
    "[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-1;Zelvor N, 1 felt;1\n[TABLETTE]\nT1=1;Vern\n";

// Each test's dialog reads its families from a catalogue loaded from a small file written here, so
// the offer can be changed by writing other lines.
class SystemChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = MakeInstallation();
    log_ = tvtest::Folder("log") + "/tovren.log";
    CLogFile::SetFileName(log_.c_str());
    // The last field decides whether a family is offered: 0 hides it, 1 and 2 show it. The list
    // keeps the order of the file and not that of the ids, so positions 0, 1 and 2 stand for the
    // families 1, 5 and 3.
    LoadTables(std::string("[FAMILY]\nF1=1;Zelvor N;1\nF2=2;Tessik IP4;0\nF3=5;Zelvor S;1\nF4=3;Tessik IP5;2\n") +
               kTablesRest);
    tv::ResetMessageBoxes();
    tv::ResetDialogDriver();
  }
  void TearDown() override { tv::ResetDialogDriver(); }

  void LoadTables(const std::string& text) {
    const std::string tables = main_ + "/families.ini";
    WriteFile(tables, text);
    // A new catalogue replaces the old one, so nothing from an earlier load remains. The old one
    // is destroyed here, so a dialog must be built after this call.
    catalog_ = std::make_unique<CTovrenCatalog>();
    catalog_->Load(tables.c_str());
  }

  // Runs the dialog; `work` sees it at its first idle and presses OK.
  int Run(CTovrenSystemChoiceDlg& dialog, std::function<void(HWND)> work) {
    // The work is captured by value and stays valid in the queue. It joins behind actions already
    // queued for this title, so a test can place its own action ahead of it.
    tv::QueueDialogAction("Typeendring", [work](HWND hwnd) {
      work(hwnd);
      tv::ClickControl(hwnd, IDOK);
    });
    return static_cast<int>(dialog.DoModal());
  }

  std::string main_, log_;
  std::unique_ptr<CTovrenCatalog> catalog_;
};

// The project's own family: 27019 asks; No lets the user choose again, Yes
// gives up without a change.
TEST_F(SystemChoice, TheCurrentFamilyAsksWhetherToGoOn) {
  CTovrenSystemChoiceDlg dialog(5, nullptr, catalog_.get());
  // The two answers to the same question are used in order: No for the first OK, Yes for the
  // second.
  tv::QueueMessageBoxAnswer(kNoChange, IDNO);
  tv::QueueMessageBoxAnswer(kNoChange, IDYES);
  bool stayed = false;
  // Queued before Run adds its action, so this OK comes first and meets the No. Run's checks and
  // its OK then work on the dialog that stayed open.
  tv::QueueDialogAction("Typeendring", [&stayed](HWND hwnd) {
    stayed = true;
    tv::ClickControl(hwnd, IDOK);
  });
  EXPECT_EQ(Run(dialog,
                [](HWND hwnd) {
                  EXPECT_EQ(ListEntries(hwnd, 1117), (std::vector<std::string>{"Zelvor N", "Zelvor S", "Tessik IP5"}));
                  // Family 5 is preselected at position 1, and this is still so after the first
                  // question was answered with No.
                  EXPECT_EQ(ListSelection(hwnd, 1117), 1);
                  EXPECT_EQ(ItemText(hwnd, 1118).substr(0, 24), "NB: Skifte av skaptype b");
                  EXPECT_TRUE(tv::SaveDialogPng(hwnd, Png("system_choice.png")));
                }),
            IDCANCEL);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(tv::ShownMessageBoxes()[0].text, kNoChange);
  EXPECT_EQ(tv::ShownMessageBoxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(dialog.GetChosenFamily(), 5);
}

TEST_F(SystemChoice, AnotherFamilyIsChosenWhenTheUserConfirms) {
  struct Case {
    int answer;
    int result;
    int family;
  } cases[] = {{IDYES, IDOK, 3}, {IDNO, IDCANCEL, 2}};
  for (const Case& c : cases) {
    // Empties the record for each case, since the count of one box below is meant per dialog.
    tv::ResetMessageBoxes();
    // Tessik IP4 is not offered: the first family is selected at the start.
    CTovrenSystemChoiceDlg dialog(2, nullptr, catalog_.get());
    tv::QueueMessageBoxAnswer(kChangeSure, c.answer);
    EXPECT_EQ(Run(dialog,
                  [](HWND hwnd) {
                    EXPECT_EQ(ListSelection(hwnd, 1117), 0);
                    // Position 2 is family 3. No selection notification is sent, so the dialog has
                    // to read the list when OK is pressed. With the answer No it keeps the
                    // starting family 2.
                    SendDlgItemMessage(hwnd, 1117, LB_SETCURSEL, 2, 0);
                  }),
              c.result);
    EXPECT_EQ(dialog.GetChosenFamily(), c.family);
    ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  }
}

TEST_F(SystemChoice, DoubleClickOnANameIsOk) {
  CTovrenSystemChoiceDlg dialog(1, nullptr, catalog_.get());
  tv::QueueMessageBoxAnswer(kChangeSure, IDYES);
  // Queued directly and not through Run, which would press OK as well; here the double click alone
  // has to close the dialog.
  tv::QueueDialogAction("Typeendring", [](HWND hwnd) {
    HWND list = GetDlgItem(hwnd, 1117);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(1117, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetChosenFamily(), 5);
}

TEST_F(SystemChoice, NoFamilyOfferedIsLoggedAndOkCancels) {
  // Rewrites the file and the catalogue with one family that is not offered, before the dialog is
  // built on it.
  LoadTables(std::string("[FAMILY]\nF1=1;Zelvor N;0\n") + kTablesRest);
  CTovrenSystemChoiceDlg dialog(1, nullptr, catalog_.get());
  EXPECT_EQ(Run(dialog, [](HWND hwnd) { EXPECT_TRUE(ListEntries(hwnd, 1117).empty()); }), IDCANCEL);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  // Searched as a part of the log, so anything else written there does not matter. The accented
  // letters are compared as single bytes.
  EXPECT_NE(ReadText(log_).find("Pas de syst\xe8me pour le changement, v\xe9rifier le fichier mxxx.txt"),
            std::string::npos);
  EXPECT_EQ(dialog.GetChosenFamily(), 1);
}

}  // namespace configdialogstest

namespace configdialogstest {

// The family side's service mode: the kit with the symbol's id lists the
// parts that side mounted in it.
class KitServiceMode : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeInstallation();
    exchange_ = tvtest::Folder("exchange");
    WriteFile(exchange_ + "/TovrenInput.txt", "family=1\nproject=Skap\n");
    // The working directory belongs to the whole process, so it is saved here and put back in
    // TearDown; otherwise later tests would resolve relative paths in this folder.
    GetCurrentDirectory(MAX_PATH, previous_);
    SetCurrentDirectory(exchange_.c_str());
    tv::ResetMessageBoxes();
    tv::ResetDialogDriver();
    // Without library and exchange folder the order is refused and the
    // start-up ends there: the service mode and its input stay, which is
    // all the kit dialog reads.
    EXPECT_FALSE(app_.Start({"/servmode=1", "/clienthwnd=0", "/noimage"}));
    // AddKit uses the interface without a check, so the test must not go on without one.
    ASSERT_NE(app_.GetInterface(), nullptr);
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    app_.Stop();
    SetCurrentDirectory(previous_);
  }

  // Numbers the parts from 1 in the order of the images: {2, 1} gives X1, REF1, Del 1 with image
  // 2, then X2, REF2, Del 2 with image 1.
  void AddKit(long id, std::vector<long> images) {
    CTovrenKitData kit;
    kit.m_nId = id;
    int n = 0;
    for (long image : images) {
      const std::string number = std::to_string(++n);
      // The text pointers come from temporaries that end with this statement, so a part has to
      // hold its own copies.
      kit.m_parts.push_back({image, ("X" + number).c_str(), ("REF" + number).c_str(), ("Del " + number).c_str()});
    }
    // Kits are appended, so with equal ids the one added first stands first in the list.
    app_.GetInterface()->GetInputData().GetKitList().AddTail(kit);
  }

  // Holds copies of what the list showed, because its window is gone once DoModal returns. The
  // width starts at -1, which no expected value equals.
  struct SShown {
    bool enabled = false;
    int frontWidth = -1;
    std::vector<std::string> rows;  // image and the three texts
  };
  SShown Show(long symbolId) {
    CSymbol symbol("KIT", "Q60C16-1", "Quenor", nullptr);
    symbol.SetId(symbolId);
    CStringList used;
    CProprieteKitDlg dialog(&used, &symbol, nullptr);
    SShown shown;
    // The result is captured by reference, which is valid because the action runs inside DoModal,
    // while the local still exists.
    tv::QueueDialogAction("Tilhører systemmodulen", [&shown, symbolId](HWND hwnd) {
      HWND list = GetDlgItem(hwnd, 1092);
      shown.enabled = IsWindowEnabled(list) != FALSE;
      shown.frontWidth = static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0));
      const int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
      for (int row = 0; row < count; ++row) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        std::string line = std::to_string(item.iImage);
        // Column 0 carries the image, so the texts start at sub-item 1. A row reads for example
        // "2|X1|REF1|Del 1".
        for (int column = 1; column < 4; ++column) {
          char text[64] = {};
          LVITEM sub{};
          sub.iSubItem = column;
          sub.pszText = text;
          sub.cchTextMax = sizeof text;
          // LVM_GETITEMTEXT takes the row as a message parameter and the column from the
          // structure, so no mask or item number is set.
          SendMessage(list, LVM_GETITEMTEXT, row, reinterpret_cast<LPARAM>(&sub));
          line += std::string("|") + text;
        }
        shown.rows.push_back(line);
      }
      if (symbolId == 7) tv::SaveDialogPng(hwnd, Png("kit_service_parts.png"));
      tv::EndDialogWith(hwnd, IDCANCEL);
    });
    dialog.DoModal();
    return shown;
  }

  std::string exchange_;
  char previous_[MAX_PATH] = {};
  CPlannerApp app_;
};

TEST_F(KitServiceMode, TheKitOfTheSymbolListsItsParts) {
  // Kits with other ids stand before and after those of 7, so the right one has to be found by its
  // id and not by its place.
  AddKit(3, {1});
  AddKit(7, {2, 1});
  AddKit(7, {0});  // a second kit of the id is never looked at
  AddKit(9, {1, 2, 0});
  AddKit(11, {});
  const SShown seven = Show(7);
  EXPECT_TRUE(seven.enabled);
  // The second kit of id 7 has a part with image 0, which would hide this column; the width of 40
  // shows that it was passed over.
  EXPECT_EQ(seven.frontWidth, 40);
  EXPECT_EQ(seven.rows, (std::vector<std::string>{"2|X1|REF1|Del 1", "1|X2|REF2|Del 2"}));
  // The last part without a front image hides the front column.
  const SShown nine = Show(9);
  EXPECT_EQ(nine.rows.size(), 3u);
  // One part without an image is enough, although the two before it have images 1 and 2. The rows
  // themselves are still listed.
  EXPECT_EQ(nine.frontWidth, 0);
  // A kit without parts, and no kit of the id: nothing listed.
  for (long id : {11L, 5L}) {
    const SShown none = Show(id);
    EXPECT_FALSE(none.enabled) << id;
    EXPECT_TRUE(none.rows.empty()) << id;
    // With nothing listed the front column keeps its normal width of 40; hiding it depends on a
    // part being read.
    EXPECT_EQ(none.frontWidth, 40) << id;
  }
}

}  // namespace configdialogstest
