/*
 * Wraps the Win32 tree view, packing arguments into the control's item records and unpacking its
 * answers. The mask in each record decides which fields the control reads or fills. The items live
 * in the control, so the methods need a created window and keep no copy of their own.
 */
#include "framework/TreeCtrl.h"

#include "WndThreadState.h"
#include "framework/Edit.h"

#include <string>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() { DestroyWindow(); }

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT is{};
  is.hParent = hParent;
  is.hInsertAfter = hInsertAfter;
  is.item.mask = nMask;
  is.item.pszText = const_cast<LPSTR>(lpszItem);
  is.item.iImage = nImage;
  is.item.iSelectedImage = nSelectedImage;
  is.item.state = nState;
  is.item.stateMask = nStateMask;
  is.item.lParam = lParam;
  // Fields whose mask bit is missing from nMask are ignored, so callers may pass anything for
  // them.
  return TreeView_InsertItem(m_hWnd, &is);
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  TVITEM item{};
  item.hItem = hItem;
  item.mask = nMask;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.iSelectedImage = nSelectedImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return TreeView_SetItem(m_hWnd, &item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  TVITEM item{};
  item.hItem = hItem;
  item.mask = TVIF_CHILDREN;
  return TreeView_GetItem(m_hWnd, &item) && item.cChildren != 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  // Grown until the text fits, as the control cuts it to the buffer.
  for (int size = 256;; size *= 4) {
    std::string buffer(static_cast<size_t>(size), '\0');
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    item.pszText = buffer.data();
    item.cchTextMax = size;
    if (!TreeView_GetItem(m_hWnd, &item)) return CString();
    const size_t length = std::char_traits<char>::length(buffer.c_str());
    // A text that fills the buffer may have been cut, so 255 characters in the first 256 bytes
    // cause another try with 1024. Growth stops at 1 << 20 bytes, where the text is returned even
    // if cut.
    if (static_cast<int>(length) < size - 1 || size >= (1 << 20)) return CString(buffer.c_str());
  }
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEM item{};
  item.hItem = hItem;
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  if (!TreeView_GetItem(m_hWnd, &item)) return FALSE;
  // Both outputs are written only on success.
  nImage = item.iImage;
  nSelectedImage = item.iSelectedImage;
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEM item{};
  item.hItem = hItem;
  item.mask = TVIF_PARAM;
  // A result of 0 means either a failed query or a stored 0.
  return TreeView_GetItem(m_hWnd, &item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
  // The control creates and destroys the edit window itself, so callers must not keep the returned
  // wrapper. The tree needs the focus before editing can start.
  return tv::TemporaryWindow<CEdit>(TreeView_EditLabel(m_hWnd, hItem));
}

CEdit* CTreeCtrl::GetEditControl() const {
  return tv::TemporaryWindow<CEdit>(TreeView_GetEditControl(m_hWnd));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  // The point is in the tree's client coordinates; the flags tell which part of an item, or which
  // side outside, was hit.
  TVHITTESTINFO hit{pt, 0, nullptr};
  HTREEITEM item = TreeView_HitTest(m_hWnd, &hit);
  if (pFlags) *pFlags = hit.flags;
  return item;
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem) {
  HIMAGELIST list = TreeView_CreateDragImage(m_hWnd, hItem);
  if (!list) return nullptr;
  auto* image = new CImageList;
  // The control makes a new image list for each call, and the caller must delete the object
  // returned here.
  image->Attach(list);
  return image;
}
