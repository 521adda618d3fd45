#pragma once
// CGdiObject: the framework's wrapper of a drawing object handle. The
// wrapper owns its handle: the destructor deletes it unless it was detached.
// FromHandle hands out the wrapper attached to a handle, or a temporary one
// that lives until DeleteTempMap (the framework's idle time); a wrapper is
// always of the class asked for (CPen::FromHandle gives a CPen).
#include <windows.h>

#include "framework/Object.h"
#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/Size.h"

class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)

 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;

  operator HGDIOBJ() const { return GetSafeHandle(); }
  // Null for a null object pointer too, as callers of the original rely on.
  HGDIOBJ GetSafeHandle() const;
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  int GetObject(int nCount, LPVOID lpObject) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int nIndex);
  BOOL UnrealizeObject();
  BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
  BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }

  static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
  static void PASCAL DeleteTempMap();
};

namespace tv {
// The wrapper of a handle as class `kind`: the attached one when it is of
// that class, else the handle's temporary one of that class, made by `make`
// (a default-constructed object of the caller's class).
CGdiObject* GdiWrapperFor(HGDIOBJ handle, const CRuntimeClass* kind, CGdiObject* (*make)());
// `kind` is T's own run-time class.
template <typename T>
T* GdiWrapper(HGDIOBJ handle, const CRuntimeClass* kind) {
  return static_cast<T*>(GdiWrapperFor(handle, kind, [] { return static_cast<CGdiObject*>(new T); }));
}
}  // namespace tv
