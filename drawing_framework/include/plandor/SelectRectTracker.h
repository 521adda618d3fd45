#pragma once
// CSelectRectTracker: the tracker of a drawing view's selection. It carries
// a packed drawing of the selected objects and drags it as a ghost in place
// of the frame.
#include "grafex/GrafexTypes.h"
#include "plandor/DynaRectTracker.h"

class CSelectRectTracker : public CDynaRectTracker {
 public:
  CSelectRectTracker();
  CSelectRectTracker(const RECT* rect, UINT nStyle, DWORD crHandle, CCursor* pCursor);
  ~CSelectRectTracker() override;

  // The ghost with its centre at the centre of the frame (the tool's XOR
  // context); the plain frame without a ghost or a tool.
  void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) override;
  // Holds `pPacked` (owned), destroying the drawing held before.
  virtual void SetPacked(void* pPacked);

  HPACKED GetPacked() const { return m_hPacked; }
  int GetHalfWidth() const { return m_nHalfWidth; }
  int GetHalfHeight() const { return m_nHalfHeight; }
  // A selection tool attached that is moving the tracker.
  BOOL IsTrackerTime() const;

 protected:
  HPACKED m_hPacked;
  int m_nHalfWidth;
  int m_nHalfHeight;
};
