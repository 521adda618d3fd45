/*
 * Keeps the program's object factories in a linked list and maintains their class entries under
 * HKEY_CLASSES_ROOT. A factory links itself in when constructed and out when destroyed, and the
 * static methods walk the list to apply one operation to each. Registering and revoking only
 * change a flag, while UpdateRegistry does the registry work through the helpers in tv. A refused
 * write or removal is logged and reported by the return value, not thrown. The list has no lock of
 * its own.
 */
#include "framework/OleObjectFactory.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(COleObjectFactory, CCmdTarget)

namespace {

// Every factory of the program, the newest first.
COleObjectFactory*& FirstFactory() {
  // Returned by reference, so that the constructor and destructor can relink the head through it.
  static COleObjectFactory* first = nullptr;
  return first;
}

void LogRefusal(const CString& key, LONG status) {
  std::fprintf(stderr, "tovren OLE: HKEY_CLASSES_ROOT\\%s: the registry refused the write (%ld); going on without it\n",
               static_cast<LPCSTR>(key), static_cast<long>(status));
}

}  // namespace

namespace tv {

// Whether the key exists and, when a value is given, holds it as that
// text: every start registers the same entries, and a write takes the
// registry's file lock even when it changes nothing.
bool HoldsValue(const CString& key, LPCSTR lpszValueName, LPCSTR lpszValue) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  bool holds = lpszValue == nullptr;
  if (!holds) {
    const std::size_t length = std::strlen(lpszValue) + 1;
    // One byte more than the expected text with its terminator. For "abc" (4 bytes) a stored
    // "abcd" still fits and fails the size test; anything longer fails the query. Either way the
    // value counts as different.
    std::vector<BYTE> data(length + 1);
    DWORD type = 0, size = static_cast<DWORD>(data.size());
    holds = RegQueryValueEx(opened, lpszValueName, nullptr, &type, data.data(), &size) == ERROR_SUCCESS &&
            type == REG_SZ && size == length && std::memcmp(data.data(), lpszValue, length) == 0;
  }
  RegCloseKey(opened);
  return holds;
}

// A null lpszValue asks for the key alone, and a null lpszValueName means the key's default value.
// Nothing is opened for writing when the entry already matches.
bool WriteClassesRootValue(const CString& key, LPCSTR lpszValueName, LPCSTR lpszValue) {
  if (HoldsValue(key, lpszValueName, lpszValue)) return true;
  HKEY opened = nullptr;
  LONG status = RegCreateKeyEx(HKEY_CLASSES_ROOT, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                               &opened, nullptr);
  if (status == ERROR_SUCCESS && lpszValue) {
    const std::string value(lpszValue);
    status = RegSetValueEx(opened, lpszValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1));
  }
  if (opened) RegCloseKey(opened);
  if (status != ERROR_SUCCESS) LogRefusal(key, status);
  return status == ERROR_SUCCESS;
}

// Deletes the key with everything below it, calling itself for each sub-key. A key that does not
// exist counts as removed.
bool RemoveClassesRootKey(const CString& key) {
  HKEY opened = nullptr;
  LONG status = RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened);
  if (status == ERROR_FILE_NOT_FOUND) return true;
  if (status != ERROR_SUCCESS) {
    LogRefusal(key, status);
    return false;
  }
  // The sub-keys first: a key is removed only when it has none.
  bool ok = true;
  for (;;) {
    char name[256];
    DWORD length = sizeof name;
    // The index stays 0 because each pass deletes the sub-key it found and the next one moves up;
    // counting on would skip some. For the same reason a failed removal must end the loop, or the
    // same name would come back forever.
    if (RegEnumKeyEx(opened, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (!RemoveClassesRootKey(key + "\\" + name)) {
      ok = false;
      break;
    }
  }
  RegCloseKey(opened);
  if (!ok) return false;
  status = RegDeleteKey(HKEY_CLASSES_ROOT, key);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    LogRefusal(key, status);
    return false;
  }
  return true;
}

CString ProgramCommand() {
  char path[MAX_PATH] = "";
  GetModuleFileName(nullptr, path, sizeof path);
  CString command(path);
  // Without quotes a path with a space would be split there when the command line is read, as in
  // C:\Program Files.
  if (command.Find(' ') >= 0) command = "\"" + command + "\"";
  return command;
}

bool WriteClassKeys(const CString& progId, const CString& typeName, REFCLSID clsid, const CString& server) {
  const CString classId(AnsiFromGuid(clsid));
  const CString classKey = "CLSID\\" + classId;
  // The entries lead from the ProgID to the class ID and back, and from the class to its server
  // command. Using &= rather than && tries each write even after one has failed.
  bool ok = WriteClassesRootValue(progId, nullptr, typeName);
  ok &= WriteClassesRootValue(progId + "\\CLSID", nullptr, classId);
  ok &= WriteClassesRootValue(classKey, nullptr, typeName);
  ok &= WriteClassesRootValue(classKey + "\\ProgID", nullptr, progId);
  ok &= WriteClassesRootValue(classKey + "\\LocalServer32", nullptr, server);
  return ok;
}

}  // namespace tv

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCSTR lpszProgID)
    : m_clsid(clsid), m_pRuntimeClass(pRuntimeClass), m_bMultiInstance(bMultiInstance), m_lpszProgID(lpszProgID) {
  // The new factory goes in front, so the list needs no search here.
  m_pNextFactory = FirstFactory();
  FirstFactory() = this;
}

COleObjectFactory::~COleObjectFactory() {
  // Walks the links rather than the factories, so the head needs no special case. With C, B, A in
  // the list, destroying B makes C's link point to A; factories may go in any order.
  for (COleObjectFactory** link = &FirstFactory(); *link; link = &(*link)->m_pNextFactory) {
    if (*link == this) {
      *link = m_pNextFactory;
      break;
    }
  }
}

// Only the flag changes, which lets RegisterAll pass over this factory next time.
BOOL COleObjectFactory::Register() {
  m_bRegistered = TRUE;
  return TRUE;
}

void COleObjectFactory::Revoke() { m_bRegistered = FALSE; }

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister) {
  // A factory without a ProgID has no entries to keep, which counts as success.
  if (!m_lpszProgID) return TRUE;
  const CString progId(m_lpszProgID);
  // The single & is deliberate in effect: both keys are removed even when the first removal fails,
  // where && would stop.
  if (!bRegister)
    return tv::RemoveClassesRootKey(progId) & tv::RemoveClassesRootKey(CString("CLSID\\" + tv::AnsiFromGuid(m_clsid)));
  return tv::WriteClassKeys(progId, progId, m_clsid, tv::ProgramCommand() + " /Automation");
}

BOOL PASCAL COleObjectFactory::RegisterAll() {
  BOOL ok = TRUE;
  // A failure is remembered but does not stop the walk, so the remaining factories are still
  // registered.
  for (COleObjectFactory* f = FirstFactory(); f; f = f->m_pNextFactory)
    if (!f->m_bRegistered && !f->Register()) ok = FALSE;
  return ok;
}

void PASCAL COleObjectFactory::RevokeAll() {
  // The factories stay in the list, so RegisterAll can register them again.
  for (COleObjectFactory* f = FirstFactory(); f; f = f->m_pNextFactory) f->Revoke();
}

BOOL PASCAL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
  BOOL ok = TRUE;
  // As in RegisterAll, one failure makes the result FALSE and the others are still updated.
  for (COleObjectFactory* f = FirstFactory(); f; f = f->m_pNextFactory)
    if (!f->UpdateRegistry(bRegister)) ok = FALSE;
  return ok;
}
