#pragma once
// CArray: the framework's growable array template, and the base of the
// framework's fixed-type arrays (CObArray, CDWordArray, ...).
//
// Capacity grows as the original's does (by the grow-by value, or by an
// eighth of the size between 4 and 1024 elements), so that memory use and
// the moments at which GetData's pointer moves stay the same. New elements
// are value-initialised (zero for numbers and pointers). A bad index or count
// throws CInvalidArgException.
#include "framework/CollectionElements.h"
#include "framework/Exception.h"
#include "framework/Object.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  typedef TYPE BASE_TYPE;
  typedef ARG_TYPE BASE_ARG_TYPE;

 public:
  CArray() = default;
  ~CArray() override { SetSize(0); }

  INT_PTR GetSize() const { return m_nSize; }
  INT_PTR GetCount() const { return m_nSize; }
  BOOL IsEmpty() const { return m_nSize == 0; }
  INT_PTR GetUpperBound() const { return m_nSize - 1; }

  // nGrowBy < 0 keeps the current grow-by value.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() { SetSize(0, -1); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
  INT_PTR Add(ARG_TYPE newElement) {
    TYPE copy(newElement);  // the argument may be an element of this array
    const INT_PTR nIndex = m_nSize;
    SetSize(m_nSize + 1);
    m_pData[nIndex] = std::move(copy);
    return nIndex;
  }
  // Appends a copy of src (src may be this array); returns the old size.
  INT_PTR Append(const CArray& src);
  void Copy(const CArray& src);

  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
  void InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

  void Serialize(CArchive& ar) override;

 protected:
  // Loading nCount elements: the array grows as they arrive, so a damaged
  // count cannot make it allocate far beyond what the archive holds.
  // readRange(first, count) fills `count` elements from `first`.
  template <class ReadRange>
  void LoadElements(DWORD_PTR nCount, ReadRange&& readRange) {
    SetSize(0);
    INT_PTR done = 0;
    while (static_cast<DWORD_PTR>(done) < nCount) {
      const INT_PTR step = std::max<INT_PTR>(done, 1024);
      const INT_PTR chunk = static_cast<INT_PTR>(std::min<DWORD_PTR>(nCount - done, static_cast<DWORD_PTR>(step)));
      SetSize(done + chunk);
      readRange(m_pData + done, chunk);
      done += chunk;
    }
  }

  TYPE* m_pData = nullptr;
  INT_PTR m_nSize = 0;
  INT_PTR m_nMaxSize = 0;
  INT_PTR m_nGrowBy = 0;

 private:
  INT_PTR CheckIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    return nIndex;
  }
  // Moves the elements into a buffer of nNewMax slots.
  void Reallocate(INT_PTR nNewMax);
  static void Release(TYPE* data, INT_PTR capacity) {
    if (data) std::allocator<TYPE>().deallocate(data, static_cast<size_t>(capacity));
  }
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax) {
  TYPE* data = nNewMax > 0 ? std::allocator<TYPE>().allocate(static_cast<size_t>(nNewMax)) : nullptr;
  std::uninitialized_move(m_pData, m_pData + m_nSize, data);
  std::destroy(m_pData, m_pData + m_nSize);
  Release(m_pData, m_nMaxSize);
  m_pData = data;
  m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;

  if (nNewSize == 0) {
    std::destroy(m_pData, m_pData + m_nSize);
    Release(m_pData, m_nMaxSize);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
    return;
  }
  if (nNewSize > m_nMaxSize) {
    INT_PTR nNewMax = nNewSize;
    if (m_pData == nullptr) {
      nNewMax = std::max(nNewSize, m_nGrowBy);
    } else {
      INT_PTR grow = m_nGrowBy;
      if (grow == 0) grow = std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
      nNewMax = std::max(nNewSize, m_nMaxSize + grow);
    }
    Reallocate(nNewMax);
  }
  if (nNewSize > m_nSize)
    std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
  else
    std::destroy(m_pData + nNewSize, m_pData + m_nSize);
  m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra() {
  if (m_nSize != m_nMaxSize) Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  TYPE copy(newElement);
  if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
  m_pData[nIndex] = std::move(copy);
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
  const INT_PTR nOldSize = m_nSize;
  if (this == &src) {
    std::vector<TYPE> copy(m_pData, m_pData + m_nSize);
    SetSize(nOldSize + nOldSize);
    CopyElements<TYPE>(m_pData + nOldSize, copy.data(), nOldSize);
    return nOldSize;
  }
  SetSize(nOldSize + src.m_nSize);
  CopyElements<TYPE>(m_pData + nOldSize, src.m_pData, src.m_nSize);
  return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
  if (this == &src) return;
  SetSize(src.m_nSize);
  CopyElements<TYPE>(m_pData, src.m_pData, src.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount) {
  if (nIndex < 0 || nCount <= 0) {
    if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
    return;
  }
  TYPE copy(newElement);
  if (nIndex >= m_nSize) {
    // Inserting past the end grows the array; the gap holds new elements.
    SetSize(nIndex + nCount, -1);
  } else {
    const INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + nCount, -1);
    std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
  }
  std::fill(m_pData + nIndex, m_pData + nIndex + nCount, copy);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray) {
  if (pNewArray == nullptr || nStartIndex < 0) AfxThrowInvalidArgException();
  if (pNewArray->GetSize() == 0) return;
  std::vector<TYPE> items(pNewArray->m_pData, pNewArray->m_pData + pNewArray->m_nSize);
  InsertAt(nStartIndex, items.front(), static_cast<INT_PTR>(items.size()));
  std::copy(items.begin(), items.end(), m_pData + nStartIndex);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
  if (nIndex < 0 || nCount < 0 || nCount > m_nSize - nIndex) AfxThrowInvalidArgException();
  std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
  std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
  m_nSize -= nCount;
}

#if __has_include("framework/Archive.h")
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
    SerializeElements<TYPE>(ar, m_pData, m_nSize);
    return;
  }
  LoadElements(ar.ReadCount(), [&ar](TYPE* first, INT_PTR count) { SerializeElements<TYPE>(ar, first, count); });
}
#else
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
}
#endif
