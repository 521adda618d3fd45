#pragma once
// CKelBehav: one behaviour (a row of Behav) with a count attached by its
// user, loaded by id or by name.
#include "framework/Object.h"
#include "framework/String.h"
#include "win32/WinTypes.h"

class CSqlUser;

class CKelBehav : public CObject {
  DECLARE_DYNAMIC(CKelBehav)

 public:
  CKelBehav() : CKelBehav(nullptr, static_cast<short>(-1), 0) {}
  CKelBehav(CSqlUser* connection, short id, WORD count);
  CKelBehav(CSqlUser* connection, CString name, WORD count);
  CKelBehav(const CKelBehav& other);
  explicit CKelBehav(const CKelBehav* other) : CKelBehav(*other) {}
  CKelBehav& operator=(const CKelBehav& other);

  short GetId() const { return m_nIdBehav; }
  void SetId(short id) { m_nIdBehav = id; }
  CString GetName() const { return m_sName; }
  CString GetLabel() const { return m_sLabel; }
  WORD GetCount() const { return m_wCount; }
  void SetCount(WORD count) { m_wCount = count; }
  CString FormatString() const;

  BOOL operator==(const CKelBehav& other) const;
  BOOL operator<(const CKelBehav& other) const;

  // 1 the row was read, 100 no row, 0 a database error (or no name to look
  // up by).
  virtual long Load();

 protected:
  CSqlUser* m_pConnection;
  short m_nIdBehav;
  CString m_sName;
  CString m_sLabel;
  WORD m_wCount;
};
