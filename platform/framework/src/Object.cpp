/*
 * Provides the root of the class hierarchy: run-time type tests, checked casts and diagnostic
 * dumps. Type questions go through the virtual GetRuntimeClass, so they are answered for the
 * object's real class and not for the pointer's. A dump starts at an object's Dump, which writes
 * its parts with the stream operators, and these meet in DumpValue.
 */
#include "framework/Object.h"

#include <cstdio>

// The schema 0xFFFF marks a class that cannot be serialised, which is what IsSerializable tests.
// Being the root, it names no base class.
const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr,
                                             nullptr,   nullptr,         nullptr};
static const AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }
void CObject::Serialize(CArchive& /*ar*/) {}
void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
  dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this)
     << "\n";
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// Gives null both for a null object and for one of another class, so callers need one test only.
CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject) {
  return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

const CObject* AfxDynamicDownCast(CRuntimeClass* pClass, const CObject* pObject) {
  return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject) {
  // The class is checked only where ASSERT is active; the pointer comes back unchanged either way,
  // and null is accepted.
  ASSERT(!pObject || pObject->IsKindOf(pClass));
  (void)pClass;
  return pObject;
}

const CObject* AfxStaticDownCast(CRuntimeClass* pClass, const CObject* pObject) {
  ASSERT(!pObject || pObject->IsKindOf(pClass));
  (void)pClass;
  return pObject;
}

CDumpContext afxDump;

namespace {
template <typename T>
CDumpContext& DumpValue(CDumpContext& dc, const char* format, T value) {
  // Written to stderr, and only where TV_DIAGNOSTICS is on. The format must fit the type T, as
  // fprintf does not check it.
  if (TV_DIAGNOSTICS) std::fprintf(stderr, format, value);
  return dc;
}
}  // namespace

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz) { return DumpValue(*this, "%s", lpsz ? lpsz : "(null)"); }
CDumpContext& CDumpContext::operator<<(const void* lp) { return DumpValue(*this, "$%p", lp); }
CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
  if (!pOb) return *this << "NULL";
  // The virtual call lets the object describe itself as its real class; null is caught above,
  // since there is no object to ask.
  pOb->Dump(*this);
  return *this;
}
// Goes to the pointer version, so that a reference and a pointer dump alike; without the address
// the call would return to this operator.
CDumpContext& CDumpContext::operator<<(const CObject& ob) { return *this << &ob; }
CDumpContext& CDumpContext::operator<<(int n) { return DumpValue(*this, "%d", n); }
CDumpContext& CDumpContext::operator<<(UINT u) { return DumpValue(*this, "%u", u); }
CDumpContext& CDumpContext::operator<<(long n) { return DumpValue(*this, "%ld", n); }
CDumpContext& CDumpContext::operator<<(unsigned long n) { return DumpValue(*this, "%lu", n); }
CDumpContext& CDumpContext::operator<<(long long n) { return DumpValue(*this, "%lld", n); }
CDumpContext& CDumpContext::operator<<(unsigned long long n) { return DumpValue(*this, "%llu", n); }
CDumpContext& CDumpContext::operator<<(double d) { return DumpValue(*this, "%g", d); }
