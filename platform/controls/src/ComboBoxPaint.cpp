// The combo box drawn in the classic look: a sunken edge round the field,
// the raised drop button with its arrow (pushed while the list is down),
// and for a drop-down list the selection in the field, highlighted with a
// focus rectangle while the combo box has the focus.
#include "ComboBoxState.h"

#include <string>

#include "ListBoxState.h"
#include "StdControlHelpers.h"
#include "controls/WinStdControls.h"

namespace tv::combo {

namespace {

// A drop-down list's field takes the colours a list takes, asked with the
// combo box's own handle.
HBRUSH FieldBrush(const ComboBox& cb, HDC hdc) {
  // Only the margin round the edit shows this brush; it turns to the button colour when the combo
  // box is disabled.
  if (cb.edit) return GetSysColorBrush(IsWindowEnabled(cb.hwnd) ? COLOR_WINDOW : COLOR_BTNFACE);
  return tv::ctl::ParentColors(cb.hwnd, hdc, WM_CTLCOLORLISTBOX);
}

void DrawButton(const ComboBox& cb, HDC hdc) {
  RECT r = ButtonRect(cb);
  // A simple combo box has an empty button rectangle, so nothing is drawn.
  if (IsRectEmpty(&r)) return;
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (cb.dropped) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    RECT edge = r;
    DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
  }
  const int push = cb.dropped ? 1 : 0;
  const int cx = (r.left + r.right) / 2 + push, cy = (r.top + r.bottom) / 2 + push;
  // For a button of {82, 2, 98, 22} the centre is 90, 12 and the arrow runs from 86, 10 and 94, 10
  // down to 90, 14. While the list is down it moves one pixel right and down, to look pushed.
  const POINT arrow[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
  const int color = IsWindowEnabled(cb.hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  HGDIOBJ oldBrush = SelectObject(hdc, GetSysColorBrush(color));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(color));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  Polygon(hdc, arrow, 3);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  // The pen is deleted only after the old one is selected back. The brush belongs to the system
  // and is not deleted.
  DeleteObject(pen);
}

void DrawOwnerField(const ComboBox& cb, HDC hdc, RECT item, int sel, bool highlighted) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_COMBOBOX;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(cb.hwnd));
  dis.itemID = static_cast<UINT>(sel);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) |
                  (IsWindowEnabled(cb.hwnd) ? 0 : ODS_DISABLED);
  dis.hwndItem = cb.hwnd;
  dis.hDC = hdc;
  dis.rcItem = item;
  // With no selection the owner gets item -1 and item data 0, and must draw an empty field.
  if (sel >= 0) dis.itemData = static_cast<ULONG_PTR>(SendMessage(cb.list, LB_GETITEMDATA, sel, 0));
  if (HWND parent = GetParent(cb.hwnd)) SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void DrawSelectionField(const ComboBox& cb, HDC hdc, const RECT& field) {
  // Asked for before the text is drawn, because the parent may set the text colour in the same DC;
  // GetTextColor below picks it up.
  HBRUSH brush = FieldBrush(cb, hdc);
  FillRect(hdc, &field, brush);
  RECT item = field;
  InflateRect(&item, -1, -1);
  const int sel = CurrentSelection(cb);
  // While the list is down the highlight is shown there, not in the field.
  const bool highlighted = cb.focused && !cb.dropped;
  if (IsOwnerDrawn(cb)) {
    DrawOwnerField(cb, hdc, item, sel, highlighted);
    return;
  }
  if (highlighted) FillRect(hdc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
  const std::string text = ItemText(cb, sel);
  const int mode = SetBkMode(hdc, TRANSPARENT);
  COLORREF color = highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(hdc);
  // Comes after the highlight choice, so a disabled combo box has grey text in either case.
  if (!IsWindowEnabled(cb.hwnd)) color = GetSysColor(COLOR_GRAYTEXT);
  const COLORREF old = SetTextColor(hdc, color);
  RECT textRect = item;
  textRect.left += 2;
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(hdc, old);
  SetBkMode(hdc, mode);
  if (highlighted) DrawFocusRect(hdc, &item);
}

}  // namespace

void Paint(ComboBox& cb) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(cb.hwnd, &ps);
  HGDIOBJ oldFont = tv::ctl::UseFont(hdc, cb.font);
  RECT client{};
  GetClientRect(cb.hwnd, &client);
  // The sunken edge goes round the field only; in a simple combo box the list lies below it.
  RECT frame{0, 0, client.right, std::min<LONG>(client.bottom, FieldHeight(cb))};
  if (Kind(cb) == CBS_SIMPLE) FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT);
  const RECT field = FieldRect(cb);
  // The edit draws its own text, so only the field behind it is filled; without one, the selection
  // is drawn here.
  if (cb.edit) FillRect(hdc, &field, FieldBrush(cb, hdc));
  else DrawSelectionField(cb, hdc, field);
  DrawButton(cb, hdc);
  // The old font must be back in the DC before EndPaint gives it up.
  SelectObject(hdc, oldFont);
  EndPaint(cb.hwnd, &ps);
}

}  // namespace tv::combo
