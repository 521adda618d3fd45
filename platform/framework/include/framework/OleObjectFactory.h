#pragma once
// COleObjectFactory: a class that the program offers under a class id.
// No other program connects to this one, so registering a factory only
// records it; what lasts is its registry entries under HKEY_CLASSES_ROOT
// (UpdateRegistry). A write the registry refuses is logged on standard
// error and the program goes on.
#include "framework/CmdTarget.h"
#include "framework/String.h"

class COleObjectFactory : public CCmdTarget {
  DECLARE_DYNAMIC(COleObjectFactory)

 public:
  COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCSTR lpszProgID);
  ~COleObjectFactory() override;

  BOOL IsRegistered() const { return m_bRegistered; }
  REFCLSID GetClassID() const { return m_clsid; }

  virtual BOOL Register();
  void Revoke();
  // With a ProgID: HKCR\<ProgID>\CLSID and HKCR\CLSID\{...} with its
  // ProgID and LocalServer32 ("<program> /Automation"); bRegister FALSE
  // removes them. FALSE when the registry refused a write.
  virtual BOOL UpdateRegistry(BOOL bRegister = TRUE);

  // Over every factory of the program.
  static BOOL PASCAL RegisterAll();
  static void PASCAL RevokeAll();
  static BOOL PASCAL UpdateRegistryAll(BOOL bRegister = TRUE);

  CLSID m_clsid;
  CRuntimeClass* m_pRuntimeClass;
  BOOL m_bMultiInstance;
  LPCSTR m_lpszProgID;
  BOOL m_bRegistered = FALSE;
  COleObjectFactory* m_pNextFactory = nullptr;
};

namespace tv {

// Writes (or, with a null value, only creates) HKEY_CLASSES_ROOT\<key>'s
// value; a refusal is logged and gives false. A key that holds the value
// already is not written.
bool WriteClassesRootValue(const CString& key, LPCSTR lpszValueName, LPCSTR lpszValue);
// Removes HKEY_CLASSES_ROOT\<key> with what is below it; false when the
// registry refused.
bool RemoveClassesRootKey(const CString& key);
// The program's file as the registry names it, quoted when it holds a blank.
CString ProgramCommand();
// The keys that tie a ProgID and a class id to each other and to the server
// that makes the objects; false when the registry refused one of them.
bool WriteClassKeys(const CString& progId, const CString& typeName, REFCLSID clsid, const CString& server);

}  // namespace tv
