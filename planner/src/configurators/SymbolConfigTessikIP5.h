#pragma once
// The Tessik IP5 (system type 772) and Tessik Plus (8) configurators, both
// on the Zelvor board: a span is one unit of width, a step 25 mm.
#include "SymbolConfigZelvor.h"

class CSymbolConfigTessikIP5 : public CSymbolConfigZelvor {
  DECLARE_SERIAL(CSymbolConfigTessikIP5)

 public:
  CSymbolConfigTessikIP5();
  CSymbolConfigTessikIP5(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  ~CSymbolConfigTessikIP5() override;

  // The library attribute "Largeur".
  int GetWidth() override;
};

class CSymbolConfigTessikPlus : public CSymbolConfigTessikIP5 {
  DECLARE_SERIAL(CSymbolConfigTessikPlus)

 public:
  CSymbolConfigTessikPlus();
  CSymbolConfigTessikPlus(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  ~CSymbolConfigTessikPlus() override;
};
