/*
 * Draws a caption cell; the result of FitText chooses between the centred and the left-aligned
 * layout, and the old background mode is put back.
 */
#include "FieldTitle.h"

void CFieldTitle::Draw(CDynaTabList*, CDC* dc, int col, RECT* rect) {
  CString text;
  GetColumnText(col, text);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CRect area(*rect);
  if (!FitText(dc, text, *rect, 2)) {
    dc->DrawText(text, &area, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  } else {
    area.DeflateRect(2, 0);
    area.OffsetRect(2, 0);
    dc->DrawText(text, &area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SetBkMode(oldMode);
}
