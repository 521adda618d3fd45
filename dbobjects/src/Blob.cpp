/*
 * Keeps a byte buffer in a Win32 heap of its own and fills it by appending items. The buffer is
 * allocated by the first append, and its used and free counts add up to the allocated size.
 * Callers either append with Store or write through the pointer from PrepareStorage and then
 * report the size to ReleaseStorage. An append that does not fit in the free room fails and leaves
 * the buffer as it was.
 */
#include "sqelta/Blob.h"

#include "framework/Archive.h"
#include "win32/WinMemory.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned int kNoSerialize = 1;
constexpr unsigned int kZeroMemory = 8;

// The fallback covers sysconf returning -1, so CalcSize never divides by zero.
unsigned long PageSize() {
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<unsigned long>(page) : 4096;
}

}  // namespace

CBlob::CBlob(unsigned long initial, unsigned long maximum, unsigned int flags)
    : m_nInitial(initial), m_nMaximum(maximum), m_nFlags(flags) {
  CreateHeap();
}

CBlob::CBlob(const CBlob& other) : m_nInitial(other.m_nInitial), m_nMaximum(other.m_nMaximum), m_nFlags(other.m_nFlags) {
  CreateHeap();
  *this = other;
}

// The self test must come first, since the next steps free what would be the source. Only used
// bytes are copied but the whole room is reproduced: 4096 allocated with 100 used leaves 3996
// free. When the allocation fails, the target ends up empty.
CBlob& CBlob::operator=(const CBlob& other) {
  if (this == &other) return *this;
  Free();
  DestroyHeap();
  m_nFlags = other.m_nFlags;
  m_nInitial = other.m_nInitial;
  m_nMaximum = other.m_nMaximum;
  CreateHeap();
  if (other.m_pBuffer && Alloc(other.m_nAllocated)) {
    std::memcpy(m_pBuffer, other.m_pBuffer, other.m_nUsed);
    m_nUsed = other.m_nUsed;
    m_nFree = m_nAllocated - m_nUsed;
    m_nCount = other.m_nCount;
  }
  return *this;
}

CBlob::~CBlob() {
  Free();
  DestroyHeap();
}

void CBlob::CreateHeap() {
  m_hHeap = HeapCreate((m_nFlags & kNoSerialize) ? HEAP_NO_SERIALIZE : 0, m_nInitial, m_nMaximum);
}

void CBlob::DestroyHeap() {
  if (m_hHeap) HeapDestroy(m_hHeap);
  m_hHeap = nullptr;
}

// A refusal on this line keeps the old contents; after Free they are gone even if HeapAlloc fails.
// A maximum of 0 means no limit.
int CBlob::Alloc(unsigned long size) {
  if (!m_hHeap || (m_nMaximum && m_nMaximum < size)) return 0;
  Free();
  void* p = HeapAlloc(m_hHeap, (m_nFlags & kZeroMemory) ? HEAP_ZERO_MEMORY : 0, std::max(size, 1UL));
  if (!p) return 0;
  m_pBuffer = static_cast<BYTE*>(p);
  m_nAllocated = m_nFree = size;
  m_nUsed = 0;
  m_nCount = 0;
  return 1;
}

int CBlob::Realloc(unsigned long) { return 0; }

unsigned long CBlob::CalcSize(unsigned long n) const {
  const unsigned long page = PageSize();
  // Rounds up past n even for whole pages: with 4096-byte pages, 100 gives 4096 and 4096 gives
  // 8192.
  return (n / page + 1) * page;
}

void CBlob::Free() {
  if (m_pBuffer && m_hHeap) HeapFree(m_hHeap, 0, m_pBuffer);
  m_pBuffer = nullptr;
  m_nAllocated = m_nFree = m_nUsed = m_nCount = 0;
}

// Returns the address of the first unused byte, with 0 standing for the initial size. Nothing is
// counted until ReleaseStorage, so a second call before it returns the same address.
void* CBlob::PrepareStorage(unsigned long size) {
  if (size == 0) size = m_nInitial;
  if (!m_hHeap) return nullptr;
  if (!m_pBuffer && !Alloc(CalcSize(size))) return nullptr;
  if (m_nFree < size) return nullptr;
  return m_pBuffer + m_nUsed;
}

int CBlob::Store(const void* data, unsigned long size) {
  if (!m_hHeap) return 0;
  if (!m_pBuffer && !Alloc(CalcSize(size))) return 0;
  if (m_nFree < size) return 0;
  if (size) std::memcpy(m_pBuffer + m_nUsed, data, size);
  ReleaseStorage(size);
  return 1;
}

void CBlob::ReleaseStorage(unsigned long size) {
  // Without this cap a size above the free room would wrap the unsigned m_nFree.
  size = std::min(size, m_nFree);
  m_nUsed += size;
  m_nFree -= size;
  ++m_nCount;
}

// Recomputes the counts from a 16-bit length at the start of the buffer, for data written there
// directly: a length of 10 gives 12 used bytes, the prefix included.
int CBlob::CheckSize(int) {
  if (!m_pBuffer || m_nAllocated < 2) return 1;
  WORD length;
  std::memcpy(&length, m_pBuffer, 2);
  // A length that claims more than the buffer holds is cut to the buffer.
  const unsigned long item = std::min<unsigned long>(length + 2UL, m_nAllocated);
  m_nUsed = item;
  m_nFree = m_nAllocated - item;
  m_nCount = 1;
  return 1;
}

int CBlob::ScrollBuffer() {
  m_nFree = m_nAllocated;
  m_nUsed = 0;
  return 1;
}

void CBlob::Save(CArchive& ar) const {
  ar << static_cast<DWORD>(m_nUsed) << static_cast<DWORD>(m_nCount);
  if (m_nUsed) ar.Write(m_pBuffer, static_cast<UINT>(m_nUsed));
}

void CBlob::Load(CArchive& ar) {
  DWORD used = 0, count = 0;
  ar >> used >> count;
  // Read in pieces first, so that a damaged count ends at the end of the
  // archive instead of in one huge allocation.
  std::vector<BYTE> bytes;
  constexpr DWORD kPiece = 65536;
  // A count of 150000 is read as 65536, 65536 and 18928 bytes.
  for (DWORD done = 0; done < used;) {
    const DWORD piece = std::min(kPiece, used - done);
    bytes.resize(done + piece);
    ar.EnsureRead(bytes.data() + done, piece);
    done += piece;
  }
  // The old contents are dropped only after every byte has arrived, so an exception while reading
  // leaves the blob unchanged.
  Free();
  DestroyHeap();
  m_nInitial = used;
  CreateHeap();
  if (used == 0) {
    m_nCount = count;
    return;
  }
  // m_nMaximum still applies here, so a larger saved blob raises the memory exception, with the
  // old contents already gone.
  if (!Alloc(used)) AfxThrowMemoryException();
  std::memcpy(m_pBuffer, bytes.data(), used);
  m_nUsed = used;
  m_nFree = 0;
  m_nCount = count;
}
