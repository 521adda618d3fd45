#pragma once
// CTableIDMgr: the id record of one table, its highest id and its number
// of stored objects.
#include "framework/Archive.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <cstdint>

class CTableIDMgr : public CObject {
 public:
  CTableIDMgr() = default;
  ~CTableIDMgr() override = default;
  void Serialize(CArchive& ar) override;

  std::int32_t AddId(std::int32_t nId);
  void RemoveId(std::int32_t nId);

  CString m_strTable;
  std::int32_t m_nHighestId = 0;
  std::int32_t m_nCount = 0;
};
