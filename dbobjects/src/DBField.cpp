/*
 * Shows one member of a record as text and writes edited text back into it. Init stores the
 * member's address, type and size, has ValueText form the text and builds the row from it;
 * SetValueFromText later converts by the same type. The address is kept, not a copy, so the record
 * must outlive the row.
 */
#include "DBField.h"

#include "sqelta/FieldText.h"

#include <cfloat>
#include <cmath>
#include <cstring>

BOOL CDBField::Init(LPCSTR name, void* value, tagFIELDTYPE type, int size, BOOL key) {
  m_pValue = value;
  m_nType = type;
  m_nSize = size;
  CString text;
  const BOOL editable = ValueText(text);
  const DWORD kind = key ? 0 : (editable ? 1 : 2);
  SetRow(kind, 2, name, (LPCSTR)text);
  return editable;
}

BOOL CDBField::ValueText(CString& text) const {
  switch (m_nType) {
    case FT_LONG:
      FieldIntegerText(0, text, m_pValue, "%d");
      return TRUE;
    case FT_SHORT:
      text.Format("%d", int(*static_cast<const short*>(m_pValue)));
      return TRUE;
    case FT_STRING: {
      const char* chars = static_cast<const char*>(m_pValue);
      // The length is bounded by the member's size, so a buffer filled without a terminator is not
      // read past its end.
      text = CString(chars, (int)strnlen(chars, m_nSize > 0 ? m_nSize : 0));
      return m_nSize != 0;
    }
    case FT_FLOAT:
      FieldFloatText(0, text, m_pValue, 4);
      return TRUE;
    case FT_TIMESTAMP: {
      const auto& stamp = *static_cast<const tagdatetime*>(m_pValue);
      SYSTEMTIME time{};
      time.wYear = stamp.year;
      // Stored months count from 0 and SYSTEMTIME months from 1: 11 becomes 12.
      time.wMonth = WORD(stamp.month + 1);
      time.wDay = stamp.day;
      time.wHour = stamp.hour;
      time.wMinute = stamp.minute;
      time.wSecond = stamp.second;
      CString date, clock;
      FieldDateTimeText(&time, date, clock);
      text = date + " " + clock;
      return FALSE;
    }
    case FT_DOUBLE:
      FieldFloatText(0, text, m_pValue, 8);
      return TRUE;
    default:
      text = "XXXXXXX";
      return FALSE;
  }
}

BOOL CDBField::SetValueFromText(const CString& text) {
  CString copy = text;
  switch (m_nType) {
    case FT_LONG:
      return FieldIntegerText(1, copy, m_pValue, "%d");
    case FT_SHORT:
      return FieldIntegerText(1, copy, m_pValue, "%sd");
    case FT_STRING:
      // The terminator needs a byte too: a member of size 10 takes at most 9 characters.
      if (text.GetLength() >= m_nSize) return FALSE;
      std::memcpy(m_pValue, (LPCSTR)text, text.GetLength() + 1);
      return TRUE;
    case FT_FLOAT: {
      // The nearest float: few decimal entries are exact in 32 bits.
      double value = 0;
      // The range is tested before the cast narrows the value: 1e39 is a valid double but exceeds
      // FLT_MAX, so it is refused.
      if (!FieldTextToDouble(text, &value) || !std::isfinite(value) || std::fabs(value) > FLT_MAX) return FALSE;
      *static_cast<float*>(m_pValue) = float(value);
      return TRUE;
    }
    case FT_DOUBLE:
      return FieldFloatText(1, copy, m_pValue, 8);
    default:
      return FALSE;
  }
}
