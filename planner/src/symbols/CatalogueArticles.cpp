// The catalogue articles of the symbols, kept while a scope is open.
#include "CatalogueArticles.h"

#include "select/Connection.h"
#include "select/ExtendedReference.h"

#include <string_view>

namespace {

// The articles of the open scopes by provider and name, and how many
// scopes are open.
struct SKept {
  int nScopes = 0;
  std::map<std::string, std::shared_ptr<CCatalogueArticles::CArticle>> articles;
  // The article kept that was asked for last: the symbols of a board are
  // mostly of one article, read one after another.
  std::string lastKey;
  std::shared_ptr<CCatalogueArticles::CArticle> last;
  // Names the state of lastKey and last (0: none kept).
  unsigned long nLastStamp = 0;
};

SKept& Kept() {
  static SKept kept;
  return kept;
}

long g_nBuilt = 0;
unsigned long g_nStamps = 0;

std::string KeyOf(const CString& provider, const CString& name) {
  // A reference name holds no line break; the provider is the catalogue.
  return std::string(provider.GetString()) + '\n' + name.GetString();
}

// Whether key is KeyOf (provider, name), without building it.
bool IsKey(const std::string& key, const CString& provider, const CString& name) {
  const std::string_view p(provider.GetString(), static_cast<size_t>(provider.GetLength()));
  const std::string_view n(name.GetString(), static_cast<size_t>(name.GetLength()));
  return key.size() == p.size() + 1 + n.size() && key.compare(0, p.size(), p) == 0 && key[p.size()] == '\n' &&
         key.compare(p.size() + 1, n.size(), n) == 0;
}

const std::shared_ptr<CCatalogueArticles::CArticle>& Remember(SKept& kept, std::string key,
                                                               const std::shared_ptr<CCatalogueArticles::CArticle>& article) {
  kept.lastKey = std::move(key);
  kept.last = article;
  kept.nLastStamp = ++g_nStamps;
  return kept.last;
}

}  // namespace

// ---- One article ----

CCatalogueArticles::CArticle::CArticle(const CString& provider, const CString& name)
    : m_pReference(std::make_unique<CExtendedReference>(provider, provider, name, 1, GetConnection())) {
  ++g_nBuilt;
}

CCatalogueArticles::CArticle::~CArticle() = default;

// Read, or not there: Exist answers 0 only when the catalogue has no
// article of that name (or the name is empty); after a failed statement it
// answers 1 with nothing read.
bool CCatalogueArticles::CArticle::IsSettled() {
  CExtendedReference& reference = *m_pReference;
  return (reference.GetLoadedParts() & PART_REF) != 0 || (reference.GetUser() && reference.Exist() == 0);
}

short CCatalogueArticles::CArticle::GetShortCharact(const char* pszName) {
  const auto found = m_shortCharacts.find(pszName);
  if (found != m_shortCharacts.end()) return found->second;
  const short value = m_pReference->GetShortCharact(pszName);
  m_shortCharacts.emplace(pszName, value);
  return value;
}

bool CCatalogueArticles::CArticle::IsBehavProPresent(const char* pszName) {
  const auto found = m_productBehaviours.find(pszName);
  if (found != m_productBehaviours.end()) return found->second;
  const bool present = m_pReference->IsBehavProPresent(pszName) != 0;
  m_productBehaviours.emplace(pszName, present);
  return present;
}

short CCatalogueArticles::CArticle::GetPanelNames(CStringArray& names) {
  if (!m_bPanelsRead) {
    m_pReference->GetPanelNames(m_panels);
    m_bPanelsRead = true;
  }
  names.Append(m_panels);
  return static_cast<short>(m_panels.GetSize());
}

// ---- Scopes ----

CCatalogueArticles::CScope::CScope() { ++Kept().nScopes; }

CCatalogueArticles::CScope::~CScope() {
  SKept& kept = Kept();
  if (--kept.nScopes > 0) return;
  kept.articles.clear();
  kept.last.reset();
  kept.lastKey.clear();
  kept.nLastStamp = 0;
}

std::shared_ptr<CCatalogueArticles::CArticle> CCatalogueArticles::Find(const CString& provider, const CString& name) {
  SKept& kept = Kept();
  if (kept.nScopes == 0) return std::make_shared<CArticle>(provider, name);
  if (kept.last && IsKey(kept.lastKey, provider, name)) return kept.last;
  std::string key = KeyOf(provider, name);
  const auto found = kept.articles.find(key);
  if (found != kept.articles.end()) return Remember(kept, std::move(key), found->second);
  auto article = std::make_shared<CArticle>(provider, name);
  if (!article->IsSettled()) return article;
  kept.articles.emplace(key, article);
  return Remember(kept, std::move(key), article);
}

const CCatalogueArticles::CArticle* CCatalogueArticles::FindLastKept(const CString& provider, const CString& name) {
  const SKept& kept = Kept();
  if (kept.nScopes == 0 || !kept.last || !IsKey(kept.lastKey, provider, name)) return nullptr;
  return kept.last.get();
}

unsigned long CCatalogueArticles::GetLastKeptStamp() { return Kept().nLastStamp; }

bool CCatalogueArticles::IsScopeOpen() { return Kept().nScopes > 0; }

long CCatalogueArticles::GetBuiltCount() { return g_nBuilt; }
