#pragma once
// CStreamHold: one stream of the store held for the length of a block and
// released on every way out of it, exceptions included.
#include "framework/AfxDefs.h"
#include "framework/String.h"
#include "storage/OleStreamFile.h"

#include <cstdint>

class CStorageManager;

class CStreamHold {
 public:
  enum Mode { open, create, openOrCreate };

  CStreamHold(CStorageManager* pStorage, LPCSTR lpszName, Mode mode);
  ~CStreamHold();
  CStreamHold(const CStreamHold&) = delete;
  CStreamHold& operator=(const CStreamHold&) = delete;

  // Null when the stream could not be had.
  COleStreamFile* File() const { return m_pFile; }
  // Gives the stream back before the end of the block.
  void Release();

 private:
  CStorageManager* m_pStorage;
  CString m_strName;
  COleStreamFile* m_pFile = nullptr;
};

// A count read from a stream must fit in the bytes still there, at
// minBytes an element, before anything is allocated for it; a negative or
// larger count raises the archive's end-of-file exception.
void CheckStoredCount(std::int32_t nCount, std::uint64_t nAvailable, std::uint32_t nMinBytes);
