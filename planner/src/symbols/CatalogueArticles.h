#pragma once
// CCatalogueArticles: the catalogue article a symbol, its mount record or a
// bill line stands for, CExtendedReference (provider, the provider as
// catalogue, reference name, count 1, the current catalogue connection).
//
// Outside a scope every request builds the article anew, read from the
// catalogue at that moment. While a CScope is open (a project being read,
// a mounting with its bill of materials) each article is read once and
// shared by every request for the same provider and name, together with
// the answers asked of it that the reference itself reads again on every
// call (a characteristic it lacks, its product behaviours, its panel
// names). The last scope to close forgets them all, so a catalogue changed
// between two operations is read afresh. An article whose look-up failed
// on the connection (a failure, not an article that is not there) is not
// kept: the next request tries again, as a new reference would.
//
// Everything runs on the user-interface thread; nothing here is locked.
#include <afx.h>

#include <map>
#include <memory>
#include <string>

class CExtendedReference;

class CCatalogueArticles {
 public:
  class CArticle {
   public:
    CArticle(const CString& provider, const CString& name);
    ~CArticle();
    CArticle(const CArticle&) = delete;
    CArticle& operator=(const CArticle&) = delete;

    CExtendedReference& GetReference() { return *m_pReference; }
    // The article was read, or the catalogue answered that it has none of
    // that name: the answer stays the same while the catalogue does. Asks
    // the catalogue again for an article it did not find.
    bool IsSettled();
    // GetShortCharact (name) of the reference: -1 when it has none.
    short GetShortCharact(const char* pszName);
    // IsBehavProPresent (name) of the reference.
    bool IsBehavProPresent(const char* pszName);
    // GetPanelNames of the reference, appended to names; their number.
    short GetPanelNames(CStringArray& names);

   private:
    std::unique_ptr<CExtendedReference> m_pReference;
    std::map<std::string, short> m_shortCharacts;
    std::map<std::string, bool> m_productBehaviours;
    bool m_bPanelsRead = false;
    CStringArray m_panels;
  };

  // Articles are kept from the first scope opened to the last one closed.
  class CScope {
   public:
    CScope();
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;
  };

  CCatalogueArticles() = delete;

  // The article of that provider and reference name: the one kept when a
  // scope is open and it was read before, else a new one (kept when a
  // scope is open and its look-up settled).
  static std::shared_ptr<CArticle> Find(const CString& provider, const CString& name);
  // The article Find would answer when it is the one kept that was asked
  // for last, else null; it asks nothing and holds nothing (a project's
  // symbols ask for one article tens of thousands of times in a row).
  static const CArticle* FindLastKept(const CString& provider, const CString& name);
  // A number naming the article kept that was asked for last, as it stands
  // now: it changes whenever another one is asked for or the last scope
  // closes, and is 0 while none is kept. While it is the same, that article
  // is kept and FindLastKept answers it for its provider and name.
  static unsigned long GetLastKeptStamp();
  // Whether a scope is open (tests).
  static bool IsScopeOpen();
  // How many articles were built since the process started (tests).
  static long GetBuiltCount();
};
