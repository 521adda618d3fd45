#pragma once
// CDBField: a two-column row bound to one member of a database record:
// the member's name, and its value as text, which edits write back.
#include "Field.h"

#include "linquet/LinquetTypes.h"

class CDBField : public CField {
 public:
  CDBField() = default;
  using CField::operator=;
  // Makes the row (kind 0 key, 1 editable, 2 not; the kind is the item
  // value and so the image) and returns whether the value has a text
  // form that may be edited.
  BOOL Init(LPCSTR name, void* value, tagFIELDTYPE type, int size, BOOL key);
  // FALSE, member unchanged, when the text does not convert.
  BOOL SetValueFromText(const CString& text);

 private:
  BOOL ValueText(CString& text) const;

  void* m_pValue = nullptr;
  tagFIELDTYPE m_nType = tagFIELDTYPE(0);
  int m_nSize = 0;
};
