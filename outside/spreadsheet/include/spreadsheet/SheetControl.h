#pragma once
// The spreadsheet control: a window of the class id below, made from a
// dialog template item or by CWnd::CreateControl, driven by dispatch ids
// (README.md has the table) over a CSheetGrid. Tests read the grid, the
// selection, the print settings and every call back through this header.
#include <windows.h>

#include "framework/ActiveXControl.h"
#include "spreadsheet/SheetGrid.h"

#include <memory>
#include <string>
#include <vector>

namespace spreadsheet {

inline constexpr char kSheetClassId[] = "{B0475003-7740-11D1-BDC3-0020AF9F8E6E}";
inline constexpr DISPID kKeyDownEvent = -602;

// Registers the control's factory under kSheetClassId. The library does it
// when it loads; a program that may have been linked without referring to
// the library calls it once at start. TRUE on success.
BOOL RegisterSheetControl();

struct SheetPrintSettings {
  std::string header;  // codes &L &C &R (sections), &B (bold), &P (page), &&
  std::string footer;
  std::string area;    // "A1:J12"; empty: the cells in use
  BOOL rowNumbers = TRUE;      // 0x23: row numbers printed at the left
  BOOL columnHeadings = FALSE; // 0x25: the column headings printed above
  BOOL gridLines = FALSE;      // 0x3C: grid lines printed
  BOOL fitToWidth = FALSE;     // 0x50: the area scaled down to the page width
};

// One call through the dispatch interface, as it came: its arguments in call
// order as texts ("12", "3.5", "TRUE", the text itself, "&" by reference).
struct SheetCall {
  DISPID dispid = 0;
  WORD flags = 0;
  std::vector<std::string> arguments;
  HRESULT result = S_OK;
};

class CSheetControl : public tv::ActiveXControl {
 public:
  CSheetControl();

  // The control of a window of the class, or null.
  static CSheetControl* FromWindow(HWND hWnd);

  HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* info, UINT* argError) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Read back ----
  const CSheetGrid& Grid() const { return grid_; }
  std::string Text(long row, long col) const { return grid_.DisplayText(row, col); }
  const std::vector<SheetRange>& Selection() const { return selection_; }
  long ActiveRow() const { return activeRow_; }
  long ActiveColumn() const { return activeCol_; }
  const SheetPrintSettings& PrintSettings() const { return print_; }
  long SheetColour() const { return colour_; }
  long CharacterSet() const { return charSet_; }
  // 0x6B: 1 lets the user add ranges with Ctrl+click, 0 keeps one range.
  long SelectionMode() const { return selectionMode_; }
  // How wide the column is shown on the screen, in twips: its width, or
  // wider where its heading or one of its texts needs more.
  int ShownWidth(long col) const;
  // The calls so far, oldest first (the latest 50000 to 100000 of them).
  const std::vector<SheetCall>& Calls() const { return calls_; }
  void ForgetCalls() { calls_.clear(); }

  // ---- What the user does, also offered to tests ----
  // Adds a selected range, as Ctrl+click does.
  void AddSelection(const SheetRange& range);
  // The selection as tab-separated lines (CR LF), hidden columns left out.
  std::string SelectionText() const;
  // Puts SelectionText on the clipboard as text; FALSE when it is taken.
  BOOL CopySelection();
  // Prints the print area to the printer (a dialog first when asked);
  // FALSE when the job could not be made.
  BOOL Print(BOOL showDialog);
  // Writes the sheet as .xlsx; FALSE when the file cannot be written.
  BOOL ExportXlsx(const std::string& path) const;

 protected:
  ~CSheetControl() override;

 private:
  HRESULT Dispatch(DISPID dispid, WORD flags, class SheetArguments& args, VARIANT* result);
  HRESULT Property(DISPID dispid, WORD flags, SheetArguments& args, VARIANT* result);
  HRESULT Method(DISPID dispid, SheetArguments& args);
  void FireKeyDown(UINT key);
  void OnMouseDown(LPARAM lParam, WPARAM keys);
  void OnMouseDrag(LPARAM lParam);
  void ShowContextMenu(LPARAM lParam);
  void ExportThroughDialog();
  void Paint();
  // The cell under a point of the window: row or column 0 in a heading band.
  bool CellAt(POINT pt, long& row, long& col) const;
  void Redraw();
  void UpdateScrollBars();
  void OnScroll(int bar, WPARAM wParam);

  CSheetGrid grid_;
  std::vector<SheetRange> selection_{SheetRange{}};
  long activeRow_ = 1, activeCol_ = 1;
  SheetPrintSettings print_;
  long colour_ = 0xFFFFFF;
  long charSet_ = 0;
  long selectionMode_ = 0;
  bool fontForDefault_ = false;  // 0xDA: font calls set the sheet's default font
  bool dragging_ = false;
  long topRow_ = 1;  // the first row and column shown
  long leftCol_ = 1;
  std::vector<SheetCall> calls_;
  // ShownWidth's answers, -1 until measured; forgotten at every call.
  mutable std::vector<int> shownWidths_;
};

}  // namespace spreadsheet
