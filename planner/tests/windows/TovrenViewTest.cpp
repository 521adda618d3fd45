// The worksheet view in the running planner: a new Zelvor project's board
// painted in the window where the view's transform puts it, the zoom
// commands' full-sheet flags and the status bar's reserve panes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlannerApp.h"
#include "PrintedPdf.h"
#include "ZelvorProject.h"
#include "controls/CommonDialogDriver.h"
#include "../../resources/TovrenIds.h"
#include "document/TovrenDoc.h"
#include "framont/FramontIds.h"
#include "layout/TovrenLayout.h"
#include "framework/ToolTipCtrl.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "tabulon/TabulonCheckListDlg.h"
#include "view/SelectionUpdateInfo.h"
#include "view/TovrenView.h"
#include "testsupport/CommandOutput.h"

namespace plannertest::tovrenview {

using namespace printedpdf;

// The text pdftotext finds on the pages.
std::string PdfText(const std::string& path) {
  return tvtest::CommandOutput("pdftotext '" + path + "' - 2>/dev/null");
}

// The width between the outermost ink of the picture's middle row inside
// the sheet's frame (the 20 pixels at either end left out); -1 without ink.
int InkSpanOfMiddleRow(const std::string& png) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  int first = -1, last = -1;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(image);
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(image) + cairo_image_surface_get_height(image) / 2 * cairo_image_surface_get_stride(image));
    for (int x = 20; x < width - 20; ++x) {
      if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
      if (first < 0) first = x;
      last = x;
    }
  }
  cairo_surface_destroy(image);
  return first < 0 ? -1 : last - first;
}

// The worksheet view of a new Zelvor N project.
class WorksheetView : public zelvorproject::CZelvorProject<CPlannerApp> {
 protected:
  // The board's worksheet rectangle in the view's client pixels.
  CRect BoardOnScreen() const {
    CRect extent;
    board_->GetRect(&extent);
    const CRect worksheet = board_->RectToAbsolute(extent);
    CRect client(view_->WorksheetToClient(worksheet.TopLeft()), view_->WorksheetToClient(worksheet.BottomRight()));
    client.NormalizeRect();
    return client;
  }
  // Whether a pixel within two of (x, y) is not the page's white.
  bool InkNear(int x, int y) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (ClientPixel(view_, x + dx, y + dy) != RGB(255, 255, 255)) return true;
    return false;
  }
  // The share (percent) of points along the rectangle's sides the frame's ink is near.
  int OutlineInk(const CRect& rect) const {
    int ink = 0, points = 0;
    for (int x = rect.left + 4; x < rect.right - 4; x += 4, points += 2)
      ink += InkNear(x, rect.top) + InkNear(x, rect.bottom - 1);
    for (int y = rect.top + 4; y < rect.bottom - 4; y += 4, points += 2)
      ink += InkNear(rect.left, y) + InkNear(rect.right - 1, y);
    return points ? ink * 100 / points : 0;
  }
  void Repaint() {
    view_->Invalidate(TRUE);
    view_->UpdateWindow();
  }
  // File Print, the print dialog answered as it opens; the PDF's path.
  std::string Print(const std::string& name) {
    const std::string pdf = tvtest::Folder("print") + "/" + name + ".pdf";
    ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
    tv::QueuePrintAnswer({});
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    Pump();
    RenderPdf(pdf, PrintPng(name));
    return pdf;
  }
  static std::string PrintPng(const std::string& name) { return tvtest::Folder("png") + "/" + name + ".png";
  }
  // What is queued, through the application's pre-translation as its
  // message loop takes it (tool tips are filtered there).
  void PumpAsTheLoopDoes() {
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (app_.PreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  std::string PaneText(UINT id) {
    CStatusBar& bar = app_.GetMainFrame()->GetStatusBar();
    CString text;
    bar.GetPaneText(bar.CommandToIndex(id), text);
    return static_cast<LPCSTR>(text);
  }
};

TEST(WorksheetViewPoint, DividesByTheScaleTruncatingTowardZero) {
  const struct {
    CPoint logical;
    float fScale;
    CPoint worksheet;
  } cases[] = {
      {{100, 250}, 0.45f, {222, 555}},   // 222.2, 555.5
      {{-100, -250}, 0.45f, {-222, -555}},  // toward zero, not down
      {{9, -9}, 0.1f, {90, -90}},
      {{7, 7}, 1.25f, {5, 5}},
      {{7, 7}, 0.0f, {0, 0}},  // no scale: nothing to map
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CTovrenView::LogicalToWorksheet(c.logical, c.fScale), c.worksheet)
        << c.logical.x << "," << c.logical.y << " at " << c.fScale;
  }
}

// The installation is complete (its tablets included): starting the
// planner and making the project shows no message box.
TEST_F(WorksheetView, ANewProjectOpensWithoutAnyMessageBox) {
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  EXPECT_NE(app_.GetMainFrame()->GetTabletChooser()->GetConfig("Vern"), nullptr);
}

TEST_F(WorksheetView, ANewProjectsBoardShowsWhereTheTransformPutsIt) {
  Repaint();
  SavePng(app_.GetMainFrame(), "view_new_project.png");
  const CRect board = BoardOnScreen();
  CRect client;
  view_->GetClientRect(&client);
  ASSERT_FALSE(board.IsRectEmpty());
  ASSERT_TRUE(client.PtInRect(board.CenterPoint()));
  // The board's frame is drawn where the transform puts its extent, and
  // nothing of it a few pixels further out.
  EXPECT_GE(OutlineInk(board), 95) << board.left << "," << board.top << " " << board.right << "," << board.bottom;
  CRect outside = board;
  outside.InflateRect(8, 8);
  EXPECT_LE(OutlineInk(outside), 5);
  // Worksheet to the window and back: the same point within one pixel's worth.
  const CPoint centre = view_->ClientToWorksheet(board.CenterPoint());
  const CPoint next = view_->ClientToWorksheet(board.CenterPoint() + CPoint(1, 1));
  const CPoint again = view_->ClientToWorksheet(view_->WorksheetToClient(centre));
  EXPECT_LE(std::abs(again.x - centre.x), std::abs(next.x - centre.x) + 1);
  EXPECT_LE(std::abs(again.y - centre.y), std::abs(next.y - centre.y) + 1);
}

TEST_F(WorksheetView, ZoomCommandsKeepTheFullSheetFlags) {
  EXPECT_TRUE(view_->IsFullSheet());
  const CRect before = BoardOnScreen();
  // The zoom tool's rectangle: the board's middle half, in logical units.
  CRect logical(BoardOnScreen());
  logical.DeflateRect(logical.Width() / 4, logical.Height() / 4);
  view_->GetViewContext().D2L(&logical);
  ASSERT_TRUE(view_->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &logical, nullptr));
  EXPECT_FALSE(view_->IsFullSheet());
  EXPECT_TRUE(view_->IsPreviousFullSheet());
  EXPECT_GT(BoardOnScreen().Height(), before.Height() * 3 / 2);
  Repaint();
  SavePng(app_.GetMainFrame(), "view_zoomed.png");

  view_->SendMessage(WM_COMMAND, ID_TOVREN_ZOOM_ALL);
  EXPECT_TRUE(view_->IsFullSheet());
  EXPECT_FALSE(view_->IsPreviousFullSheet());
  EXPECT_EQ(BoardOnScreen(), before);
  // The previous view, twice: the flag alternates with each.
  for (const BOOL expected : {FALSE, TRUE}) {
    view_->SendMessage(WM_COMMAND, ID_TOVREN_PREVIOUS_VIEW);
    EXPECT_EQ(view_->IsFullSheet(), expected);
    EXPECT_EQ(view_->IsPreviousFullSheet(), !expected);
  }
  // The previous view is the stored viewport shown again, centred anew on
  // the view's zoom steps: the same scale, a few pixels beside at most.
  const CRect back = BoardOnScreen();
  EXPECT_EQ(back.Size(), before.Size());
  EXPECT_NEAR(back.left, before.left, 4);
  EXPECT_NEAR(back.top, before.top, 4);
}

TEST(WorksheetViewReserve, TheReserveIsHalfWhatIsLeftWithItsShare) {
  const struct {
    long lTotal, lUsed;
    const char* text;
  } cases[] = {
      {30, 10, "Klemme = 10 (66% Reserve)"},
      {30, 30, "Klemme = 0 (0% Reserve)"},
      {30, 29, "Klemme = 0 (0% Reserve)"},  // half a module is no reserve
      {1, 0, "Klemme = 0 (0% Reserve)"},    // no whole module to share
      {0, 0, "Klemme = 0 (0% Reserve)"},
      {10, 20, "Klemme = -5 (0% Reserve)"},  // more used than there is
      {40, 0, "Klemme = 20 (100% Reserve)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CTovrenView::ReserveText("Klemme", c.lTotal, c.lUsed), c.text) << c.lTotal << " " << c.lUsed;
  }
}

TEST_F(WorksheetView, ThePanesShowTheReservesAndTheWorksheetPoint) {
  Repaint();
  const CTovrenLayout* layout = doc_->GetLayout();
  EXPECT_EQ(PaneText(ID_TOVREN_PANE_TERMINALS),
            std::string(CTovrenView::ReserveText("Klemme", layout->GetTerminalTotal(), doc_->GetTerminal())));
  EXPECT_EQ(PaneText(ID_TOVREN_PANE_MODULES),
            std::string(CTovrenView::ReserveText("Moduler", layout->GetModuleTotal(), doc_->GetModular())));
  // The pointer over the board: the status bar shows worksheet millimetres.
  view_->SetCoordType(0);
  const CPoint client = BoardOnScreen().TopLeft() + CPoint(5, 5);
  CPoint screen = client;
  view_->ClientToScreen(&screen);
  tv::headless::MoveMouse(screen.x, screen.y);
  Pump();
  CString first, second;
  view_->StatusTexts(view_->ClientToWorksheet(client), first, second);
  EXPECT_EQ(PaneText(ID_FRAMONT_PANE_X), std::string(first));
  EXPECT_EQ(PaneText(ID_FRAMONT_PANE_Y), std::string(second));
  EXPECT_NE(std::string(first), "X = 0.00 mm");
}

TEST_F(WorksheetView, TheSheetPrintsOnOneLandscapePageAndAPortraitOneUpright) {
  const size_t boxes = tv::ShownMessageBoxes().size();
  const PdfFacts landscape = ReadPdf(Print("view_print_landscape"));
  EXPECT_EQ(landscape.pages, 1);
  EXPECT_EQ(landscape.size, "841.89 x 595.276 pts (A4)");
  EXPECT_EQ(tv::ShownMessageBoxes().size(), boxes);  // no failure to tell
  EXPECT_NE(PdfText(tvtest::Folder("print") + "/view_print_landscape.pdf").find("Tavle V"), std::string::npos);
  // A portrait sheet, saved and opened again (the document takes its page from the file).
  doc_->GetLayout()->SetPageModel(CTovrenLayout::kPortrait);
  const std::string path = tvtest::Folder("projects") + "/Stående.qtv";
  ASSERT_TRUE(doc_->OnSaveDocument(path.c_str()));
  app_.CloseAllDocuments(TRUE);
  doc_ = dynamic_cast<CTovrenDoc*>(app_.OpenDocumentFile(path.c_str()));
  ASSERT_NE(doc_, nullptr);
  POSITION pos = doc_->GetFirstViewPosition();
  view_ = dynamic_cast<CTovrenView*>(doc_->GetNextView(pos));
  ASSERT_NE(view_, nullptr);
  const PdfFacts portrait = ReadPdf(Print("view_print_portrait"));
  EXPECT_EQ(portrait.pages, 1);
  EXPECT_EQ(portrait.size, "595.276 x 841.89 pts (A4)");
}

// The user is told where the print went: the status bar names the PDF,
// each time it is written again; a preview names none.
TEST_F(WorksheetView, APrintSaysInTheStatusBarWhereThePdfWent) {
  app_.SetStatusText("Klar");
  const std::string pdf = Print("view_print_told");
  EXPECT_EQ(PaneText(0), "Utskriften er lagret i " + pdf);
  app_.SetStatusText("Klar");
  Print("view_print_told");  // the same file once more
  EXPECT_EQ(PaneText(0), "Utskriften er lagret i " + pdf);
  app_.SetStatusText("Klar");
  CPrintInfo preview;
  preview.m_bPreview = TRUE;
  view_->OnEndPrinting(nullptr, &preview);
  EXPECT_EQ(PaneText(0), "Klar");
}

// Devices placed on the board count in the reserve panes: the sample
// catalogue gives the tablets' devices their half-module counts.
TEST_F(WorksheetView, PlacedDevicesChangeTheModuleCounter) {
  Repaint();
  const CTovrenLayout* layout = doc_->GetLayout();
  const long before = layout->GetModuleTotal();
  const std::string paneBefore = PaneText(ID_TOVREN_PANE_MODULES);
  CRect local;
  board_->GetRect(&local);
  for (int i = 0; i < 3; ++i) {
    auto* device = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
    device->LoadFromLibrary();
    doc_->PlaceSymbol(static_cast<CSymbolParent*>(board_), device, local.left + 200 + 200 * i, local.CenterPoint().y,
                      FALSE);
  }
  Repaint();
  EXPECT_EQ(layout->GetModuleTotal(), before + 3 * 2);  // Q60C10-1 takes two half modules
  EXPECT_NE(PaneText(ID_TOVREN_PANE_MODULES), paneBefore);
  EXPECT_EQ(PaneText(ID_TOVREN_PANE_MODULES),
            std::string(CTovrenView::ReserveText("Moduler", layout->GetModuleTotal(), doc_->GetModular())));
}

TEST_F(WorksheetView, AZoomedWindowPrintsTheVisiblePartOnThePage) {
  CRect logical(BoardOnScreen());
  logical.DeflateRect(logical.Width() / 4, logical.Height() / 4);
  view_->GetViewContext().D2L(&logical);
  ASSERT_TRUE(view_->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &logical, nullptr));
  const PdfFacts zoomed = ReadPdf(Print("view_print_zoomed"));
  EXPECT_EQ(zoomed.pages, 1);
  // The board's frame spans the sheet further than on a print of the whole sheet.
  view_->SendMessage(WM_COMMAND, ID_TOVREN_ZOOM_ALL);
  ReadPdf(Print("view_print_full"));
  const int full = InkSpanOfMiddleRow(PrintPng("view_print_full"));
  ASSERT_GT(full, 0);
  EXPECT_GT(InkSpanOfMiddleRow(PrintPng("view_print_zoomed")), full * 3 / 2);
}

TEST_F(WorksheetView, ASelectionHintRepaintsItsTwoRectanglesWithTheMarksMargin) {
  Repaint();
  RECT pending{};
  ASSERT_FALSE(::GetUpdateRect(view_->m_hWnd, &pending, FALSE));
  // Two rectangles of the window, as logical rectangles of the hint (not normalised).
  CRect before(100, 120, 160, 180), after(300, 200, 340, 260);
  CRect logicalBefore = before, logicalAfter = after;
  view_->GetViewContext().D2L(&logicalBefore);
  view_->GetViewContext().D2L(&logicalAfter);
  CSelectionUpdateInfo info(logicalBefore, logicalAfter);
  doc_->UpdateAllViews(nullptr, 0, &info);
  ASSERT_TRUE(::GetUpdateRect(view_->m_hWnd, &pending, FALSE));
  // Both, grown by 3 left and above and 4 right and below (a pixel's rounding allowed).
  EXPECT_NEAR(pending.left, before.left - 3, 1);
  EXPECT_NEAR(pending.top, before.top - 3, 1);
  EXPECT_NEAR(pending.right, after.right + 4, 1);
  EXPECT_NEAR(pending.bottom, after.bottom + 4, 1);
  // The band between them is not repainted.
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  ::GetUpdateRgn(view_->m_hWnd, region, FALSE);
  EXPECT_FALSE(::PtInRegion(region, 230, 150));
  EXPECT_TRUE(::PtInRegion(region, 130, 150));
  EXPECT_TRUE(::PtInRegion(region, 320, 230));
  ::DeleteObject(region);
}

TEST_F(WorksheetView, TheMenusZoomWindowIsARubberBandDrawnWithTheMouse) {
  // The document's menu offers the view's commands under their texts.
  CMenu* menu = app_.GetMainFrame()->GetMenu();
  ASSERT_NE(menu, nullptr);
  const struct {
    UINT nId;
    const char* text;
  } items[] = {{ID_TOVREN_ZOOM_ALL, "Z&oom alt"},      {ID_TOVREN_PREVIOUS_VIEW, "Vis &siste utsnitt"},
               {ID_TOVREN_ZOOM_WINDOW, "&Zoom vindu"}, {ID_TOVREN_REDRAW, "&Tegn på ny"},
               {ID_FILE_PRINT, "Sk&riv ut..."}};
  for (const auto& item : items) {
    CString text;
    EXPECT_GT(menu->GetMenuString(item.nId, text, MF_BYCOMMAND), 0) << item.text;
    EXPECT_EQ(std::string(text), item.text);
  }
  const CRect before = BoardOnScreen();
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_ZOOM_WINDOW);
  // The band round the board's middle, pressed, dragged and released.
  CRect band = before;
  band.DeflateRect(before.Width() / 4, before.Height() / 4);
  CPoint from = band.TopLeft(), to = band.BottomRight();
  view_->ClientToScreen(&from);
  view_->ClientToScreen(&to);
  tv::headless::MoveMouse(from.x, from.y);
  tv::headless::PressMouse(VK_LBUTTON);
  tv::headless::MoveMouse((from.x + to.x) / 2, (from.y + to.y) / 2);
  tv::headless::MoveMouse(to.x, to.y);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_FALSE(view_->IsFullSheet());
  EXPECT_TRUE(view_->IsPreviousFullSheet());
  EXPECT_GT(BoardOnScreen().Height(), before.Height() * 3 / 2);
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_ZOOM_ALL);
  EXPECT_TRUE(view_->IsFullSheet());
  EXPECT_EQ(BoardOnScreen(), before);
}

TEST_F(WorksheetView, TheTipNamesTheDeviceUnderThePointerButNotTheBoard) {
  // A breaker in the middle of the board.
  auto* device = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
  device->LoadFromLibrary();
  CRect local;
  board_->GetRect(&local);
  doc_->GetLayout()->AddSymbol(static_cast<CSymbolParent*>(board_), device, local.CenterPoint().x,
                               local.CenterPoint().y);
  CRect extent;
  device->GetRect(&extent);
  CRect deviceOnScreen(view_->WorksheetToClient(device->RectToAbsolute(extent).TopLeft()),
                       view_->WorksheetToClient(device->RectToAbsolute(extent).BottomRight()));
  deviceOnScreen.NormalizeRect();
  ASSERT_FALSE(deviceOnScreen.IsRectEmpty());

  TOOLINFO info{};
  info.cbSize = sizeof info;
  EXPECT_EQ(view_->OnToolHitTest(deviceOnScreen.CenterPoint(), &info), reinterpret_cast<INT_PTR>(device));
  EXPECT_EQ(info.hwnd, view_->m_hWnd);
  EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(device));
  ASSERT_NE(info.lpszText, nullptr);
  EXPECT_STREQ(info.lpszText, "Q60C10-1");
  std::free(info.lpszText);
  CRect client;
  view_->GetClientRect(&client);
  EXPECT_EQ(CRect(info.rect), client);
  // The board round it, and the sheet outside it: no tip.
  TOOLINFO none{};
  none.cbSize = sizeof none;
  const CRect board = BoardOnScreen();
  EXPECT_EQ(view_->OnToolHitTest(CPoint(board.left + 6, board.top + 6), &none), -1);
  EXPECT_EQ(view_->OnToolHitTest(CPoint(board.left - 20, board.CenterPoint().y), &none), -1);

  // The pointer moved there by the user: the view's own tip control gets the tool.
  CPoint screen = deviceOnScreen.CenterPoint();
  view_->ClientToScreen(&screen);
  tv::headless::MoveMouse(screen.x, screen.y);
  PumpAsTheLoopDoes();
  CToolTipCtrl* tip = view_->GetToolTip();
  ASSERT_NE(tip, nullptr);
  CString text;
  tip->GetText(text, view_, reinterpret_cast<UINT_PTR>(device));
  EXPECT_EQ(std::string(text), "Q60C10-1");
  EXPECT_EQ(tip->GetMaxTipWidth(), 250);
  Repaint();
  SavePng(app_.GetMainFrame(), "view_device_tip.png");
}

}  // namespace plannertest::tovrenview
