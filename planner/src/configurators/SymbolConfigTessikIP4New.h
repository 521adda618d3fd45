#pragma once
// CSymbolConfigTessikIP4New: the configurator of the Tessik IP4 enclosure
// system (system type 260): one column of 25 mm steps. Its sizing and
// mounting come with the mounting; here it is the tree node the project
// file, the layout and the oldest format need.
#include "SymbolConfigBoard.h"

class CSymbolConfigTessikIP4New : public CSymbolConfigBoard {
  DECLARE_SERIAL(CSymbolConfigTessikIP4New)

 public:
  CSymbolConfigTessikIP4New();
  CSymbolConfigTessikIP4New(const CString& strSymbolName, const CString& strReferenceName,
                            const CString& strProvider);
  ~CSymbolConfigTessikIP4New() override;

  // The library attribute "Largeur".
  int GetWidth() override;
};
