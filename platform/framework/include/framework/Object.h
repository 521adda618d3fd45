#pragma once
// CObject: the root of the framework's classes, with run-time class
// information, serialisation and the two diagnostics. Its virtual operations
// in slot order: GetRuntimeClass, the destructor, Serialize, AssertValid,
// Dump. Objects are not copyable, as in the original framework.
#include "framework/AfxDefs.h"
#include "framework/RuntimeClass.h"

class CDumpContext;

class CObject {
 public:
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;

  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;

 public:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
const CObject* AfxDynamicDownCast(CRuntimeClass* pClass, const CObject* pObject);
CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject);
const CObject* AfxStaticDownCast(CRuntimeClass* pClass, const CObject* pObject);

// A minimal diagnostic sink for Dump: text goes to standard error in builds
// without NDEBUG and nowhere otherwise.
class CDumpContext {
 public:
  int GetDepth() const { return m_nDepth; }
  void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }
  CDumpContext& operator<<(LPCSTR lpsz);
  CDumpContext& operator<<(const void* lp);
  CDumpContext& operator<<(const CObject* pOb);
  CDumpContext& operator<<(const CObject& ob);
  CDumpContext& operator<<(int n);
  CDumpContext& operator<<(UINT u);
  CDumpContext& operator<<(long n);
  CDumpContext& operator<<(unsigned long n);
  CDumpContext& operator<<(long long n);
  CDumpContext& operator<<(unsigned long long n);
  CDumpContext& operator<<(double d);
  void Flush() {}

 private:
  int m_nDepth = 0;
};

extern CDumpContext afxDump;
