#pragma once
// CItemAttributes: an ordered list of attributes (slots may be empty) that
// owns what it holds: a row's cells, the columns, the alternating lines.
#include "select/Attribute.h"

#include <afxtempl.h>

class CItemAttributes : public CTypedPtrArray<CPtrArray, CAttribute*> {
 public:
  CItemAttributes() = default;
  CItemAttributes(const CItemAttributes&) = delete;
  CItemAttributes& operator=(const CItemAttributes&) = delete;
  ~CItemAttributes() override;

  // The slot's attribute, null for an empty slot or one beyond the list; a
  // slot below 0 is an invalid argument.
  CAttribute* Slot(INT_PTR index) const;
  // The slot's attribute, created (the list growing) when missing.
  CAttribute* MakeSlot(INT_PTR index);
  // Removes the slot and deletes its attribute.
  void DeleteSlot(INT_PTR index);
  void DeleteAll();
};
