#pragma once
// The state of one toolbar window and the operations its message handler
// is made of: buttons, states and messages in ToolBar.cpp, the image strip
// in ToolBarImages.cpp, rows and geometry in ToolBarLayout.cpp, drawing in
// ToolBarPaint.cpp, mouse, hot tracking and tips in ToolBarInput.cpp.
#include "CommonControlsSupport.h"

#include <string>
#include <vector>

namespace tv::tb {

// Default sizes of a new toolbar, as the common controls have them.
constexpr SIZE kDefaultButton{24, 22};
constexpr SIZE kDefaultBitmap{16, 15};
constexpr int kDefaultSeparator = 8;
// Width of the arrow part of a drop-down button under TBSTYLE_EX_DRAWDDARROWS.
constexpr int kDropArrowWidth = 14;
// Height of the etched divider line above the buttons (no CCS_NODIVIDER).
constexpr int kDividerHeight = 2;

struct Button {
  int image = 0;  // separators: the width, 0 for the default
  int id = 0;
  BYTE state = 0;
  BYTE style = 0;
  DWORD_PTR data = 0;
  INT_PTR string = -1;
  WORD cx = 0;  // TBIF_SIZE width, 0 for the button size
  RECT rect{};  // client coordinates; empty while hidden
};

// An image strip given by TB_ADDBITMAP: a bitmap resource or a caller's
// HBITMAP, sliced into `count` images of the bitmap size.
struct BitmapSource {
  HINSTANCE hinst = nullptr;
  UINT_PTR id = 0;
  int count = 0;
};

// Where the items go for a given set of buttons and sizes.
struct LayoutInput {
  const std::vector<Button>* buttons = nullptr;
  SIZE button = kDefaultButton;
  int indent = 0;
  int top = 0;
  bool flat = false;
  bool vertical = false;   // CCS_VERT: every item ends a row
  bool drawArrows = false;  // TBSTYLE_EX_DRAWDDARROWS
  int wrapWidth = 0;       // TBSTYLE_WRAPABLE: rows end before this width (0: never)
};

struct LayoutResult {
  std::vector<RECT> rects;  // one per button
  int rows = 0;
  SIZE extent{0, 0};  // bounding size of all items, from (0, 0)
};

// Width of an item in a row (buttons and separators alike).
int ItemWidth(const Button& b, const LayoutInput& in);
// Vertical gap that a separator ending a row adds below it.
int WrapGap(const Button& b, const LayoutInput& in);
LayoutResult Layout(const LayoutInput& in);

class ToolBar {
 public:
  ToolBar(HWND hwnd, const CREATESTRUCT& cs);
  ~ToolBar();
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

  // ---- buttons and states (ToolBar.cpp)
  int IndexOf(int id) const;
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(buttons_.size()); }
  LRESULT AddButtons(int count, const TBBUTTON* in);
  LRESULT InsertButton(int index, const TBBUTTON* in);
  LRESULT DeleteButton(int index);
  LRESULT GetButton(int index, TBBUTTON* out) const;
  LRESULT ChangeState(int id, BYTE bit, bool on);
  LRESULT IsState(int id, BYTE bit) const;
  LRESULT SetState(int id, BYTE state);
  LRESULT GetButtonInfo(int idOrIndex, TBBUTTONINFOA* info) const;
  LRESULT SetButtonInfo(int idOrIndex, const TBBUTTONINFOA* info);
  LRESULT MoveButton(int from, int to);
  LRESULT AddString(HINSTANCE hinst, LPARAM lp);
  LRESULT GetButtonText(int id, LPSTR out) const;
  // Checks button index and unchecks the others of its group.
  void CheckInGroup(int index);

  // ---- images (ToolBarImages.cpp)
  LRESULT AddBitmap(int count, const TBADDBITMAP* add);
  LRESULT ReplaceBitmap(const TBREPLACEBITMAP* replace);
  LRESULT SetBitmapSize(int cx, int cy);
  HIMAGELIST Images();  // the given image list, else the strip
  void DropStrip();

  // ---- geometry (ToolBarLayout.cpp)
  void Relayout();
  LayoutInput Input(int wrapWidth) const;
  int Top() const;
  LRESULT GetItemRect(int index, RECT* out) const;
  LRESULT HitTest(const POINT* pt) const;
  LRESULT SetRows(int rows, bool larger, RECT* out);
  LRESULT GetRows() const { return rows_; }
  LRESULT GetMaxSize(SIZE* out) const;
  void AutoSize();
  RECT ArrowRect(int index) const;  // the drop-down arrow part, empty if none

  // ---- drawing (ToolBarPaint.cpp)
  void Paint(HDC dc, const RECT& update);
  void PaintDivider();
  void DrawButton(HDC dc, int index);
  void DrawImage(HDC dc, const Button& b, int x, int y, bool disabled, bool indeterminate);
  void InvalidateButton(int index);

  // ---- input and tips (ToolBarInput.cpp)
  void OnButtonDown(POINT pt);
  void OnMouseMove(POINT pt, WPARAM keys);
  void OnButtonUp(POINT pt);
  void OnRightUp(POINT pt);
  void CancelPress();
  void SetHot(int index, DWORD reason);
  void OnMouseLeave();
  LRESULT SetHotItem(int index);
  void Click(int index);
  LRESULT DropDown(int index);
  void RelayToTips(UINT msg, WPARAM wp, LPARAM lp);
  void CreateOwnTips();
  void SyncTools();
  LRESULT OnNotify(NMHDR* hdr);
  LRESULT NotifyToolbar(UINT code, int index);
  HWND Target() const;

  DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }
  bool Flat() const { return (Style() & TBSTYLE_FLAT) != 0; }
  bool Enabled(int index) const { return Valid(index) && (buttons_[index].state & TBSTATE_ENABLED); }
  bool IsSeparator(int index) const { return Valid(index) && (buttons_[index].style & TBSTYLE_SEP); }

  HWND hwnd_;
  HWND notify_ = nullptr;  // TB_SETPARENT, else the parent
  HWND tips_ = nullptr;
  bool ownTips_ = false;
  HFONT font_ = nullptr;
  std::vector<Button> buttons_;
  std::vector<std::string> strings_;
  std::vector<BitmapSource> bitmaps_;
  HIMAGELIST strip_ = nullptr;  // built from bitmaps_ when first drawn
  HIMAGELIST images_ = nullptr, disabledImages_ = nullptr, hotImages_ = nullptr;
  SIZE buttonSize_ = kDefaultButton;
  SIZE bitmapSize_ = kDefaultBitmap;
  int indent_ = 0;
  int rows_ = 1;
  SIZE extent_{0, 0};
  DWORD exStyle_ = 0;
  int pressed_ = -1;       // the button held down by the mouse
  bool pressedInside_ = false;
  int hot_ = -1;
  bool tracking_ = false;  // WM_MOUSELEAVE is asked for
  bool sizing_ = false;    // inside AutoSize's own move
};

}  // namespace tv::tb
