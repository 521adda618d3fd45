// The template-driven property sheets, run modal and driven headless: the
// layout that the sheet's template and its pages give, the standard buttons
// kept, the growth for a larger page, the placeholder never made, Help on a
// fixed topic, and a data exchange that fails.
#include <afxcmn.h>
#include <afxdlgs.h>

#include <gtest/gtest.h>

#include "controls/DialogDriver.h"
#include "ostrel/DlgTemplate.h"
#include "ostrel/HelpPropertySheet.h"
#include "ostrel/SmartPropertyPage.h"
#include "ostrel/SmartPropertySheet.h"

#include "OstrelTestWindows.h"

#include <map>

namespace {

// kSheet and kOkOnly are templates for whole sheets, kSmallPage and kLargePage for pages, and
// kText is a control in the template kSheet.
constexpr UINT kSheet = 27800, kSmallPage = 27801, kLargePage = 27802, kOkOnly = 27803, kText = 27810;

CRect ChildRect(HWND sheet, HWND child) {
  // A RECT is passed as two points, so both corners go from screen to sheet client coordinates in
  // one call.
  CRect r;
  ::GetWindowRect(child, &r);
  ::MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The template's rectangles in pixels of the sheet's font, as the sheet
// maps them.
struct Mapped {
  CSize size;
  std::map<int, CRect> controls;
};

// Works out independently where the template's controls should lie, so that the tests can compare
// the real windows with it. Dialog units are quarters of the average character width and eighths
// of the character height, so the result depends on the font the sheet really uses, and the window
// must exist.
Mapped MapTemplate(HWND sheet, UINT id) {
  CDlgTemplate t(id);
  HDC dc = GetDC(sheet);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(sheet, WM_GETFONT, 0, 0)));
  SIZE letters{};
  GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  // The sheet's font must be out of the device context before that is released.
  SelectObject(dc, old);
  ReleaseDC(sheet, dc);
  // Average letter width, rounded to the nearest pixel: an extent of 338 for the 52 letters gives
  // 338 / 26 = 13, then 14 / 2 = 7.
  const int w = (letters.cx / 26 + 1) / 2, h = metrics.tmHeight;
  Mapped m{CSize(t.m_cx * w / 4, t.m_cy * h / 8), {}};
  for (WORD i = 0; i < t.GetControlCount(); ++i) {
    const SDlgItemTemplate* c = t.GetControlOnPos(i);
    const int x = c->x * w / 4, y = c->y * h / 8;
    // Position and size are scaled separately, each rounded down, and then added. With w 7, an x
    // of 1 and a cx of 1 give a right edge of 1 + 1 = 2, whereas scaling their sum would give 3.
    // Controls that share an id overwrite one another in the map.
    m.controls[c->id] = CRect(x, y, x + c->cx * w / 4, y + c->cy * h / 8);
  }
  return m;
}

// The rule: edges beyond the placeholder's centre move by the growth.
CRect Grown(CRect r, CPoint centre, int dx, int dy) {
  // Each edge is tested on its own, so a control moves, stretches or stays. With the centre at 100
  // and dx 40, 120..160 becomes 160..200, 10..190 becomes 10..230, and 10..90 is unchanged. An
  // edge exactly on the centre stays.
  if (r.left > centre.x) r.left += dx;
  if (r.right > centre.x) r.right += dx;
  if (r.top > centre.y) r.top += dy;
  if (r.bottom > centre.y) r.bottom += dy;
  return r;
}

// Makes ResizeForPage callable from a test, which can then pretend that a page of a chosen size is
// being created.
class Sheet : public CSmartPropertySheet {
 public:
  using CSmartPropertySheet::CSmartPropertySheet;
  using CSmartPropertySheet::ResizeForPage;
};

}  // namespace

// DoModal blocks until the queued action ends the sheet, and the windows are gone when it returns.
// The action therefore copies all rectangles and flags into locals, and the layout is checked
// afterwards.
TEST(SmartPropertySheet, TheTemplateAndTheLargerPageGiveTheLayout) {
  Sheet sheet(kSheet);
  CSmartPropertyPage small(kSmallPage), large(kLargePage);
  sheet.AddPage(&small);
  sheet.AddPage(&large);
  struct Seen {
    CRect tab, text, ok, cancel, page;
    CSize client;
    // These start as true, so the checks for absent controls fail if the action never ran.
    bool apply = true, help = true, placeholder = true;
    CString caption;
  };
  auto look = [&](HWND window, Seen& seen) {
    CRect client;
    ::GetClientRect(window, &client);
    seen.client = client.Size();
    seen.tab = ChildRect(window, sheet.GetTabControl()->m_hWnd);
    seen.text = ChildRect(window, ::GetDlgItem(window, kText));
    seen.ok = ChildRect(window, ::GetDlgItem(window, IDOK));
    seen.cancel = ChildRect(window, ::GetDlgItem(window, IDCANCEL));
    seen.page = ChildRect(window, sheet.GetActivePage()->m_hWnd);
    seen.apply = ::GetDlgItem(window, ID_APPLY_NOW) != nullptr;
    seen.help = ::GetDlgItem(window, IDHELP) != nullptr;
    seen.placeholder = ::GetDlgItem(window, 16522) != nullptr;
    char caption[64] = {};
    ::GetWindowText(window, caption, sizeof caption);
    seen.caption = caption;
  };
  Seen first, second;
  Mapped mapped;
  CRect display;
  tv::QueueDialogAction("Innstillinger", [&](HWND window) {
    mapped = MapTemplate(window, kSheet);
    look(window, first);
    display = first.tab;
    // With FALSE, AdjustRect turns the tab control's outer rectangle into the area left for a
    // page. The rectangle is already in sheet coordinates, as are the page rectangles compared
    // with it.
    sheet.GetTabControl()->AdjustRect(FALSE, &display);
    ostreltest::SaveWindow(window, "smartsheet-small");
    // The second look shows whether switching to the larger page changes the layout. It must not,
    // because the sheet has to be grown for that page before it is first shown.
    sheet.SetActivePage(1);
    look(window, second);
    ostreltest::SaveWindow(window, "smartsheet-large");
    tv::EndDialogWith(window, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);

  EXPECT_STREQ(first.caption, "Innstillinger");
  EXPECT_FALSE(first.apply);
  EXPECT_FALSE(first.help);
  EXPECT_FALSE(first.placeholder);
  // The tab control stands on the placeholder grown for the pages.
  const CRect placeholder = mapped.controls.at(16522);
  // The growth is measured on the tab control, not predicted. The other controls and the client
  // area must then follow from these same two numbers.
  const int dx = first.tab.Width() - placeholder.Width(), dy = first.tab.Height() - placeholder.Height();
  EXPECT_GT(dx, 0);  // the large page is wider than the placeholder
  EXPECT_GE(dy, 0);
  const CPoint centre = placeholder.CenterPoint();
  // The placeholder's left and top edges lie before its own centre and its right and bottom edges
  // after it, so the tab control keeps its top left corner and grows right and down.
  EXPECT_EQ(first.tab, Grown(placeholder, centre, dx, dy));
  EXPECT_EQ(first.text, Grown(mapped.controls.at(kText), centre, dx, dy));
  EXPECT_EQ(first.ok, Grown(mapped.controls.at(IDOK), centre, dx, dy));
  EXPECT_EQ(first.cancel, Grown(mapped.controls.at(IDCANCEL), centre, dx, dy));
  EXPECT_EQ(first.client, mapped.size + CSize(dx, dy));
  // OK and Cancel lie right of the centre: moved, not stretched.
  EXPECT_EQ(first.ok.left, mapped.controls.at(IDOK).left + dx);
  EXPECT_EQ(first.ok.Width(), mapped.controls.at(IDOK).Width());
  // Each page fills the tab control's display area.
  EXPECT_EQ(first.page, display);
  EXPECT_EQ(second.page, display);
  EXPECT_EQ(second.tab, first.tab);
  EXPECT_EQ(second.client, first.client);
}

// A page 40 pixels wider than the placeholder's display area widens the
// sheet by 40 and moves what lies right of the placeholder's centre by 40.
TEST(SmartPropertySheet, APage40PixelsWiderMovesTheButtonsBy40) {
  Sheet sheet(kSheet);
  CSmartPropertyPage small(kSmallPage);
  sheet.AddPage(&small);
  CRect okBefore, okAfter, textBefore, textAfter, tabBefore, tabAfter, windowBefore, windowAfter;
  tv::QueueDialogAction("Innstillinger", [&](HWND window) {
    tabBefore = ChildRect(window, sheet.GetTabControl()->m_hWnd);
    okBefore = ChildRect(window, ::GetDlgItem(window, IDOK));
    textBefore = ChildRect(window, ::GetDlgItem(window, kText));
    ::GetWindowRect(window, &windowBefore);
    CPoint position;
    CSize area;
    // The current page area is the starting point, so the request below is exactly 40 pixels wider
    // and no higher, whatever the font.
    sheet.GetPagePos(position, area);
    CREATESTRUCTA create{};
    create.cx = area.cx + 40;
    create.cy = area.cy;
    // Only cx and cy of the structure are filled in; everything else is zero, and no page window
    // is passed.
    sheet.ResizeForPage(nullptr, &create);
    tabAfter = ChildRect(window, sheet.GetTabControl()->m_hWnd);
    okAfter = ChildRect(window, ::GetDlgItem(window, IDOK));
    textAfter = ChildRect(window, ::GetDlgItem(window, kText));
    ::GetWindowRect(window, &windowAfter);
    EXPECT_EQ(::GetDlgItem(window, 16522), nullptr);
    tv::EndDialogWith(window, IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_EQ(windowAfter.Width(), windowBefore.Width() + 40);
  EXPECT_EQ(windowAfter.Height(), windowBefore.Height());
  // Adding a point shifts the whole rectangle, so this also checks that the button keeps its size.
  EXPECT_EQ(okAfter, okBefore + CPoint(40, 0));
  EXPECT_EQ(tabAfter.Width(), tabBefore.Width() + 40);
  EXPECT_EQ(textAfter.left, textBefore.left);
  EXPECT_EQ(textAfter.Width(), textBefore.Width() + 40);  // it spans the centre
}

TEST(SmartPropertySheet, ATemplateWithoutCancelRemovesIt) {
  CSmartPropertySheet sheet(kOkOnly);
  CSmartPropertyPage small(kSmallPage);
  sheet.AddPage(&small);
  // Each flag starts opposite to the value expected, so an action that never ran fails all four
  // checks.
  bool ok = false, cancel = true, apply = true, help = true;
  tv::QueueDialogAction("Bare OK", [&](HWND window) {
    ok = ::GetDlgItem(window, IDOK) != nullptr;
    cancel = ::GetDlgItem(window, IDCANCEL) != nullptr;
    apply = ::GetDlgItem(window, ID_APPLY_NOW) != nullptr;
    help = ::GetDlgItem(window, IDHELP) != nullptr;
    ostreltest::SaveWindow(window, "smartsheet-okonly");
    tv::ClickControl(window, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(cancel);
  EXPECT_FALSE(apply);
  EXPECT_FALSE(help);
}

namespace {

class FailingSheet : public CSmartPropertySheet {
 public:
  using CSmartPropertySheet::CSmartPropertySheet;

 protected:
  // Fail throws an MFC user exception and does not return, so the exchange breaks off here.
  void DoDataExchange(CDataExchange* pDX) override { pDX->Fail(); }
};

class RecordingHelpSheet : public CHelpPropertySheet {
 public:
  using CHelpPropertySheet::CHelpPropertySheet;
  std::vector<LPARAM> requests;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Stores the lParam of the help request and answers TRUE without calling the base class, so no
    // help is really opened.
    if (message == 0x0365) {
      requests.push_back(lParam);
      return TRUE;
    }
    return CHelpPropertySheet::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

// Kept as the system has it: a sheet whose controls refuse their data ends
// at once with result 3.
TEST(SmartPropertySheet, AFailingDataExchangeEndsTheSheetWith3) {
  FailingSheet sheet(kSheet);
  CSmartPropertyPage small(kSmallPage);
  sheet.AddPage(&small);
  // No action is queued to close the sheet: it has to end by itself.
  EXPECT_EQ(sheet.DoModal(), 3);
}

TEST(HelpPropertySheet, HelpAsksForItsTopic) {
  RecordingHelpSheet sheet("Hjelpeark", nullptr, 0, 4711);
  CPropertyPage page(kSmallPage);
  sheet.AddPage(&page);
  // The flag must be set by the constructor already, since the sheet reads it when its window is
  // made.
  EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_HASHELP);
  bool shown = false;
  // Two actions are queued because Help leaves the sheet open: the first clicks the button, the
  // second ends the modal loop.
  tv::QueueDialogAction("Hjelpeark", [&](HWND window) {
    shown = ::IsWindowVisible(::GetDlgItem(window, IDHELP)) != FALSE;
    tv::ClickControl(window, IDHELP);
  });
  tv::QueueDialogAction("Hjelpeark", [&](HWND window) { tv::EndDialogWith(window, IDCANCEL); });
  sheet.DoModal();
  EXPECT_TRUE(shown);
  // Exactly one request arrives, carrying the topic number unchanged.
  EXPECT_EQ(sheet.requests, (std::vector<LPARAM>{4711}));
  // A sheet made without a topic gets its Help flag from SetHelpID; no window is needed for that.
  CHelpPropertySheet later;
  later.SetHelpID(12);
  EXPECT_TRUE(later.m_psh.dwFlags & PSH_HASHELP);
}
