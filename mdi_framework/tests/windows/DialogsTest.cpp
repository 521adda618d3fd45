// The framework's dialogs run modally headless: the coordinate type, the
// grid choice, the point dialog opened by Enter in a point tool, the
// printer set-up; their help calls; and the coordinate conversions and
// status texts of the view.
#include <gtest/gtest.h>

#include <string>

#include "../FramontTestSupport.h"
#include "TestApp.h"
#include "controls/CommonDialogIds.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "framont/MapPage.h"
#include "gdi/WinPrint.h"
#include "htmlhelp.h"
#include "win32/PathMap.h"

namespace framonttest {
namespace {

// The buffer starts empty, so a control that yields no text reads as "". A text longer than 255
// characters would be cut.
std::string ControlText(HWND dialog, int id) {
  char text[256] = "";
  ::GetWindowText(tv::FindDialogControl(dialog, id), text, sizeof text);
  return text;
}

// The four texts the point dialog rewrites when it opens.
struct PointTexts {
  std::string title, reference, labelX, labelY;
  // Must run inside a dialog action: the controls exist only while the dialog is open, and the
  // copied strings outlive it for the checks that follow.
  void Read(HWND dialog) {
    title = ControlText(dialog, IDC_FRAMONT_COORD_TITLE);
    reference = ControlText(dialog, IDC_FRAMONT_COORD_REF);
    labelX = ControlText(dialog, IDC_FRAMONT_LABEL_X);
    labelY = ControlText(dialog, IDC_FRAMONT_LABEL_Y);
  }
};

// Starts a fresh application for each test and clears the queued dialog actions, message boxes and
// help calls first, so nothing left by an earlier test can answer a dialog or be counted. If an
// assertion in SetUp fails, googletest skips the test body but still runs TearDown.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    tv::help::ResetCalls();
    // The registry values go in before Start, so that the application finds its grids there as it
    // comes up.
    ASSERT_TRUE(framonttest::ImportRegFixture("grids.reg"));
    ASSERT_TRUE(app.Start());
    view = app.View();
  }
  void TearDown() override {
    app.Stop();
    tv::ResetDialogDriver();
  }
  // The help stand-in got the framework's file, context help and this context.
  void ExpectHelp(DWORD context) {
    // The record is cleared only in SetUp, so exactly one help call may happen in the whole test.
    // The size check leaves the helper early, before calls[0] is read from an empty list.
    const auto calls = tv::help::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, tv::WindowsPath("/opt/tovren/apps/vendix.CHM"));
    EXPECT_EQ(calls[0].command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(calls[0].data, DWORD_PTR(context));
  }
  // Sent, not posted, so the handler has finished when Press returns and its help call is already
  // recorded.
  static void Press(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  CTestApp app;
  CTestView* view = nullptr;
};

TEST_F(DialogsTest, TheCoordinateDialogChoosesRelativePolar) {
  // The dialog is modal, so the command further down does not return until an action closes it.
  // The actions must therefore be queued first, and the one pressing IDOK must come last.
  tv::QueueDialogAction("Auswahl der Koordinaten", [](HWND dialog) {
    EXPECT_EQ(::SendMessage(tv::FindDialogControl(dialog, IDC_FRAMONT_ABSOLUTE), BM_GETCHECK, 0, 0), BST_CHECKED);
    tv::SaveDialogPng(dialog, tvtest::Folder("png") + "/coord.png");
    tv::ClickControl(dialog, IDC_FRAMONT_RELATIVE);
  });
  tv::QueueDialogAction("Auswahl der Koordinaten", [](HWND dialog) {
    tv::ClickControl(dialog, IDC_FRAMONT_POLAR);
  });
  tv::QueueDialogAction("Auswahl der Koordinaten", [](HWND dialog) { Press(dialog, IDC_FRAMONT_HELP); });
  tv::QueueDialogAction("Auswahl der Koordinaten", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  view->SendMessage(WM_COMMAND, ID_FRAMONT_CHANGECOORD);
  // The type combines two choices: 1 for relative and 2 for polar. Choosing both gives 1 + 2 = 3.
  EXPECT_EQ(view->GetCoordType(), 3);
  ExpectHelp(HID_FRAMONT_COORD);
}

TEST_F(DialogsTest, TheGridDialogListsTheGridsAndMakesTheChoiceCurrent) {
  std::string listed;
  // Capturing by reference works because the action runs inside the SendMessage below, while the
  // local string still exists.
  tv::QueueDialogAction("Rasterstørrelse", [&](HWND dialog) {
    HWND combo = tv::FindDialogControl(dialog, IDC_FRAMONT_GRID_LIST);
    const int count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = "";
      ::SendMessage(combo, CB_GETLBTEXT, i, LPARAM(text));
      listed += std::string(text) + ";";
    }
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 1);  // the current grid
    tv::SaveDialogPng(dialog, tvtest::Folder("png") + "/grids.png");
    ::SendMessage(combo, CB_SETCURSEL, 2, 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_FRAMONT_GRID_LIST, CBN_SELCHANGE), LPARAM(combo));
    // CB_SETCURSEL does not notify the parent by itself, which is why CBN_SELCHANGE was sent by
    // hand just before. Without it the dialog would not hear of the new choice.
    Press(dialog, IDC_FRAMONT_HELP);
  });
  tv::QueueDialogAction("Rasterstørrelse", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  view->SendMessage(WM_COMMAND, ID_FRAMONT_CHANGEGRID);
  // Sizes below 1000 are padded to three places, while 2000 widens its field instead of being cut.
  EXPECT_EQ(listed, "Fin (  5, 10);Middels ( 50, 50);Grov (100,100);Stor (2000,2000);");
  EXPECT_EQ(view->GetFilter()->GetCurrent(), 2);
  ExpectHelp(HID_FRAMONT_CHANGEFILTER);
}

TEST_F(DialogsTest, EnterInAPointToolAsksThePointByDialog) {
  auto* tool = new CTwoPointTool;
  // The view holds the tool from here on; the test does not delete it.
  view->AddCursor(tool);
  PointTexts shown;
  tv::QueueDialogAction("Sett inn punkt", [&](HWND dialog) {
    shown.Read(dialog);
    tv::SaveDialogPng(dialog, tvtest::Folder("png") + "/point.png");
    tv::SetControlText(dialog, IDC_FRAMONT_POINT_X, "100");
    tv::SetControlText(dialog, IDC_FRAMONT_POINT_Y, "-50");
    Press(dialog, IDC_FRAMONT_HELP);
  });
  tv::QueueDialogAction("Sett inn punkt", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  // Steps are only stored here. RunSteps plays them in order once the dialog actions are waiting,
  // and the Enter key in the second step opens the dialog.
  app.steps.push_back([&] { MoveTo(view, 100, 100); });
  // The comma keeps press and release in one step, so the key is not left held down while
  // something else runs.
  app.steps.push_back([] { tv::headless::PressKey(VK_RETURN), tv::headless::ReleaseKey(VK_RETURN); });
  app.RunSteps();
  EXPECT_EQ(shown.title, "Koordinater absolutt rektangel.");
  EXPECT_EQ(shown.reference, "i henhold til utgangspunkt (0, 0)");
  EXPECT_EQ(shown.labelX, "X = ");
  EXPECT_EQ(shown.labelY, "Y = ");
  CPoint point;
  ASSERT_TRUE(tool->GetLastPoint(&point));
  // The point comes from the typed texts, not from the mouse, which was moved to another place
  // first. The negative y shows that the sign survives the entry.
  EXPECT_EQ(point, CPoint(100, -50));
  ExpectHelp(HID_FRAMONT_GETPOINT);
}

TEST_F(DialogsTest, RelativePolarEntryStartsAtTheLastPoint) {
  auto* tool = new CTwoPointTool;
  view->AddCursor(tool);
  CPoint first(1000, 2000);
  // Relative entry measures from the tool's last point, so there must be one before the dialog
  // opens.
  tool->AddPoint(&first, TRUE);
  view->SetCoordType(3);
  PointTexts shown;
  tv::QueueDialogAction("Sett inn punkt", [&](HWND dialog) {
    shown.Read(dialog);
    tv::SetControlText(dialog, IDC_FRAMONT_POINT_X, "100");
    tv::SetControlText(dialog, IDC_FRAMONT_POINT_Y, "90");
    tv::ClickControl(dialog, IDOK);
  });
  CPoint typed;
  // Called directly, without a key press. It returns when the queued action has closed the dialog,
  // with the point already turned into logical coordinates.
  EXPECT_TRUE(tool->QueryKeyboardPoint(&typed, nullptr));
  EXPECT_EQ(shown.title, "Koordinater relativ vinkel.");
  EXPECT_EQ(shown.reference, "i henhold til endepunkt (1000.00, 2000.00)");
  EXPECT_EQ(shown.labelX, "Modul = ");
  EXPECT_EQ(shown.labelY, "Vinkel = ");
  // Length 100 at 90 degrees is a step of (0, 100), and (1000, 2000) + (0, 100) = (1000, 2100).
  EXPECT_EQ(typed, CPoint(1000, 2100));
}

TEST_F(DialogsTest, PrintSetUpHandsTheChoiceToTheApplication) {
  // Starts true so that the check below fails if the dialog never opens and the action never runs.
  bool helpShown = true;
  tv::QueueDialogAction("Skriveroppsett", [&](HWND dialog) {
    HWND help = tv::FindDialogControl(dialog, pshHelp);
    // A missing help button and a hidden one both count as not shown.
    helpShown = help && ::IsWindowVisible(help);
    tv::ClickControl(dialog, rad2);  // landscape
  });
  tv::QueueDialogAction("Skriveroppsett", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  app.OnFilePrintSetup();
  EXPECT_FALSE(helpShown);
  ASSERT_NE(app.m_hDevNames, nullptr);
  ASSERT_NE(app.m_hDevMode, nullptr);
  // The handles are movable global memory and have to be locked before reading. The offsets in
  // DEVNAMES count characters from the start of the structure, hence the cast to const char*.
  auto* names = static_cast<DEVNAMES*>(::GlobalLock(app.m_hDevNames));
  EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wDeviceOffset, tv::PrinterName());
  ::GlobalUnlock(app.m_hDevNames);
  auto* mode = static_cast<DEVMODE*>(::GlobalLock(app.m_hDevMode));
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  ::GlobalUnlock(app.m_hDevMode);
}

TEST_F(DialogsTest, HelpWithoutTheInstallationFolderOpensNothing) {
  ::RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan");
  tv::QueueDialogAction("Auswahl der Koordinaten", [](HWND dialog) {
    Press(dialog, IDC_FRAMONT_HELP);
    tv::ClickControl(dialog, IDCANCEL);
  });
  // A type other than the starting 0, so that a cancelled dialog which reset the choice would be
  // noticed.
  view->SetCoordType(1);
  view->SendMessage(WM_COMMAND, ID_FRAMONT_CHANGECOORD);
  EXPECT_TRUE(tv::help::Calls().empty());
  EXPECT_EQ(view->GetCoordType(), 1);  // cancelled
}

// ---- Coordinate conversions and status texts ----

TEST_F(DialogsTest, UserCoordinatesInTheFourTypes) {
  double a = 0, b = 0;
  // In polar form a is the length and b the angle in degrees, counted from 0 up to 360. Straight
  // down is therefore 270 and not -90.
  view->SetCoordType(2);
  view->MakeUserCoord(CPoint(0, 100), a, b);
  EXPECT_DOUBLE_EQ(a, 100);
  EXPECT_DOUBLE_EQ(b, 90);
  view->MakeUserCoord(CPoint(0, -100), a, b);
  EXPECT_DOUBLE_EQ(b, 270);
  CPoint pt;
  view->UnmakeUserCoord(100, 90, pt);
  EXPECT_EQ(pt, CPoint(0, 100));

  auto* tool = new CTwoPointTool;
  view->AddCursor(tool);
  CPoint last(10, 20);
  // With a tool's last point at (10, 20), the relative type gives (15, 20) - (10, 20) = (5, 0),
  // and the way back adds the point again.
  tool->AddPoint(&last, FALSE);
  view->SetCoordType(1);
  view->MakeUserCoord(CPoint(15, 20), a, b);
  EXPECT_DOUBLE_EQ(a, 5);
  EXPECT_DOUBLE_EQ(b, 0);
  view->UnmakeUserCoord(5, 0, pt);
  EXPECT_EQ(pt, CPoint(15, 20));
}

TEST_F(DialogsTest, TheReferencePointIsMeasuredOnTheUserScale) {
  CMapPage* map = &view->Doc()->GetMapPage();
  map->SetUser(2.0, nullptr);
  // No tool is added here, so the relative type measures from this reference point instead of a
  // tool's last point.
  view->SetRefPoint(10, 20);
  view->SetCoordType(1);
  double a = 0, b = 0;
  view->MakeUserCoord(CPoint(15, 20), a, b);
  EXPECT_DOUBLE_EQ(a, 10);  // (15 - 10) x 2
  EXPECT_DOUBLE_EQ(b, 0);
  CPoint pt;
  // The inverse divides by the scale before adding the reference: 10 / 2 + 10 = 15.
  view->UnmakeUserCoord(10, 0, pt);
  EXPECT_EQ(pt, CPoint(15, 20));
}

TEST_F(DialogsTest, StatusTextsKeepTheMinusSignBelowOneMillimetre) {
  // Ten logical units make one millimetre. For -5 the whole part is 0, which carries no sign, so
  // the minus has to be written separately. The polar texts put the angle first and the radius
  // second. For (100, -1) the angle is 360 - 0.5729 = 359.4271, shown as 359.42.
  struct Case {
    BYTE type;
    CPoint logical;
    const char* first;
    const char* second;
  } cases[] = {
      {0, {-5, 1234}, "X = -0.50 mm", "Y = 123.40 mm"},
      {0, {-15, 0}, "X = -1.50 mm", "Y = 0.00 mm"},
      {1, {7, -9}, "DX = 0.70 mm", "DY = -0.90 mm"},
      {2, {0, 100}, "ø = 90.00 °", "r = 10.00 mm"},
      {2, {100, -1}, "ø = 359.42 °", "r = 10.00 mm"},
  };
  // With the reference at the origin the relative case reads the point itself: 7 units become DX =
  // 0.70 mm.
  view->SetRefPoint(0, 0);
  for (const Case& c : cases) {
    view->SetCoordType(c.type);
    CString first, second;
    view->StatusTexts(c.logical, first, second);
    EXPECT_STREQ(first, c.first);
    EXPECT_STREQ(second, c.second);
  }
}

}  // namespace
}  // namespace framonttest
