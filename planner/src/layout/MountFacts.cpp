// The catalogue and the boards as the mount records read them.
#include "MountFacts.h"

#include "MountingInfo.h"
#include "configurators/SymbolConfigBoard.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"

CMountFacts::CMountFacts() = default;
CMountFacts::~CMountFacts() = default;

CExtendedReference* CMountFacts::Article(const CMountingInfo& record) {
  const CString& provider = record.GetProvider();
  const std::string key = std::string(provider.GetString()) + '\n' + record.GetReferenceName().GetString();
  auto found = m_articles.find(key);
  if (found == m_articles.end()) {
    auto article =
        std::make_unique<CExtendedReference>(provider, provider, record.GetReferenceName(), 1, GetConnection());
    if (!article->Load()) article.reset();
    found = m_articles.emplace(key, std::move(article)).first;
  }
  return found->second.get();
}

bool CMountFacts::HasBehaviour(const CMountingInfo& record, const char* pszBehaviour) {
  CExtendedReference* pArticle = Article(record);
  return pArticle && pArticle->IsBehavPresent(pszBehaviour) != 0;
}

int CMountFacts::GetShortCharact(const CMountingInfo& record, const char* pszName) {
  CExtendedReference* pArticle = Article(record);
  short value = 0;
  // A characteristic the article lacks reads 0 like a missing article:
  // its -1 must not shrink the cabinet's dimensions.
  if (!pArticle || pArticle->GetShortCharact(pszName, value) < 0) return 0;
  return value;
}

long CMountFacts::GetSystemType(CSymbolConfigBoard& board) { return board.GetSystemType(); }

// Every layer of the symbol's own drawing, its children left out: a
// board's children hold the boards beside and above it, whose centres
// would otherwise never lie beyond its edges.
CRect CMountFacts::GetExtent(CSymbol& symbol) {
  CRect extent;
  symbol.GetRect(&extent, 0xFFFFFFFF);
  return extent;
}
