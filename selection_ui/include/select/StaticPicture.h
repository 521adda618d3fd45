#pragma once
// CStaticPicture: a static that shows a bitmap resource of the selection
// library unscaled at its top-left corner.
#include <afxwin.h>

class CStaticPicture : public CStatic {
  DECLARE_DYNAMIC(CStaticPicture)

 public:
  CStaticPicture() = default;
  ~CStaticPicture() override = default;

  void SetBitmapID(UINT id) { m_nBitmapId = id; }
  UINT GetBitmapID() const { return m_nBitmapId; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_nBitmapId = 0;
};
