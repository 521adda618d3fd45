/*
 * Wraps a common-controls image list in an object and keeps a map from handle to wrapper, so that
 * a handle coming back from the system leads to its CImageList. The Create overloads hand their
 * new handle to Attach, which records the object as the handle's permanent wrapper; Detach undoes
 * both steps. An attached object destroys its list when it goes, while wrappers made by FromHandle
 * are temporary and give up their handle before DeleteTempMap discards them.
 */
#include "framework/ImageList.h"

#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

#include "WrapperMap.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

tv::WrapperMap<HIMAGELIST, CImageList>& Wrappers() {
  // Allocated once and not deleted, so a CImageList with static lifetime can still detach from the
  // map while the process exits.
  static auto* map = new tv::WrapperMap<HIMAGELIST, CImageList>();
  return *map;
}

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList) {
  return Wrappers().FindPermanent(hImageList);
}

// A wrapper made here gets its handle by plain assignment, not through Attach, so it is not
// entered as permanent. Callers should not keep the pointer past the next DeleteTempMap.
CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList) {
  return Wrappers().Find(hImageList, [&] {
    auto* list = new CImageList;
    list->m_hImageList = hImageList;
    return list;
  });
}

// Temporary wrappers never own their lists.
void PASCAL CImageList::DeleteTempMap() {
  // With the handle cleared, the destructor's DeleteImageList finds nothing to destroy and the
  // list itself lives on.
  Wrappers().DeleteTemporary([](CImageList& list) { list.m_hImageList = nullptr; });
}

// Refuses a null handle, which is how a failed ImageList_ call turns into FALSE in the Create
// overloads, and refuses an object that already holds a list.
BOOL CImageList::Attach(HIMAGELIST hImageList) {
  if (!hImageList || m_hImageList) return FALSE;
  m_hImageList = hImageList;
  Wrappers().Attach(hImageList, this);
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST handle = m_hImageList;
  if (handle) Wrappers().Detach(handle, this);
  m_hImageList = nullptr;
  return handle;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  // Detach runs first, so the map has dropped the handle before the list behind it is destroyed.
  return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(lpszBitmapID)) return FALSE;
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  if (cx <= 0) return FALSE;
  const UINT flags = ILC_COLOR32 | (crMask == CLR_NONE ? 0 : ILC_MASK);
  // The bitmap is a strip of images cx wide: 64 by 16 pixels with cx 16 gives room for 4 images,
  // each 16 high.
  if (!Create(cx, bm.bmHeight, flags, bm.bmWidth / cx, nGrow)) return FALSE;
  const int added = crMask == CLR_NONE ? Add(&bitmap, static_cast<CBitmap*>(nullptr)) : Add(&bitmap, crMask);
  if (added < 0) {
    // The empty list goes too, leaving the object free for another Create.
    DeleteImageList();
    return FALSE;
  }
  return TRUE;
}

BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy) {
  return Attach(ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
}

BOOL CImageList::Create(CImageList* pImageList) {
  return pImageList && Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Add(m_hImageList, pbmImage ? static_cast<HBITMAP>(pbmImage->GetSafeHandle()) : nullptr,
                       pbmMask ? static_cast<HBITMAP>(pbmMask->GetSafeHandle()) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return ImageList_AddMasked(m_hImageList, pbmImage ? static_cast<HBITMAP>(pbmImage->GetSafeHandle()) : nullptr,
                             crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Replace(m_hImageList, nImage, pbmImage ? static_cast<HBITMAP>(pbmImage->GetSafeHandle()) : nullptr,
                           pbmMask ? static_cast<HBITMAP>(pbmMask->GetSafeHandle()) : nullptr);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  return pDC && ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle, DWORD dwRop,
                              COLORREF rgbBack, COLORREF rgbFore) {
  if (!pDC) return FALSE;
  // Filled by position, so the values must keep the structure's field order; the fields after
  // dwRop stay zero.
  IMAGELISTDRAWPARAMS p{sizeof p, m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy,
                        ptOrigin.x, ptOrigin.y, rgbBack, rgbFore, fStyle, dwRop};
  return ImageList_DrawIndirect(&p);
}

BOOL PASCAL CImageList::DragEnter(CWnd* pWndLock, CPoint point) {
  return ImageList_DragEnter(pWndLock ? tv::SafeHwnd(pWndLock) : nullptr, point.x, point.y);
}

BOOL PASCAL CImageList::DragLeave(CWnd* pWndLock) {
  return ImageList_DragLeave(pWndLock ? tv::SafeHwnd(pWndLock) : nullptr);
}
