#pragma once
// CSymbolConfigZelvor: the configurator of the Zelvor enclosure system
// (system type 4), a grid of 250 mm spans and 75 mm steps. Its sizing,
// configuration choice and mounting come with the mounting; here it is
// the tree node the project file, the layout and the oldest format need.
#include "SymbolConfigBoard.h"

class CSymbolConfigZelvor : public CSymbolConfigBoard {
  DECLARE_SERIAL(CSymbolConfigZelvor)

 public:
  CSymbolConfigZelvor();
  CSymbolConfigZelvor(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  ~CSymbolConfigZelvor() override;
};
