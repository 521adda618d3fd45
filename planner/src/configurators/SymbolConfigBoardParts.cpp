// The articles of a cabinet's parts, as every configurator opens them.
#include <afxwin.h>

#include "SymbolConfigBoard.h"
#include "layout/MountingInfo.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"

// Every call builds a new article on the connection, so a caller that needs several facts about
// one symbol should keep the result, as KitFactsOf does.
std::unique_ptr<CExtendedReference> CSymbolConfigBoard::OpenArticleOf(const CSymbol& symbol) {
  const CString& provider = symbol.GetProvider();
  return std::make_unique<CExtendedReference>(provider, provider, symbol.GetReferenceName(), 1, GetConnection());
}

CString CSymbolConfigBoard::PanelNameOf(CExtendedReference& article, int nIndex) {
  CStringArray names;
  article.GetPanelNames(names);
  // The bounds test covers negative indexes too: with two names, -1 and 2 both give an empty
  // string.
  return nIndex >= 0 && nIndex < names.GetSize() ? names[nIndex] : CString();
}

std::unique_ptr<CExtendedReference> CSymbolConfigBoard::OpenAccessoryWith(CExtendedReference& article,
                                                                          const char* pszBehaviour) {
  CWordArray ids;
  article.GetAccessIds(ids);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    // The ids are unsigned words but the constructor takes a short, so 65535 is passed as -1. An
    // accessory that does not match is freed before the next is opened.
    auto pAccessory = std::make_unique<CExtendedReference>(GetConnection(), static_cast<short>(ids[i]));
    if (pAccessory->IsBehavProPresent(pszBehaviour)) return pAccessory;
  }
  return nullptr;
}

CMountingInfo* CSymbolConfigBoard::NewPartNode(const CString& strSymbolName, CExtendedReference& article, int nId,
                                               int nQuantity) {
  // Nothing owns the new record yet: a caller that gives up before hanging it in a tree must
  // delete it.
  return new CMountingInfo(strSymbolName, article.GetName(), article.GetProviderName(), nId, 0, 0, nQuantity,
                           ULVARN_ID_UNDEFINED, "", nullptr);
}
