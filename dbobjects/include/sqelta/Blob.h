#pragma once
// CBlob: a byte buffer on a private heap, for binary columns. The buffer
// is allocated on the first store and never grows. A binary column's blob
// holds one item: a 16-bit length followed by that many bytes.
#include "win32/WinTypes.h"

class CArchive;

class CBlob {
 public:
  // maximum 0: no limit. flags: 1 the heap is not serialised, 8 zeroed
  // memory.
  CBlob(unsigned long initial = 1024, unsigned long maximum = 0, unsigned int flags = 8);
  CBlob(const CBlob& other);
  CBlob& operator=(const CBlob& other);
  virtual ~CBlob();

  // Copies size bytes at the write position; 0 when they do not fit.
  int Store(const void* data, unsigned long size);
  // Room for size bytes at the write position (0: the initial size), for
  // the caller to write in place and commit with ReleaseStorage; null when
  // they do not fit.
  void* PrepareStorage(unsigned long size);
  void ReleaseStorage(unsigned long size);
  // Commits the item at the start of the buffer, the blob's only item:
  // used bytes = its 16-bit length + 2.
  int CheckSize(int);
  // Rewinds: everything free again.
  int ScrollBuffer();

  void* GetStartPtr() const { return m_pBuffer; }
  unsigned long GetCount() const { return m_nCount; }
  unsigned long GetUsed() const { return m_nUsed; }
  unsigned long GetFree() const { return m_nFree; }
  unsigned long GetAllocated() const { return m_nAllocated; }
  unsigned long GetInitialSize() const { return m_nInitial; }

  // Archive form: 32-bit used byte count, 32-bit item count, the used bytes.
  void Save(CArchive& ar) const;
  void Load(CArchive& ar);

 protected:
  int Alloc(unsigned long size);
  int Realloc(unsigned long size);
  unsigned long CalcSize(unsigned long n) const;
  void Free();

 private:
  void CreateHeap();
  void DestroyHeap();

  unsigned long m_nInitial;
  unsigned long m_nMaximum;
  unsigned long m_nAllocated = 0;
  unsigned long m_nFree = 0;
  unsigned long m_nUsed = 0;
  BYTE* m_pBuffer = nullptr;
  HANDLE m_hHeap = nullptr;
  unsigned long m_nCount = 0;
  unsigned int m_nFlags;
};
