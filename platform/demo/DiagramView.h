#pragma once
// The cabinet's single-line diagram: the supply through its transformer to
// the busbar and one feeder per row, each with its breaker.
#include <afxwin.h>

class CCabinetDoc;

class CDiagramView : public CView {
  DECLARE_DYNCREATE(CDiagramView)

 public:
  CCabinetDoc* GetDocument() const;
  void OnDraw(CDC* pDC) override;

 protected:
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  DECLARE_MESSAGE_MAP()
};
