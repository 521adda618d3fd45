#pragma once
// The element helpers the collection templates call, which a caller may
// specialise for its own element types: CopyElements, CompareElements,
// HashKey and SerializeElements.
#include "framework/Position.h"
#include "win32/WinTypes.h"

#include <cstdint>
#include <type_traits>

#if __has_include("framework/AfxString.h")
#include "framework/AfxString.h"
#else
#include "framework/String.h"
#endif

template <class TYPE>
inline void CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount) {
  while (nCount-- > 0) *pDest++ = *pSrc++;
}

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

// Map keys are hashed as the original framework does, because callers see
// the order in which a map is walked (bucket 0 upwards, each bucket newest
// first) and some write it to files or show it in lists. Numbers and
// pointers: the 32-bit value shifted right by 4 (a negative short key hashes
// as its 32-bit two's complement, as on the original).
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using Key = std::remove_cvref_t<ARG_KEY>;
  if constexpr (std::is_pointer_v<Key>)
    return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key)) >> 4;
  else
    return static_cast<UINT>(static_cast<DWORD>(key)) >> 4;
}

namespace tv {
// Texts: hash = hash * 33 + byte. The bytes are the original's `char`, which
// was signed: a byte of 0x80 or more adds its sign-extended value.
inline UINT HashText(const char* key) {
  UINT hash = 0;
  if (!key) return hash;
  while (*key) hash = (hash << 5) + hash + static_cast<UINT>(static_cast<signed char>(*key++));
  return hash;
}
}  // namespace tv

template <>
inline UINT HashKey<LPCSTR>(LPCSTR key) {
  return tv::HashText(key);
}
template <>
inline UINT HashKey<const CString&>(const CString& key) {
  return tv::HashText(key);
}
template <>
inline UINT HashKey<CString>(CString key) {
  return tv::HashText(key);
}

#if __has_include("framework/Archive.h")
#include "framework/Archive.h"
#include "framework/Exception.h"

#include <algorithm>
#include <climits>

namespace tv {
// Raw element bytes through the archive, in steps a UINT can count. A file
// that ends inside the elements throws the archive's end of file
// (EnsureRead) rather than leaving elements half read.
template <class Step>
inline void ElementBytesInSteps(size_t bytes, Step&& step) {
  size_t done = 0;
  while (done < bytes) {
    const UINT n = static_cast<UINT>(std::min<size_t>(bytes - done, INT_MAX));
    step(done, n);
    done += n;
  }
}
}  // namespace tv

// The default is the original's bit-wise copy: numbers little-endian,
// plain structures as they lie in memory. Pointers were written as their
// 32-bit value, which means nothing in another process: the value is still
// written, to keep the layout, but loaded pointers are null. Other classes
// (CString, CTime, ...) go through their archive operators, or are
// refused.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  if (nCount <= 0) return;
  if constexpr (std::is_pointer_v<TYPE>) {
    for (INT_PTR i = 0; i < nCount; ++i) {
      if (ar.IsStoring()) {
        ar << static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(pElements[i]));
      } else {
        DWORD ignored = 0;
        ar >> ignored;
        pElements[i] = nullptr;
      }
    }
  } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
    const size_t bytes = static_cast<size_t>(nCount) * sizeof(TYPE);
    BYTE* data = reinterpret_cast<BYTE*>(pElements);
    if (ar.IsStoring())
      tv::ElementBytesInSteps(bytes, [&](size_t at, UINT n) { ar.Write(data + at, n); });
    else
      tv::ElementBytesInSteps(bytes, [&](size_t at, UINT n) { ar.EnsureRead(data + at, n); });
  } else if constexpr (requires(CArchive& a, TYPE& e) {
                         a << e;
                         a >> e;
                       }) {
    for (INT_PTR i = 0; i < nCount; ++i) {
      if (ar.IsStoring())
        ar << pElements[i];
      else
        ar >> pElements[i];
    }
  } else {
    AfxThrowNotSupportedException();
  }
}

#endif
