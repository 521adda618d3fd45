#pragma once
// CStaticImage: a static control of a dialog that shows a reference's
// image, picture or drawing. The owner draws it (Display); the control
// follows the size of what it shows unless its size is fixed.
#include <afxwin.h>

class CReference;

class CStaticImage : public CStatic {
 public:
  enum Image { IMAGE = 0, PICTURE = 1, DRAWING = 2 };

  explicit CStaticImage(Image kind) : m_nKind(kind) {}
  ~CStaticImage() override = default;

  void SetFixeSize(BOOL fixed) { m_bFixedSize = fixed; }
  // The flag has no effect.
  void SetReference(CReference* reference, BOOL flag);
  CReference* GetReference() const { return m_pReference; }
  // Draws the reference at `point` of `dc` and places the control on what
  // was drawn; without a reference, fills the control grey.
  void Display(CDC& dc, CPoint& point);

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void RectOfKind(CRect& rect);

  Image m_nKind;
  CReference* m_pReference = nullptr;
  BOOL m_bFixedSize = FALSE;
};
