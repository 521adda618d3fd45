#pragma once
// CMacroGrp: one group of a macro (a row of MacroGrp): its main user
// reference and the references of its composition (MacroComp), which it
// owns.
#include "framework/Array.h"
#include "framework/Object.h"
#include "win32/WinTypes.h"

class CSqlUser;
class CSimpleReference;

class CMacroGrp : public CObject {
  DECLARE_DYNAMIC(CMacroGrp)

 public:
  explicit CMacroGrp(CSqlUser* connection) : CMacroGrp(connection, -1) {}
  CMacroGrp(CSqlUser* connection, short id);
  CMacroGrp(CSqlUser* connection, short id, short compositionId, short mainReferenceId, short count);
  CMacroGrp(const CMacroGrp&) = delete;
  CMacroGrp& operator=(const CMacroGrp&) = delete;
  ~CMacroGrp() override;

  void SetId(short id) { m_nId = id; }
  short GetId() const { return m_nId; }
  void GetId(short& id) const { id = m_nId; }
  WORD GetGroupCount() const { return m_wCount; }
  short GetMainReferenceId() const { return m_nMainRefId; }
  int GetReferenceCount() const { return static_cast<int>(m_aReferences.GetSize()); }
  // Throws CInvalidArgException outside the references.
  CSimpleReference* GetReferenceAt(int i) const;

  // The group's row, then its references (appended again when loaded twice).
  BOOL Load();

 protected:
  BOOL Get();
  BOOL LoadReferences();

 private:
  CSimpleReference* AppendReference(short id, WORD count);

  CSqlUser* m_pConnection;
  short m_nId;
  short m_nCompositionId;
  short m_nMainRefId;
  WORD m_wCount;
  CArray<CSimpleReference*, CSimpleReference*> m_aReferences;
};
