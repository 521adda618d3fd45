#pragma once
// CUtFonction: one terminal function of the catalogue (UtFonction), its
// texts read on first use, and its pairing with the ranges that offer it.
#include <afx.h>

class CUtFonction {
 public:
  explicit CUtFonction(int functionId) : m_nIdFonction(functionId) {}
  virtual ~CUtFonction() = default;

  int GetId() const { return m_nIdFonction; }
  // Reads name and label; a missing row leaves them empty and is not asked
  // for again.
  void Load();
  CString GetName();
  CString GetLabel();
  BOOL IsCompatibleWithGamme(int rangeId);
  // The units the function takes in the range, -1 without a row.
  int GetNbUnit(int rangeId);

 private:
  int m_nLoaded = 0;
  CString m_csName;
  CString m_csLabel;
  int m_nIdFonction;
};
