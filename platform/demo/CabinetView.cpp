// The cabinet view: drawing, printing and the commands that change the
// cabinet through the dialogs.
#include "CabinetView.h"

#include <afxdlgs.h>
#include <afxext.h>

#include "CabinetDoc.h"
#include "ControlsDialog.h"
#include "SettingsSheet.h"
#include "resources/DemoIds.h"

namespace {

constexpr int kSpaceWidth = 600, kSpaceHeight = 400;

// A breaker: its body, its handle (up: on) and its rating under it.
void DrawBreaker(CDC* pDC, int x, int y, int amps, bool on) {
  pDC->Rectangle(x, y, x + 26, y + 44);
  CBrush handle(on ? RGB(40, 140, 60) : RGB(180, 40, 40));
  // Both handles are 14 high: on spans y + 8 to y + 22 and off y + 22 to y + 36, so the two
  // positions meet without overlapping inside the 44 high body.
  const int top = on ? y + 8 : y + 22;
  pDC->FillRect(CRect(x + 9, top, x + 17, top + 14), &handle);
  CString rating;
  rating.Format("%dA", amps);
  pDC->TextOut(x + 2, y + 46, rating);
}

}  // namespace

void FitToPage(CDC* pDC, const CPrintInfo* pInfo) {
  if (!pInfo) return;
  // The printer's page, not m_rectDraw: that is set only after OnPrepareDC.
  pDC->SetMapMode(MM_ISOTROPIC);
  // The window extent has to come before the viewport extent, because MM_ISOTROPIC shrinks the
  // viewport to the window's proportions when it is set. With square pixels, a 2400 x 3200 page
  // gets the scale 4, the smaller of 2400 / 600 and 3200 / 400, so the drawing takes 2400 x 1600.
  pDC->SetWindowExt(kSpaceWidth, kSpaceHeight);
  pDC->SetViewportExt(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
}

IMPLEMENT_DYNCREATE(CCabinetView, CView)

BEGIN_MESSAGE_MAP(CCabinetView, CView)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
  ON_COMMAND(ID_DEMO_COLOUR, OnDemoColour)
  ON_COMMAND(ID_DEMO_FONT, OnDemoFont)
  ON_COMMAND(ID_DEMO_CONTROLS, OnDemoControls)
  ON_COMMAND(ID_DEMO_SETTINGS, OnDemoSettings)
END_MESSAGE_MAP()

CCabinetDoc* CCabinetView::GetDocument() const { return static_cast<CCabinetDoc*>(m_pDocument); }

void CCabinetView::OnDraw(CDC* pDC) {
  const CCabinetDoc* pDoc = GetDocument();
  // The cabinet's body and door, with a handle on the right.
  CBrush body(RGB(120, 128, 140));
  // Each row takes 66 units. With 4 rows the body ends at 324 and the door at 316; the last row
  // starts at 254 and has its ratings at 300, still on the door.
  pDC->FillRect(CRect(10, 10, 300, 60 + 66 * pDoc->m_nRows), &body);
  CBrush door(pDoc->m_door);
  CBrush* pOldBrush = pDC->SelectObject(&door);
  pDC->Rectangle(18, 18, 292, 52 + 66 * pDoc->m_nRows);
  pDC->SelectObject(pOldBrush);
  CFont font;
  font.CreateFontIndirect(&pDoc->m_font);
  CFont* pOldFont = pDC->SelectObject(&font);
  // This stays in force for the ratings and the texts further down, so the door shows through
  // behind them.
  pDC->SetBkMode(TRANSPARENT);
  pDC->TextOut(26, 24, pDoc->m_name);
  pDC->SelectObject(pOldFont);
  static const int kRatings[] = {10, 16, 16, 20, 25, 32, 40, 63};
  for (int row = 0; row < pDoc->m_nRows; ++row) {
    const int y = 56 + 66 * row;
    pDC->MoveTo(26, y + 22);
    pDC->LineTo(284, y + 22);  // the row's rail
    // Drawn after the rail, the breakers leave it visible only in the 6 unit gaps and at the ends.
    // The row number shifts both patterns: row 0 starts at 10 A with breakers 0 and 5 off, row 1
    // starts at 16 A with breaker 4 off.
    for (int i = 0; i < 8; ++i) DrawBreaker(pDC, 28 + 32 * i, y, kRatings[(i + row) % 8], (i + row) % 5 != 0);
  }
  // The cabinet's particulars beside it.
  CString line;
  line.Format("%d rader, %s, %s", pDoc->m_nRows, pDoc->m_nNetwork ? "TT" : "TN-S",
              pDoc->m_bEarthed ? "jordet" : "ikke jordet");
  pDC->TextOut(320, 24, line);
  pDC->TextOut(320, 44, pDoc->m_note);
  CPen dashed(PS_DASH, 1, RGB(0, 0, 160));
  CPen* pOldPen = pDC->SelectObject(&dashed);
  pDC->SelectStockObject(NULL_BRUSH);
  pDC->Ellipse(330, 80, 430, 180);
  pDC->SelectObject(pOldPen);
  pDC->TextOut(352, 122, "Jording");
}

void CCabinetView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnPrepareDC(pDC, pInfo);
  FitToPage(pDC, pInfo);
}

BOOL CCabinetView::OnPreparePrinting(CPrintInfo* pInfo) {
  // Set before DoPreparePrinting, so that the print dialog gets the page range.
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

// The dialogs are owned by the main frame, which gets the keyboard back
// when they close.
void CCabinetView::OnDemoColour() {
  CColorDialog dialog(GetDocument()->m_door, CC_FULLOPEN, AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  GetDocument()->m_door = dialog.GetColor();
  GetDocument()->SetModifiedFlag();
  // No view is named as the sender, so this one is updated along with the others.
  GetDocument()->UpdateAllViews(nullptr);
}

void CCabinetView::OnDemoFont() {
  // The dialog gets a copy, so cancelling leaves the document's font as it was.
  LOGFONT font = GetDocument()->m_font;
  CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS, nullptr, AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  dialog.GetCurrentFont(&GetDocument()->m_font);
  GetDocument()->SetModifiedFlag();
  GetDocument()->UpdateAllViews(nullptr);
}

void CCabinetView::OnDemoControls() {
  CControlsDialog dialog(GetDocument(), AfxGetMainWnd());
  // The dialog's OnOK has already written the fields and set the modified flag, so only the redraw
  // is left.
  if (dialog.DoModal() == IDOK) GetDocument()->UpdateAllViews(nullptr);
}

void CCabinetView::OnDemoSettings() {
  CSettingsSheet sheet(GetDocument(), AfxGetMainWnd());
  if (sheet.DoModal() == IDOK) GetDocument()->UpdateAllViews(nullptr);
}
