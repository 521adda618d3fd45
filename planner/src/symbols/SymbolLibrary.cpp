// The symbol's library side: its library symbol, hook, attributes and the
// catalogue reference it stands for.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "BibInterface.h"
#include "CatalogueArticles.h"
#include "LibraryUnits.h"
#include "Symbol.h"
#include "../../resources/TovrenIds.h"
#include "pavesa/Pavesa.h"
#include "pelmic/LogFile.h"
#include "select/ExtendedReference.h"
#include "vostic/Att.h"
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

namespace {

bool IsHook(const CCnct* pCnct) {
  const CCnctType* pType = pCnct->GetType();
  return pType && (pType->GetBehavior() & 0x01000000) && (pType->GetBehavior() & 0x10000000);
}

}  // namespace

CSym* CSymbol::GetLibrarySymbol() const {
  return m_nBibGeneration == CBibInterface::GetGeneration() ? m_pSym : nullptr;
}

CCnct* CSymbol::GetHookConnection() const { return GetLibrarySymbol() ? m_pHookCnct : nullptr; }

void* CSymbol::GetSymPacked() const {
  CSym* pSym = GetLibrarySymbol();
  return pSym ? pSym->GetGraphic()->GetSymPacked() : nullptr;
}

BOOL CSymbol::LoadFromLibrary() {
  m_hookPoint = CPoint(0, 0);
  m_pHookCnct = nullptr;
  // One catalogue article serves both the panel names and the module
  // counts (and, while a project is read, every symbol of that article).
  const auto article = CCatalogueArticles::Find(m_strProvider, m_strReferenceName);
  LoadLibrarySymbol(*article);
  if (m_pSym) FindHookConnection();
  ReadHalfModules(*article);
  return 1;
}

void CSymbol::LoadLibrarySymbol(CCatalogueArticles::CArticle& article) {
  m_nBibGeneration = CBibInterface::GetGeneration();
  m_pSym = CBibInterface::GetSymbol(m_strSymbolName);
  if (m_pSym) return;
  const CString wanted = m_strSymbolName;
  CStringArray panels;
  article.GetPanelNames(panels);
  if (panels.GetSize() > 0) {
    m_strSymbolName = panels[0];
    m_pSym = CBibInterface::GetSymbol(m_strSymbolName);
  }
  if (!m_pSym) ReportMissingSymbol(wanted);
}

void CSymbol::ReportMissingSymbol(const CString& name) const {
  CString title;
  title.LoadString(IDS_TOVREN_SYMBOL_SEARCH_ERROR);
  CString text;
  text.Format("%s du produit %s", static_cast<const char*>(title), static_cast<const char*>(name));
  CLogFile::LevelLogLine(text, LogAlways, static_cast<DWORD>(-1));
  AfxMessageBox(text);
}

void CSymbol::FindHookConnection() {
  const CListCnct* pList = m_pSym->GetListCnct(nullptr);
  CCnct* pCnct = nullptr;
  for (POSITION pos = pList->GetHead(); pos && pList->GetNextCnct(pos, &pCnct, nullptr, nullptr);) {
    if (!IsHook(pCnct)) continue;
    POINT point{};
    pCnct->GetPoint(&point, 0, nullptr);
    m_pHookCnct = pCnct;
    m_hookPoint = FromLibrary(point);
    return;
  }
}

void CSymbol::ReadHalfModules(CCatalogueArticles::CArticle& article) {
  m_lHalfModules = std::max<long>(0, article.GetShortCharact("-NbrDMd"));
  m_lSecondHalfModules = std::max<long>(0, article.GetShortCharact("-NbrDMdB"));
}

CString CSymbol::GetCatalogueLabel() const {
  return CCatalogueArticles::Find(m_strProvider, m_strReferenceName)->GetReference().GetLabel();
}

CAtt* CSymbol::FindAttribute(const char* pszName) const {
  CSym* pSym = GetLibrarySymbol();
  CAtt* pAtt = nullptr;
  if (!pSym || !pSym->GetListAtt(nullptr)->GetAtt(pszName, &pAtt)) return nullptr;
  return pAtt;
}

CString CSymbol::GetAttributeValue(const char* pszName) const {
  const CAtt* pAtt = FindAttribute(pszName);
  if (!pAtt) return CString();
  char buffer[128] = {};
  pAtt->GetValue(buffer, 32, nullptr);
  buffer[32] = '\0';
  return CString(buffer);
}

int CSymbol::GetAttributeInt(const char* pszName) const {
  return std::atoi(GetAttributeValue(pszName));
}

DWORD CSymbol::GetHookFamily() const {
  const CCnct* pHook = GetHookConnection();
  if (!pHook) return 0;
  const CTypeZone zone(pHook);
  const SFamSup* pFamily = zone.GetFamSup(0);
  return pFamily ? pFamily->dwFamily : 0;
}
