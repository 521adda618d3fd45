#pragma once
// CF1Book: the bill of materials' spreadsheet, a hosted control of class id
// {B0475003-7740-11D1-BDC3-0020AF9F8E6E} driven only by dispatch ids. Each
// member wraps one dispatch id; rows and columns count from 1 and -1 stands
// for a whole row or column range in a selection. A refusal of the control
// is thrown as a COleDispatchException, any other failure as a
// COleException (CWnd::InvokeHelper).
#include <afxdisp.h>
#include <afxwin.h>

class CF1Book : public CWnd {
  DECLARE_DYNCREATE(CF1Book)

 public:
  static const char* const kClassId;
  static CLSID GetClsid();

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  // ---- Properties ----
  LONG GetCol();                        // 0x1C active column
  LONG GetRow();                        // 0x1D active row
  void SetBackColor(LONG colour);       // 0x20
  void SetPrintRowNumbers(BOOL bSet);   // 0x23
  void SetPrintColHeadings(BOOL bSet);  // 0x25
  void SetPrintHeader(LPCSTR text);     // 0x28
  void SetPrintFooter(LPCSTR text);     // 0x29
  void SetPrintArea(LPCSTR text);       // 0x2E
  void SetPrintGridLines(BOOL bSet);    // 0x3C
  void SetPrintFitToWidth(BOOL bSet);   // 0x50
  void SetNumberFormat(LPCSTR format);  // 0x54 of the selection
  LONG GetLastCol();                    // 0x57
  LONG GetLastRow();                    // 0x58
  short GetSelectionCount();            // 0x5D
  void SetSelectionMode(LONG mode);    // 0x6B
  void SetHAlign(LONG align);           // 0x51B of the selection
  void SetLocked(BOOL bSet);          // 0x51C of the selection
  void SetVAlign(LONG align);           // 0x51D of the selection
  void SetCharSet(LONG charSet);        // 0x59C
  void SetColText(LONG col, LPCSTR text);                    // 0x110 heading
  void SetNumberRC(LONG row, LONG col, double number);       // 0x117
  CString GetTextRC(LONG row, LONG col);                     // 0x119
  void SetTextRC(LONG row, LONG col, LPCSTR text);           // 0x119
  short GetColWidth(LONG col);                               // 0x11B
  void SetColWidth(LONG col, short width);                   // 0x11B
  void SetColHidden(LONG col, BOOL bHidden);                 // 0x128

  // ---- Methods ----
  void ClearRange(LONG row1, LONG col1, LONG row2, LONG col2, LONG clearType);  // 0x8B
  void EditCopy();                                                              // 0x8E
  void FilePrint(BOOL bShowPrintDlg);                                           // 0x97
  void ClearFormats();                                                    // 0x9E of the selection
  void GetActiveCell(LONG* pRow, LONG* pCol);                                   // 0xA9
  void GetSelection(short index, LONG* pRow1, LONG* pCol1, LONG* pRow2, LONG* pCol2);  // 0xAE
  void SetActiveCell(LONG row, LONG col);                                       // 0xD3
  void SetAlignment(short hAlign, BOOL bWordWrap, short vAlign, short orientation);  // 0xD4
  void SetFont(LPCSTR name, short size, BOOL bBold, BOOL bItalic, BOOL bUnderline, BOOL bStrikeout, LONG colour,
               BOOL bOutline, BOOL bShadow);                                    // 0xD9
  void SetFontTarget(BOOL bRowHeadings, BOOL bColHeadings, BOOL bSheet);               // 0xDA
  void SetColWidthAuto(LONG row1, LONG col1, LONG row2, LONG col2, BOOL bSetDefaults);  // 0xE3
  void SetSelection(LONG row1, LONG col1, LONG row2, LONG col2);                // 0xE4
  void Sort3(LONG row1, LONG col1, LONG row2, LONG col2, BOOL bSortByRows, LONG key1, LONG key2, LONG key3);  // 0xE6

 private:
  LONG GetLong(DISPID dispid);
};
