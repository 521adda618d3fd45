#pragma once
// CMacro: a named, ready-made combination of user articles kept in the
// admin database, made of groups (CMacroGrp). Read once, never written.
#include "framework/Object.h"
#include "framework/PtrArray.h"
#include "framework/String.h"
#include "select/MacroGrp.h"
#include "sqelta/SqlUser.h"

class CMacro : public CObject {
  DECLARE_DYNAMIC(CMacro)

 public:
  CMacro(CSqlUser* connection, short id);
  ~CMacro() override;
  CMacro(const CMacro&) = delete;
  CMacro& operator=(const CMacro&) = delete;

  void Load();
  int Get();
  int LoadGroups();

  short GetId() const { return m_nId; }
  CString GetName() const { return m_csName; }
  CString GetLabel() const { return m_csLabel; }
  int GetGroupCount() const { return static_cast<int>(m_aGroups.GetSize()); }
  CMacroGrp* GetGroupAt(int index) const;

 private:
  CSqlUser* m_pConnection;
  short m_nId;
  CString m_csName;
  CString m_csLabel;
  CPtrArray m_aGroups;
};
