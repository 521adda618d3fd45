/*
 * Keeps a list row as one tab-separated string with a column count, an item value and flags per
 * column, and draws its cells. Reading a column splits the string; changing one splits it and
 * joins it again, so string and count must be changed together. Draw shortens a text to its cell
 * with FitText before painting it.
 */
#include "Field.h"

#include "DynaTabList.h"

#include <vector>

namespace {

// The columns of a row's text; count is the row's column count.
std::vector<CString> SplitColumns(const CString& text, int count) {
  std::vector<CString> columns;
  int start = 0;
  for (int i = 0; i < count; ++i) {
    const int tab = text.Find('\t', start);
    // The last column takes all that is left, tabs included: three tab-separated parts read with
    // count 2 give the first part, then the other two with their tab. Missing columns come out
    // empty, so the result has exactly count entries.
    if (tab < 0 || i == count - 1) {
      columns.push_back(text.Mid(start));
      start = text.GetLength();
    } else {
      columns.push_back(text.Mid(start, tab - start));
      start = tab + 1;
    }
  }
  return columns;
}

CString JoinColumns(const std::vector<CString>& columns) {
  CString text;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) text += '\t';
    text += columns[i];
  }
  return text;
}

}  // namespace

CField::CField() = default;

CField::CField(DWORD item, int count, LPCSTR col0, ...) {
  va_list args;
  va_start(args, col0);
  SetRowV(item, count, col0, args);
  va_end(args);
}

CField& CField::operator=(const CField& other) {
  if (this == &other) return *this;
  m_strText = other.m_strText;
  m_nColumns = other.m_nColumns;
  m_dwItem = other.m_dwItem;
  m_bSelected = other.m_bSelected;
  m_attrs.Copy(other.m_attrs);
  return *this;
}

void CField::SetColumnAttr(int col, WORD attr) {
  if (col < 0) AfxThrowInvalidArgException();
  m_attrs.SetAtGrow(col, attr);
}

WORD CField::GetColumnAttr(int col) { return m_attrs.GetAt(col); }

BOOL CField::GetColumnText(int col, CString& text) {
  if (col < 0 || col >= m_nColumns) return FALSE;
  text = SplitColumns(m_strText, m_nColumns)[col];
  return TRUE;
}

void CField::SetColumnText(int col, LPCSTR text) {
  if (col < 0 || col >= m_nColumns) return;
  std::vector<CString> columns = SplitColumns(m_strText, m_nColumns);
  if (text) {
    columns[col] = text;
  } else {
    // A null text removes the column, and the later ones move down by one index.
    columns.erase(columns.begin() + col);
  }
  m_strText = JoinColumns(columns);
  m_nColumns = (int)columns.size();
}

void CField::AddColumn(const CString* text) {
  // The count, not the text, decides on the tab, so an empty first column still gets its
  // separator.
  if (m_nColumns > 0) m_strText += '\t';
  if (text) m_strText += *text;
  ++m_nColumns;
}

void CField::SetRow(DWORD item, int count, LPCSTR col0, ...) {
  va_list args;
  va_start(args, col0);
  SetRowV(item, count, col0, args);
  va_end(args);
}

void CField::SetRowV(DWORD item, int count, LPCSTR col0, va_list args) {
  std::vector<LPCSTR> texts;
  // col0 is not part of args, so count - 1 further arguments are read, and each must be an LPCSTR.
  for (int i = 0; i < count; ++i) texts.push_back(i == 0 ? col0 : va_arg(args, LPCSTR));
  SetRow(item, count, texts.data());
}

void CField::SetRow(DWORD item, int count, LPCSTR* texts) {
  m_strText.Empty();
  m_nColumns = 0;
  for (int i = 0; i < count; ++i) {
    const CString text(texts[i] ? texts[i] : "");
    AddColumn(&text);
    SetColumnAttr(i, 1);
  }
  m_dwItem = item;
}

void CField::ApplyColumnFlags(const CDWordArray& columns) {
  // An entry of 0x00010050 yields flag 1; its low word, the width 80, is left out.
  for (int i = 0; i < columns.GetSize(); ++i) SetColumnAttr(i, HIWORD(columns[i]));
}

BOOL CField::FitText(CDC* dc, CString& text, const RECT& rect, int margin) {
  const auto fits = [&](const CString& candidate) {
    CRect measured(rect);
    dc->DrawText(candidate, &measured, DT_CALCRECT | DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
    return measured.right + margin <= rect.right;
  };
  if (fits(text)) return FALSE;
  const CString full = text;
  // An 8-character text is tried with 5 characters and the dots, then with 4, down to the dots
  // alone, which stay even if they are too wide.
  for (int keep = full.GetLength() - 3; keep >= 0; --keep) {
    text = full.Left(keep) + "...";
    if (fits(text)) break;
  }
  if (full.GetLength() < 3) text = "...";
  return TRUE;
}

void CField::Draw(CDynaTabList* list, CDC* dc, int col, RECT* rect) {
  CString text;
  GetColumnText(col, text);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  FitText(dc, text, *rect, 0);
  CRect area(*rect);
  dc->DrawText(text, &area, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  CImageList* images = list ? list->m_pCellImages : nullptr;
  if (col == 0 && images && images->GetSafeHandle() && m_dwItem != (DWORD)-1) {
    // The item value doubles as the image index, -1 meaning none. The image is centred on 16
    // pixels of height: top 41 and bottom 60 put it at 42.
    const int top = rect->top - 1 + (rect->bottom - (rect->top - 1) - 16) / 2;
    images->Draw(dc, (int)m_dwItem, CPoint(rect->left - 16, top), ILD_NORMAL);
  }
}
