/*
 * Holds the description of one characteristic model as plain values: id, name, label, value type,
 * special type and the table its values are read from.
 */
#include "kelvane/CharacteristicModel.h"

IMPLEMENT_DYNAMIC(CCharacteristicModel, CObject)

CCharacteristicModel::CCharacteristicModel(short id, CString name, CString label, long type, short specialType,
                                           CString table)
    : m_nId(id),
      m_sName(std::move(name)),
      m_sLabel(std::move(label)),
      m_lType(type),
      m_nSpecialType(specialType),
      m_sTable(std::move(table)) {}

CCharacteristicModel& CCharacteristicModel::operator=(const CCharacteristicModel& other) {
  m_nId = other.m_nId, m_sName = other.m_sName, m_sLabel = other.m_sLabel;
  m_lType = other.m_lType, m_nSpecialType = other.m_nSpecialType, m_sTable = other.m_sTable;
  return *this;
}

// Name and label are left out, so two models that differ only in these texts compare equal.
BOOL CCharacteristicModel::operator==(const CCharacteristicModel& other) const {
  return m_nId == other.m_nId && m_lType == other.m_lType && m_nSpecialType == other.m_nSpecialType &&
         m_sTable == other.m_sTable;
}
