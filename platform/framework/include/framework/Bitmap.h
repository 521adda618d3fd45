/*
 * Wraps an HBITMAP on top of CGdiObject. A default-constructed object gets its bitmap from a Load
 * or Create call, whose BOOL result needs checking before the handle is used.
 */
#pragma once
#include "framework/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  CBitmap() = default;
  static CBitmap* PASCAL FromHandle(HBITMAP hBitmap) {
    return tv::GdiWrapper<CBitmap>(hBitmap, RUNTIME_CLASS(CBitmap));
  }

  // From the resources of the module that holds the name.
  BOOL LoadBitmap(LPCSTR lpszResourceName);
  BOOL LoadBitmap(UINT nIDResource);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
  operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
  // Fills in only the BITMAP structure, with the size and format; the pixel bytes are read through
  // GetBitmapBits.
  int GetBitmap(BITMAP* pBitMap) { return GetObject(sizeof(BITMAP), pBitMap); }
  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
  CSize SetBitmapDimension(int nWidth, int nHeight);
  CSize GetBitmapDimension() const;
};
