#pragma once
// CCharIndex: the index over string keys (key type 3), ordered byte-wise
// (unsigned bytes, case-sensitive: "B" sorts before "a").
#include "sqelta/FileIndex.h"

class CCharIndex : public CFileIndex<CString> {
 public:
  explicit CCharIndex(CStorageManager* pStorage) : CFileIndex<CString>(3, pStorage) {}
};
