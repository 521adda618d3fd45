/*
 * Keeps an owning list of CStream objects: each one made here gets the list's storage pointer, is
 * found by its exact name, and is deleted on removal or with the list.
 */
#include "ostrel/StreamList.h"

CStreamList::CStreamList() : CTypedPtrList<CPtrList, CStream*>(10), m_pStorage(nullptr) {}

CStreamList::~CStreamList() { Purge(); }

// Duplicate names are not refused; lookups then return the one nearest the head.
CStream* CStreamList::AddStream(const char* name) {
  auto* stream = new CStream(m_pStorage, name);
  AddTail(stream);
  return stream;
}

CStream* CStreamList::FindStream(const char* name) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CStream* stream = GetNext(pos);
    if (stream->Is(name)) return stream;
  }
  return nullptr;
}

int CStreamList::RemoveStream(const char* name) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const POSITION at = pos;
    CStream* stream = GetNext(pos);
    if (!stream->Is(name)) continue;
    RemoveAt(at);
    delete stream;
    return 1;
  }
  return 0;
}

void CStreamList::Purge() {
  while (!IsEmpty()) delete RemoveHead();
}
