// The single-line diagram, drawn with lines, circles, a polygon and a
// hatched brush.
#include "DiagramView.h"

#include <afxext.h>

#include "CabinetDoc.h"
#include "CabinetView.h"
#include "resources/DemoIds.h"

IMPLEMENT_DYNCREATE(CDiagramView, CView)

BEGIN_MESSAGE_MAP(CDiagramView, CView)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CCabinetDoc* CDiagramView::GetDocument() const { return static_cast<CCabinetDoc*>(m_pDocument); }

void CDiagramView::OnDraw(CDC* pDC) {
  const CCabinetDoc* pDoc = GetDocument();
  pDC->SetBkMode(TRANSPARENT);
  CPen wire(PS_SOLID, 2, RGB(0, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&wire);
  pDC->SelectStockObject(NULL_BRUSH);
  // The supply and its transformer: two overlapping circles.
  pDC->MoveTo(60, 10);
  pDC->LineTo(60, 40);
  pDC->Ellipse(40, 40, 80, 80);
  pDC->Ellipse(40, 64, 80, 104);
  pDC->MoveTo(60, 104);
  pDC->LineTo(60, 130);
  pDC->TextOut(90, 60, pDoc->m_nPhases == 1 ? "230 V, 1 fase" : "400 V, 3 faser");
  // The busbar, hatched, as wide as the feeders below it.
  const int feeders = pDoc->m_nRows;
  const int right = 60 + 70 * feeders;
  CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 160));
  CBrush* pOldBrush = pDC->SelectObject(&hatch);
  pDC->Rectangle(30, 130, right, 142);
  pDC->SelectObject(pOldBrush);
  // Each feeder: a line down, its breaker as a slanted contact, an arrow.
  for (int i = 0; i < feeders; ++i) {
    const int x = 60 + 70 * i;
    pDC->MoveTo(x, 142);
    pDC->LineTo(x, 180);
    pDC->LineTo(x + 14, 200);
    pDC->MoveTo(x, 206);
    pDC->LineTo(x, 250);
    CBrush ink(RGB(200, 60, 20));
    pOldBrush = pDC->SelectObject(&ink);
    const POINT arrow[] = {{x - 7, 250}, {x + 7, 250}, {x, 264}};
    pDC->Polygon(arrow, 3);
    pDC->SelectObject(pOldBrush);
    CString name;
    name.Format("K%d", i + 1);
    pDC->TextOut(x - 8, 270, name);
  }
  pDC->SelectObject(pOldPen);
  pDC->TextOut(30, 300, pDoc->m_name);
}

void CDiagramView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnPrepareDC(pDC, pInfo);
  FitToPage(pDC, pInfo);
}

BOOL CDiagramView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}
