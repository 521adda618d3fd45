/*
 * Writes and removes the registry entries of a document template: its class, its ProgID and, for
 * an extension that begins with a dot, the file type that opens the program. ConnectTemplate has
 * to come first, since it supplies the class ID and the template that both directions work from.
 * The ProgID, type name and extension are fetched anew from the template when entries are written
 * or removed. A missing template or an empty ProgID counts as success with nothing done.
 */
#include "framework/OleTemplateServer.h"

#include "framework/DocTemplate.h"

#include <windows.h>

#include <cstdio>

IMPLEMENT_DYNAMIC(COleTemplateServer, COleObjectFactory)

namespace {

const CLSID kNoClass{};

// What the entries are made of; empty ProgID: the template has none.
struct Names {
  CString progId, typeName, extension;
};

Names NamesOf(const CDocTemplate* pTemplate) {
  Names names;
  if (!pTemplate) return names;
  pTemplate->GetDocString(names.progId, CDocTemplate::regFileTypeId);
  pTemplate->GetDocString(names.typeName, CDocTemplate::regFileTypeName);
  pTemplate->GetDocString(names.extension, CDocTemplate::filterExt);
  if (names.typeName.IsEmpty()) names.typeName = names.progId;
  // A filter extension may list several ("*.a;*.b"): the first one counts.
  const int more = names.extension.Find(';');
  // In ".abc;.abd" the semicolon is at index 4, so Left(4) keeps ".abc".
  if (more >= 0) names.extension = names.extension.Left(more);
  return names;
}

CString DefaultValue(const CString& key) {
  HKEY opened = nullptr;
  char value[256] = "";
  // One byte is held back and the buffer starts zeroed, so a value stored without its terminator
  // still ends inside the buffer.
  DWORD size = sizeof value - 1;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return CString();
  if (RegQueryValueEx(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS)
    value[0] = '\0';
  RegCloseKey(opened);
  return CString(value);
}

}  // namespace

COleTemplateServer::COleTemplateServer() : COleObjectFactory(kNoClass, nullptr, FALSE, nullptr) {}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance) {
  m_clsid = clsid;
  m_pDocTemplate = pDocTemplate;
  m_bMultiInstance = bMultiInstance;
  if (pDocTemplate) pDocTemplate->m_pAttachedFactory = this;
}

void COleTemplateServer::UpdateRegistry(OLE_APPTYPE nAppType, LPCSTR* rglpszRegister, LPCSTR* rglpszOverwrite,
                                        BOOL bRegister) {
  if (rglpszRegister || rglpszOverwrite) {
    std::fprintf(stderr, "tovren OLE: extra registry entries are not supported; none written\n");
    return;
  }
  // The type is remembered for UpdateRegistry(BOOL), which takes no type of its own.
  m_nAppType = nAppType;
  if (bRegister) WriteEntries(nAppType);
  else RemoveEntries();
}

BOOL COleTemplateServer::UpdateRegistry(BOOL bRegister) {
  return bRegister ? WriteEntries(m_nAppType) : RemoveEntries();
}

BOOL COleTemplateServer::Unregister() { return RemoveEntries(); }

BOOL COleTemplateServer::WriteEntries(OLE_APPTYPE nAppType) {
  const Names names = NamesOf(m_pDocTemplate);
  if (names.progId.IsEmpty()) return TRUE;  // a template without a registry name registers nothing
  const CString program = tv::ProgramCommand();
  // An automation object is started with "/Automation"; a server is
  // started by the system, which adds "/Embedding" itself.
  const CString server = nAppType == OAT_DISPATCH_OBJECT ? program + " /Automation" : program;
  bool ok = tv::WriteClassKeys(names.progId, names.typeName, m_clsid, server);
  if (!names.extension.IsEmpty() && names.extension[0] == '.') {
    // With &= a failed write shows in the result but does not stop the writes after it.
    ok &= tv::WriteClassesRootValue(names.extension, nullptr, names.progId);
    ok &= tv::WriteClassesRootValue(names.progId + "\\DefaultIcon", nullptr, program + ",0");
    ok &= tv::WriteClassesRootValue(names.progId + "\\shell\\open\\command", nullptr, program + " \"%1\"");
  }
  return ok;
}

BOOL COleTemplateServer::RemoveEntries() {
  const Names names = NamesOf(m_pDocTemplate);
  if (names.progId.IsEmpty()) return TRUE;
  bool ok = tv::RemoveClassesRootKey(names.progId);
  ok &= tv::RemoveClassesRootKey(CString("CLSID\\" + tv::AnsiFromGuid(m_clsid)));
  // The file type goes only while it still names this program's type.
  if (!names.extension.IsEmpty()) {
    // A missing key or value reads as empty text, which cannot match the non-empty ProgID, so an
    // extension that names another type is left in place.
    if (names.progId.CompareNoCase(DefaultValue(names.extension)) == 0)
      ok &= tv::RemoveClassesRootKey(names.extension);
  }
  return ok;
}
