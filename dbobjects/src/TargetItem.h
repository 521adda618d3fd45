#pragma once
// CTargetItem: the cell a notification of the multi-column list is about.
// The list fills it before each notification; the owner reads it and may
// write the new text and the accepted flag (which the list never resets).
#include "framework/Object.h"
#include "framework/String.h"

class CField;

class CTargetItem : public CObject {
 public:
  CField* m_pField = nullptr;
  int m_nItem = -1;
  int m_nColumn = -1;
  CString m_strOldText;
  CString m_strNewText;
  BOOL m_bAccepted = FALSE;
};
