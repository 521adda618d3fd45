// The spreadsheet's members, one dispatch id each.
#include "F1Book.h"

#include "framework/ActiveXControl.h"
#include "framework/EventSinkMap.h"

IMPLEMENT_DYNCREATE(CF1Book, CWnd)

const char* const CF1Book::kClassId = "{B0475003-7740-11D1-BDC3-0020AF9F8E6E}";

// The text id is parsed anew on every call, into a structure zeroed beforehand.
CLSID CF1Book::GetClsid() {
  CLSID clsid{};
  tv::GuidFromAnsi(kClassId, clsid);
  return clsid;
}

// Overrides CWnd::Create so that a caller working through the base class still gets the hosted
// control. The window class name and the create context are ignored, since the class id alone
// picks what is created.
BOOL CF1Book::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                     CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

// ---- Properties ----

LONG CF1Book::GetLong(DISPID dispid) {
  // InvokeHelper writes through the untyped pointer, so VT_I4 has to match LONG. A failed call
  // leaves by exception and never reaches the return.
  LONG result = 0;
  InvokeHelper(dispid, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
  return result;
}

LONG CF1Book::GetCol() { return GetLong(0x1C); }

LONG CF1Book::GetRow() { return GetLong(0x1D); }

// SetProperty takes its value through a variable argument list and learns its type only from the
// VT code. The code and the C++ parameter type must therefore be changed together.
void CF1Book::SetBackColor(LONG colour) { SetProperty(0x20, VT_I4, colour); }
void CF1Book::SetPrintRowNumbers(BOOL bSet) { SetProperty(0x23, VT_BOOL, bSet); }
void CF1Book::SetPrintColHeadings(BOOL bSet) { SetProperty(0x25, VT_BOOL, bSet); }
void CF1Book::SetPrintHeader(LPCSTR text) { SetProperty(0x28, VT_BSTR, text); }
void CF1Book::SetPrintFooter(LPCSTR text) { SetProperty(0x29, VT_BSTR, text); }
void CF1Book::SetPrintArea(LPCSTR text) { SetProperty(0x2E, VT_BSTR, text); }
void CF1Book::SetPrintGridLines(BOOL bSet) { SetProperty(0x3C, VT_BOOL, bSet); }
void CF1Book::SetPrintFitToWidth(BOOL bSet) { SetProperty(0x50, VT_BOOL, bSet); }
void CF1Book::SetNumberFormat(LPCSTR format) { SetProperty(0x54, VT_BSTR, format); }

LONG CF1Book::GetLastCol() { return GetLong(0x57); }

LONG CF1Book::GetLastRow() { return GetLong(0x58); }

// Does not go through GetLong because this property is fetched as VT_I2 and needs a 16-bit result.
// Callers use it as the bound for GetSelection's index.
short CF1Book::GetSelectionCount() {
  short result = 0;
  InvokeHelper(0x5D, DISPATCH_PROPERTYGET, VT_I2, &result, nullptr);
  return result;
}

void CF1Book::SetSelectionMode(LONG mode) { SetProperty(0x6B, VT_I4, mode); }
void CF1Book::SetHAlign(LONG align) { SetProperty(0x51B, VT_I4, align); }
void CF1Book::SetLocked(BOOL bSet) { SetProperty(0x51C, VT_BOOL, bSet); }
void CF1Book::SetVAlign(LONG align) { SetProperty(0x51D, VT_I4, align); }
void CF1Book::SetCharSet(LONG charSet) { SetProperty(0x59C, VT_I4, charSet); }

// A property with an index: the column goes first and the new value last. The VTS macros are
// string literals joined at compile time into one type byte per argument, and the closing zero
// ends the list.
void CF1Book::SetColText(LONG col, LPCSTR text) {
  static const BYTE parms[] = VTS_I4 VTS_BSTR;
  InvokeHelper(0x110, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, col, text);
}

// Passes a double, so the cell receives a number that the sheet can sort and format, where
// SetTextRC hands over a string.
void CF1Book::SetNumberRC(LONG row, LONG col, double number) {
  static const BYTE parms[] = VTS_I4 VTS_I4 VTS_R8;
  InvokeHelper(0x117, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, row, col, number);
}

// Shares id 0x119 with SetTextRC; only the PROPERTYGET flag tells reading from writing. The dialog
// takes an empty result in the reference column as the sign of a free row.
CString CF1Book::GetTextRC(LONG row, LONG col) {
  CString result;
  static const BYTE parms[] = VTS_I4 VTS_I4;
  InvokeHelper(0x119, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms, row, col);
  return result;
}

void CF1Book::SetTextRC(LONG row, LONG col, LPCSTR text) {
  static const BYTE parms[] = VTS_I4 VTS_I4 VTS_BSTR;
  InvokeHelper(0x119, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, row, col, text);
}

// Widths travel as VT_I2 in both directions, so a width computed in a wider type must fit a short.
short CF1Book::GetColWidth(LONG col) {
  short result = 0;
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(0x11B, DISPATCH_PROPERTYGET, VT_I2, &result, parms, col);
  return result;
}

void CF1Book::SetColWidth(LONG col, short width) {
  static const BYTE parms[] = VTS_I4 VTS_I2;
  InvokeHelper(0x11B, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, col, width);
}

void CF1Book::SetColHidden(LONG col, BOOL bHidden) {
  static const BYTE parms[] = VTS_I4 VTS_BOOL;
  InvokeHelper(0x128, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, col, bHidden);
}

// ---- Methods ----

void CF1Book::ClearRange(LONG row1, LONG col1, LONG row2, LONG col2, LONG clearType) {
  // The four corners go row before column, top left then bottom right, and the kind of clearing
  // comes last.
  static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4;
  InvokeHelper(0x8B, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, row1, col1, row2, col2, clearType);
}

// No range is passed: what is copied depends on the control's own state at the time of the call.
void CF1Book::EditCopy() { InvokeHelper(0x8E, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

void CF1Book::FilePrint(BOOL bShowPrintDlg) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(0x97, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bShowPrintDlg);
}

// Takes no range either, so the cells must be selected first, as the dialog does with column 7.
void CF1Book::ClearFormats() { InvokeHelper(0x9E, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

// The control writes straight into the caller's variables, so both pointers must stay valid during
// the call.
void CF1Book::GetActiveCell(LONG* pRow, LONG* pCol) {
  static const BYTE parms[] = VTS_PI4 VTS_PI4;
  InvokeHelper(0xA9, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, pRow, pCol);
}

// The index counts from 0 to GetSelectionCount() - 1. A bound may come back as -1 for a whole row
// or column, which callers must turn into real rows before looping.
void CF1Book::GetSelection(short index, LONG* pRow1, LONG* pCol1, LONG* pRow2, LONG* pCol2) {
  static const BYTE parms[] = VTS_I2 VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4;
  InvokeHelper(0xAE, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, index, pRow1, pCol1, pRow2, pCol2);
}

void CF1Book::SetActiveCell(LONG row, LONG col) {
  static const BYTE parms[] = VTS_I4 VTS_I4;
  InvokeHelper(0xD3, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, row, col);
}

void CF1Book::SetAlignment(short hAlign, BOOL bWordWrap, short vAlign, short orientation) {
  static const BYTE parms[] = VTS_I2 VTS_BOOL VTS_I2 VTS_I2;
  InvokeHelper(0xD4, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, hAlign, bWordWrap, vAlign, orientation);
}

// The nine type codes stand in the order of the nine arguments. Swapping or dropping one makes
// InvokeHelper read the rest of the argument list wrongly, and the compiler does not notice.
void CF1Book::SetFont(LPCSTR name, short size, BOOL bBold, BOOL bItalic, BOOL bUnderline, BOOL bStrikeout,
                      LONG colour, BOOL bOutline, BOOL bShadow) {
  static const BYTE parms[] = VTS_BSTR VTS_I2 VTS_BOOL VTS_BOOL VTS_BOOL VTS_BOOL VTS_I4 VTS_BOOL VTS_BOOL;
  InvokeHelper(0xD9, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, name, size, bBold, bItalic, bUnderline, bStrikeout,
               colour, bOutline, bShadow);
}

// Set before SetFont, which has no parameter of its own for the part of the book it applies to.
void CF1Book::SetFontTarget(BOOL bRowHeadings, BOOL bColHeadings, BOOL bSheet) {
  static const BYTE parms[] = VTS_BOOL VTS_BOOL VTS_BOOL;
  InvokeHelper(0xDA, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bRowHeadings, bColHeadings, bSheet);
}

void CF1Book::SetColWidthAuto(LONG row1, LONG col1, LONG row2, LONG col2, BOOL bSetDefaults) {
  static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BOOL;
  InvokeHelper(0xE3, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, row1, col1, row2, col2, bSetDefaults);
}

// Many setters here name no cells and work on the selection, so this call often has to come just
// before them. Passing -1, 8, -1, 8 selects the whole of column 8.
void CF1Book::SetSelection(LONG row1, LONG col1, LONG row2, LONG col2) {
  static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4;
  InvokeHelper(0xE4, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, row1, col1, row2, col2);
}

// The range comes first, then the direction, then three keys in falling priority. With bSortByRows
// TRUE the dialog passes column numbers as keys.
void CF1Book::Sort3(LONG row1, LONG col1, LONG row2, LONG col2, BOOL bSortByRows, LONG key1, LONG key2, LONG key3) {
  static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BOOL VTS_I4 VTS_I4 VTS_I4;
  InvokeHelper(0xE6, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, row1, col1, row2, col2, bSortByRows, key1, key2,
               key3);
}
