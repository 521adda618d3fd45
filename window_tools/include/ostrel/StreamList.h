#pragma once
// CStreamList: the streams of a compound file that the program knows, as a
// typed list of CStream pointers. The list owns its objects: removing an
// entry or destroying the list deletes them. Names are not unique by
// construction; a lookup takes the first entry of the name.
#include <afx.h>
#include <afxtempl.h>

#include "ostrel/Stream.h"

class CStorage;

class CStreamList : public CTypedPtrList<CPtrList, CStream*> {
 public:
  CStreamList();
  ~CStreamList();
  CStreamList(const CStreamList&) = delete;
  CStreamList& operator=(const CStreamList&) = delete;

  void SetStorage(CStorage* pStorage) { m_pStorage = pStorage; }
  // Appends a new, closed stream object of the owner.
  CStream* AddStream(const char* name);
  // The first stream of exactly that name (case-sensitive), or null.
  CStream* FindStream(const char* name);
  // Deletes the first stream of the name and its entry; the compound file is
  // not touched. 0 when there is none.
  int RemoveStream(const char* name);
  void Purge();

 private:
  CStorage* m_pStorage;
};
