// The extended list as text and back: lines, the clipboard, HTML and text
// files.
#include "select/Rowlex.h"

#include <afxdlgs.h>

#include <cstring>
#include <string>

namespace {

// Texts written into HTML keep their meaning as text: a cell holding "<b>"
// shows "<b>" and does not start a bold run.
CString HtmlText(const CString& text) {
  CString out;
  // The source is scanned once, so the "&" of an inserted entity is not escaped again: "a<b&c"
  // becomes "a&lt;b&amp;c".
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (text[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += text[i];
    }
  }
  return out;
}

// A face name with a blank must be quoted to stay one attribute value.
CString HtmlFace(const char* face) {
  CString name = HtmlText(face);
  // "Courier New" comes back with quotes around it, "Arial" without. Quotes inside the name are
  // already "&quot;" by now and cannot end the attribute early.
  if (name.Find(' ') >= 0) return "\"" + name + "\"";
  return name;
}

// Maps a font height to the HTML sizes 1 to 7. LOGFONT gives a character height as a negative
// number, hence the change of sign: a height of -13 becomes 13, falls in the band above 12 up to
// 14, and yields 4.
int HtmlSize(LONG height) {
  const LONG h = -height;
  if (h > 8 && h <= 10) return 2;
  if (h > 10 && h <= 12) return 3;
  if (h > 12 && h <= 14) return 4;
  if (h > 14 && h <= 18) return 5;
  if (h > 18 && h <= 24) return 6;
  if (h > 24 && h <= 36) return 7;
  return 1;
}

// A global block of the clipboard's kind holding the text and its zero.
HGLOBAL SharedBlock(const std::string& text) {
  // The clipboard accepts only movable memory, so the block must be locked before it is written.
  // The extra byte holds the closing zero that CF_TEXT readers look for.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, text.size() + 1);
  if (!block) return nullptr;
  char* bytes = static_cast<char*>(::GlobalLock(block));
  if (!bytes) {
    ::GlobalFree(block);
    return nullptr;
  }
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  ::GlobalUnlock(block);
  // The block is returned unlocked and belongs to the caller, who must free it or hand it to the
  // clipboard.
  return block;
}

// Save and Open both ask here, so a file is split with the same character it was written with.
// Case does not matter, and an unknown or empty extension means tabs.
char SeparatorOf(const CString& extension) {
  if (extension.CompareNoCase("prn") == 0) return ' ';
  if (extension.CompareNoCase("csv") == 0) return ',';
  return '\t';
}

// "list.csv" gives "csv"; a path without a dot gives an empty string, which SeparatorOf then
// treats as tab-separated text.
CString ExtensionOf(const CString& path) {
  const int dot = path.ReverseFind('.');
  return dot < 0 ? CString() : path.Mid(dot + 1);
}

}  // namespace

// Joins the cells of one row in column order. Columns of width 0 count as hidden and are left out,
// so with the second of three columns hidden only the first and third cells appear. The width
// comes from the base class, in pixels, not from this class's own GetColumnWidth.
CString CRowlex::GetLine(int item, char separator) const {
  CString line;
  for (int c = 0; c < m_nColumnCount; ++c) {
    if (CListCtrl::GetColumnWidth(c) == 0) continue;
    if (!line.IsEmpty()) line += separator;
    line += GetItemText(item, c);
  }
  return line;
}

// Splits a line into fields and inserts them as one new row. Empty pieces are dropped, and a line
// without any field inserts nothing yet still counts as success.
BOOL CRowlex::SetLine(int item, const CString& line, char separator) {
  std::vector<CString> fields;
  CString field;
  // The loop runs one step past the last character so that the final field, which has no separator
  // after it, is stored too.
  for (int i = 0; i <= line.GetLength(); ++i) {
    if (i == line.GetLength() || line[i] == separator) {
      if (!field.IsEmpty()) fields.push_back(field);
      field.Empty();
    } else {
      field += line[i];
    }
  }
  if (fields.empty()) return TRUE;
  const int row = InsertItem(item, fields[0]);
  // The cells are set at the index InsertItem returned, not at the one asked for, because the list
  // may place the row elsewhere, for example when it is sorted.
  for (size_t k = 0; k < fields.size(); ++k) {
    if (!SetItemText(row, static_cast<int>(k), fields[k])) return FALSE;
  }
  return TRUE;
}

// Builds one tab-separated line per row, each ended by CR LF as CF_TEXT expects. With all false
// only selected rows are taken. The caller owns the returned block, which is null if memory ran
// out.
HGLOBAL CRowlex::GetTextData(BOOL all) {
  std::string text;
  for (int i = 0; i < GetItemCount(); ++i) {
    if (!all && !(GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    text += GetLine(i, '\t').GetString();
    text += "\r\n";
  }
  return SharedBlock(text);
}

// Puts the rows on the clipboard as plain text and returns TRUE only when the block was accepted.
// The cut command relies on this result before it deletes rows.
BOOL CRowlex::Copy(BOOL all) {
  if (!::OpenClipboard(m_hWnd)) return FALSE;
  BOOL done = FALSE;
  if (::EmptyClipboard()) {
    if (HGLOBAL block = GetTextData(all)) {
      done = ::SetClipboardData(CF_TEXT, block) != nullptr;
      // After a successful SetClipboardData the system owns the block and it must not be freed
      // here; after a failure it is still ours.
      if (!done) ::GlobalFree(block);
    }
  }
  ::CloseClipboard();
  return done;
}

BOOL CRowlex::Paste() {
  if (!::OpenClipboard(m_hWnd)) return FALSE;
  std::string text;
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) {
      // The bytes are copied because the handle stays the clipboard's property and may not be used
      // after CloseClipboard. The block size bounds the search for the zero, in case the data has
      // none.
      text.assign(bytes, strnlen(bytes, ::GlobalSize(data)));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  // Both flags must hold, so a row that has the focus without being selected does not count. With
  // row 4 found the position is 5; with none it is -1.
  const int focused = GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED);
  const int position = focused >= 0 ? focused + 1 : -1;
  std::string line;
  for (size_t i = 0; i <= text.size(); ++i) {
    // CR and LF each end a line. In "a\r\nb" the LF therefore ends an empty line, which is
    // skipped, and two rows result. The step at text.size() delivers a last line without a line
    // end.
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      if (!line.empty()) SetLine(position, line.c_str(), '\t');
      line.clear();
    } else {
      line += text[i];
    }
  }
  return TRUE;
}

CString CRowlex::GetHtml(int item, int subItem) {
  // 1. Colours without the interlacing.
  const COLORREF fore = GetSubItemForeColor(item, subItem, TRUE);
  // The TRUE in both colour calls leaves out the alternating row colours, so the exported table
  // carries only the colours of the cells themselves.
  const COLORREF back = GetSubItemBackColor(item, subItem, TRUE);
  // 2. The cell's font, else the list's, described once per list.
  LOGFONT font{};
  if (CFont* own = GetSubItemFont(item, subItem)) {
    own->GetLogFont(&font);
  } else {
    // An empty face name marks m_htmlFont as not filled yet. Later cells without a font of their
    // own reuse the stored description.
    if (m_htmlFont.lfFaceName[0] == 0 && GetFont()) GetFont()->GetLogFont(&m_htmlFont);
    font = m_htmlFont;
  }
  // 3. to 5. The font part and the text.
  const bool bold = font.lfWeight == FW_BOLD, italic = font.lfItalic != 0;
  CString part;
  part.Format("<font color=#%02X%02X%02X face=%s size=%d>", GetRValue(fore), GetGValue(fore), GetBValue(fore),
              HtmlFace(font.lfFaceName).GetString(), HtmlSize(font.lfHeight));
  if (bold) part += "<strong>";
  if (italic) part += "<em>";
  const CString cellText = GetItemText(item, subItem);
  // A non-breaking space stands in for an empty cell, since some browsers draw neither border nor
  // background for a cell without content.
  CString text = cellText.IsEmpty() ? CString("&nbsp;") : HtmlText(cellText);
  // The tags close in the reverse order of their opening, emphasis inside strong, so that they
  // nest properly.
  if (italic) text += "</em>";
  if (bold) text += "</strong>";
  // 6. The cell.
  CString cell;
  cell.Format("<td align=%s bgcolor=#%02X%02X%02X width=%d> %s %s </font> </td>",
              GetHtmlAlignment(subItem).GetString(), GetRValue(back), GetGValue(back), GetBValue(back),
              CListCtrl::GetColumnWidth(subItem), part.GetString(), text.GetString());
  return cell;
}

// Builds a complete page in memory with the same cells as the HTML file. The fragment marks
// enclose just the rows; the table tags stay outside them. The caller owns the block.
HGLOBAL CRowlex::GetHtmlData(BOOL all) {
  std::string html = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"
                     "<HTML><BODY><TABLE BORDER><!--StartFragment-->";
  for (int i = 0; i < GetItemCount(); ++i) {
    if (!all && !(GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    html += "<tr>";
    for (int c = 0; c < m_nColumnCount; ++c) html += GetHtml(i, c).GetString();
    html += "</tr>";
  }
  html += "<!--EndFragment--></TABLE></BODY></HTML>";
  return SharedBlock(html);
}

// Writes the whole list, selected or not, to a file the caller has opened and will close. The page
// takes the static background colour shared by the attributes, and the cells come from GetHtml.
void CRowlex::WriteHtmlFile(CStdioFile& file, BOOL header) {
  CString text;
  file.WriteString("<html>");
  const COLORREF page = CAttribute::m_staticBackColor;
  text.Format("<body bgcolor=#%02X%02X%02X>", GetRValue(page), GetGValue(page), GetBValue(page));
  file.WriteString(text);
  LOGFONT listFont{};
  const bool hasFont = GetFont() && GetFont()->GetLogFont(&listFont);
  if (hasFont) {
    text.Format("<font face=%s>", HtmlFace(listFont.lfFaceName).GetString());
    file.WriteString(text);
  }
  file.WriteString("<table border=1>");
  if (header) {
    file.WriteString("<tr>");
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (int c = 0; c < m_nColumnCount; ++c) {
      char heading[256] = {};
      LVCOLUMN description{};
      description.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      description.pszText = heading;
      // The array is of char, so its size in bytes is also its length in characters; a heading is
      // cut at 255 plus the zero.
      description.cchTextMax = sizeof heading;
      if (GetColumn(c, &description)) {
        text.Format("<th align=%s bgcolor=#%02X%02X%02X width=%d> %s </th>", GetHtmlAlignment(c).GetString(),
                    GetRValue(face), GetGValue(face), GetBValue(face), description.cx,
                    HtmlText(heading).GetString());
      } else {
        text = "<th align=Left> Error! </th>";
      }
      file.WriteString(text + "\n");
    }
    file.WriteString("</tr>");
  }
  for (int i = 0; i < GetItemCount(); ++i) {
    file.WriteString("<tr>");
    for (int c = 0; c < m_nColumnCount; ++c) file.WriteString(GetHtml(i, c) + "\n");
    file.WriteString("</tr>");
  }
  file.WriteString("</table>");
  file.WriteString("</font>");
  file.WriteString("</body>");
  file.WriteString("</html>");
}

namespace {

// The path from the caller, or from the file dialog; false when cancelled.
bool ChoosePath(CWnd* owner, BOOL save, CString& path, CString& extension) {
  // The dialog appears only for an empty path. Both strings are references, so the choice reaches
  // the caller, and a cancelled dialog leaves them as they were.
  if (path.IsEmpty()) {
    CString filter;
    filter.LoadString(IDS_ROWLEX_FILTER);
    CFileDialog dialog(!save, nullptr, nullptr, save ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY : OFN_FILEMUSTEXIST,
                       filter, owner);
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    extension = dialog.GetFileExt();
  }
  // An extension passed by the caller wins over the one in the path, so "data.txt" with "csv" is
  // treated as comma-separated.
  if (extension.IsEmpty()) extension = ExtensionOf(path);
  return true;
}

}  // namespace

void CRowlex::Save(CString path, CString extension, BOOL header) {
  if (!ChoosePath(this, TRUE, path, extension)) return;
  // The constructor throws a CFileException when the file cannot be created, and it is passed on
  // to the caller. An existing file is emptied at this point.
  CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
  if (extension.CompareNoCase("htm") == 0) {
    WriteHtmlFile(file, header);
  } else {
    // No heading line in the text forms, whatever header says.
    const char separator = SeparatorOf(extension);
    // In text mode the "\n" reaches the disk as CR LF.
    for (int i = 0; i < GetItemCount(); ++i) file.WriteString(GetLine(i, separator) + "\n");
  }
  file.Close();
}

void CRowlex::Open(CString path, CString extension, BOOL) {
  if (!ChoosePath(this, FALSE, path, extension)) return;
  // HTML is an output form only; such a file is not even opened.
  if (extension.CompareNoCase("htm") == 0) return;
  CStdioFile file(path, CFile::modeRead | CFile::typeText);
  const char separator = SeparatorOf(extension);
  CString line;
  // The line number serves as the insert position, which keeps the rows in file order. Blank lines
  // add no row but still advance the number.
  for (int number = 0; file.ReadString(line); ++number) SetLine(number, line, separator);
  file.Close();
}
