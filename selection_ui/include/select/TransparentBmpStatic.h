#pragma once
// CTransparentBmpStatic: a bitmap resource drawn onto the parent at the
// static's place, pixels of the transparent colour leaving the parent's
// background visible.
#include <afxwin.h>

class CTransparentBmpStatic : public CStatic {
 public:
  CTransparentBmpStatic(UINT bitmapId, COLORREF transparent) : m_nBitmapId(bitmapId), m_crTransparent(transparent) {}
  ~CTransparentBmpStatic() override = default;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_nBitmapId;
  COLORREF m_crTransparent;
};
