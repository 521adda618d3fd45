#pragma once
// The cabinet seen from the front: its door in the door's colour, a row of
// breakers per row of the cabinet, its name in the document's font. It
// prints on one page, scaled to the paper.
#include <afxwin.h>

class CCabinetDoc;

class CCabinetView : public CView {
  DECLARE_DYNCREATE(CCabinetView)

 public:
  CCabinetDoc* GetDocument() const;
  void OnDraw(CDC* pDC) override;

 protected:
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  afx_msg void OnDemoColour();
  afx_msg void OnDemoFont();
  afx_msg void OnDemoControls();
  afx_msg void OnDemoSettings();
  DECLARE_MESSAGE_MAP()
};

// Both views draw in a 600 x 400 space: on the screen one unit is a pixel,
// on paper the space is fitted to the page.
void FitToPage(CDC* pDC, const CPrintInfo* pInfo);
