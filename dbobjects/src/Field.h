#pragma once
// CField: one row of the multi-column list. The texts of all columns are
// kept in one string joined by TAB, with one attribute word per column
// (0 read-only, else editable in place), a 32-bit item value (in column 0
// also the index of the image drawn before the text) and a row height.
// The number of columns is kept apart from the text, so that empty texts
// are columns of their own wherever they stand.
#include "framework/DC.h"
#include "framework/DWordArray.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/WordArray.h"

#include <cstdarg>

class CDynaTabList;

class CField : public CObject {
 public:
  CField();
  CField(DWORD item, int count, LPCSTR col0, ...);
  ~CField() override = default;
  // Copies text, item value, selected mark and attributes; not the height.
  CField& operator=(const CField& other);
  CField(const CField&) = delete;

  virtual void SetColumnAttr(int col, WORD attr);
  virtual void SetSelected(BOOL selected) { m_bSelected = selected; }
  virtual BOOL IsSelected() { return m_bSelected; }
  virtual BOOL GetColumnText(int col, CString& text);
  virtual LPCSTR GetText() { return m_strText; }
  virtual DWORD GetItemData() { return m_dwItem; }
  virtual void Draw(CDynaTabList* list, CDC* dc, int col, RECT* rect);
  // Raises the framework's invalid-argument exception outside the array.
  virtual WORD GetColumnAttr(int col);
  // A null text removes the column.
  virtual void SetColumnText(int col, LPCSTR text);

  void AddColumn(const CString* text);
  void SetRow(DWORD item, int count, LPCSTR col0, ...);
  void SetRow(DWORD item, int count, LPCSTR* texts);
  void SetRowV(DWORD item, int count, LPCSTR col0, va_list args);
  void RemoveColumn(int col) { SetColumnText(col, nullptr); }
  // Each column i takes the high word of the list's column entry i.
  void ApplyColumnFlags(const CDWordArray& columns);

  int GetColumnCount() const { return m_nColumns; }
  int GetHeight() const { return m_nHeight; }
  void SetHeight(int height) { m_nHeight = height; }
  int GetAttrCount() const { return (int)m_attrs.GetSize(); }

  // The text as drawn in rect: when it is wider than rect allows (margin
  // pixels kept free), its first characters followed by "...". Returns
  // TRUE when the text had to be shortened.
  static BOOL FitText(CDC* dc, CString& text, const RECT& rect, int margin);

 protected:
  CString m_strText;
  DWORD m_dwItem = 0;
  BOOL m_bSelected = FALSE;
  CWordArray m_attrs;
  int m_nHeight = 20;
  int m_nColumns = 0;
};
