/*
 * Defines the message interface of the list view. The ListView_ macros pack their arguments into
 * an LVM_ message and its wParam and lParam, mostly through tv::SendAs, which casts the answer.
 * Larger requests pass the address of a struct whose mask or flags field says which other fields
 * count. The control reports back with LVN_ codes, in structs that begin with NMHDR. Some macros
 * also store input in the caller's result struct or squeeze values into 16 bits, so sender and
 * handler must agree on the packing as well as on the numbers.
 */
#pragma once
// The list view ("SysListView32"): items with sub-items shown as large
// icons, small icons, a list or a report with a header, with selection,
// sorting, label editing, owner draw, custom draw and drag images.
#include "controls/CommonControls.h"
#include "controls/Header.h"
#include "controls/ImageList.h"

#define WC_LISTVIEWA "SysListView32"
#define WC_LISTVIEW WC_LISTVIEWA

// The view kind is a two-bit number and not a set of flags. LVS_LIST (3) contains the bits of both
// LVS_REPORT (1) and LVS_SMALLICON (2), so mask with LVS_TYPEMASK and compare for equality;
// testing the LVS_REPORT bit alone would also accept a list view.
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_TYPESTYLEMASK 0xfc00
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
// This mask also covers the LVS_OWNERDRAWFIXED bit, 0x0400. A left-aligned, owner-drawn control
// therefore masks to 0x0c00 and not to LVS_ALIGNLEFT, 0x0800.
#define LVS_ALIGNMASK 0x0c00
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Extended styles are not window style bits: they are set and read with their own two messages,
// and their values overlap those of the LVS_ styles. For example, 0x0004 is LVS_EX_CHECKBOXES here
// but LVS_SINGLESEL there.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_REGIONAL 0x00000200
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_UNDERLINEHOT 0x00000800
#define LVS_EX_UNDERLINECOLD 0x00001000
#define LVS_EX_MULTIWORKAREAS 0x00002000
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_BORDERSELECT 0x00008000
#define LVS_EX_DOUBLEBUFFER 0x00010000

// Message numbers are fixed offsets from LVM_FIRST with gaps between them, such as the one at 32,
// so a new message must not shift the ones after it. The names without a suffix stand for the ANSI
// forms, so text passes as char strings.
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_SETITEM LVM_SETITEMA
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETCALLBACKMASK (LVM_FIRST + 10)
#define LVM_SETCALLBACKMASK (LVM_FIRST + 11)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_FINDITEMA (LVM_FIRST + 13)
#define LVM_FINDITEM LVM_FINDITEMA
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_SETITEMPOSITION (LVM_FIRST + 15)
#define LVM_GETITEMPOSITION (LVM_FIRST + 16)
#define LVM_GETSTRINGWIDTHA (LVM_FIRST + 17)
#define LVM_GETSTRINGWIDTH LVM_GETSTRINGWIDTHA
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_ARRANGE (LVM_FIRST + 22)
#define LVM_EDITLABELA (LVM_FIRST + 23)
#define LVM_EDITLABEL LVM_EDITLABELA
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_GETCOLUMN LVM_GETCOLUMNA
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_SETCOLUMN LVM_SETCOLUMNA
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNA
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_CREATEDRAGIMAGE (LVM_FIRST + 33)
#define LVM_GETVIEWRECT (LVM_FIRST + 34)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_GETORIGIN (LVM_FIRST + 41)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SETITEMTEXT LVM_SETITEMTEXTA
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_SETITEMPOSITION32 (LVM_FIRST + 49)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_GETITEMSPACING (LVM_FIRST + 51)
#define LVM_GETISEARCHSTRINGA (LVM_FIRST + 52)
#define LVM_SETICONSPACING (LVM_FIRST + 53)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_SETCOLUMNORDERARRAY (LVM_FIRST + 58)
#define LVM_GETCOLUMNORDERARRAY (LVM_FIRST + 59)
#define LVM_SETHOTITEM (LVM_FIRST + 60)
#define LVM_GETHOTITEM (LVM_FIRST + 61)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_SORTITEMSEX (LVM_FIRST + 81)

// Notification codes count down from LVN_FIRST, and they too have gaps. LVN_ITEMCHANGING is
// LVN_FIRST itself, and it comes before a change, while LVN_ITEMCHANGED comes after it.
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_BEGINLABELEDITA (LVN_FIRST - 5)
#define LVN_BEGINLABELEDIT LVN_BEGINLABELEDITA
#define LVN_ENDLABELEDITA (LVN_FIRST - 6)
#define LVN_ENDLABELEDIT LVN_ENDLABELEDITA
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_ODCACHEHINT (LVN_FIRST - 13)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_ODSTATECHANGED (LVN_FIRST - 15)
#define LVN_HOTTRACK (LVN_FIRST - 21)
#define LVN_GETDISPINFOA (LVN_FIRST - 50)
#define LVN_GETDISPINFO LVN_GETDISPINFOA
#define LVN_SETDISPINFOA (LVN_FIRST - 51)
#define LVN_SETDISPINFO LVN_SETDISPINFOA
#define LVN_ODFINDITEMA (LVN_FIRST - 52)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_MARQUEEBEGIN (LVN_FIRST - 56)
#define LVN_GETINFOTIPA (LVN_FIRST - 57)

// These bits go in LVITEM.mask. The column bits further down use other values for the same ideas:
// text is 0x0001 here, 0x0004 in LVCF_TEXT and 0x0002 in HDI_TEXT, so the families cannot be
// mixed.
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIF_NORECOMPUTE 0x0800
#define LVIF_DI_SETITEM 0x1000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_ACTIVATING 0x0020
// Two four-bit numbers share the state word with the flags. Bits 8 to 11 hold the overlay index,
// in the same place as INDEXTOOVERLAYMASK puts it, and bits 12 to 15 hold the state image index.
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000
// Only indexes 0 to 15 fit: 2 gives 0x2000, but 16 gives 0x10000, which lies outside
// LVIS_STATEIMAGEMASK. Index 0 means no state image, so the images themselves count from 1.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)

// The four state bits have the same values as LVIS_FOCUSED to LVIS_DROPHILITED, so they can be
// compared directly with an item's state. The direction bits start at 0x0100 to stay clear of
// them.
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
// LVHT_ABOVE has the same value as LVHT_ONITEMSTATEICON, 0x0008, so that bit alone does not tell a
// state icon from a point above the client area. Look at the returned item index as well.
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

// These are plain codes and not bits. ListView_GetItemRect and ListView_GetSubItemRect pass them
// in the left field of the result rectangle.
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

// The justify values, LVCFMT_IMAGE and LVCFMT_BITMAP_ON_RIGHT equal their HDF_ counterparts.
// LVCFMT_COL_HAS_IMAGES does not carry over: its value, 0x8000, is HDF_OWNERDRAW in a header item,
// so a column's fmt cannot be handed to the header whole.
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_JUSTIFYMASK 0x0003
#define LVCFMT_IMAGE 0x0800
#define LVCFMT_BITMAP_ON_RIGHT 0x1000
#define LVCFMT_COL_HAS_IMAGES 0x8000

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

// Special widths for ListView_SetColumnWidth. They are negative so that they cannot be mistaken
// for a real width in pixels.
#define LVSCW_AUTOSIZE -1
#define LVSCW_AUTOSIZE_USEHEADER -2

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
#define LVFI_NEARESTXY 0x0040

// Compare these codes for equality: LVA_SNAPTOGRID (5) also contains the bit of LVA_ALIGNLEFT (1).
#define LVA_DEFAULT 0x0000
#define LVA_ALIGNLEFT 0x0001
#define LVA_ALIGNTOP 0x0002
#define LVA_SNAPTOGRID 0x0005

#define LVKF_ALT 0x0001
#define LVKF_CONTROL 0x0002
#define LVKF_SHIFT 0x0004

#define ODT_LISTVIEW 102

// One struct serves for setting and getting. When text is fetched, pszText must point to a buffer
// of the caller's and cchTextMax gives its size in characters. The bits in stateMask limit which
// bits of state take part.
typedef struct tagLVITEMA {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
} LVITEMA, LVITEM, LV_ITEM, *LPLVITEMA, *LPLVITEM;

typedef struct tagLVCOLUMNA {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
} LVCOLUMNA, LVCOLUMN, LV_COLUMN, *LPLVCOLUMNA, *LPLVCOLUMN;

// For item changes, uChanged holds LVIF_ bits. A selection shows as LVIS_SELECTED set in uNewState
// but not in uOldState, so a handler should compare the two and not look at the new state alone.
typedef struct tagNMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
} NMLISTVIEW, NM_LISTVIEW, *LPNMLISTVIEW, *LPNM_LISTVIEW;

// Repeats the fields of NMLISTVIEW in the same order and adds uKeyFlags at the end, which holds
// LVKF_ bits. Keep the common part alike, so that code reading the shorter struct finds the same
// fields.
typedef struct tagNMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
} NMITEMACTIVATE, *LPNMITEMACTIVATE;

// Used in both directions: for LVN_GETDISPINFO the handler fills the fields that item.mask asks
// for, and for LVN_SETDISPINFO it reads the ones that are marked.
typedef struct tagLVDISPINFO {
  NMHDR hdr;
  LVITEMA item;
} NMLVDISPINFOA, NMLVDISPINFO, LV_DISPINFO, *LPNMLVDISPINFOA, *LPNMLVDISPINFO;

#pragma pack(push, 1)
// Packed to one byte, so flags follows wVKey directly, with no two bytes of padding between them.
// Sender and handler must both be built with this layout, or flags is read from the wrong offset.
typedef struct tagLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
} NMLVKEYDOWN, LV_KEYDOWN, *LPNMLVKEYDOWN;
#pragma pack(pop)

// The caller sets pt in client coordinates, and the hit test fills in the rest. iSubItem is meant
// for LVM_SUBITEMHITTEST; do not rely on it after a plain LVM_HITTEST.
typedef struct tagLVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
} LVHITTESTINFO, LV_HITTESTINFO, *LPLVHITTESTINFO;

// The flags choose what is compared: psz for the string searches, lParam for LVFI_PARAM, and pt
// with vkDirection for LVFI_NEARESTXY. Fields that are not chosen need no value.
typedef struct tagLVFINDINFOA {
  UINT flags;
  LPCSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
} LVFINDINFOA, LVFINDINFO, LV_FINDINFO, *LPFINDINFOA, *LPFINDINFO;

// A custom draw handler changes clrText and clrTextBk in place, and the control paints with them
// after the handler returns. iSubItem tells which column is being drawn when sub-item drawing was
// asked for.
typedef struct tagNMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iSubItem;
} NMLVCUSTOMDRAW, *LPNMLVCUSTOMDRAW;

// The first two arguments are the lParam values of the two items, and the third is the caller's
// own value from the sort call. A negative result puts the first item before the second, zero
// means equal and a positive result puts it after.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

#define ListView_GetBkColor(hwnd) tv::SendAs<COLORREF>((hwnd), LVM_GETBKCOLOR, 0, 0L)
#define ListView_SetBkColor(hwnd, clrBk) tv::SendAs<BOOL>((hwnd), LVM_SETBKCOLOR, 0, (LPARAM)(COLORREF)(clrBk))
// The list wanted, an LVSIL_ code, travels in wParam. The set macro takes its arguments in another
// order than the message does: the image list comes before the code.
#define ListView_GetImageList(hwnd, iImageList) \
  tv::SendAs<HIMAGELIST>((hwnd), LVM_GETIMAGELIST, (WPARAM)(INT)(iImageList), 0L)
#define ListView_SetImageList(hwnd, himl, iImageList) \
  tv::SendAs<HIMAGELIST>((hwnd), LVM_SETIMAGELIST, (WPARAM)(iImageList), (LPARAM)(HIMAGELIST)(himl))
#define ListView_GetItemCount(hwnd) tv::SendAs<int>((hwnd), LVM_GETITEMCOUNT, 0, 0L)
// The item index is not an argument here: it is read from iItem in the struct, and wParam is 0.
// The header macros differ, as they pass the index in wParam.
#define ListView_GetItem(hwnd, pitem) tv::SendAs<BOOL>((hwnd), LVM_GETITEM, 0, (LPARAM)(LV_ITEM*)(pitem))
#define ListView_SetItem(hwnd, pitem) tv::SendAs<BOOL>((hwnd), LVM_SETITEM, 0, (LPARAM)(const LV_ITEM*)(pitem))
#define ListView_InsertItem(hwnd, pitem) \
  tv::SendAs<int>((hwnd), LVM_INSERTITEM, 0, (LPARAM)(const LV_ITEM*)(pitem))
#define ListView_DeleteItem(hwnd, i) tv::SendAs<BOOL>((hwnd), LVM_DELETEITEM, (WPARAM)(int)(i), 0L)
#define ListView_DeleteAllItems(hwnd) tv::SendAs<BOOL>((hwnd), LVM_DELETEALLITEMS, 0, 0L)
// The search starts after item i, so -1 includes the first item. To walk the selection, pass each
// result back as i with LVNI_SELECTED until -1 comes back. The flags must fit in the low 16 bits
// of lParam.
#define ListView_GetNextItem(hwnd, i, flags) \
  tv::SendAs<int>((hwnd), LVM_GETNEXTITEM, (WPARAM)(int)(i), MAKELPARAM((flags), 0))
#define ListView_FindItem(hwnd, iStart, plvfi) \
  tv::SendAs<int>((hwnd), LVM_FINDITEM, (WPARAM)(int)(iStart), (LPARAM)(const LV_FINDINFO*)(plvfi))
// The wanted part is written to prc->left before the send, so the rectangle carries input as well
// as the result, and its old left value is lost. A null prc skips that write and sends a null
// lParam. The argument is evaluated more than once, so it must have no side effects.
#define ListView_GetItemRect(hwnd, i, prc, code) \
  tv::SendAs<BOOL>((hwnd), LVM_GETITEMRECT, (WPARAM)(int)(i), \
                    ((prc) ? (((RECT*)(prc))->left = (code), (LPARAM)(RECT*)(prc)) : (LPARAM)(RECT*)NULL))
#define ListView_GetItemPosition(hwndLV, i, ppt) \
  tv::SendAs<BOOL>((hwndLV), LVM_GETITEMPOSITION, (WPARAM)(int)(i), (LPARAM)(POINT*)(ppt))
#define ListView_GetStringWidth(hwndLV, psz) tv::SendAs<int>((hwndLV), LVM_GETSTRINGWIDTH, 0, (LPARAM)(LPCSTR)(psz))
#define ListView_HitTest(hwndLV, pinfo) tv::SendAs<int>((hwndLV), LVM_HITTEST, 0, (LPARAM)(LV_HITTESTINFO*)(pinfo))
#define ListView_EnsureVisible(hwndLV, i, fPartialOK) \
  tv::SendAs<BOOL>((hwndLV), LVM_ENSUREVISIBLE, (WPARAM)(int)(i), MAKELPARAM((fPartialOK), 0))
// Both distances travel at full width, as wParam and lParam, so negative ones survive when the
// handler casts them back to int.
#define ListView_Scroll(hwndLV, dx, dy) tv::SendAs<BOOL>((hwndLV), LVM_SCROLL, (WPARAM)(int)(dx), (LPARAM)(int)(dy))
#define ListView_RedrawItems(hwndLV, iFirst, iLast) \
  tv::SendAs<BOOL>((hwndLV), LVM_REDRAWITEMS, (WPARAM)(int)(iFirst), (LPARAM)(int)(iLast))
#define ListView_Arrange(hwndLV, code) tv::SendAs<BOOL>((hwndLV), LVM_ARRANGE, (WPARAM)(UINT)(code), 0L)
#define ListView_EditLabel(hwndLV, i) tv::SendAs<HWND>((hwndLV), LVM_EDITLABEL, (WPARAM)(int)(i), 0L)
#define ListView_GetEditControl(hwndLV) tv::SendAs<HWND>((hwndLV), LVM_GETEDITCONTROL, 0, 0L)
#define ListView_GetColumn(hwnd, iCol, pcol) \
  tv::SendAs<BOOL>((hwnd), LVM_GETCOLUMN, (WPARAM)(int)(iCol), (LPARAM)(LV_COLUMN*)(pcol))
#define ListView_SetColumn(hwnd, iCol, pcol) \
  tv::SendAs<BOOL>((hwnd), LVM_SETCOLUMN, (WPARAM)(int)(iCol), (LPARAM)(const LV_COLUMN*)(pcol))
#define ListView_InsertColumn(hwnd, iCol, pcol) \
  tv::SendAs<int>((hwnd), LVM_INSERTCOLUMN, (WPARAM)(int)(iCol), (LPARAM)(const LV_COLUMN*)(pcol))
#define ListView_DeleteColumn(hwnd, iCol) tv::SendAs<BOOL>((hwnd), LVM_DELETECOLUMN, (WPARAM)(int)(iCol), 0)
#define ListView_GetColumnWidth(hwnd, iCol) tv::SendAs<int>((hwnd), LVM_GETCOLUMNWIDTH, (WPARAM)(int)(iCol), 0)
// MAKELPARAM keeps only the low 16 bits of the width. LVSCW_AUTOSIZE (-1) therefore arrives as
// 0xFFFF and LVSCW_AUTOSIZE_USEHEADER (-2) as 0xFFFE, and the handler must read the low word as a
// signed short to get them back.
#define ListView_SetColumnWidth(hwnd, iCol, cx) \
  tv::SendAs<BOOL>((hwnd), LVM_SETCOLUMNWIDTH, (WPARAM)(int)(iCol), MAKELPARAM((cx), 0))
#define ListView_GetHeader(hwnd) tv::SendAs<HWND>((hwnd), LVM_GETHEADER, 0, 0L)
// The answer is a new image list that belongs to the caller, who can pass it to
// ImageList_BeginDrag and must release it with ImageList_Destroy.
#define ListView_CreateDragImage(hwnd, i, lpptUpLeft) \
  tv::SendAs<HIMAGELIST>((hwnd), LVM_CREATEDRAGIMAGE, (WPARAM)(int)(i), (LPARAM)(LPPOINT)(lpptUpLeft))
#define ListView_GetViewRect(hwnd, prc) tv::SendAs<BOOL>((hwnd), LVM_GETVIEWRECT, 0, (LPARAM)(RECT*)(prc))
#define ListView_GetTextColor(hwnd) tv::SendAs<COLORREF>((hwnd), LVM_GETTEXTCOLOR, 0, 0L)
#define ListView_SetTextColor(hwnd, clrText) \
  tv::SendAs<BOOL>((hwnd), LVM_SETTEXTCOLOR, 0, (LPARAM)(COLORREF)(clrText))
#define ListView_GetTextBkColor(hwnd) tv::SendAs<COLORREF>((hwnd), LVM_GETTEXTBKCOLOR, 0, 0L)
#define ListView_SetTextBkColor(hwnd, clrTextBk) \
  tv::SendAs<BOOL>((hwnd), LVM_SETTEXTBKCOLOR, 0, (LPARAM)(COLORREF)(clrTextBk))
#define ListView_GetTopIndex(hwndLV) tv::SendAs<int>((hwndLV), LVM_GETTOPINDEX, 0, 0)
#define ListView_GetCountPerPage(hwndLV) tv::SendAs<int>((hwndLV), LVM_GETCOUNTPERPAGE, 0, 0)
#define ListView_GetOrigin(hwndLV, ppt) tv::SendAs<BOOL>((hwndLV), LVM_GETORIGIN, (WPARAM)0, (LPARAM)(POINT*)(ppt))
#define ListView_Update(hwndLV, i) tv::SendAs<BOOL>((hwndLV), LVM_UPDATE, (WPARAM)(i), 0L)
// Fills only state and stateMask and leaves the other fields of the local struct unset, so the
// message's handler must read just those two. Bits outside mask keep their value. The do/while
// makes the macro one statement, usable in an if/else, but it yields no result.
#define ListView_SetItemState(hwndLV, i, data, mask)                          \
  do {                                                                        \
    LV_ITEM _lvi_;                                                            \
    _lvi_.stateMask = (mask);                                                 \
    _lvi_.state = (data);                                                     \
    SendMessage((hwndLV), LVM_SETITEMSTATE, (WPARAM)(i), (LPARAM)(LV_ITEM*)&_lvi_); \
  } while (0)
#define ListView_GetItemState(hwndLV, i, mask) \
  tv::SendAs<UINT>((hwndLV), LVM_GETITEMSTATE, (WPARAM)(i), (LPARAM)(mask))
// The text is written to the caller's buffer, limited by cchTextMax_, and the returned length is
// dropped. Code that needs the length has to send LVM_GETITEMTEXT itself.
#define ListView_GetItemText(hwndLV, i, iSubItem_, pszText_, cchTextMax_)         \
  do {                                                                            \
    LV_ITEM _lvi_;                                                                \
    _lvi_.iSubItem = (iSubItem_);                                                 \
    _lvi_.cchTextMax = (cchTextMax_);                                             \
    _lvi_.pszText = (pszText_);                                                   \
    SendMessage((hwndLV), LVM_GETITEMTEXT, (WPARAM)(i), (LPARAM)(LV_ITEM*)&_lvi_); \
  } while (0)
#define ListView_SetItemText(hwndLV, i, iSubItem_, pszText_)                      \
  do {                                                                            \
    LV_ITEM _lvi_;                                                                \
    _lvi_.iSubItem = (iSubItem_);                                                 \
    _lvi_.pszText = (pszText_);                                                   \
    SendMessage((hwndLV), LVM_SETITEMTEXT, (WPARAM)(i), (LPARAM)(LV_ITEM*)&_lvi_); \
  } while (0)
#define ListView_SetItemCount(hwndLV, cItems) SendMessage((hwndLV), LVM_SETITEMCOUNT, (WPARAM)(cItems), 0)
// The message takes the caller's value in wParam and the function in lParam, the reverse of the
// macro's argument order.
#define ListView_SortItems(hwndLV, _pfnCompare, _lPrm) \
  tv::SendAs<BOOL>((hwndLV), LVM_SORTITEMS, (WPARAM)(LPARAM)(_lPrm), (LPARAM)(PFNLVCOMPARE)(_pfnCompare))
#define ListView_GetSelectedCount(hwndLV) tv::SendAs<UINT>((hwndLV), LVM_GETSELECTEDCOUNT, 0, 0L)
// Sends a zero mask, which stands for all extended styles: any style missing from dw is switched
// off. Use the Ex form to change some and keep the rest; with LVS_EX_GRIDLINES as dwMask and 0 as
// dw, only the grid lines go.
#define ListView_SetExtendedListViewStyle(hwndLV, dw) \
  tv::SendAs<DWORD>((hwndLV), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)(dw))
#define ListView_SetExtendedListViewStyleEx(hwndLV, dwMask, dw) \
  tv::SendAs<DWORD>((hwndLV), LVM_SETEXTENDEDLISTVIEWSTYLE, (WPARAM)(dwMask), (LPARAM)(dw))
#define ListView_GetExtendedListViewStyle(hwndLV) tv::SendAs<DWORD>((hwndLV), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)
// Two inputs travel in the result rectangle: top holds the sub-item index and left the LVIR_ code.
// The comma expression stores both before it yields the pointer, and a null prc skips the stores.
#define ListView_GetSubItemRect(hwnd, iItem, iSubItem, code, prc)                                    \
  tv::SendAs<BOOL>((hwnd), LVM_GETSUBITEMRECT, (WPARAM)(int)(iItem),                                \
                    ((prc) ? ((((LPRECT)(prc))->top = (iSubItem)), (((LPRECT)(prc))->left = (code)), \
                              (LPARAM)(prc))                                                         \
                           : (LPARAM)(LPRECT)NULL))
#define ListView_SubItemHitTest(hwnd, plvhti) \
  tv::SendAs<int>((hwnd), LVM_SUBITEMHITTEST, 0, (LPARAM)(LPLVHITTESTINFO)(plvhti))
#define ListView_SetColumnOrderArray(hwnd, iCount, pi) \
  tv::SendAs<BOOL>((hwnd), LVM_SETCOLUMNORDERARRAY, (WPARAM)(iCount), (LPARAM)(LPINT)(pi))
#define ListView_GetColumnOrderArray(hwnd, iCount, pi) \
  tv::SendAs<BOOL>((hwnd), LVM_GETCOLUMNORDERARRAY, (WPARAM)(iCount), (LPARAM)(LPINT)(pi))
#define ListView_GetSelectionMark(hwnd) tv::SendAs<int>((hwnd), LVM_GETSELECTIONMARK, 0, 0)
#define ListView_SetSelectionMark(hwnd, i) tv::SendAs<int>((hwnd), LVM_SETSELECTIONMARK, 0, (LPARAM)(i))
// State image 1 is the empty box and 2 the ticked one, so TRUE sets 0x2000 and FALSE sets 0x1000.
// The mask keeps selection and focus unchanged.
#define ListView_SetCheckState(hwndLV, i, fCheck) \
  ListView_SetItemState(hwndLV, i, INDEXTOSTATEIMAGEMASK((fCheck) ? 2 : 1), LVIS_STATEIMAGEMASK)
// Undoes the numbering of ListView_SetCheckState: 0x2000 >> 12 is 2, less 1 gives 1 for checked,
// and 0x1000 gives 0. An item with no state image gives 0 - 1, which wraps to 0xFFFFFFFF as a
// UINT, so compare with 1 where such items can occur.
#define ListView_GetCheckState(hwndLV, i) \
  ((((UINT)(SendMessage((hwndLV), LVM_GETITEMSTATE, (WPARAM)(i), LVIS_STATEIMAGEMASK))) >> 12) - 1)
