/*
 * Keeps a shared list of runtime class records, filled by registrar objects as they are
 * constructed and emptied as they are destroyed, and finds classes or creates objects by name from
 * it. One mutex covers each access to the list, and neither object creation nor a visitor's
 * callback runs while it is held.
 */
#include "framework/Object.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Entered by static initialisers of every loaded deliverable, so the list is
// created on first use and guarded: libraries may be loaded from any thread.
struct ClassList {
  std::mutex lock;
  std::vector<CRuntimeClass*> classes;
};

ClassList& Classes() {
  static ClassList list;
  return list;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const {
  if (!m_pfnCreateObject) return nullptr;
  try {
    return m_pfnCreateObject();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at this class itself, so a class counts as derived from itself; a null base
  // yields FALSE.
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
    if (c == pBaseClass) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  ClassList& list = Classes();
  std::lock_guard guard(list.lock);
  for (CRuntimeClass* c : list.classes) {
    if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0) return c;
  }
  return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  const CRuntimeClass* c = FromName(lpszClassName);
  return c ? c->CreateObject() : nullptr;
}

void AfxClassInit(CRuntimeClass* pNewClass) {
  ClassList& list = Classes();
  std::lock_guard guard(list.lock);
  list.classes.push_back(pNewClass);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) {
  AfxClassInit(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
  ClassList& list = Classes();
  std::lock_guard guard(list.lock);
  auto it = std::find(list.classes.begin(), list.classes.end(), m_pClass);
  // Only one entry goes, so a record registered twice stays listed until its second registrar is
  // destroyed.
  if (it != list.classes.end()) list.classes.erase(it);
}

void tv::ForEachRuntimeClass(void (*visit)(const CRuntimeClass*, void*), void* context) {
  std::vector<CRuntimeClass*> snapshot;
  {
    ClassList& list = Classes();
    std::lock_guard guard(list.lock);
    snapshot = list.classes;
  }
  // The visitor runs unlocked on the copy: a call back into FromName under the non-recursive mutex
  // would deadlock.
  for (const CRuntimeClass* c : snapshot) visit(c, context);
}
