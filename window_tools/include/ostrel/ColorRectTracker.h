#pragma once
// CColorRectTracker: the framework's rectangle tracker with resize handles
// in a colour of its choice (the drawing framework's selection trackers
// derive from it). Each tracker owns its dotted pen and its diagonal hatch
// (bitmap and brush); copies make their own, so no two trackers share them.
#include <afxext.h>
#include <afxwin.h>

class CColorRectTracker : public CRectTracker {
 public:
  // Resize handles outside, black. A drawing object that cannot be made
  // throws the framework's memory exception.
  CColorRectTracker();
  CColorRectTracker(const RECT* lpSrcRect, UINT nStyle, COLORREF crHandle);
  CColorRectTracker(const CColorRectTracker& other);
  CColorRectTracker& operator=(const CColorRectTracker& other);
  ~CColorRectTracker() override;

  COLORREF SetHandleColor(COLORREF crHandle);
  COLORREF GetHandleColor() const { return m_crHandle; }

  // The frame, hatching and handles in device pixels of the context; the
  // handles are filled with the handle colour and outlined in black.
  void Draw(CDC* pDC) const;

 protected:
  void DynaConstruct();

  CPen m_penDotted;
  CBitmap m_bmpHatch;
  CBrush m_brushHatch;
  COLORREF m_crHandle;

 private:
  void DrawHatchedBorder(HDC hdc, const CRect& rect) const;
  void DrawHandles(HDC hdc) const;
};
