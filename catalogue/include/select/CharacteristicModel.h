#pragma once
// CCharacteristicModel: one catalogue characteristic model (its id and the
// table that holds its values), kept in the module-wide model map.
#include "framework/Object.h"
#include "framework/String.h"

class CCharacteristicModel : public CObject {
  DECLARE_DYNAMIC(CCharacteristicModel)

 public:
  CCharacteristicModel(short id, const CString& table) : m_nIdModel(id), m_csModelTable(table) {}
  ~CCharacteristicModel() override = default;

  short GetModelId() const { return m_nIdModel; }
  CString GetModelTable() const { return m_csModelTable; }

 private:
  short m_nIdModel;
  CString m_csModelTable;
};
