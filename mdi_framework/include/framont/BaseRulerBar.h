#pragma once
// CBaseRulerBar: a graduated ruler along one edge of a child frame's
// graphic view (type 1 horizontal, above it; type 2 vertical, beside it).
// The graduations follow the view's page map, zoom and scrolling, over the
// part of the page the view shows, labelled in logical units / 10; a small
// coloured marker (the indicator) follows the mouse.
#include <afxext.h>

class CColorCursor;
class CGraphView;

// The labelled graduations of a ruler from its axis bounds in logical
// units (a lower, b upper) and the widest label, also in logical units.
struct SRulerGraduation {
  int nStep;       // a power of ten, at least 10, wider than the widest label
  int nFirstGrad;  // at or below a, one step lower when a <= 0
  int nLastGrad;
  BOOL bHalfLabels;  // the half graduations have room for labels
};
SRulerGraduation RulerGraduation(int nLower, int nUpper, int nLabelWidth);

class CBaseRulerBar : public CControlBar {
  DECLARE_DYNCREATE(CBaseRulerBar)

 public:
  enum { kThickness = 26, kCell = 12 };

  // The indicator from the bitmap's 12 x 12 cells.
  explicit CBaseRulerBar(UINT nIDBitmap);
  CBaseRulerBar();
  ~CBaseRulerBar() override;

  // 1 horizontal or 2 vertical (any other: no graduations, no indicator);
  // the former type.
  UINT SetType(UINT nType);
  UINT GetType() const { return m_nRulerType; }
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  void SetView(CView* pView) { m_pView = pView; }
  CView* GetView() const { return m_pView; }

  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DoPaint(CDC* pDC) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

  void UpdateSize(BOOL bRepaint);
  BOOL UpdateParameters();
  // The graduations scrolled by d device pixels (the view's scroll change).
  void Scroll(int d);
  void StartIndicator();
  void StopIndicator();
  void TraceIndicator();
  void EraseIndicator();
  void UpdateIndicator(CPoint* ptScreen);
  BOOL GetFontSize(SIZE* pSize);
  void DrawRuler(CDC* pDC);

  const CRect& GetGradRect() const { return m_rcGrad; }
  const CRect& GetLogicRect() const { return m_rcLogic; }
  int GetStep() const { return m_nStep; }
  int GetFirstGrad() const { return m_nFirstGrad; }
  int GetLastGrad() const { return m_nLastGrad; }
  BOOL HasHalfLabels() const { return m_bHalfLabels; }
  BOOL IsIndicatorOn() const { return m_bIndicator; }
  BOOL HasIndicator() const { return m_pIndicator != nullptr; }

 protected:
  // The axis component only; the other carries no meaning afterwards.
  void RulerToView(CPoint* p) const;
  void ViewToRuler(CPoint* p) const;
  void RulerToView(CRect* r) const;
  void ViewToRuler(CRect* r) const;
  void RulerToView(CSize* s) const;
  void ViewToRuler(CSize* s) const;

  UINT m_nRulerType = 0;
  CView* m_pView = nullptr;
  CRect m_rcGrad;
  CRect m_rcLogic;
  CFont m_fontLabel, m_fontLabelVert, m_fontHalf, m_fontHalfVert;
  BOOL m_bHalfLabels = FALSE;
  int m_nFirstGrad = 0, m_nStep = 10, m_nLastGrad = 0;
  CColorCursor* m_pIndicator = nullptr;
  BOOL m_bIndicator = FALSE;

 private:
  CGraphView* GraphView() const;
  bool IsHorizontal() const { return m_nRulerType == 1; }
  bool IsRuler() const { return m_nRulerType == 1 || m_nRulerType == 2; }
  void CreateFonts();
  void TraceIndicator(CDC* pDC, CPoint* p);
  void DrawGraduation(CDC* pDC, const CRect& clip, int nPos, int nKind);
};
