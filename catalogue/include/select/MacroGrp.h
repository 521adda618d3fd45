#pragma once
// CMacroGrp: one group of a macro: a main user article with its quantity
// and the composition of further articles that go with it.
#include "framework/Object.h"
#include "framework/PtrArray.h"
#include "sqelta/SqlUser.h"

class CSimpleReference;

class CMacroGrp : public CObject {
  DECLARE_DYNAMIC(CMacroGrp)

 public:
  CMacroGrp(CSqlUser* connection, short id, short composition, short mainRef, short quantity);
  ~CMacroGrp() override;
  CMacroGrp(const CMacroGrp&) = delete;
  CMacroGrp& operator=(const CMacroGrp&) = delete;

  void Load();
  int Get();
  // The main article (status 17) then the composition (status 18).
  int LoadReferences();

  short GetId() const { return m_nId; }
  short GetCompositionId() const { return m_nCompositionId; }
  short GetMainRefId() const { return m_nMainRefId; }
  short GetQuantity() const { return m_nQuantity; }
  int GetReferenceCount() const { return static_cast<int>(m_aReferences.GetSize()); }
  CSimpleReference* GetReferenceAt(int index) const;

 private:
  CSimpleReference* AddReference(short id, unsigned short status);

  CSqlUser* m_pConnection;
  short m_nId;
  short m_nCompositionId;
  short m_nMainRefId;
  short m_nQuantity;
  CPtrArray m_aReferences;
};
