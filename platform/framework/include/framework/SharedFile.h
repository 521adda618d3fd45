#pragma once
// CSharedFile: a memory file whose buffer is one global memory block, the
// form in which data goes onto the clipboard. Detach hands the block over
// (holding exactly the bytes written); SetHandle reads or extends a block
// given to it, which the file then owns and frees when it closes, as the
// original does (Detach it first to keep it).
#include "framework/MemFile.h"
#include "win32/WinMemory.h"

class CSharedFile : public CMemFile {
  DECLARE_DYNAMIC(CSharedFile)

 public:
  explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
  ~CSharedFile() override;

  // The block, unlocked; the file is empty after. A file never written
  // gives an empty block (never null).
  HGLOBAL Detach();
  // Takes the block as the file's whole content; bAllowGrow FALSE keeps it
  // at its size (writing past it throws CMemoryException).
  void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

  void Close() override;

 protected:
  BYTE* Alloc(SIZE_T nBytes) override;
  BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
  void Free(BYTE* lpMem) override;
  void GrowFile(SIZE_T dwNewLen) override;

  UINT m_nAllocFlags;
  HGLOBAL m_hGlobalMemory = nullptr;
  BOOL m_bAllowGrow = TRUE;
};
