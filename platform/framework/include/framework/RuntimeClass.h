#pragma once
// Run-time class records: the class name, object size, schema number, the
// creation function and the base class, for IsKindOf, dynamic creation and
// the archive's class tags.
//
// Every class made with IMPLEMENT_DYNAMIC, IMPLEMENT_DYNCREATE or
// IMPLEMENT_SERIAL is entered by a static initialiser into one process-wide
// list, so that FromName finds a class of any loaded deliverable by name;
// a deliverable that is unloaded takes its classes out again.
#include "framework/AfxDefs.h"

class CObject;
class CArchive;

#define VERSIONABLE_SCHEMA (0x80000000)

struct AFX_CLASSINIT;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF for a class that is not serialisable
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;  // kept for the record's shape; the list lies elsewhere
  const AFX_CLASSINIT* m_pClassInit;

  // A new object of this class, or nullptr when the class has no creation
  // function or the allocation fails.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // The registered class of that name (case-sensitive), or nullptr.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);
};

// One entry of the process-wide class list, made by the IMPLEMENT_ macros.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
  ~AFX_CLASSINIT();
  AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
  AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
  CRuntimeClass* m_pClass;
};

void AfxClassInit(CRuntimeClass* pNewClass);

namespace tv {
// Every registered class in registration order (for diagnostics and tests).
void ForEachRuntimeClass(void (*visit)(const CRuntimeClass*, void*), void* context);

// The reading half of DECLARE_SERIAL's extractor. A template, so that it is
// compiled where CArchive is known, at the end of the unit that uses it: a
// unit with IMPLEMENT_SERIAL includes framework/Archive.h (or afx.h).
template <typename Archive>
CObject* ReadObjectFrom(Archive& ar, const CRuntimeClass* pClass) {
  return ar.ReadObject(pClass);
}
}  // namespace tv

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                   \
 public:                                              \
  static const CRuntimeClass class##class_name;       \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                    \
  const CRuntimeClass class_name::class##class_name = {                                         \
      #class_name, sizeof(class class_name), wSchema, pfnNew, RUNTIME_CLASS(base_class_name),   \
      nullptr, nullptr};                                                                        \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }      \
  static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                      \
  CObject* class_name::CreateObject() { return new class_name; }              \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                               \
  CObject* class_name::CreateObject() { return new class_name; }                             \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)     \
  [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {                    \
    pOb = static_cast<class_name*>(::tv::ReadObjectFrom(ar, RUNTIME_CLASS(class_name)));     \
    return ar;                                                                               \
  }

// Checked casts between CObject classes.
#define DYNAMIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(AfxStaticDownCast(RUNTIME_CLASS(class_name), (object))))
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
