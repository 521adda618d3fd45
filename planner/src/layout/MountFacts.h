#pragma once
// CMountFacts: what the mount records read of the catalogue and of the
// configurator boards while they measure the cabinet and list the mounted
// items. The records' articles come from the current catalogue connection
// (CExtendedReference of provider, provider, name, 1); an article that
// cannot be loaded has no behaviour and reads every characteristic as 0.
// One object serves one walk of the tree and keeps the articles it loaded.
#include <afx.h>
#include <afxwin.h>

#include <map>
#include <memory>
#include <string>

class CExtendedReference;
class CMountingInfo;
class CSymbol;
class CSymbolConfigBoard;

class CMountFacts {
 public:
  CMountFacts();
  virtual ~CMountFacts();
  CMountFacts(const CMountFacts&) = delete;
  CMountFacts& operator=(const CMountFacts&) = delete;

  // Whether the record's article has that behaviour (IsBehavPresent).
  virtual bool HasBehaviour(const CMountingInfo& record, const char* pszBehaviour);
  // The article's characteristic read as a short; 0 when there is none.
  virtual int GetShortCharact(const CMountingInfo& record, const char* pszName);
  virtual long GetSystemType(CSymbolConfigBoard& board);
  // The symbol's own extent (children left out) in its own coordinates.
  virtual CRect GetExtent(CSymbol& symbol);

 private:
  // The loaded article, null when the catalogue has none of that name.
  CExtendedReference* Article(const CMountingInfo& record);

  std::map<std::string, std::unique_ptr<CExtendedReference>> m_articles;
};
