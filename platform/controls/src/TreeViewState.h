#pragma once
// The tree view's state: its items (a tree under an invisible root), the
// list of items that expanded branches show, the selection, scrolling and
// label editing. TreeView.cpp holds the items and messages,
// TreeViewInput.cpp the mouse and keyboard, TreeViewPaint.cpp the drawing.
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tv::cc {

struct TreeNode {
  UINT_PTR id = 0;
  TreeNode* parent = nullptr;
  std::vector<TreeNode*> children;
  std::string text;
  bool textCallback = false;
  int image = 0;
  int selectedImage = 0;
  UINT state = 0;
  LPARAM param = 0;
  int cChildren = 0;  // 0, 1 or I_CHILDRENCALLBACK, from TVIF_CHILDREN
  bool childrenSet = false;
};

class TreeView {
 public:
  TreeView(HWND hwnd, const CREATESTRUCT& cs);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

  // ---- items (TreeView.cpp) ----
  static HTREEITEM ItemHandle(const TreeNode* node) {
    return reinterpret_cast<HTREEITEM>(node ? node->id : 0);
  }
  TreeNode* Node(HTREEITEM item) const;  // null for an unknown handle
  TreeNode* ParentOf(HTREEITEM parent);   // the root for TVI_ROOT and null
  bool HasChildren(TreeNode* node);
  std::string TextOf(TreeNode* node);
  int ImageOf(TreeNode* node, bool selected);
  int Depth(const TreeNode* node) const;
  bool Expand(TreeNode* node, UINT code, bool byUser);
  bool Select(TreeNode* node, UINT action);
  void EnsureVisible(TreeNode* node);
  const std::vector<TreeNode*>& Visible();
  int VisibleIndex(TreeNode* node);
  void Changed();

  // ---- geometry (TreeViewPaint.cpp) ----
  int ItemHeight() const;
  int PageItems() const;  // whole items the client area holds
  int LevelX(const TreeNode* node) const;  // left of the item's image column
  int ImagesWidth(TreeNode* node) const;
  RECT LabelRect(TreeNode* node);
  // The label of node with that text on that row, measured in dc.
  RECT LabelRect(TreeNode* node, const RECT& row, const std::string& text, HDC dc);
  RECT RowRect(TreeNode* node);
  TreeNode* HitTest(POINT pt, UINT* flags);
  void ScrollTo(int top);
  void UpdateScrollBar();
  void Paint(HDC dc);
  HIMAGELIST CreateDragImage(TreeNode* node);

  // ---- input (TreeViewInput.cpp) ----
  void OnButtonDown(LPARAM lp, bool dblclk);
  void OnMouseMove(LPARAM lp);
  void OnButtonUp(LPARAM lp);
  void OnRightButtonUp(LPARAM lp);
  void OnKeyDown(UINT vk);
  void OnChar(char ch);
  void OnVScroll(int code);
  HWND EditLabel(TreeNode* node);
  bool EndEdit(bool cancel);

  DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }
  LRESULT Notify(UINT code, NMHDR* hdr) const;
  void FillNotifyItem(TreeNode* node, TVITEM& item) const;

  HWND hwnd_;
  HFONT font_ = nullptr;
  TreeNode root_;
  std::map<UINT_PTR, std::unique_ptr<TreeNode>> nodes_;
  std::vector<TreeNode*> visible_;
  bool visibleDirty_ = true;
  TreeNode* caret_ = nullptr;
  TreeNode* dropHilite_ = nullptr;
  int top_ = 0;  // index of the first shown item in visible_
  int indent_ = 19;
  int itemHeight_ = -1;  // -1: from the font and images
  COLORREF back_ = CLR_DEFAULT;
  COLORREF fore_ = CLR_DEFAULT;
  HIMAGELIST normal_ = nullptr;
  HIMAGELIST state_ = nullptr;
  // Mouse tracking between a press and its release.
  bool pressed_ = false;
  POINT pressPoint_{};
  TreeNode* pressItem_ = nullptr;
  UINT pressFlags_ = 0;
  bool pressWasSelected_ = false;
  // Type-ahead search.
  std::string search_;
  DWORD searchTime_ = 0;
  // Label editing.
  HWND edit_ = nullptr;
  TreeNode* editItem_ = nullptr;
  WNDPROC editProc_ = nullptr;
  bool ending_ = false;
};

constexpr UINT_PTR kEditTimer = 0x7E01;

}  // namespace tv::cc
