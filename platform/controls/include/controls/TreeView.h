/*
 * Supplies what a program needs to drive a tree view: styles, item states, message numbers,
 * notification codes, records and thin sending functions. An item is named by the HTREEITEM that
 * insertion answers, and that handle is then passed back to expand, select, read or delete it.
 * Most functions send one message and cast its answer; the macros at the end are fixed uses of
 * TreeView_GetNextItem and TreeView_Select with a TVGN_ code. The hierarchy itself lives in the
 * control, which reports to its parent window through the TVN_ notifications.
 */
#pragma once
// The tree view ("SysTreeView32"): items in a hierarchy with expandable
// branches, images, selection and label editing.
#include "controls/CommonControls.h"

#if __has_include("controls/ImageList.h")
#include "controls/ImageList.h"
#else
typedef struct _IMAGELIST* HIMAGELIST;
#endif

#define WC_TREEVIEWA "SysTreeView32"
#define WC_TREEVIEW WC_TREEVIEWA

// An item: a small number of the control, never reused while the process runs.
typedef struct _TREEITEM* HTREEITEM;

#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_RTLREADING 0x0040
#define TVS_NOTOOLTIPS 0x0080
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NONEVENHEIGHT 0x4000
#define TVS_NOHSCROLL 0x8000

// These bits go in an item record's mask and tell which of its fields are meant; a field whose bit
// is missing is not to be relied on.
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIF_INTEGRAL 0x0080
#define TVIF_DI_SETITEM 0x1000

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
// Bits 8 to 11 hold a one-based overlay image number, so overlay 1 is 0x0100 and 0 means none.
#define TVIS_OVERLAYMASK 0x0F00
// Bits 12 to 15 hold a one-based state image number: image 2 is stored as 2 << 12 = 0x2000 and
// read back with (state & 0xF000) >> 12. TVIS_USERMASK covers the same four bits, so private flags
// there collide with state images.
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

// Put in cChildren, this leaves the question of whether the item has children to the parent
// window, which is asked through TVN_GETDISPINFO.
#define I_CHILDRENCALLBACK (-1)

// The minus is applied before the casts, so the negative number is widened with its sign: with
// 64-bit pointers TVI_ROOT is 0xFFFFFFFFFFFF0000 and TVI_FIRST ends in 0001. That keeps these four
// markers far away from the small numbers used for real items. They are not items and must not be
// followed as pointers.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Equals TVE_COLLAPSE | TVE_EXPAND, so compare the low two bits as a whole; an & test for
// TVE_EXPAND alone also matches a toggle.
#define TVE_TOGGLE 0x0003
// A modifier, to be combined with TVE_EXPAND; likewise TVE_COLLAPSERESET goes with TVE_COLLAPSE
// and also removes the child items.
#define TVE_EXPANDPARTIAL 0x4000
#define TVE_COLLAPSERESET 0x8000

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

// One set of codes serves two messages. TVM_GETNEXTITEM takes them as the relation to follow,
// while TVM_SELECTITEM takes TVGN_CARET, TVGN_DROPHILITE or TVGN_FIRSTVISIBLE as the kind of
// selection to make.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

// The action of TVN_SELCHANGING / TVN_SELCHANGED.
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
// Adds up to 0x0046. The indent, the button and the space to the right of the label are left out,
// so a click on the expand button does not count as a click on the item.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

#define TV_FIRST 0x1100
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_INSERTITEM TVM_INSERTITEMA
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_GETITEM TVM_GETITEMA
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_SETITEM TVM_SETITEMA
#define TVM_EDITLABELA (TV_FIRST + 14)
#define TVM_EDITLABEL TVM_EDITLABELA
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_CREATEDRAGIMAGE (TV_FIRST + 18)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDRENCB (TV_FIRST + 21)
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
#define TVM_GETISEARCHSTRINGA (TV_FIRST + 23)
#define TVM_GETISEARCHSTRING TVM_GETISEARCHSTRINGA
#define TVM_SETTOOLTIPS (TV_FIRST + 24)
#define TVM_GETTOOLTIPS (TV_FIRST + 25)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_GETITEMSTATE (TV_FIRST + 39)

// The codes count down from TVN_FIRST. The -ING notifications come before the change and let the
// parent refuse it by answering TRUE; the -ED ones come after it.
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_SETDISPINFOA (TVN_FIRST - 4)
#define TVN_SETDISPINFO TVN_SETDISPINFOA
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_BEGINDRAG TVN_BEGINDRAGA
#define TVN_BEGINRDRAGA (TVN_FIRST - 8)
#define TVN_BEGINRDRAG TVN_BEGINRDRAGA
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_DELETEITEM TVN_DELETEITEMA
#define TVN_BEGINLABELEDITA (TVN_FIRST - 10)
#define TVN_BEGINLABELEDIT TVN_BEGINLABELEDITA
#define TVN_ENDLABELEDITA (TVN_FIRST - 11)
#define TVN_ENDLABELEDIT TVN_ENDLABELEDITA
#define TVN_KEYDOWN (TVN_FIRST - 12)

typedef struct tagTVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  // Selects the bits of state that take part. To make an item bold, set both to TVIS_BOLD; to undo
  // that, keep TVIS_BOLD here and set state to 0.
  UINT stateMask;
  // When reading, this is the caller's own buffer of cchTextMax bytes.
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMA, TVITEM, *LPTVITEMA, *LPTVITEM, TV_ITEM;

// Repeats the fields of TVITEMA in the same order and adds iIntegral at the end, which counts only
// when mask has TVIF_INTEGRAL. Keep the shared part identical, since TVINSERTSTRUCTA overlays the
// two.
typedef struct tagTVITEMEXA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
} TVITEMEXA, TVITEMEX, *LPTVITEMEXA, *LPTVITEMEX;

typedef struct tagTVINSERTSTRUCTA {
  HTREEITEM hParent;
  // The sibling to insert after, or one of TVI_FIRST, TVI_LAST and TVI_SORT.
  HTREEITEM hInsertAfter;
  // Both members start with the same fields, so code that fills only item works too, provided it
  // leaves TVIF_INTEGRAL out of mask: iIntegral is then never set.
  union {
    TVITEMEXA itemex;
    TVITEMA item;
  };
} TVINSERTSTRUCTA, TVINSERTSTRUCT, *LPTVINSERTSTRUCTA, *LPTVINSERTSTRUCT, TV_INSERTSTRUCT;

// Which parts are filled depends on the notification: a selection change uses both items, an
// expansion uses itemNew, and a drag uses itemNew with ptDrag in client coordinates.
typedef struct tagNMTREEVIEWA {
  NMHDR hdr;
  UINT action;
  TVITEMA itemOld;
  TVITEMA itemNew;
  POINT ptDrag;
} NMTREEVIEWA, NMTREEVIEW, *LPNMTREEVIEWA, *LPNMTREEVIEW, NM_TREEVIEW;

typedef struct tagTVDISPINFOA {
  NMHDR hdr;
  // After a label edit, a null pszText means that the user cancelled.
  TVITEMA item;
} NMTVDISPINFOA, NMTVDISPINFO, *LPNMTVDISPINFOA, *LPNMTVDISPINFO, TV_DISPINFO;

typedef struct tagTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
} NMTVKEYDOWN, *LPNMTVKEYDOWN, TV_KEYDOWN;

typedef struct tagTVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
} TVHITTESTINFO, *LPTVHITTESTINFO, TV_HITTESTINFO;

// Receives the lParam values of two items, not their handles, so items sorted this way need an
// lParam that leads to their data. A negative answer puts the first item before the second.
// lParamSort is the lParam of the TVSORTCB.
typedef int(CALLBACK* PFNTVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

typedef struct tagTVSORTCB {
  HTREEITEM hParent;
  PFNTVCOMPARE lpfnCompare;
  LPARAM lParam;
} TVSORTCB, *LPTVSORTCB, TV_SORTCB;

typedef struct tagNMTVCUSTOMDRAW {
  // Has to stay first, so that the notification's lParam can be read as either record.
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iLevel;
} NMTVCUSTOMDRAW, *LPNMTVCUSTOMDRAW;

// The message wrappers as functions, so that a caller may ignore the answer.
inline HTREEITEM TreeView_InsertItem(HWND hwnd, const TVINSERTSTRUCT* lpis) { return (HTREEITEM)SendMessage(hwnd, TVM_INSERTITEM, 0, (LPARAM)lpis); }
inline BOOL TreeView_DeleteItem(HWND hwnd, HTREEITEM hitem) { return (BOOL)SendMessage(hwnd, TVM_DELETEITEM, 0, (LPARAM)hitem); }
// There is no separate message for this: deleting TVI_ROOT removes the whole tree.
inline BOOL TreeView_DeleteAllItems(HWND hwnd) { return (BOOL)SendMessage(hwnd, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
inline BOOL TreeView_Expand(HWND hwnd, HTREEITEM hitem, UINT code) { return (BOOL)SendMessage(hwnd, TVM_EXPAND, code, (LPARAM)hitem); }
inline UINT TreeView_GetCount(HWND hwnd) { return (UINT)SendMessage(hwnd, TVM_GETCOUNT, 0, 0); }
inline UINT TreeView_GetIndent(HWND hwnd) { return (UINT)SendMessage(hwnd, TVM_GETINDENT, 0, 0); }
inline BOOL TreeView_SetIndent(HWND hwnd, int indent) { return (BOOL)SendMessage(hwnd, TVM_SETINDENT, (WPARAM)indent, 0); }
inline HIMAGELIST TreeView_GetImageList(HWND hwnd, int iImage) { return (HIMAGELIST)SendMessage(hwnd, TVM_GETIMAGELIST, (WPARAM)iImage, 0); }
inline HIMAGELIST TreeView_SetImageList(HWND hwnd, HIMAGELIST himl, int iImage) { return (HIMAGELIST)SendMessage(hwnd, TVM_SETIMAGELIST, (WPARAM)iImage, (LPARAM)himl); }
inline HTREEITEM TreeView_GetNextItem(HWND hwnd, HTREEITEM hitem, UINT code) { return (HTREEITEM)SendMessage(hwnd, TVM_GETNEXTITEM, code, (LPARAM)hitem); }
inline BOOL TreeView_Select(HWND hwnd, HTREEITEM hitem, UINT code) { return (BOOL)SendMessage(hwnd, TVM_SELECTITEM, code, (LPARAM)hitem); }
// The item is named by pitem->hItem, which must be set before the call along with mask; the tab
// control passes an index separately instead.
inline BOOL TreeView_GetItem(HWND hwnd, TVITEM* pitem) { return (BOOL)SendMessage(hwnd, TVM_GETITEM, 0, (LPARAM)pitem); }
inline BOOL TreeView_SetItem(HWND hwnd, const TVITEM* pitem) { return (BOOL)SendMessage(hwnd, TVM_SETITEM, 0, (LPARAM)pitem); }
inline HWND TreeView_EditLabel(HWND hwnd, HTREEITEM hitem) { return (HWND)SendMessage(hwnd, TVM_EDITLABEL, 0, (LPARAM)hitem); }
inline HWND TreeView_GetEditControl(HWND hwnd) { return (HWND)SendMessage(hwnd, TVM_GETEDITCONTROL, 0, 0); }
inline UINT TreeView_GetVisibleCount(HWND hwnd) { return (UINT)SendMessage(hwnd, TVM_GETVISIBLECOUNT, 0, 0); }
inline HTREEITEM TreeView_HitTest(HWND hwnd, TVHITTESTINFO* lpht) { return (HTREEITEM)SendMessage(hwnd, TVM_HITTEST, 0, (LPARAM)lpht); }
inline HIMAGELIST TreeView_CreateDragImage(HWND hwnd, HTREEITEM hitem) { return (HIMAGELIST)SendMessage(hwnd, TVM_CREATEDRAGIMAGE, 0, (LPARAM)hitem); }
inline BOOL TreeView_SortChildren(HWND hwnd, HTREEITEM hitem, BOOL recurse) { return (BOOL)SendMessage(hwnd, TVM_SORTCHILDREN, (WPARAM)recurse, (LPARAM)hitem); }
inline BOOL TreeView_EnsureVisible(HWND hwnd, HTREEITEM hitem) { return (BOOL)SendMessage(hwnd, TVM_ENSUREVISIBLE, 0, (LPARAM)hitem); }
// The branch to sort comes from psort->hParent, which is why no item is passed here.
inline BOOL TreeView_SortChildrenCB(HWND hwnd, const TVSORTCB* psort, BOOL recurse) { return (BOOL)SendMessage(hwnd, TVM_SORTCHILDRENCB, (WPARAM)recurse, (LPARAM)psort); }
inline BOOL TreeView_EndEditLabelNow(HWND hwnd, BOOL fCancel) { return (BOOL)SendMessage(hwnd, TVM_ENDEDITLABELNOW, (WPARAM)fCancel, 0); }
inline int TreeView_SetItemHeight(HWND hwnd, int iHeight) { return (int)SendMessage(hwnd, TVM_SETITEMHEIGHT, (WPARAM)iHeight, 0); }
inline int TreeView_GetItemHeight(HWND hwnd) { return (int)SendMessage(hwnd, TVM_GETITEMHEIGHT, 0, 0); }
inline COLORREF TreeView_SetBkColor(HWND hwnd, COLORREF clr) { return (COLORREF)SendMessage(hwnd, TVM_SETBKCOLOR, 0, (LPARAM)clr); }
inline COLORREF TreeView_SetTextColor(HWND hwnd, COLORREF clr) { return (COLORREF)SendMessage(hwnd, TVM_SETTEXTCOLOR, 0, (LPARAM)clr); }
inline COLORREF TreeView_GetBkColor(HWND hwnd) { return (COLORREF)SendMessage(hwnd, TVM_GETBKCOLOR, 0, 0); }
inline COLORREF TreeView_GetTextColor(HWND hwnd) { return (COLORREF)SendMessage(hwnd, TVM_GETTEXTCOLOR, 0, 0); }
// The item travels in WPARAM here, because LPARAM is taken by the mask.
inline UINT TreeView_GetItemState(HWND hwnd, HTREEITEM hti, UINT mask) { return (UINT)SendMessage(hwnd, TVM_GETITEMSTATE, (WPARAM)hti, (LPARAM)mask); }
// Here prc is both input and output: it carries the item to the control and brings the rectangle
// back. Check the answer before using it, since its earlier contents are overwritten before the
// message is sent. With code TRUE the rectangle covers only the label, otherwise the whole line.
inline BOOL TreeView_GetItemRect(HWND hwnd, HTREEITEM hitem, RECT* prc, BOOL code) {
  // The item travels in the rectangle's first field.
  static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
  // Copying bytes avoids writing through a cast pointer, which would break the aliasing rules and
  // could be misaligned. An 8-byte handle fills both left and top when these are 4 bytes each.
  __builtin_memcpy(prc, &hitem, sizeof(hitem));
  return (BOOL)SendMessage(hwnd, TVM_GETITEMRECT, (WPARAM)code, (LPARAM)prc);
}
#define TreeView_GetChild(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_CHILD)
#define TreeView_GetNextSibling(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_NEXT)
#define TreeView_GetPrevSibling(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_PREVIOUS)
#define TreeView_GetParent(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_PARENT)
// The view as a whole is asked, not a particular item, so NULL is passed.
#define TreeView_GetFirstVisible(hwnd) TreeView_GetNextItem(hwnd, NULL, TVGN_FIRSTVISIBLE)
#define TreeView_GetNextVisible(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_NEXTVISIBLE)
#define TreeView_GetPrevVisible(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_PREVIOUSVISIBLE)
#define TreeView_GetSelection(hwnd) TreeView_GetNextItem(hwnd, NULL, TVGN_CARET)
#define TreeView_GetDropHilight(hwnd) TreeView_GetNextItem(hwnd, NULL, TVGN_DROPHILITE)
// Answers the first top-level item, not the TVI_ROOT marker.
#define TreeView_GetRoot(hwnd) TreeView_GetNextItem(hwnd, NULL, TVGN_ROOT)
#define TreeView_GetLastVisible(hwnd) TreeView_GetNextItem(hwnd, NULL, TVGN_LASTVISIBLE)
// The three macros from here on differ only in the code: move the selection, mark a drop target
// without moving the selection, or scroll the item to the top.
#define TreeView_SelectItem(hwnd, hitem) TreeView_Select(hwnd, hitem, TVGN_CARET)
#define TreeView_SelectDropTarget(hwnd, hitem) TreeView_Select(hwnd, hitem, TVGN_DROPHILITE)
#define TreeView_SelectSetFirstVisible(hwnd, hitem) TreeView_Select(hwnd, hitem, TVGN_FIRSTVISIBLE)
