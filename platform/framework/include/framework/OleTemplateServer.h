#pragma once
// COleTemplateServer: the object factory of a document template. Its
// registry entries come from the template's document string: the ProgID
// (regFileTypeId) and type name (regFileTypeName) under the class id, and
// the file type: HKCR\<.ext> naming the ProgID, DefaultIcon and
// shell\open\command.
#include "framework/OleObjectFactory.h"

class CDocTemplate;

enum OLE_APPTYPE {
  OAT_UNKNOWN = -1,
  OAT_INPLACE_SERVER = 0,
  OAT_SERVER = 1,
  OAT_CONTAINER = 2,
  OAT_DISPATCH_OBJECT = 3,
  OAT_DOC_OBJECT_SERVER = 4,
  OAT_DOC_OBJECT_CONTAINER = 5
};

class COleTemplateServer : public COleObjectFactory {
  DECLARE_DYNAMIC(COleTemplateServer)

 public:
  COleTemplateServer();

  void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
  // Writes (bRegister FALSE: removes) the template's entries for that kind
  // of program. The extra entry lists are not supported: no caller gives
  // any, and non-null ones are refused (logged, nothing written).
  void UpdateRegistry(OLE_APPTYPE nAppType = OAT_INPLACE_SERVER, LPCSTR* rglpszRegister = nullptr,
                      LPCSTR* rglpszOverwrite = nullptr, BOOL bRegister = TRUE);
  // Again with the kind of the last UpdateRegistry (automation by default).
  BOOL UpdateRegistry(BOOL bRegister) override;
  virtual BOOL Unregister();

  CDocTemplate* m_pDocTemplate = nullptr;

 private:
  BOOL WriteEntries(OLE_APPTYPE nAppType);
  BOOL RemoveEntries();
  OLE_APPTYPE m_nAppType = OAT_DISPATCH_OBJECT;
};
