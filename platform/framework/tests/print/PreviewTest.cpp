// Print preview (ID_FILE_PRINT_PREVIEW): the preview view and its toolbar
// in place of the frame's view and menu, the pages recorded through a
// context whose attributes are the printer's, paging and zoom, and the
// frame given back when the preview closes.
#include "PrintTestSupport.h"

#include <algorithm>
#include <climits>

#include "testsupport/MemoryCanvas.h"

namespace {

using namespace printtest;

// A preview view whose window cannot be made.
class CNoWindowPreviewView : public CPreviewView {
  DECLARE_DYNCREATE(CNoWindowPreviewView)

 public:
  BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CNoWindowPreviewView, CPreviewView)

CPreviewView* PreviewOf(Program& program) {
  return dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(program.pFrame->m_hWnd, AFX_IDW_PANE_FIRST)));
}

HWND ToolbarButton(Program& program, int id) {
  return ::GetDlgItem(::GetDlgItem(program.pFrame->m_hWnd, AFX_IDW_PREVIEW_BAR), id);
}

// A pixel of the view's client area as painted.
COLORREF PixelAt(CWnd* pWnd, int x, int y) {
  HDC hdc = ::GetDC(pWnd->m_hWnd);
  const COLORREF c = ::GetPixel(hdc, x, y);
  ::ReleaseDC(pWnd->m_hWnd, hdc);
  return c;
}

// Page 1 of the one-page preview: white paper on the application's work
// space, with its red block where OnPrint put it (in parts of the paper).
void ExpectPageOnePainted(CPreviewView* pPreview) {
  pPreview->UpdateWindow();
  CRect client;
  pPreview->GetClientRect(client);
  const COLORREF kWhite = RGB(255, 255, 255);
  EXPECT_EQ(PixelAt(pPreview, 2, 2), ::GetSysColor(COLOR_APPWORKSPACE));
  // The paper's edges along the middle row and column.
  const int yMid = client.Height() / 2;
  int left = -1, right = -1;
  for (int x = 0; x < client.Width(); ++x) {
    if (PixelAt(pPreview, x, yMid) != kWhite) continue;
    if (left < 0) left = x;
    right = x;
  }
  ASSERT_GE(left, 0);
  const int xMid = (left + right) / 2;
  int top = -1, bottom = -1;
  for (int y = 0; y < client.Height(); ++y) {
    if (PixelAt(pPreview, xMid, y) != kWhite) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  ASSERT_GE(top, 0);
  const auto at = [&](double fx, double fy) {
    return PixelAt(pPreview, left + int(fx * (right - left)), top + int(fy * (bottom - top)));
  };
  EXPECT_EQ(at(0.5, 0.8), kWhite);
  EXPECT_EQ(at(373.0 / 2480, 838.0 / 3508), RGB(200, 40, 40));
}

// The toolbar's buttons take their states as at idle time.
void IdleUpdate(Program& program) {
  program.pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

TEST_F(PrintTest, PreviewTakesThePlaceOfTheViewAndGivesItBack) {
  Program program;
  Script().nPages = 3;
  program.Command(ID_FILE_PRINT_PREVIEW);
  CPreviewView* pPreview = PreviewOf(program);
  ASSERT_NE(pPreview, nullptr);
  EXPECT_TRUE(Script().bSawPreview);
  EXPECT_TRUE(Script().bSawPrintingDC);
  EXPECT_EQ(Script().nPrinterWidth, 2480);  // the printer's caps, not the screen's
  EXPECT_EQ(program.pFrame->GetActiveView(), pPreview);
  EXPECT_EQ(program.pView->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
  EXPECT_FALSE(program.pView->IsWindowVisible());
  EXPECT_EQ(::GetMenu(program.pFrame->m_hWnd), nullptr);
  HWND bar = ::GetDlgItem(program.pFrame->m_hWnd, AFX_IDW_PREVIEW_BAR);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(::IsWindowVisible(bar));
  EXPECT_TRUE(tv::ShownDialogs().empty());  // preview asks for no printer
  SavePng(program.pFrame->m_hWnd, "preview-one-page.png");
  ExpectPageOnePainted(pPreview);
  // Page 1 is shown; the toolbar's Next has asked whether a page 2 exists.
  const auto& calls = Script().calls;
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "prepare printing");
  EXPECT_EQ(calls[1], "begin");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "print 1"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "print 3"), calls.end());

  ASSERT_TRUE(tv::ClickControl(bar, AFX_ID_PREVIEW_CLOSE));
  Pump();
  EXPECT_EQ(::GetDlgItem(program.pFrame->m_hWnd, AFX_IDW_PREVIEW_BAR), nullptr);
  EXPECT_EQ(program.pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_TRUE(program.pView->IsWindowVisible());
  EXPECT_EQ(program.pFrame->GetActiveView(), program.pView);
  EXPECT_EQ(::GetMenu(program.pFrame->m_hWnd), program.hMenu);
  EXPECT_EQ(Script().calls.back(), "end");
  EXPECT_FALSE(std::filesystem::exists(PdfPath()));  // nothing was printed
}

TEST_F(PrintTest, AViewThatStopsAfterPageOnePreviewsOnePage) {
  Program program;
  program.app.m_nNumPreviewPages = 2;
  program.Command(ID_FILE_PRINT_PREVIEW);
  CPreviewView* pPreview = PreviewOf(program);
  ASSERT_NE(pPreview, nullptr);
  EXPECT_EQ(pPreview->m_nPages, 2u);
  EXPECT_TRUE(pPreview->PageExists(1));
  EXPECT_FALSE(pPreview->PageExists(2));
  IdleUpdate(program);
  EXPECT_FALSE(::IsWindowEnabled(ToolbarButton(program, AFX_ID_PREVIEW_NEXT)));
  EXPECT_FALSE(::IsWindowEnabled(ToolbarButton(program, AFX_ID_PREVIEW_PREV)));
  SavePng(program.pFrame->m_hWnd, "preview-stops-after-one.png");
  program.Command(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PrintTest, NextPreviousAndTwoPagesWalkThroughThePages) {
  Program program;
  Script().nPages = 3;
  program.Command(ID_FILE_PRINT_PREVIEW);
  CPreviewView* pPreview = PreviewOf(program);
  ASSERT_NE(pPreview, nullptr);
  IdleUpdate(program);
  EXPECT_TRUE(::IsWindowEnabled(ToolbarButton(program, AFX_ID_PREVIEW_NEXT)));
  program.Command(AFX_ID_PREVIEW_NUMPAGE);
  EXPECT_EQ(pPreview->GetPagesShown(), 2u);
  IdleUpdate(program);
  char text[32] = {};
  ::GetWindowText(ToolbarButton(program, AFX_ID_PREVIEW_NUMPAGE), text, sizeof text);
  EXPECT_STREQ(text, "&Én side");
  SavePng(program.pFrame->m_hWnd, "preview-two-pages.png");
  program.Command(AFX_ID_PREVIEW_NEXT);
  EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
  program.Command(AFX_ID_PREVIEW_NEXT);  // pages 2 and 3 are the last two
  EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
  IdleUpdate(program);
  EXPECT_FALSE(::IsWindowEnabled(ToolbarButton(program, AFX_ID_PREVIEW_NEXT)));
  EXPECT_TRUE(::IsWindowEnabled(ToolbarButton(program, AFX_ID_PREVIEW_PREV)));
  program.Command(AFX_ID_PREVIEW_PREV);
  EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
  EXPECT_EQ(program.app.m_nNumPreviewPages, 2u);  // the choice is the program's for the next preview
  program.Command(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PrintTest, ZoomStepsInAndOutWithScrollBarsWhileZoomed) {
  Program program;
  program.Command(ID_FILE_PRINT_PREVIEW);
  CPreviewView* pPreview = PreviewOf(program);
  ASSERT_NE(pPreview, nullptr);
  const struct {
    UINT command;
    UINT state;
    bool bars;
  } steps[] = {{AFX_ID_PREVIEW_ZOOMIN, CPreviewView::ZOOM_MIDDLE, true},
               {AFX_ID_PREVIEW_ZOOMIN, CPreviewView::ZOOM_IN, true},
               {AFX_ID_PREVIEW_ZOOMIN, CPreviewView::ZOOM_IN, true},
               {AFX_ID_PREVIEW_ZOOMOUT, CPreviewView::ZOOM_MIDDLE, true},
               {AFX_ID_PREVIEW_ZOOMOUT, CPreviewView::ZOOM_OUT, false}};
  for (const auto& step : steps) {
    program.Command(step.command);
    EXPECT_EQ(pPreview->GetZoomState(), step.state);
    EXPECT_EQ((pPreview->GetStyle() & WS_VSCROLL) != 0, step.bars) << step.state;
    if (step.state == CPreviewView::ZOOM_IN) SavePng(program.pFrame->m_hWnd, "preview-zoomed.png");
  }
  program.Command(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PrintTest, ClosingTheFrameClosesOnlyThePreview) {
  Program program;
  program.Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(PreviewOf(program), nullptr);
  program.pFrame->SendMessage(WM_CLOSE);
  ASSERT_TRUE(::IsWindow(program.pFrame->m_hWnd));
  EXPECT_EQ(PreviewOf(program), nullptr);
  EXPECT_EQ(program.pFrame->m_lpfnCloseProc, nullptr);
  EXPECT_EQ(program.pFrame->GetActiveView(), program.pView);
}

TEST_F(PrintTest, PrintFromThePreviewClosesItAndPrints) {
  Program program;
  Script().nPages = 2;
  program.Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(PreviewOf(program), nullptr);
  tv::QueuePrintAnswer({});
  program.Command(AFX_ID_PREVIEW_PRINT);
  EXPECT_EQ(PreviewOf(program), nullptr);
  EXPECT_EQ(ReadPdfInfo(PdfPath()).pages, 2);
}

TEST_F(PrintTest, APreviewViewThatFailsToCreateLeavesTheFrameAsItWas) {
  Program program;
  HWND hStatus = ::CreateWindowEx(0, "Static", "Klar", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, program.pFrame->m_hWnd,
                                  nullptr, nullptr, nullptr);
  ASSERT_NE(hStatus, nullptr);
  auto* pState = new CPrintPreviewState;
  EXPECT_FALSE(CPreviewView::DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, program.pView, RUNTIME_CLASS(CNoWindowPreviewView),
                                            pState));
  delete pState;  // a refused preview leaves the state with its caller
  EXPECT_EQ(PreviewOf(program), nullptr);
  EXPECT_EQ(::GetDlgItem(program.pFrame->m_hWnd, AFX_IDW_PREVIEW_BAR), nullptr);
  EXPECT_EQ(program.pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_TRUE(program.pView->IsWindowVisible());
  EXPECT_TRUE(::IsWindowVisible(hStatus));
  EXPECT_EQ(::GetMenu(program.pFrame->m_hWnd), program.hMenu);
  EXPECT_EQ(program.pFrame->m_lpfnCloseProc, nullptr);
  EXPECT_EQ(program.pFrame->GetActiveView(), program.pView);
  EXPECT_TRUE(Script().calls.empty());  // no job was started
}

TEST_F(PrintTest, APreviewContextRecordsPagesWithThePrintersMeasures) {
  DEVMODE mode;
  tv::DefaultDevMode(&mode);
  HDC printer = ::CreateDC("winspool", tv::PrinterName(), nullptr, &mode);
  ASSERT_NE(printer, nullptr);
  {
    CPreviewDC dc;
    dc.SetAttribDC(printer);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetPaperSize(), CSize(2480, 3508));
    EXPECT_EQ(dc.EndPreviewPage(), nullptr);  // no page started
    ASSERT_TRUE(dc.StartPreviewPage());
    EXPECT_FALSE(dc.StartPreviewPage());  // one page at a time
    dc.SetMapMode(MM_LOMETRIC);
    dc.Rectangle(100, -100, 1000, -1000);
    HENHMETAFILE page = dc.EndPreviewPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(::GetMapMode(printer), MM_TEXT);  // the printer as it was before the page
    ENHMETAHEADER header{};
    ASSERT_GT(::GetEnhMetaFileHeader(page, sizeof header, &header), 0u);
    EXPECT_NEAR(header.rclFrame.right, 21000, 5);  // the paper (whole printer pixels), in 0.01 mm
    EXPECT_NEAR(header.rclFrame.bottom, 29700, 5);
    ::DeleteEnhMetaFile(page);
    ASSERT_TRUE(dc.StartPreviewPage());  // dropped with the context
  }
  ::DeleteDC(printer);
}

// The box round what is not white in rows [top, bottom) of the canvas.
CRect InkBox(const tvtest::MemoryCanvas& canvas, int top, int bottom) {
  CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      if (::GetPixel(canvas.dc(), x, y) == RGB(255, 255, 255)) continue;
      box.left = std::min<int>(box.left, x), box.right = std::max<int>(box.right, x + 1);
      box.top = std::min<int>(box.top, y), box.bottom = std::max<int>(box.bottom, y + 1);
    }
  return box;
}

// Text in the printer's default font, and in the stock font selected back
// after another one, plays at the printer's size and spacing, scaled with
// the page (not in the screen's font over the printer's letter spacing).
TEST_F(PrintTest, APreviewPageKeepsThePrintersFontForDefaultText) {
  DEVMODE mode;
  tv::DefaultDevMode(&mode);
  HDC printer = ::CreateDC("winspool", tv::PrinterName(), nullptr, &mode);
  ASSERT_NE(printer, nullptr);
  const CString text("Nytt skap: 4 rader, 63 A");
  CSize extent;
  TEXTMETRIC tm{};
  HENHMETAFILE page = nullptr;
  {
    CPreviewDC dc;
    dc.SetAttribDC(printer);
    ASSERT_TRUE(dc.StartPreviewPage());
    extent = dc.GetTextExtent(text);
    dc.GetTextMetrics(&tm);
    dc.TextOut(400, 400, text);
    CFont font;
    font.CreatePointFont(240, "Arial", &dc);
    dc.SelectObject(&font);
    dc.TextOut(400, 800, text);
    dc.SelectStockObject(SYSTEM_FONT);
    dc.TextOut(400, 1200, text);
    page = dc.EndPreviewPage();
  }
  ASSERT_NE(page, nullptr);
  tvtest::MemoryCanvas canvas(1240, 1754);  // half the printer's pixels
  const RECT whole{0, 0, canvas.width(), canvas.height()};
  ASSERT_TRUE(::PlayEnhMetaFile(canvas.dc(), page, &whole));
  for (int y : {400, 1200}) {
    const CRect ink = InkBox(canvas, y / 2 - 4, y / 2 + tm.tmHeight / 2 + 4);
    EXPECT_NEAR(ink.left, 200, 2) << y;
    EXPECT_NEAR(ink.Width(), extent.cx / 2, extent.cx / 8) << y;
    EXPECT_LE(ink.Height(), tm.tmHeight / 2 + 1) << y;
  }
  ::DeleteEnhMetaFile(page);
  ::DeleteDC(printer);
}

}  // namespace
