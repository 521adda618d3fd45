// The framework's common dialog classes over the API's dialogs: DoModal of
// each driven headless, a derived font dialog with its own template from
// the test module seeing its controls filled in OnInitDialog.
#include <gtest/gtest.h>
#include <afxdlgs.h>

#include "CommonDialogTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/DialogDriver.h"

#include <cstring>

using namespace cdtest;

TEST(FrameworkFileDialog, FilterWithBarsAndTheChosenNameParts) {
  const std::string folder = WindowsFolder("rammeverk");
  MakeFile(folder + "\\liste.csv");
  // Bars take the place of the zeros in the API's filter, and two bars end the list. The colon and
  // parentheses in the second text must not disturb the split.
  CFileDialog dialog(TRUE, nullptr, (folder + "\\*.csv").c_str(), OFN_FILEMUSTEXIST,
                     "HTML (*.htm)|*.htm|Tekst (Deletegn: Komma) (*.csv)|*.csv||");
  // Filters are counted from 1, so 2 is the *.csv pair. It has to be set before DoModal, which
  // reads the record.
  dialog.m_ofn.nFilterIndex = 2;
  tv::QueueFileDialogAnswer("liste.csv");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), folder + "\\liste.csv");
  EXPECT_EQ(std::string(dialog.GetFileName()), "liste.csv");
  EXPECT_EQ(std::string(dialog.GetFileExt()), "csv");
  // In the framework the title is the name without its extension, unlike the API's GetFileTitle,
  // which kept "skap.qtv" whole.
  EXPECT_EQ(std::string(dialog.GetFileTitle()), "liste");
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
}

TEST(FrameworkFileDialog, SeveralNamesThroughTheirPositions) {
  const std::string folder = WindowsFolder("flere");
  MakeFile(folder + "\\a.txt");
  MakeFile(folder + "\\b.txt");
  CFileDialog dialog(TRUE, nullptr, (folder + "\\").c_str(), OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
  tv::QueueFileDialogAnswer("\"a.txt\" \"b.txt\"");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  std::vector<std::string> paths;
  // GetNextPathName returns one full path and moves pos on, setting it to null after the last
  // name, which ends the loop. The folder is stored once in the buffer and has to be put in front
  // of each name.
  for (POSITION pos = dialog.GetStartPosition(); pos;) paths.push_back(std::string(dialog.GetNextPathName(pos)));
  EXPECT_EQ(paths, (std::vector<std::string>{folder + "\\a.txt", folder + "\\b.txt"}));
}

namespace {

// As the system's font dialogs do: their own template of another module,
// a look at the filled lists in OnInitDialog, the result read after OK.
class CTestFontDialog : public CFontDialog {
 public:
  explicit CTestFontDialog(LOGFONT* font) : CFontDialog(font, CF_SCREENFONTS | CF_EFFECTS) {
    // The base constructor has set up m_cf, and DoModal reads it later, so the template is filled
    // in between. The flag is added with |= to keep those already set.
    m_cf.hInstance = GetModuleHandle(nullptr);
    m_cf.lpTemplateName = MAKEINTRESOURCE(6000);
    m_cf.Flags |= CF_ENABLETEMPLATE;
  }
  BOOL OnInitDialog() override {
    // The base class goes first, as the colour list is counted and the current font read right
    // after it. Both values are kept in members because the window is gone when the test looks at
    // them.
    const BOOL result = CFontDialog::OnInitDialog();
    coloursAtInit = int(::SendDlgItemMessage(m_hWnd, cmb4, CB_GETCOUNT, 0, 0));
    LOGFONT current{};
    GetCurrentFont(&current);
    heightAtInit = current.lfHeight;
    return result;
  }
  int coloursAtInit = 0;
  LONG heightAtInit = 0;
};

}  // namespace

TEST(FrameworkFontDialog, DerivedDialogWithItsOwnTemplate) {
  LOGFONT font{};
  std::strcpy(font.lfFaceName, "Arial");
  font.lfHeight = -16;
  font.lfWeight = FW_NORMAL;
  CTestFontDialog dialog(&font);
  // The caller passed a font, so the constructor itself must have asked for the dialog to start
  // from it.
  EXPECT_TRUE(dialog.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
  tv::FontAnswer answer;
  answer.points = 10;
  answer.style = "Fet";
  answer.colour = RGB(0, 0, 255);
  tv::QueueFontAnswer(answer);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.coloursAtInit, 16);
  EXPECT_EQ(dialog.heightAtInit, -16);
  // Tenths of a point, so 10 points read as 100.
  EXPECT_EQ(dialog.GetSize(), 100);
  EXPECT_TRUE(dialog.IsBold());
  EXPECT_EQ(dialog.GetColor(), RGB(0, 0, 255));
  EXPECT_EQ(std::string(dialog.GetFaceName()), "Arial");
  EXPECT_EQ(font.lfHeight, -13);  // the caller's font is the one filled
  EXPECT_EQ(dialog.m_lf.lfHeight, -13);
  // The window is detached when DoModal is over, while the getters above still work from the
  // stored result.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(FrameworkFontDialog, CancelLeavesTheFontAsItWas) {
  LOGFONT font{};
  std::strcpy(font.lfFaceName, "Arial");
  font.lfHeight = -16;
  CFontDialog dialog(&font);
  // No action is queued, so the dialog ends as cancelled and must not write to the caller's font.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // unattended
  EXPECT_EQ(font.lfHeight, -16);
}

TEST(FrameworkColorDialog, FullOpenAnswerAndCustomColoursKept) {
  COLORREF custom[16];
  for (auto& c : custom) c = RGB(0, 0, 0);
  custom[3] = RGB(1, 2, 3);
  // The custom colours belong to the class and not to one dialog, so they are set before the
  // dialog is made. Its record must point at that same shared array, which is how colours added in
  // one dialog reach the next.
  CColorDialog::SetCustomColors(custom);
  CColorDialog dialog(RGB(255, 0, 0), CC_FULLOPEN);
  tv::QueueColorAnswer(RGB(10, 20, 30));
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
  EXPECT_EQ(CColorDialog::GetSavedCustomColors()[3], RGB(1, 2, 3));
  EXPECT_EQ(dialog.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
}

TEST(FrameworkPrintDialog, DefaultsRangeCopiesAndPrinterDc) {
  CPrintDialog defaults(FALSE);
  // Fills the record with the default printer without a user's choice, so nothing is queued for
  // it.
  ASSERT_TRUE(defaults.GetDefaults());
  EXPECT_EQ(std::string(defaults.GetDeviceName()), tv::PrinterName());
  ASSERT_NE(defaults.GetDevMode(), nullptr);
  EXPECT_EQ(defaults.GetDevMode()->dmPaperSize, DMPAPER_A4);

  CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_NOSELECTION);
  dialog.m_pd.nMinPage = 1;
  dialog.m_pd.nMaxPage = 4;
  // The dialog starts with all pages marked. An answer with page numbers has to switch it to a
  // range, and 2 to 3 lies within the limits 1 to 4 set above.
  tv::QueuePrintAnswer({.copies = 2, .fromPage = 2, .toPage = 3});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.PrintRange());
  EXPECT_FALSE(dialog.PrintAll());
  EXPECT_EQ(dialog.GetFromPage(), 2);
  EXPECT_EQ(dialog.GetToPage(), 3);
  // PD_USEDEVMODECOPIES lets the copy count travel in the DEVMODE, and GetCopies has to give the
  // number chosen in that form too.
  EXPECT_EQ(dialog.GetCopies(), 2);
  EXPECT_NE(dialog.GetPrinterDC(), nullptr);
  HDC made = dialog.CreatePrinterDC();
  EXPECT_NE(made, nullptr);
  // A printer's resolution is higher than the 96 pixels per inch of the screen, so this shows that
  // the context is not a screen one.
  EXPECT_GT(GetDeviceCaps(made, LOGPIXELSX), 96);
  // The caller owns the context from CreatePrinterDC and deletes it.
  DeleteDC(made);
  // The DEVMODE and DEVNAMES blocks are global memory that passes to the caller, one pair for each
  // dialog object. They are freed last, since the getters above read from them.
  GlobalFree(dialog.m_pd.hDevMode);
  GlobalFree(dialog.m_pd.hDevNames);
  GlobalFree(defaults.m_pd.hDevMode);
  GlobalFree(defaults.m_pd.hDevNames);
}

TEST(FrameworkPrintDialog, SetupOnly) {
  // TRUE asks for the printer setup in place of the print dialog, and the constructor turns it
  // into PD_PRINTSETUP.
  CPrintDialog dialog(TRUE);
  EXPECT_TRUE(dialog.m_pd.Flags & PD_PRINTSETUP);
  tv::QueueDialogAction("Skriveroppsett", [](HWND window) { tv::ClickControl(window, IDOK); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetDevMode()->dmOrientation, DMORIENT_PORTRAIT);
  GlobalFree(dialog.m_pd.hDevMode);
  GlobalFree(dialog.m_pd.hDevNames);
}

namespace {

// The second colour list of the template, filled from the first and drawn
// as if it were the first, as the system's font dialog does.
class CBackgroundListDialog : public CFontDialog {
 public:
  explicit CBackgroundListDialog(LOGFONT* font) : CFontDialog(font, CF_SCREENFONTS | CF_EFFECTS) {
    m_cf.hInstance = GetModuleHandle(nullptr);
    m_cf.lpTemplateName = MAKEINTRESOURCE(6000);
    m_cf.Flags |= CF_ENABLETEMPLATE;
  }
  BOOL OnInitDialog() override {
    // The first list must be filled before it can be copied, so the base class runs first.
    const BOOL result = CFontDialog::OnInitDialog();
    const int count = int(::SendDlgItemMessage(m_hWnd, cmb4, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      ::SendDlgItemMessage(m_hWnd, cmb4, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
      // The item's data is copied along with its text, at the place the list returned, because the
      // drawing of a swatch needs the colour and not just the name.
      const LRESULT at = ::SendDlgItemMessage(m_hWnd, cmb5, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      ::SendDlgItemMessage(m_hWnd, cmb5, CB_SETITEMDATA, WPARAM(at), ::SendDlgItemMessage(m_hWnd, cmb4, CB_GETITEMDATA, i, 0));
    }
    ::SendDlgItemMessage(m_hWnd, cmb5, CB_SETCURSEL, 9, 0);  // red
    return result;
  }

 protected:
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // The base class knows the first list's number, so the item is passed on under that number.
    // The device context and rectangle still belong to the second list, and the swatch lands
    // there.
    if (nIDCtl == cmb5) lpDrawItemStruct->CtlID = cmb4;
    CFontDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
  }
  // The map declared here is what routes WM_DRAWITEM to the handler above; without its entry the
  // message would go straight to the base class.
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBackgroundListDialog, CFontDialog)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

}  // namespace

TEST(FrameworkFontDialog, ForwardedDrawingGivesTheSecondListTheSwatches) {
  LOGFONT font{};
  std::strcpy(font.lfFaceName, "Arial");
  font.lfHeight = -16;
  CBackgroundListDialog dialog(&font);
  // CLR_INVALID is what GetPixel gives on failure, so neither an action that never ran nor a point
  // outside the window can pass for red.
  COLORREF swatch = CLR_INVALID;
  tv::QueueDialogAction([&](HWND window) {
    SavePng(window, "font-background-list");
    HWND list = GetDlgItem(window, cmb5);
    RECT r;
    GetClientRect(list, &r);
    HDC dc = GetDC(list);
    // The closed list shows the selected item, red, so one pixel near its left edge at half height
    // is enough to tell whether a swatch was drawn.
    swatch = GetPixel(dc, 8, (r.bottom - r.top) / 2);  // inside the swatch at the item's left
    ReleaseDC(list, dc);
    // Nothing has to be chosen, so the dialog is cancelled once the pixel has been read.
    tv::EndDialogWith(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(swatch, RGB(255, 0, 0));
}
