// The diagnostic dialog of a container, driven as a person would: shown
// owned by its window, its three lists read back line by line, resized,
// closed; a container destroyed under it lists nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include "display/Headless.h"
#include "grafex/Grafex.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <string>
#include <vector>

namespace {

// Open finds the dialog by this exact title, so the two must stay the same.
constexpr char kCaption[] = "Structures internes BRISEL...";
constexpr int kList = 1000, kSelection = 1001, kObjects = 1002, kMObjects = 1003;

using Lines = std::vector<std::string>;

// Handles what is queued without waiting for more. The cap of 2000 messages keeps a window that
// goes on producing messages from hanging the test.
void Pump() {
  MSG msg;
  for (int i = 0; i < 2000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void SavePng(HWND hwnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name + ".png";
  EXPECT_TRUE(tv::headless::SaveWindowPng(hwnd, path.c_str())) << path;
  // Reached even when the save failed, since EXPECT_TRUE records the failure and goes on.
  tvtest::KeepForReview(path);
}

// A child's rectangle in the dialog's client coordinates, so that it can be compared with
// GetClientRect. The RECT is mapped as two points, its top left and bottom right corners.
RECT ChildRect(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Gives each test a visible owner window and an empty container. Tests that need objects call
// Fill, then Open shows the dialog, and Press followed by Listed reads what a button produced.
class DebugDump : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "GrafexDumpOwner";
    RegisterClass(&wc);
    owner = CreateWindowEx(0, "GrafexDumpOwner", "Tegning", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    container = SK_CreateBrisel(0);
    ASSERT_TRUE(container);
  }
  // Runs even after a failed assertion in SetUp, hence the test of the container. The dialog may
  // already have been closed by the test, so its handle is checked before it is destroyed.
  void TearDown() override {
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
    DestroyWindow(owner);
    if (container) SK_DestroyBrisel(container);
    tv::ResetWindowManager();
  }
  // Two lines, a rectangle and a polygon: the first line in a multi-object
  // that is selected, the rectangle blocked, the second line destroyed, the
  // polygon selected.
  void Fill() {
    POINT line[2] = {{0, 0}, {10, 0}};
    first = SK_CreateObject(container, SK_LINE, 2, line, nullptr, 0, nullptr, 0);
    POINT corners[2] = {{20, 40}, {60, 10}};
    rectangle = SK_CreateObject(container, SK_RECTANGLE, 2, corners, nullptr, 0, nullptr, 0);
    POINT other[2] = {{5, 5}, {15, 25}};
    destroyed = SK_CreateObject(container, SK_LINE, 2, other, nullptr, 0, nullptr, 0);
    POINT triangle[3] = {{0, 0}, {30, 0}, {15, -20}};
    polygon = SK_CreateObject(container, SK_POLYGON, 3, triangle, nullptr, 0, nullptr, 0);
    // The line is selected just before the multi-object is created, and the listings expect it to
    // be the sole member, object 1.
    SK_GetObject(container, '"', nullptr, nullptr, nullptr, first, 0, 1, 0);
    group = SK_CreateMObject(container, nullptr, 1, 0, 0);
    SK_SetObject(container, '!', nullptr, nullptr, nullptr, 0, 0);
    // Destroyed only after the polygon exists, so the listings still show the line as object 3 and
    // the polygon as object 4.
    SK_DestroyObject(container, '"', destroyed, nullptr);
    SK_SetStateObject(container, nullptr, rectangle, 2);
    SK_GetMObject(container, group, 1, nullptr);
    // Comes after the multi-object is selected and must leave that selection standing: the
    // selection listing expects objects 1 and 4 together.
    SK_GetObject(container, '"', nullptr, nullptr, nullptr, polygon, 0, 0, 0);
  }
  void Open() {
    SK_DebugDump(container, owner);
    dialog = FindWindow(nullptr, kCaption);
    ASSERT_TRUE(dialog);
    Pump();
  }
  // Clicks the middle of the button in screen coordinates, as a mouse would, and pumps the
  // messages so that the list is up to date when the caller reads it.
  void Press(int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    tv::headless::ClickMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pump();
  }
  Lines Listed() {
    Lines lines;
    const int count = static_cast<int>(SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT is given no buffer size, so a listed line has to fit in 255 characters and its
      // terminator.
      char text[256] = {};
      SendDlgItemMessage(dialog, kList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      lines.push_back(text);
    }
    return lines;
  }
  HWND owner = nullptr, dialog = nullptr;
  HMGU container = nullptr;
  WORD first = 0, rectangle = 0, destroyed = 0, polygon = 0, group = 0;
};

TEST_F(DebugDump, OpensModelessOwnedByTheWindowFromTheEnginesTemplate) {
  Open();
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(FindWindow(nullptr, "Feil mal"), nullptr);  // the test program's dialog 101
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
  EXPECT_NE(GetProp(dialog, "DUMPDATA"), nullptr);
  EXPECT_TRUE(GetWindowLong(dialog, GWL_STYLE) & WS_THICKFRAME);
  const DWORD listStyle = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, kList), GWL_STYLE));
  // Without this style the list box would not expand the tabs that indent the detail lines.
  EXPECT_TRUE(listStyle & LBS_USETABSTOPS);
  const struct {
    int id;
    const char* text;
  } buttons[] = {{kSelection, "Utvalg"}, {kObjects, "Objekter"}, {kMObjects, "M-Objets"}, {1004, "..."},
                 {1008, "..."},         {IDCANCEL, "Avslutt"}};
  for (const auto& b : buttons) {
    char text[32] = {};
    GetDlgItemText(dialog, b.id, text, sizeof text);
    EXPECT_STREQ(text, b.text) << b.id;
  }
  // DM_GETDEFID returns the button's id in the low word and a flag in the high word, so only the
  // low word is compared.
  EXPECT_EQ(LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)), IDCANCEL);
  EXPECT_TRUE(Listed().empty());
}

TEST_F(DebugDump, EachButtonListsItsPartOfTheContainer) {
  Fill();
  Open();
  struct Case {
    int button;
    Lines lines;
  };
  // Object offsets advance by 14 for each object, destroyed ones included: object 4 is at 3 * 14 =
  // 42. The selection list skips objects 2 and 3 but keeps the number and offset of object 4. The
  // multi-object's rectangle, 0, 0, 10, 0, is the extent of its one line.
  const Case cases[] = {
      {kSelection,
       {"Objet n° 1, offset 0", "\tLIGNE", "\t-> sélectionné", "\tapartient au M-Objet n°1", "Objet n° 4, offset 42",
        "\tPOLYGONE", "\t-> sélectionné"}},
      {kObjects,
       {"Objet n° 1, offset 0", "\tLIGNE", "\t-> sélectionné", "\tapartient au M-Objet n°1", "Objet n° 2, offset 14",
        "\tRECTANGLE", "\t-> bloqué", "Objet n° 3, offset 28", "\tLIGNE", "\t-> détruit", "Objet n° 4, offset 42",
        "\tPOLYGONE", "\t-> sélectionné"}},
      {kMObjects,
       {"M-Objet n° 1, offset 0", "-> sélectionné", "Rectangle : 0 , 0, 10, 0", "\tObjet n° 1, offset 0", "\tLIGNE",
        "\t-> sélectionné", "\tapartient au M-Objet n°1"}},
  };
  // The multi-object case has to stay last, because the byte checks and the picture after the loop
  // use the list it leaves.
  for (const Case& c : cases) {
    Press(c.button);
    EXPECT_EQ(Listed(), c.lines) << c.button;
  }
  // The texts are the single bytes of the code page.
  EXPECT_EQ(Listed()[1], "-> s\xE9lectionn\xE9");
  // Ten bytes reach just past the degree sign only if it is a single byte; in UTF-8 it would take
  // two and the comparison would fail.
  EXPECT_EQ(Listed()[0].substr(0, 10), "M-Objet n\xB0");
  SavePng(dialog, "debug-dump");
}

TEST_F(DebugDump, ButtonsWithoutACommandAndAnEmptyContainerListNothing) {
  Open();
  for (int button : {kSelection, kObjects, kMObjects, 1004}) {
    Press(button);
    EXPECT_TRUE(Listed().empty()) << button;
  }
  // Pressing these buttons must not close the dialog either.
  EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(DebugDump, TheListIsReadAgainAtEachPress) {
  Open();
  Press(kObjects);
  EXPECT_TRUE(Listed().empty());
  POINT line[2] = {{0, 0}, {10, 0}};
  SK_CreateObject(container, SK_SPLINE, 2, line, nullptr, 0, nullptr, 0);
  // The dialog has stayed open since before the spline was created, so a list captured at opening
  // would still be empty here.
  Press(kObjects);
  EXPECT_EQ(Listed(), (Lines{"Objet n° 1, offset 0", "\tSPLINE"}));
}

TEST_F(DebugDump, AContainerDestroyedWhileOpenListsNothing) {
  Fill();
  Open();
  Press(kObjects);
  // The list must hold lines before the container goes; otherwise the empty lists below would not
  // show that a press clears it.
  ASSERT_FALSE(Listed().empty());
  SK_DestroyBrisel(container);
  // Keeps TearDown from destroying the container a second time.
  container = nullptr;
  for (int button : {kObjects, kSelection, kMObjects}) {
    Press(button);
    EXPECT_TRUE(Listed().empty()) << button;
  }
}

TEST_F(DebugDump, ResizingKeepsTheMarginsAndTheButtonsCorner) {
  Open();
  RECT client{};
  GetClientRect(dialog, &client);
  // Taken before the resize; both the margins and the smallest size below are measured against
  // these.
  const RECT list = ChildRect(dialog, kList), button = ChildRect(dialog, IDCANCEL);
  RECT frame{};
  GetWindowRect(dialog, &frame);
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 120, frame.bottom - frame.top + 80,
               SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  RECT grown{};
  GetClientRect(dialog, &grown);
  // The frame keeps its thickness, so the client area must grow by the same 120; the edge
  // comparisons that follow depend on it.
  ASSERT_EQ(grown.right, client.right + 120);
  const RECT list2 = ChildRect(dialog, kList), button2 = ChildRect(dialog, IDCANCEL);
  EXPECT_EQ(list2.left, list.left);
  EXPECT_EQ(list2.top, list.top);
  EXPECT_EQ(grown.right - list2.right, client.right - list.right);
  // The list keeps whole rows: its bottom edge may stay up to a row short.
  const int row = static_cast<int>(SendDlgItemMessage(dialog, kList, LB_GETITEMHEIGHT, 0, 0));
  // With a bottom margin of 10 and rows of 16, for example, a new margin from 10 to 25 passes.
  EXPECT_GE(grown.bottom - list2.bottom, client.bottom - list.bottom);
  EXPECT_LT(grown.bottom - list2.bottom, client.bottom - list.bottom + row);
  // The button is held by its distance from the right and bottom edges, and its size must not
  // change, so it moves with the corner instead of stretching.
  EXPECT_EQ(grown.right - button2.left, client.right - button.left);
  EXPECT_EQ(grown.bottom - button2.top, client.bottom - button.top);
  EXPECT_EQ(button2.right - button2.left, button.right - button.left);
  EXPECT_EQ(button2.bottom - button2.top, button.bottom - button.top);
  SavePng(dialog, "debug-dump-grown");

  // The smallest size: the list's margins and 100 more each way.
  MINMAXINFO info{};
  SendMessage(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // Uses the margins from before the resize: with 10 on the left and 10 on the right the least
  // width is 120. The structure starts at zero, so a dialog that ignores the message fails.
  EXPECT_EQ(info.ptMinTrackSize.x, list.left + (client.right - list.right) + 100);
  EXPECT_EQ(info.ptMinTrackSize.y, list.top + (client.bottom - list.bottom) + 100);
}

TEST_F(DebugDump, AvsluttClosesTheDialog) {
  Open();
  Press(IDCANCEL);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(FindWindow(nullptr, kCaption), nullptr);
  // Closing the dialog must leave its owner window standing.
  EXPECT_TRUE(IsWindow(owner));
}

// A destroyed member keeps its label in its group but has no live entry:
// it is listed with offset 65535 and nothing read for it.
TEST_F(DebugDump, ADestroyedMemberIsListedWithoutAnEntry) {
  Fill();
  SK_DestroyObject(container, '"', first, nullptr);
  Open();
  Press(kMObjects);
  // Compared with the full listing, the group is no longer marked as selected and the member has
  // no type or state lines, yet the rectangle is still that of the destroyed line. Offset 65535 is
  // the largest 16-bit value, shown in place of a real offset.
  EXPECT_EQ(Listed(), (Lines{"M-Objet n° 1, offset 0", "Rectangle : 0 , 0, 10, 0", "\tObjet n° 1, offset 65535"}));
}

}  // namespace
