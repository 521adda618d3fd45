#pragma once
// CPasteCursor: places a packed drawing (the clipboard's, centred on the
// origin) at the pointer, one copy per accepted click, while it fits into
// the drawing's work rectangle. A refused paste ends the tool.
#include "plandor/PackedCursor.h"

class CPasteCursor : public CPackedCursor {
 public:
  // `nCursor`: the tool's pointer, a cursor resource of this library
  // (the view passes 51009 and 19006). The tool owns `pPacked`.
  CPasteCursor(UINT nCommand, UINT nCursor, void* pPacked);
  ~CPasteCursor() override;

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  // The placed rectangle of the latest feedback inside the work rectangle.
  BOOL ValidatePoint(CPoint* pt) override;
  // The document's PasteObject at the current point; its answer.
  BOOL DoAction() override;
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  // Enter: a typed point, then the action; Escape ends the tool.
  void KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnSetCursor() override;

  // Where the drawing would land (logical), and whether that fits.
  const CRect& GetPlacedRect() const { return m_rcPlaced; }
  BOOL IsPlaceValid() const { return m_bPlaceValid; }

 protected:
  HCURSOR m_hPasteCursor;
  CRect m_rcPlaced;
  BOOL m_bPlaceValid;

 private:
  // The stored rectangle scaled by the document's half super-scale.
  CRect ScaledRect() const;
};
