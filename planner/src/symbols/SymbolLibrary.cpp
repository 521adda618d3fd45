// The symbol's library side: its library symbol, hook, attributes and the
// catalogue reference it stands for.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The first eight or four bytes at p, as they lie.
std::uint64_t Word8(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, 8);
  return word;
}
std::uint32_t Word4(const char* p) {
  std::uint32_t word = 0;
  std::memcpy(&word, p, 4);
  return word;
}

// Whether two names are the same, kept in line: a project's symbols
// compare three names each with the symbol loaded before them, names of a
// few to sixteen characters compared a word or two at a time (the two
// words of a name of 9 to 16 overlap).
bool SameName(const CString& a, const CString& b) {
  const std::string& x = a.str();
  const std::string& y = b.str();
  const std::size_t n = x.size();
  if (n != y.size()) return false;
  const char* p = x.data();
  const char* q = y.data();
  if (n >= 8 && n <= 16) return Word8(p) == Word8(q) && Word8(p + n - 8) == Word8(q + n - 8);
  if (n >= 4 && n < 8) return Word4(p) == Word4(q) && Word4(p + n - 4) == Word4(q + n - 4);
  if (n < 4) {
    for (std::size_t i = 0; i < n; ++i)
      if (p[i] != q[i]) return false;
    return true;
  }
  return std::memcmp(p, q, n) == 0;
}

// What the last symbol loaded that its library had was given. The devices
// of a board are mostly of one name and one article, read one after
// another: the next symbol asking with the same name of the same article
// object in the same library generation would get the same answers, so it
// takes these. The article is held weakly: one not kept between requests
// (outside a scope, or a look-up that failed) is gone before the next
// request, which then asks afresh.
struct SLastLoaded {
  std::weak_ptr<CCatalogueArticles::CArticle> article;
  // The article's address: while the article is not expired, no other
  // article can have it (the weak reference keeps its storage).
  const CCatalogueArticles::CArticle* pArticle = nullptr;
  unsigned long nGeneration = 0;
  CString wanted;      // the symbol name asked for
  CString symbolName;  // the name it took (a panel's when the library lacked the one wanted)
  CSym* pSym = nullptr;
  CCnct* pHookCnct = nullptr;
  CPoint hookPoint;
  long lHalfModules = 0;
  long lSecondHalfModules = 0;
  // The name taken is not the one asked for.
  bool bRenamed = false;
  // The provider and reference name asked for, and the catalogue's stamp
  // of its article kept asked for last when that was this article (else
  // 0): while the stamp stands, a symbol of the same provider and name is
  // answered that article without asking for it.
  CString provider;
  CString reference;
  unsigned long nKeptStamp = 0;

  bool Answers(const CCatalogueArticles::CArticle* pAsked, const CString& name) const {
    return pAsked && pSym && pAsked == pArticle && nGeneration == CBibInterface::GetGeneration() &&
           !article.expired() && wanted == name;
  }
  // Answers (FindLastKept (asked provider and reference), name), without
  // the key's look-up: the stamp standing, the article kept asked for last
  // is still this one, held by the catalogue.
  bool AnswersKept(const CString& askedProvider, const CString& askedReference, const CString& name) const {
    return nKeptStamp != 0 && SameName(wanted, name) && SameName(reference, askedReference) &&
           SameName(provider, askedProvider) && nKeptStamp == CCatalogueArticles::GetLastKeptStamp() &&
           nGeneration == CBibInterface::GetGeneration();
  }
};

SLastLoaded& LastLoaded() {
  static SLastLoaded last;
  return last;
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
  SLastLoaded& last = LastLoaded();
  const auto takeLast = [&] {
    m_nBibGeneration = last.nGeneration;
    // A symbol that asked for the same name as the last keeps its own copy.
    if (last.bRenamed) m_strSymbolName = last.symbolName;
    m_pSym = last.pSym;
    m_pHookCnct = last.pHookCnct;
    m_hookPoint = last.hookPoint;
    m_lHalfModules = last.lHalfModules;
    m_lSecondHalfModules = last.lSecondHalfModules;
    return 1;
  };
  // The symbol before it asked for the same article, kept in the scope:
  // taken without holding the article (no shared count to change).
  if (last.AnswersKept(m_strProvider, m_strReferenceName, m_strSymbolName)) return takeLast();
  m_hookPoint = CPoint(0, 0);
  m_pHookCnct = nullptr;
  // One catalogue article serves both the panel names and the module
  // counts (and, while a project is read, every symbol of that article).
  const auto article = CCatalogueArticles::Find(m_strProvider, m_strReferenceName);
  // The stamp under which the next symbol of this provider and name is
  // answered the article without asking: only while it is the one kept
  // asked for last.
  const auto keptStamp = [&] {
    return CCatalogueArticles::FindLastKept(m_strProvider, m_strReferenceName) == article.get()
               ? CCatalogueArticles::GetLastKeptStamp()
               : 0;
  };
  if (last.Answers(article.get(), m_strSymbolName)) {
    last.provider = m_strProvider;
    last.reference = m_strReferenceName;
    last.nKeptStamp = keptStamp();
    return takeLast();
  }
  const CString wanted = m_strSymbolName;
  LoadLibrarySymbol(*article);
  if (m_pSym) FindHookConnection();
  ReadHalfModules(*article);
  // A symbol the library lacks is reported for each one, so it is not kept.
  if (!m_pSym) {
    last = {};
    return 1;
  }
  last = {article,          article.get(),        m_nBibGeneration,          wanted,
          m_strSymbolName,  m_pSym,               m_pHookCnct,               m_hookPoint,
          m_lHalfModules,   m_lSecondHalfModules, m_strSymbolName != wanted, m_strProvider,
          m_strReferenceName, keptStamp()};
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
