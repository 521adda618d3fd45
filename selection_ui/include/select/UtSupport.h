#pragma once
// CUtSupport: one support on which ranges are mounted (UtSupport), its
// texts read on first use.
#include <afx.h>

class CUtSupport {
 public:
  explicit CUtSupport(int supportId) : m_nIdSupport(supportId) {}
  virtual ~CUtSupport() = default;

  int GetId() const { return m_nIdSupport; }
  void Load();
  CString GetName();
  CString GetLabel();
  BOOL IsCompatibleWithGamme(int rangeId);

 private:
  CString m_csLabel;
  int m_nOrder = 0;
  int m_nLoaded = 0;
  CString m_csName;
  int m_nIdSupport;
};
