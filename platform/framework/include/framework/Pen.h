/*
 * Adds pen creation and typed handle access to CGdiObject. A pen comes from a constructor with
 * arguments, from the default constructor followed by a Create call, or from FromHandle for an
 * existing HPEN.
 */
#pragma once
#include "framework/GdiObject.h"

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor);
  CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
       const DWORD* lpStyle = nullptr);
  static CPen* PASCAL FromHandle(HPEN hPen) { return tv::GdiWrapper<CPen>(hPen, RUNTIME_CLASS(CPen)); }

  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                 const DWORD* lpStyle = nullptr);
  BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
  operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }
  /* The size passed tells GetObject how much it may write, so it must match the structure. */
  int GetLogPen(LOGPEN* pLogPen) { return GetObject(sizeof(LOGPEN), pLogPen); }
  int GetExtLogPen(EXTLOGPEN* pLogPen) { return GetObject(sizeof(EXTLOGPEN), pLogPen); }
};
