#pragma once
// CCursorText: places a prepared text with one click; the text shows at the
// pointer while it moves. A placed text ends the tool, a refused one lets
// the user click again.
#include "plandor/WorkAreaCursor.h"

class CFormatText;

class CCursorText : public CWorkAreaCursor {
 public:
  // The tool owns `pText`.
  CCursorText(UINT nCommand, CFormatText* pText);
  ~CCursorText() override;

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
  // The whole text, anchored at the current point, inside the work
  // rectangle.
  BOOL IsPointValide(CPoint* pt) override;

  CFormatText* GetFormatText() const { return m_pText; }
  // Replaces the pointer; the caller frees the old object.
  void SetFormatText(CFormatText* pText) { m_pText = pText; }

 protected:
  CFormatText* m_pText;
};
