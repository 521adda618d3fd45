#pragma once
// CFamilyBehav: one member of a behaviour family (Behav joined with
// BehFamComp); its count is the family's quantity of the behaviour.
#include "kelvane/KelBehav.h"

class CFamilyBehav : public CKelBehav {
  DECLARE_DYNAMIC(CFamilyBehav)

 public:
  CFamilyBehav() : CFamilyBehav(nullptr, -1, -1, FALSE) {}
  CFamilyBehav(CSqlUser* connection, short behaviourId, short familyId, BOOL main);
  CFamilyBehav(const CFamilyBehav& other)
      : CKelBehav(other), m_nIdBehFam(other.m_nIdBehFam), m_wMain(other.m_wMain) {}
  explicit CFamilyBehav(const CFamilyBehav* other) : CFamilyBehav(*other) {}
  CFamilyBehav& operator=(const CFamilyBehav& other) {
    CKelBehav::operator=(other);
    m_nIdBehFam = other.m_nIdBehFam, m_wMain = other.m_wMain;
    return *this;
  }

  short GetFamilyId() const { return m_nIdBehFam; }
  BOOL IsMain() const { return m_wMain & 1; }

  long Load() override;

 private:
  short m_nIdBehFam;
  WORD m_wMain;
};
