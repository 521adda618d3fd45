#pragma once
// CUtPoste: the terminal post being composed: one range, one support and
// the functions added, each checked against the others in the catalogue.
// The post owns what it holds.
#include <afx.h>

#include "framework/PtrList.h"

class CUtFonction;
class CUtGamme;
class CUtSupport;

class CUtPoste {
 public:
  CUtPoste() = default;
  CUtPoste(const CUtPoste&) = delete;
  CUtPoste& operator=(const CUtPoste&) = delete;
  virtual ~CUtPoste();

  // FALSE keeps the post as it was: the support does not fit the range, a
  // function is not offered by it, or a function has no unit count in it.
  BOOL SetGamme(int rangeId);
  // FALSE keeps the old support when it does not fit the post's range.
  BOOL SetSupport(int supportId);
  // FALSE when the post's range does not offer the function.
  BOOL AddFonction(int functionId);

  CUtGamme* GetGamme() const { return m_pGamme; }
  CUtSupport* GetSupport() const { return m_pSupport; }
  int GetNbUnit() const { return m_nNbUnit; }
  POSITION GetHeadFonctionPosition() const { return m_lstFonctions.GetHeadPosition(); }
  CUtFonction* GetNextFonction(POSITION& position) const {
    return static_cast<CUtFonction*>(m_lstFonctions.GetNext(position));
  }

 private:
  int m_nNbUnit = 0;
  CUtSupport* m_pSupport = nullptr;
  CUtGamme* m_pGamme = nullptr;
  CPtrList m_lstFonctions{10};  // CUtFonction*, owned, in the order added
};
