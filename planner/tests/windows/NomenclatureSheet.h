#pragma once
// The bill of materials' spreadsheet as its tests read it back from the
// control's own grid: cells, numbers and formats, headings, hidden columns,
// the calls it got, the print settings; and what a user does there
// (several ranges selected, Ctrl+click).
#include <afxwin.h>

#include <string>
#include <vector>

#include "bom/F1Book.h"
#include "spreadsheet/SheetControl.h"

namespace plannertest::sheetprobe {

inline spreadsheet::CSheetControl& Control(CF1Book& book) {
  return *spreadsheet::CSheetControl::FromWindow(book.m_hWnd);
}
inline std::string Text(CF1Book& book, LONG row, LONG col) { return Control(book).Text(row, col); }
inline bool IsNumber(CF1Book& book, LONG row, LONG col) {
  return Control(book).Grid().Cell(row, col).kind == spreadsheet::SheetCell::Kind::Number;
}
inline double Number(CF1Book& book, LONG row, LONG col) { return Control(book).Grid().Cell(row, col).number; }
inline bool IsHidden(CF1Book& book, LONG col) { return Control(book).Grid().IsHidden(col); }
inline std::string Heading(CF1Book& book, LONG col) { return Control(book).Grid().Heading(col); }
inline std::string Format(CF1Book& book, LONG row, LONG col) { return Control(book).Grid().Look(row, col).numberFormat; }

// The width column 8 was given last before the sheet fitted it to its
// texts (0x11B put on column 8); -1 when it got none.
inline int LabelWidthBeforeFit(CF1Book& book) {
  int width = -1;
  for (const spreadsheet::SheetCall& call : Control(book).Calls()) {
    if (call.dispid == 0x11B && (call.flags & DISPATCH_PROPERTYPUT) && call.arguments.size() == 2 &&
        call.arguments[0] == "8")
      width = std::stoi(call.arguments[1]);
  }
  return width;
}

// The calls of one dispatch id, in order.
inline std::vector<spreadsheet::SheetCall> CallsOf(CF1Book& book, DISPID dispid) {
  std::vector<spreadsheet::SheetCall> out;
  for (const spreadsheet::SheetCall& call : Control(book).Calls())
    if (call.dispid == dispid) out.push_back(call);
  return out;
}

struct Range {
  LONG row1, col1, row2, col2;
};

// The first range as a click and drag selects it, the others added as
// Ctrl+click adds them.
inline void SelectRanges(CF1Book& book, const std::vector<Range>& ranges) {
  for (size_t i = 0; i < ranges.size(); ++i) {
    const Range& r = ranges[i];
    if (i == 0) {
      book.SetSelection(r.row1, r.col1, r.row2, r.col2);
    } else {
      Control(book).AddSelection(spreadsheet::SheetRange{r.row1, r.col1, r.row2, r.col2});
    }
  }
}

}  // namespace plannertest::sheetprobe
