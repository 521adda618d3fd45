// The recent-file list in the File menu.
#include <windows.h>

#include <string>

#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/RecentFileList.h"

#include "DocumentPaths.h"

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const {
  if (nIndex < 0 || nIndex >= GetSize() || m_arrNames[(size_t)nIndex].IsEmpty()) return FALSE;
  std::string name = m_arrNames[(size_t)nIndex].GetString();
  // A file of the current folder shows without it.
  if (lpszCurDir && nCurDir > 0 && (int)name.size() > nCurDir &&
      CString(name.substr(0, (size_t)nCurDir).c_str()).CompareNoCase(CString(std::string(lpszCurDir, (size_t)nCurDir).c_str())) == 0 &&
      name.find('\\', (size_t)nCurDir) == std::string::npos)
    name = name.substr((size_t)nCurDir);
  strName = m_nMaxDisplayLength > 0 ? tv::AbbreviatePath(name.c_str(), m_nMaxDisplayLength, bAtLeastName != FALSE)
                                    : CString(name.c_str());
  return TRUE;
}

namespace {

// A '&' of a file name is shown, not taken as the item's mnemonic.
std::string DoubledAmpersands(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '&') result += '&';
    result += c;
  }
  return result;
}

}  // namespace

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  CMenu* pMenu = pCmdUI->m_pMenu;
  if (m_strOriginal.IsEmpty() && pMenu) pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
  if (GetSize() == 0 || m_arrNames[0].IsEmpty()) {
    if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal);
    pCmdUI->Enable(FALSE);
    return;
  }
  if (!pMenu) return;
  // The items of the list are made anew from the first one's place.
  for (int i = 0; i < GetSize(); ++i) pMenu->DeleteMenu(pCmdUI->m_nID + (UINT)i, MF_BYCOMMAND);
  char curDir[MAX_PATH + 2] = {};
  DWORD nCurDir = ::GetCurrentDirectory(MAX_PATH, curDir);
  if (nCurDir == 0 || nCurDir >= MAX_PATH) nCurDir = 0;
  if (nCurDir > 0 && curDir[nCurDir - 1] != '\\') curDir[nCurDir++] = '\\';
  curDir[nCurDir] = '\0';
  CString strName;
  for (int i = 0; i < GetSize(); ++i) {
    if (!GetDisplayName(strName, i, curDir, (int)nCurDir)) break;
    CString text;
    text.Format("&%d %s", (int)((i + 1 + (int)m_nStart) % 10), DoubledAmpersands(strName.GetString()).c_str());
    pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, text);
  }
  pCmdUI->m_nIndex--;  // the last item made
  pCmdUI->m_nIndexMax = (UINT)pMenu->GetMenuItemCount();
  pCmdUI->m_bEnableChanged = TRUE;  // the new items are enabled
}
