// The small controls on a modeless dialog, driven as a person would: a link
// clicked open through the desktop's opener, its cursor and colours, the
// coloured and the font-sample statics painted, and the font chosen in the
// driven font dialog.
#include <afxwin.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <sys/stat.h>

#include "WindowTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/DialogDriver.h"
#include "pelmic/ColorStatic.h"
#include "pelmic/SampleStatic.h"
#include "pelmic/StaticLink.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// These must match the control ids in dialog template 100, because DDX_Control finds the controls
// by id. They count on from 101 to kSample = 108, so a name inserted in the middle shifts those
// after it.
enum : int { kFileLink = 101, kAddressLink, kIcon, kFrame, kNoPrefix, kCentred, kColour, kSample };

class CSmallControlsDlg : public CDialog {
 public:
  CSmallControlsDlg() : CDialog(100) {}
  CStaticLink m_fileLink;
  // The one link here with a target of its own; the others have none and depend on their window
  // text.
  CStaticLink m_addressLink{"http://example.org/tovren"};
  CStaticLink m_icon, m_frame, m_noPrefix, m_centred;
  CColorStatic m_colour;
  CSampleStatic m_sample;

 protected:
  // CDialog::OnInitDialog runs this during Create, and DDX_Control subclasses the controls, so the
  // members have their windows before a test body starts.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kFileLink, m_fileLink);
    DDX_Control(pDX, kAddressLink, m_addressLink);
    DDX_Control(pDX, kIcon, m_icon);
    DDX_Control(pDX, kFrame, m_frame);
    DDX_Control(pDX, kNoPrefix, m_noPrefix);
    DDX_Control(pDX, kCentred, m_centred);
    DDX_Control(pDX, kColour, m_colour);
    DDX_Control(pDX, kSample, m_sample);
  }
};

// A file that cannot be opened gives an empty string, not an error. Opened depends on this while
// the opener has not yet written anything.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SmallControls : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetMessageBoxes();
    // Must come before the first click, since a link that is opened starts whatever xdg-open PATH
    // leads to at that moment.
    InstallOpener();
    ASSERT_TRUE(dlg.Create(100));
    coretest::Pump();
  }
  void TearDown() override {
    // The dialog object outlives TearDown, so its window is destroyed here, before the window
    // manager is reset.
    dlg.DestroyWindow();
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    tv::ResetWindowManager();
  }
  // A desktop opener first on PATH that writes down what it was given.
  void InstallOpener() {
    const std::string programs = tvtest::Folder("programs");
    opened = programs + "/opened";
    const std::string script = programs + "/xdg-open";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it can be run. It appends its first argument as one line, which lets the tests count
    // openings by newlines.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << opened << "\"\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    setenv("PATH", (programs + ":" + (path ? path : "")).c_str(), 1);
  }
  // What the opener got, once it has written `lines` lines (bounded wait:
  // the opener runs as a process of its own).
  std::string Opened(size_t lines) {
    std::string text;
    // At most 300 waits of 10 ms, about three seconds. When the time is up, whatever was written
    // is returned, and the caller's comparison then shows what is missing.
    for (int i = 0; i < 300; ++i) {
      text = Slurp(opened);
      // Counting newlines rather than bytes keeps a half-written line from ending the wait.
      if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
  }
  std::string opened;
  CSmallControlsDlg dlg;
};

TEST_F(SmallControls, LinkWithoutTargetOpensTheFileItsTextNamesAndTurnsPurple) {
  const std::string file = tvtest::Folder("docs") + "/Manual.pdf";
  // The file has to exist for the open to succeed; the case with missing.pdf shows the other
  // outcome.
  std::ofstream(file) << "%PDF";
  dlg.m_fileLink.SetWindowText(file.c_str());
  coretest::SavePng(dlg.m_hWnd, "small-controls-unvisited");
  EXPECT_EQ(dlg.m_fileLink.m_color, RGB(0, 0, 255));
  coretest::ClickOn(dlg.m_fileLink.m_hWnd);
  EXPECT_EQ(Opened(1), file + "\n");
  EXPECT_EQ(dlg.m_fileLink.m_color, RGB(128, 0, 128));
  // The link had no target before the click. Having taken its window text as one, it keeps it in
  // m_link.
  EXPECT_STREQ(dlg.m_fileLink.m_link, file.c_str());
  EXPECT_TRUE(tv::MessageBeeps().empty());
  coretest::SavePng(dlg.m_hWnd, "small-controls-visited");
}

TEST_F(SmallControls, LinkWithATargetOpensTheTargetNotItsText) {
  coretest::ClickOn(dlg.m_addressLink.m_hWnd);
  EXPECT_EQ(Opened(1), "http://example.org/tovren\n");
  EXPECT_EQ(dlg.m_addressLink.m_color, CStaticLink::g_colorVisited);
}

TEST_F(SmallControls, LinkTheShellCannotOpenBeepsAndStaysBlue) {
  dlg.m_fileLink.SetWindowText((tvtest::Folder("docs") + "/missing.pdf").c_str());
  coretest::ClickOn(dlg.m_fileLink.m_hWnd);
  // The braces make a vector holding the single element 0, so exactly one beep of type 0 is
  // expected, not an empty list.
  EXPECT_EQ(tv::MessageBeeps(), std::vector<UINT>{0});
  EXPECT_EQ(dlg.m_fileLink.m_color, CStaticLink::g_colorUnvisited);
}

// Nothing sets a text here, so the case depends on the dialog template leaving kFileLink empty.
TEST_F(SmallControls, LinkWithNeitherTargetNorTextDoesNothing) {
  coretest::ClickOn(dlg.m_fileLink.m_hWnd);
  EXPECT_TRUE(tv::MessageBeeps().empty());
  EXPECT_EQ(dlg.m_fileLink.m_color, CStaticLink::g_colorUnvisited);
  EXPECT_EQ(Slurp(opened), "");
}

// The hand is looked for once in a process, so this case is a suite of its
// own, which the grouped run keeps to a process of its own
// (TOVREN_CASE_PER_PROCESS): there it finds none had.
class SmallControlsCursor : public SmallControls {};

TEST_F(SmallControlsCursor, LinkShowsTheHandCursorLookedForOnce) {
  EXPECT_EQ(CStaticLink::g_hCursorLink, nullptr);
  const POINT p = coretest::CentreOf(dlg.m_addressLink.m_hWnd);
  tv::headless::MoveMouse(p.x, p.y);
  coretest::Pump();
  // A system cursor loaded this way is shared, so loading it again gives the same handle and
  // comparing handles is enough.
  HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
  EXPECT_EQ(::GetCursor(), hand);
  EXPECT_EQ(CStaticLink::g_hCursorLink, hand);
  // A second link over the same cursor: still the one that was found.
  const POINT q = coretest::CentreOf(dlg.m_centred.m_hWnd);
  tv::headless::MoveMouse(q.x, q.y);
  coretest::Pump();
  EXPECT_EQ(::GetCursor(), hand);
  EXPECT_EQ(CStaticLink::g_hCursorLink, hand);
}

// WM_CTLCOLORSTATIC is sent by hand to the dialog, as a static control does when it paints. The
// handler's choice shows in the returned brush and in what it did to the device context. The text
// colour is reset to RGB(1, 2, 3) before the message, so blue cannot be left over from the
// previous control.
TEST_F(SmallControls, OnlyTextStylesArePaintedAsALink) {
  struct Case {
    int id;
    bool link;
  };
  HDC dc = ::GetDC(dlg.m_hWnd);
  for (const Case c : {Case{kAddressLink, true}, Case{kCentred, true}, Case{kIcon, false}, Case{kFrame, false},
                       Case{kNoPrefix, false}}) {
    ::SetTextColor(dc, RGB(1, 2, 3));
    HWND control = ::GetDlgItem(dlg.m_hWnd, c.id);
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessage(dlg.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    // Comparing the comparison with c.link checks both directions: a link must return the hollow
    // brush, and the other styles must not.
    EXPECT_EQ(brush == ::GetStockObject(HOLLOW_BRUSH), c.link) << c.id;
    EXPECT_EQ(::GetTextColor(dc) == RGB(0, 0, 255), c.link) << c.id;
    if (c.link) {
      LOGFONT lf{};
      ::GetObject(::GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf);
      EXPECT_TRUE(lf.lfUnderline) << c.id;
      EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
    }
  }
  ::ReleaseDC(dlg.m_hWnd, dc);
}

// A link made on the heap that goes with its window.
class CCountedLink : public CStaticLink {
 public:
  // No target, and TRUE asks the link to delete itself when its window is destroyed, so it must be
  // made with new and not deleted by its creator.
  explicit CCountedLink(int* deleted) : CStaticLink(nullptr, TRUE), m_deleted(deleted) {}
  ~CCountedLink() override { ++*m_deleted; }

 private:
  int* m_deleted;
};

TEST_F(SmallControls, LinkMadeToDeleteItselfGoesWithItsWindow) {
  int deleted = 0;
  auto* link = new CCountedLink(&deleted);
  ASSERT_TRUE(link->Create("Midlertidig", WS_CHILD | WS_VISIBLE, CRect(4, 180, 80, 196), &dlg, 120));
  EXPECT_TRUE(link->IsKindOf(RUNTIME_CLASS(CStatic)));
  // CCountedLink declares no runtime class of its own, so the name comes from its base.
  EXPECT_STREQ(link->GetRuntimeClass()->m_lpszClassName, "CStaticLink");
  // The object is gone after this call and link dangles. The counter can still be read because it
  // lives in the test, not in the link.
  link->DestroyWindow();
  EXPECT_EQ(deleted, 1);
}

TEST_F(SmallControls, ColourStaticIsAFramedRectangleOfItsColour) {
  EXPECT_EQ(dlg.m_colour.GetBackColor(), ::GetSysColor(COLOR_BTNFACE));
  dlg.m_colour.SetBackColor(RGB(200, 30, 40));
  // PixelOf calls UpdateWindow, which paints only invalid areas, so the control is marked for
  // repainting first.
  dlg.m_colour.Invalidate();
  EXPECT_EQ(dlg.m_colour.GetBackColor(), RGB(200, 30, 40));
  CRect r;
  dlg.m_colour.GetClientRect(&r);
  EXPECT_EQ(coretest::PixelOf(dlg.m_colour.m_hWnd, r.Width() / 2, r.Height() / 2), RGB(200, 30, 40));
  // The frame is black: the middle of the left edge and the bottom right corner are sampled. The
  // client rectangle's right and bottom are exclusive, hence the - 1.
  EXPECT_EQ(coretest::PixelOf(dlg.m_colour.m_hWnd, 0, r.Height() / 2), RGB(0, 0, 0));
  EXPECT_EQ(coretest::PixelOf(dlg.m_colour.m_hWnd, r.Width() - 1, r.Height() - 1), RGB(0, 0, 0));
  coretest::SavePng(dlg.m_hWnd, "small-controls-colour");
}

TEST(SampleStaticPolice, SetAndGetConvertBetweenPointsAndHeight) {
  struct Case {
    int size, bold;
    LONG height, weight;
    int sizeBack;
  };
  // The numbers follow size * 96 / 72 with the fraction dropped both ways: 10 points give 13.33,
  // stored as -13, and 13 * 72 / 96 = 9.75 reads back as 9. Likewise 8 becomes -10 and then 7,
  // while 12 gives exactly 16 and survives. A nonzero bold, even 3, is stored as weight 700 and
  // reads back as 1.
  for (const Case c : {Case{12, 0, -16, 400, 12}, Case{10, 1, -13, 700, 9}, Case{8, 3, -10, 700, 7},
                       Case{0, 0, 0, 400, 0}}) {
    CSampleStatic sample;
    CString face = "Arial";
    sample.SetPolice(face, c.size, c.bold, 1, 0, 1, RGB(10, 20, 30));
    const LOGFONTA* lf = sample.GetLogFont();
    EXPECT_EQ(lf->lfHeight, c.height) << c.size;
    EXPECT_EQ(lf->lfWeight, c.weight) << c.size;
    EXPECT_EQ(lf->lfItalic, 1);
    EXPECT_EQ(lf->lfStrikeOut, 1);
    EXPECT_EQ(lf->lfOutPrecision, 3);
    EXPECT_EQ(lf->lfClipPrecision, 2);
    EXPECT_EQ(lf->lfQuality, 1);
    EXPECT_EQ(lf->lfPitchAndFamily, 2);
    EXPECT_STREQ(lf->lfFaceName, "Arial");
    CString faceBack;
    // Starting from -1, which is no valid answer, shows up an output that GetPolice fails to set.
    int size = -1, bold = -1, italic = -1, underline = -1, strikeOut = -1;
    COLORREF colour = 0;
    sample.GetPolice(faceBack, size, bold, italic, underline, strikeOut, colour);
    EXPECT_EQ(size, c.sizeBack);
    EXPECT_EQ(bold, c.bold ? 1 : 0);
    EXPECT_EQ(std::vector<int>({italic, underline, strikeOut}), std::vector<int>({1, 0, 1}));
    EXPECT_EQ(colour, RGB(10, 20, 30));
    EXPECT_EQ(faceBack, "Arial");
  }
}

// The sample is painted in its font and colour, centred across the control;
// a new colour and a larger font show.
TEST_F(SmallControls, TheSamplePaintsItsTextCentredInItsFontAndColour) {
  // The bounds start beyond the reach of a real control and at -1, so the first matching pixel
  // replaces them all. Without a match count stays 0 and the bounds mean nothing.
  struct Ink {
    int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  };
  CRect r;
  dlg.m_sample.GetClientRect(&r);
  auto inkOf = [&](COLORREF colour) {
    dlg.m_sample.Invalidate();
    Ink ink;
    ::UpdateWindow(dlg.m_hWnd);
    HDC dc = ::GetDC(dlg.m_sample.m_hWnd);
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x) {
        const COLORREF c = ::GetPixel(dc, x, y);
        // A tolerance of 40 per channel lets in slightly blended edge pixels: for RGB(200, 0, 0),
        // a pixel of (230, 30, 30) counts and one of (230, 90, 90) does not.
        if (std::abs(GetRValue(c) - GetRValue(colour)) > 40 || std::abs(GetGValue(c) - GetGValue(colour)) > 40 ||
            std::abs(GetBValue(c) - GetBValue(colour)) > 40)
          continue;
        ++ink.count;
        // right is the last inked column itself, so the room beyond it is Width() - 1 - right. Ink
        // from 30 to 69 in a width of 100 leaves 30 on both sides.
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
    ::ReleaseDC(dlg.m_sample.m_hWnd, dc);
    return ink;
  };
  CString face = "Arial";
  dlg.m_sample.SetSampleText("HHHH");
  dlg.m_sample.SetPolice(face, 10, 1, 0, 0, 0, RGB(200, 0, 0));
  const Ink small = inkOf(RGB(200, 0, 0));
  ASSERT_GT(small.count, 20) << "the sample's text in its colour";
  EXPECT_EQ(inkOf(RGB(0, 0, 200)).count, 0);
  // Centred across: as much room on either side (a pixel or two for the
  // font's own spacing). The vertical centring of the formats (5) takes
  // effect for single lines only, so the text stands at the top.
  EXPECT_LE(std::abs(small.left - (r.Width() - 1 - small.right)), 3) << small.left << " " << small.right;
  EXPECT_LE(small.top, 6) << small.top;
  coretest::SavePng(dlg.m_hWnd, "small-controls-sample");
  // The colour changes along with the size, so red pixels left from the first painting could not
  // be counted as part of the larger text.
  dlg.m_sample.SetPolice(face, 14, 1, 0, 0, 0, RGB(0, 0, 200));
  const Ink large = inkOf(RGB(0, 0, 200));
  EXPECT_GT(large.right - large.left, small.right - small.left) << "the larger font";
  EXPECT_GT(large.count, small.count);
}

TEST(SampleStaticPolice, SemiBoldReadsBackAsNotBold) {
  CSampleStatic sample;
  LOGFONTA lf{};
  lf.lfHeight = -16;
  // 600 lies between the 400 and 700 that SetPolice writes, and GetPolice does not count it as
  // bold.
  lf.lfWeight = 600;
  sample.SetLogFont(&lf);
  CString face;
  int size = 0, bold = -1, italic = 0, underline = 0, strikeOut = 0;
  // Starts at 1 so that the 0 expected below must have been written by GetPolice; SetLogFont was
  // given no colour.
  COLORREF colour = 1;
  sample.GetPolice(face, size, bold, italic, underline, strikeOut, colour);
  EXPECT_EQ(bold, 0);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(colour, 0u);
}

TEST_F(SmallControls, ChangerPoliceTakesTheFontChosenInTheFontDialog) {
  CString face = "Arial";
  dlg.m_sample.SetPolice(face, 10, 0, 0, 0, 0, RGB(0, 0, 0));
  dlg.m_sample.SetSampleText("AaBbYyZz");
  dlg.m_sample.Invalidate();
  std::string shownFace, shownSize;
  bool effects = false;
  // Queued in advance because ChangerPolice returns only once the dialog has closed. This action
  // just looks at the dialog's opening state; the answer queued below makes the choice.
  tv::QueueDialogAction("Skrift", [&](HWND font) {
    char text[64] = {};
    ::GetDlgItemText(font, cmb1, text, sizeof text);
    shownFace = text;
    ::GetDlgItemText(font, cmb3, text, sizeof text);
    shownSize = text;
    // The effects: the underline box and the colour list are there.
    effects = ::GetDlgItem(font, chx2) && ::IsWindowVisible(::GetDlgItem(font, cmb4));
    coretest::SavePng(font, "small-controls-font-dialog");
  });
  tv::FontAnswer answer;
  answer.face = "Courier New";
  answer.points = 14;
  answer.style = "Fet";
  answer.underline = 1;
  answer.colour = RGB(255, 0, 0);
  tv::QueueFontAnswer(answer, "Skrift");
  EXPECT_TRUE(dlg.m_sample.ChangerPolice());
  EXPECT_EQ(shownFace, "Arial");
  // SetPolice stored 10 points as height -13, which GetPolice would give back as 9, yet the dialog
  // still shows 10.
  EXPECT_EQ(shownSize, "10");
  EXPECT_TRUE(effects);
  CString chosen;
  int size = 0, bold = 0, italic = 0, underline = 0, strikeOut = 0;
  COLORREF colour = 0;
  dlg.m_sample.GetPolice(chosen, size, bold, italic, underline, strikeOut, colour);
  EXPECT_EQ(chosen, "Courier New");
  // Of the whole heights only 19 reads back as 14 (19 * 72 / 96 = 14.25). SetPolice would have cut
  // 18.67 down to 18, which reads back as 13, so the height from the dialog has to be kept as it
  // is.
  EXPECT_EQ(size, 14);
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(underline, 1);
  EXPECT_EQ(colour, RGB(255, 0, 0));
  // The dialog repaints the sample's place, background first.
  CRect place, update;
  dlg.m_sample.GetWindowRect(&place);
  dlg.ScreenToClient(&place);
  // Must be asked before anything paints the dialog, since painting clears the update region; the
  // snapshot therefore comes last.
  ASSERT_TRUE(::GetUpdateRect(dlg.m_hWnd, &update, FALSE));
  // The intersection equals place only when the update rectangle covers the sample completely.
  EXPECT_EQ(update & place, place);
  coretest::SavePng(dlg.m_hWnd, "small-controls-sample");
}

TEST_F(SmallControls, ChangerPoliceCancelledKeepsTheFont) {
  CString face = "Arial";
  dlg.m_sample.SetPolice(face, 12, 1, 0, 0, 0, RGB(0, 0, 255));
  // A copy, not the pointer, so that the comparison below is with the font as it was before the
  // dialog.
  const LOGFONTA before = *dlg.m_sample.GetLogFont();
  // Another face is entered before cancelling, so there is a change for the cancel to discard.
  tv::QueueDialogAction([](HWND font) {
    ::SetDlgItemText(font, cmb1, "Courier New");
    tv::EndDialogWith(font, IDCANCEL);
  });
  EXPECT_FALSE(dlg.m_sample.ChangerPolice());
  // Comparing the raw bytes covers the whole structure, including what follows the terminating
  // zero in lfFaceName.
  EXPECT_EQ(std::memcmp(&before, dlg.m_sample.GetLogFont(), sizeof before), 0);
  EXPECT_EQ(dlg.m_sample.GetCouleur(), RGB(0, 0, 255));
}

}  // namespace
