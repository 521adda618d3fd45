#pragma once
// CView: a window that shows its document. It is made by its frame from a
// CCreateContext (which attaches it to the document), draws through OnDraw
// after OnPrepareDC, is told of changes by OnUpdate, and gets the commands
// of its frame first, passing on what it does not take to its document.
// Printing and preview (the bodies of OnPreparePrinting ... OnFilePrintPreview)
// live in ViewPrint.cpp.
#include "framework/Wnd.h"

class CDC;
class CDocument;
class CFrameWnd;
class CPrintInfo;
class CPreviewView;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 protected:
  CView();

 public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  virtual BOOL IsSelected(const CObject* pDocItem) const;
  // After the frame is made (WM_INITIALUPDATE): OnUpdate(NULL, 0, NULL).
  virtual void OnInitialUpdate();

  // ---- Drawing ----
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  virtual void OnDraw(CDC* pDC) = 0;
  // The document changed: invalidates the whole view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // The frame makes this view active (bActivate) or another one: takes the focus.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

  // ---- Printing (ViewPrint.cpp) ----
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
  BOOL DoPreparePrinting(CPrintInfo* pInfo);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The view's own map, then its document's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void PostNcDestroy() override;  // views live on the heap: deletes itself

  CDocument* m_pDocument = nullptr;

 public:
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

  friend class CDocument;
};
