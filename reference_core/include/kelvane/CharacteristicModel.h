#pragma once
// CCharacteristicModel: one characteristic model of the catalogue (id,
// names, value type, special type and the table of its values).
#include "framework/Object.h"
#include "framework/String.h"

class CCharacteristicModel : public CObject {
  DECLARE_DYNAMIC(CCharacteristicModel)

 public:
  CCharacteristicModel() = default;
  CCharacteristicModel(short id, CString name, CString label, long type, short specialType, CString table);
  CCharacteristicModel(const CCharacteristicModel& other) : CObject() { *this = other; }
  CCharacteristicModel& operator=(const CCharacteristicModel& other);

  short GetModelId() const { return m_nId; }
  CString GetName() const { return m_sName; }
  CString GetLabel() const { return m_sLabel; }
  long GetModelType() const { return m_lType; }
  short GetModelSpecialType() const { return m_nSpecialType; }
  CString GetModelTable() const { return m_sTable; }

  // Name and label are not compared; the table names are, with case.
  BOOL operator==(const CCharacteristicModel& other) const;
  BOOL operator!=(const CCharacteristicModel& other) const { return !(*this == other); }

 private:
  short m_nId = -1;
  CString m_sName;
  CString m_sLabel;
  long m_lType = -1;
  short m_nSpecialType = -1;
  CString m_sTable;
};
