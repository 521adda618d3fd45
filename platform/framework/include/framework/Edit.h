/*
 * Wraps the edit control's operations as thin inline calls: the methods defined here pack their
 * arguments into an EM_ or clipboard message and pass it through the private Send to the window in
 * m_hWnd. No text, selection or limit is cached, so the getters reflect the control's state at the
 * moment of the call, and the window must exist before any of them is used.
 */
#pragma once
// CEdit: the framework's wrapper of an "Edit" control.
#include "framework/Wnd.h"
#include "controls/WinStdControls.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  CEdit();
  ~CEdit() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL CanUndo() const { return (BOOL)Send(EM_CANUNDO); }
  int GetLineCount() const { return (int)Send(EM_GETLINECOUNT); }
  BOOL GetModify() const { return (BOOL)Send(EM_GETMODIFY); }
  void SetModify(BOOL bModified = TRUE) { Send(EM_SETMODIFY, (WPARAM)bModified); }
  void GetRect(LPRECT lpRect) const { Send(EM_GETRECT, 0, (LPARAM)lpRect); }
  // Packs both ends into one DWORD, start in the low word and end in the high word, so a selection
  // of 3 to 7 comes back as 0x00070003; positions above 65535 don't fit.
  DWORD GetSel() const { return (DWORD)Send(EM_GETSEL); }
  void GetSel(int& nStartChar, int& nEndChar) const;
  // Copies line nIndex into lpszBuffer (its first WORD holds its size).
  int GetLine(int nIndex, LPSTR lpszBuffer) const { return (int)Send(EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer); }
  int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE) { Send(EM_REPLACESEL, (WPARAM)bCanUndo, (LPARAM)lpszNewText); }
  void LimitText(int nChars = 0) { Send(EM_LIMITTEXT, (WPARAM)nChars); }
  void SetLimitText(UINT nMax) { Send(EM_SETLIMITTEXT, (WPARAM)nMax); }
  UINT GetLimitText() const { return (UINT)Send(EM_GETLIMITTEXT); }
  int LineIndex(int nLine = -1) const { return (int)Send(EM_LINEINDEX, (WPARAM)nLine); }
  int LineFromChar(int nIndex = -1) const { return (int)Send(EM_LINEFROMCHAR, (WPARAM)nIndex); }
  int LineLength(int nLine = -1) const { return (int)Send(EM_LINELENGTH, (WPARAM)nLine); }
  // The message wants columns in wParam and lines in lParam, the reverse of the parameter order
  // here.
  void LineScroll(int nLines, int nChars = 0) { Send(EM_LINESCROLL, (WPARAM)nChars, (LPARAM)nLines); }
  int GetFirstVisibleLine() const { return (int)Send(EM_GETFIRSTVISIBLELINE); }
  void EmptyUndoBuffer() { Send(EM_EMPTYUNDOBUFFER); }
  BOOL FmtLines(BOOL bAddEOL) { return (BOOL)Send(EM_FMTLINES, (WPARAM)bAddEOL); }
  // The BYTE cast stops sign extension where char is signed: 0x95 would otherwise arrive as
  // 0xFFFFFF95.
  void SetPasswordChar(char ch) { Send(EM_SETPASSWORDCHAR, (WPARAM)(BYTE)ch); }
  char GetPasswordChar() const { return (char)Send(EM_GETPASSWORDCHAR); }
  void SetRect(LPCRECT lpRect) { Send(EM_SETRECT, 0, (LPARAM)lpRect); }
  void SetRectNP(LPCRECT lpRect) { Send(EM_SETRECTNP, 0, (LPARAM)lpRect); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)Send(EM_SETREADONLY, (WPARAM)bReadOnly); }
  BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
    return (BOOL)Send(EM_SETTABSTOPS, (WPARAM)nTabStops, (LPARAM)rgTabStops);
  }
  void SetTabStops() { Send(EM_SETTABSTOPS); }
  // A count of 1 makes the control repeat this one distance, in dialog units, across the line.
  BOOL SetTabStops(const int& cxEachStop) { return SetTabStops(1, const_cast<int*>(&cxEachStop)); }
  void SetMargins(UINT nLeft, UINT nRight) {
    // Both flags are sent, so neither margin can be left as it was; 4 and 6 pack to 0x00060004.
    Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
  }
  DWORD GetMargins() const { return (DWORD)Send(EM_GETMARGINS); }
  CPoint PosFromChar(UINT nChar) const;
  // The result holds the character index in its low word and the line in its high word.
  int CharFromPos(CPoint pt) const { return (int)Send(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)); }

  BOOL Undo() { return (BOOL)Send(EM_UNDO); }
  void Clear() { Send(WM_CLEAR); }
  void Copy() { Send(WM_COPY); }
  void Cut() { Send(WM_CUT); }
  void Paste() { Send(WM_PASTE); }

 private:
  // Const so that the getters can be const too; SendMessage returns only after the control has
  // handled the message, which keeps pointers to callers' buffers valid throughout.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
