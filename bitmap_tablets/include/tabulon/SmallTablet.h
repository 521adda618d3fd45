#pragma once
// CSmallTablet: the base of a tablet window, a child of the main frame with
// a thin frame of its own and an 11-pixel caption strip. It answers the
// non-client size and hit test by that geometry, paints the frame, and
// deletes itself after its window is gone.
#include <afxwin.h>

class CSmallTablet : public CWnd {
 public:
  // The non-client part the whole subsystem counts with: 3 pixels of width
  // and 14 of height (the 2-pixel frame and the caption, one pixel spare).
  static constexpr int kExtraWidth = 3;
  static constexpr int kExtraHeight = 14;
  static constexpr int kFrame = 2;
  static constexpr int kCaptionBottom = 13;

  CSmallTablet();
  ~CSmallTablet() override;

  BOOL CreatePanel(CFrameWnd* pParent, UINT nID);
  // The frame's hit code for a screen point (the window system's codes).
  LRESULT FrameHitTest(CPoint point) const;

 protected:
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcPaint();
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  // The base painting of frame and caption into a window context.
  void PaintFrame(CDC& dc, int width, int height);
  DECLARE_MESSAGE_MAP()
};
