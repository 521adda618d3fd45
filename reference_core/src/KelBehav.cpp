/*
 * Holds one row of the Behav table together with a count, identified by its number or by its name.
 * An object starts with one of these two keys, and Load uses the connection to look up the rest.
 * Comparisons also work on either key, so an object need not be loaded first. Copies share the
 * same connection pointer.
 */
#include "kelvane/KelBehav.h"

#include "Columns.h"
#include "sqelta/Query.h"

using namespace kelvane;

IMPLEMENT_DYNAMIC(CKelBehav, CObject)

CKelBehav::CKelBehav(CSqlUser* connection, short id, WORD count)
    : m_pConnection(connection), m_nIdBehav(id), m_wCount(count) {}

// The number -1 means not known yet; Load then searches by name.
CKelBehav::CKelBehav(CSqlUser* connection, CString name, WORD count)
    : m_pConnection(connection), m_nIdBehav(-1), m_sName(std::move(name)), m_wCount(count) {}

CKelBehav::CKelBehav(const CKelBehav& other)
    : CObject(),
      m_pConnection(other.m_pConnection),
      m_nIdBehav(other.m_nIdBehav),
      m_sName(other.m_sName),
      m_sLabel(other.m_sLabel),
      m_wCount(other.m_wCount) {}

CKelBehav& CKelBehav::operator=(const CKelBehav& other) {
  m_pConnection = other.m_pConnection, m_nIdBehav = other.m_nIdBehav;
  m_sName = other.m_sName, m_sLabel = other.m_sLabel, m_wCount = other.m_wCount;
  return *this;
}

CString CKelBehav::FormatString() const {
  CString text;
  text.Format("%s=%d", m_sName.GetString(), static_cast<int>(m_wCount));
  return text;
}

// Numbers decide only when both sides have one. Otherwise the names are compared without regard to
// case.
BOOL CKelBehav::operator==(const CKelBehav& other) const {
  if (m_nIdBehav != -1 && other.m_nIdBehav != -1) return m_nIdBehav == other.m_nIdBehav;
  if (m_sName.IsEmpty() || other.m_sName.IsEmpty()) return FALSE;
  return m_sName.CompareNoCase(other.m_sName) == 0;
}

BOOL CKelBehav::operator<(const CKelBehav& other) const {
  if (m_nIdBehav != -1 && other.m_nIdBehav != -1) return m_nIdBehav < other.m_nIdBehav;
  if (m_sName.IsEmpty() || other.m_sName.IsEmpty()) return FALSE;
  return m_sName.CompareNoCase(other.m_sName) < 0;
}

// Passes on the result of SelectOne, where 1 means a row was found; only then do the members
// change. Without a connection or a key it returns 0 and runs no query.
long CKelBehav::Load() {
  if (!m_pConnection) return 0;
  CQuery query(m_pConnection);
  TextColumn name, label;
  if (m_nIdBehav == -1) {
    if (m_sName.IsEmpty()) return 0;
    short id = -1;
    const long rc = query.SelectOne("SELECT nIdBehav, szBehavLabel FROM Behav  WHERE szBehavName = #ST",
                                    Bound(m_sName), &id, label.s);
    if (rc == 1) m_nIdBehav = id, m_sLabel = label.Text(42);
    return rc;
  }
  const long rc = query.SelectOne("SELECT szBehavName, szBehavLabel FROM Behav  WHERE nIdBehav = #SI",
                                  static_cast<int>(m_nIdBehav), name.s, label.s);
  if (rc == 1) m_sName = name.Text(10), m_sLabel = label.Text(42);
  return rc;
}
