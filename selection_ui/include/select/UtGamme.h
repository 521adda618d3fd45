#pragma once
// CUtGamme: one range of terminal blocks (UtGamme), its texts read on first
// use, and the functions and supports the catalogue pairs it with.
#include <afx.h>

class CUtGamme {
 public:
  explicit CUtGamme(int rangeId) : m_nIdGamme(rangeId) {}
  virtual ~CUtGamme() = default;

  int GetId() const { return m_nIdGamme; }
  void Load();
  CString GetName();
  BOOL IsCompatibleWithFonction(int functionId);
  BOOL IsCompatibleWithSupport(int supportId);

 private:
  CString m_csImageFileName;
  int m_nLoaded = 0;
  CString m_csLabel;
  CString m_csName;
  int m_nIdGamme;
};
