#pragma once
// CLayerWnd: a strip of layer tabs, 26 pixels high, along the bottom of its
// parent. The owner drives it by the messages WM_USER + 0 to + 10 below
// and hears of a changed state or selection by WM_COMMAND (the strip's
// identifier, its handle). Changes are batched (CLayerUpdate): the widths,
// the notification and the repaint happen once, when the outermost change
// ends. After every batch a non-empty strip has exactly one selected layer,
// and it is enabled.
#include <afxwin.h>

// One layer. The owner's records are copied; the window owns its own.
struct SOneLayer {
  CString* m_pName = nullptr;  // owned
  char m_szCode[4] = {};
  WORD m_wState = 0;
  CRect m_rcItem;
};

// Layer state bits; the others belong to the owner.
#define LAYER_ENABLED 0x0001
#define LAYER_SELECTED 0x0002

// The messages (wParam, lParam; every one answers 65535 before the window exists).
#define LWM_ADDLAYER (WM_USER + 0)       // -, SOneLayer*
#define LWM_INSERTLAYER (WM_USER + 1)    // position, SOneLayer*
#define LWM_REMOVELAYER (WM_USER + 2)    // index, -
#define LWM_CHANGESTATE (WM_USER + 3)    // index, MAKELPARAM(bits to clear, bits to set)
#define LWM_FINDLAYER (WM_USER + 4)      // -, const char* name
#define LWM_FINDLAYERCODE (WM_USER + 5)  // -, const char* code
#define LWM_GETSEL (WM_USER + 6)
#define LWM_GETLAYER (WM_USER + 7)       // index, SOneLayer* or null
#define LWM_GETCOUNT (WM_USER + 8)
#define LWM_RESETCONTENTS (WM_USER + 9)
#define LWM_SETSEL (WM_USER + 10)        // index

class CLayerWnd;

// One batch of changes: what changed, and what to repaint.
class CLayerUpdate {
 public:
  explicit CLayerUpdate(CLayerWnd* pWnd);
  ~CLayerUpdate();
  CLayerUpdate(const CLayerUpdate&) = default;
  CLayerUpdate& operator=(const CLayerUpdate&) = default;

  enum : DWORD {
    sizeChanged = 0x1, removed = 0x2, inserted = 0x4, stateChanged = 0x8, selChanged = 0x10,
    metricsChanged = 0x20, offsetChanged = 0x40, gapChanged = 0x80, selNone = 0x100,
    overflowChanged = 0x80000000,
    drawShift = 0x10000000, drawRange = 0x20000000, drawAll = 0x40000000,
    drawKinds = drawShift | drawRange | drawAll,
  };
  void AddDraw(DWORD dwKind, int a = 0, WORD b = 0);
  void DoUpdate();

  CLayerWnd* m_pWnd;
  BOOL m_bRedraw = TRUE;
  DWORD m_dwFlags = 0;
  WORD m_nFirst = 65535;
  WORD m_nLast = 65535;
  int m_nItem = 0;
};

class CLayerWnd : public CWnd {
  DECLARE_DYNCREATE(CLayerWnd)

 public:
  CLayerWnd();
  ~CLayerWnd() override;

  virtual BOOL Create(CWnd* pParent, WORD nID, int nDataWidth, DWORD dwStyle, BOOL bRecalcParent);
  virtual void LoadResObjects();
  virtual void FreeResObjects();
  virtual void CreateLayerFont();
  virtual BOOL DrawLayerBkGnd(CDC* pDC, CRect* pRect, SOneLayer* pLayer);
  virtual void DrawLayerData(CDC* pDC, CRect* pRect, SOneLayer* pLayer);
  virtual void DoSelect(CDC* pDC, CRect* pRect);
  virtual void SetLayerFocus(WORD nItem);
  virtual void NotifySelChange(WORD nItem);
  virtual void NotifyLayerChange(WORD nItem);
  virtual void Notify();

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;

  // ---- Reading the state (tests and derived windows) ----
  int GetCount() const { return m_pLayers ? int(m_pLayers->GetSize()) : 0; }
  SOneLayer* GetLayer(int nIndex) const;
  WORD GetSel() const { return m_nSel; }
  int GetGap() const { return m_nGap; }
  int GetExtra() const { return m_nExtra; }
  int GetSelWidth() const { return m_nSelWidth; }
  int GetCodeWidth() const { return m_nCodeWidth; }
  int GetOverflow() const { return m_nOverflow; }
  CFont* GetLayerFont() const { return m_pFont; }
  CRect GetDrawRect() const;

 protected:
  friend class CLayerUpdate;
  friend class CDrawingBmps;

  BOOL BeginUpdt();
  void EndUpdt(BOOL bOuter);
  WORD GetState(WORD nItem) const;
  WORD ChangeState(WORD nItem, WORD wClear, WORD wSet, BOOL bNotify);
  BOOL SelectLayer(WORD nItem, BOOL bNotify);
  void ValidSelect();
  void ResetContents();
  void RecalcTextSizes();
  void RecalcGraphSizes();
  void RecalcItemsRect();
  void InvalidateLayer(WORD a, WORD b);
  BOOL IsValid(WORD nItem) const { return nItem < GetCount(); }
  void FreeLayers();
  // The font in use; a caller's font is never deleted here.
  void ReplaceFont(HFONT hFont, BOOL bOwn);

  // ---- Painting ----
  void DrawHole(CDC* pDC, const CRect& rect);
  void DrawItems(CDC* pDC);
  void DrawOneItem(CDC* pDC, SOneLayer* pLayer, class CDrawingBmps& bmps, int nIndex);
  void DrawUpperLine(CDC* pDC, class CDrawingBmps& bmps);
  // The focus frame on or off one layer.
  void DrawFocus(WORD nItem);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg LRESULT OnAddLayer(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInsertLayer(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRemoveLayer(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeState(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFindLayer(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFindLayerCode(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetSel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetLayer(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetCount(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnResetContents(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSel(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  int m_nCreateState = 0;
  int m_nDataWidth = 100;
  WORD m_nHotItem = 65535;
  HCURSOR m_hCursor = nullptr;
  CPtrArray* m_pLayers = nullptr;
  WORD m_nSel = 65535;
  CLayerUpdate* m_pUpdate = nullptr;
  int m_nCodeWidth = 0;
  int m_nSelWidth = 0;
  int m_nGap = 0;
  int m_nExtra = 0;
  int m_nOverflow = 0;
  int m_nOffset = 0;
  CFont* m_pFont = nullptr;
  BOOL m_bOwnFont = FALSE;
  WORD m_nFocus = 65535;
};
