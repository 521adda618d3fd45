#pragma once
// The state of one list view window and the operations its message handler
// is made of; the model and messages are in ListView.cpp, geometry and hit
// testing in ListViewLayout.cpp, drawing in ListViewPaint.cpp, mouse, keys
// and label editing in ListViewInput.cpp.
#include "CommonControlsSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace tv::lv {

struct Item {
  std::string text;
  bool textCallback = false;
  int image = 0;
  LPARAM lParam = 0;
  UINT state = 0;
  int indent = 0;
  std::vector<std::string> subTexts;  // sub-item k at index k - 1
  std::vector<bool> subCallbacks;
  POINT position{0, 0};  // icon views: upper-left corner of the item's cell
  bool placed = false;
};

struct Column {
  std::string text;
  int fmt = LVCFMT_LEFT;
  int width = 0;
  int subItem = 0;
  int image = -1;
};

// The parts of an item's rectangle (client coordinates).
struct ItemParts {
  RECT bounds{};
  RECT state{};
  RECT icon{};
  RECT label{};
};

class ListView {
 public:
  ListView(HWND hwnd, const CREATESTRUCT& cs);
  ~ListView();
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

  // ---- model (ListView.cpp)
  int Count() const { return int(items_.size()); }
  int InsertItem(const LVITEMA* item);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  BOOL GetItem(LVITEMA* item);
  BOOL SetItem(const LVITEMA* item);
  int GetItemText(int index, LVITEMA* item);
  BOOL SetItemText(int index, const LVITEMA* item);
  BOOL SetItemState(int index, const LVITEMA* item);
  // Changes the state bits in mask of one item with LVN_ITEMCHANGING and
  // LVN_ITEMCHANGED; false when refused or nothing changed.
  bool ChangeState(int index, UINT state, UINT mask);
  int NextItem(int start, UINT flags) const;
  int FindItem(int start, const LVFINDINFOA* info);
  BOOL SortItems(PFNLVCOMPARE compare, LPARAM data);
  int SortedPosition(const std::string& text) const;
  std::string TextOf(int index, int subItem);
  int ImageOf(int index);
  int InsertColumn(int index, const LVCOLUMNA* column);
  BOOL DeleteColumn(int index);
  BOOL GetColumn(int index, LVCOLUMNA* column) const;
  BOOL SetColumn(int index, const LVCOLUMNA* column);
  BOOL SetColumnWidth(int index, int width);
  int ColumnWidth(int index) const;
  std::vector<int> ColumnOrder() const;
  HIMAGELIST SetImageList(int kind, HIMAGELIST list);
  HIMAGELIST ImageList(int kind) const;
  LRESULT NotifyListView(UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed, POINT pt);
  LRESULT OnHeaderNotify(NMHDR* hdr);
  void SyncHeaderItem(int index);
  void SelectOnly(int index, bool focus);
  void SetFocusItem(int index);
  UINT View() const { return UINT(GetWindowLong(hwnd_, GWL_STYLE)) & LVS_TYPEMASK; }
  DWORD Style() const { return DWORD(GetWindowLong(hwnd_, GWL_STYLE)); }
  HIMAGELIST CheckBoxImages();

  // ---- geometry (ListViewLayout.cpp)
  void UpdateLayout();
  int HeaderHeight() const;
  int RowHeight() const;
  int TextHeight() const;
  int TextWidth(const std::string& text) const;
  SIZE IconCell() const;
  int ListColumnWidth() const;
  int SmallCellWidth() const;
  int RowsPerColumn() const;
  int ColumnsPerRow() const;
  ItemParts Parts(int index);
  BOOL ItemRect(int index, RECT* rc);
  BOOL SubItemRect(int index, RECT* rc);
  RECT ColumnSpan(int column) const;  // x extent of a column (client), top/bottom unused
  int TotalColumnsWidth() const;
  int HitTest(LVHITTESTINFO* info, bool subItem);
  BOOL EnsureVisible(int index, BOOL partial);
  BOOL Scroll(int dx, int dy);
  void UpdateScrollBars();
  void OnScroll(int bar, WPARAM wp);
  RECT ViewRect();
  // The items [first, last) a paint of clip may touch: in report and list
  // views only the rows and columns in view, in the icon views all of them.
  std::pair<int, int> PaintRange(const RECT& clip);
  int VisibleRows() const;
  void ArrangeIcons();
  int AutoWidth(int column, bool useHeader);

  // ---- drawing (ListViewPaint.cpp)
  void Paint(HDC dc, const RECT& clip);
  void PaintItem(HDC dc, int index, const ItemParts& parts, DWORD cdItemResult, NMLVCUSTOMDRAW& cd);
  void PaintSubItem(HDC dc, int index, int column, const RECT& cell, COLORREF text, COLORREF back, bool selected);
  void PaintIconItem(HDC dc, int index, const ItemParts& parts, COLORREF text, COLORREF back, bool selected,
                     bool focused);
  void OwnerDrawItem(HDC dc, int index, const RECT& bounds);
  void PaintGridLines(HDC dc);
  HIMAGELIST CreateDragImage(int index, POINT* upLeft);
  void InvalidateItem(int index);
  LRESULT CustomDraw(DWORD stage, HDC dc, const RECT& rc, int item, int subItem, UINT state, NMLVCUSTOMDRAW* cd);
  bool SelectionShown() const;

  // ---- input (ListViewInput.cpp)
  void ButtonDown(POINT p, bool right, WPARAM keys, bool doubleClick);
  void MouseMove(POINT p, WPARAM keys);
  void ButtonUp(POINT p, bool right);
  void KeyDown(UINT vk, LPARAM lp);
  void MoveFocusTo(int index, bool shift, bool control);
  int Neighbour(int index, UINT vk);
  void SendActivate(UINT code, int item, int subItem, POINT p);
  HWND EditLabel(int index);
  void EndEdit(bool save);
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_;
  HWND header_ = nullptr;
  HFONT font_ = nullptr;
  std::vector<Item> items_;
  std::vector<Column> columns_;
  HIMAGELIST images_[3] = {nullptr, nullptr, nullptr};
  HIMAGELIST checkImages_ = nullptr;  // the state images that LVS_EX_CHECKBOXES made
  COLORREF bk_;
  COLORREF text_;
  COLORREF textBk_;
  DWORD exStyle_ = 0;
  UINT callbackMask_ = 0;
  int focus_ = -1;
  int mark_ = -1;  // selection mark: the anchor of Shift selections
  int top_ = 0;    // report and list views: first visible row or column
  int scrollX_ = 0;
  int scrollY_ = 0;  // icon views, pixels
  int ownerDrawHeight_ = 0;
  int listColumnWidth_ = 0;  // LVS_LIST: 0 until set
  bool hasFocus_ = false;
  // Mouse tracking between a button press and its release.
  bool tracking_ = false;
  bool trackRight_ = false;
  bool dragSent_ = false;
  int trackItem_ = -1;
  int trackSubItem_ = 0;
  int deferredSelect_ = -1;  // a selected item that a plain release selects alone
  POINT trackStart_{0, 0};
  UINT trackKeys_ = 0;
  // Label editing.
  HWND edit_ = nullptr;
  int editItem_ = -1;
  WNDPROC editOldProc_ = nullptr;
  bool editEnding_ = false;
  bool editPending_ = false;  // a click on the focused item's label starts an edit
  // Set while a MeasureOnce is alive.
  HDC measureDc_ = nullptr;
  mutable int measuredTextHeight_ = 0;  // 0: not measured yet in this pass
  mutable int measuredSmallCell_ = 0;
};

// For a pass over many items (a paint, the view rectangle): the font's
// height and the widest small-icon cell are measured once, and text widths
// with one device context (dc, or the window's) instead of one per text.
// The innermost of nested passes leaves the outer one's measures alone.
class MeasureOnce {
 public:
  MeasureOnce(ListView& lv, HDC dc);
  ~MeasureOnce();
  MeasureOnce(const MeasureOnce&) = delete;
  MeasureOnce& operator=(const MeasureOnce&) = delete;

 private:
  ListView& lv_;
  bool outer_ = false;
  HDC windowDc_ = nullptr;  // released at the end when the pass asked for none
};

ListView* FromEdit(HWND edit);

}  // namespace tv::lv
