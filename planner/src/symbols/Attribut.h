/*
 * Keeps a field's texts, number, editable flag and rectangle as plain values behind getters and
 * setters that check nothing, while Serialize moves the whole state to or from an archive.
 */
#pragma once
// CAttribut: one editable text field of the worksheet's title block, stored
// in the project file.
#include <afx.h>
#include <afxwin.h>

class CAttribut : public CObject {
  DECLARE_SERIAL(CAttribut)

 public:
  // The archive creates the object with this constructor before Serialize fills it.
  CAttribut() = default;

  void Serialize(CArchive& ar) override;

  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  const CString& GetDefaultText() const { return m_strDefault; }
  void SetDefaultText(const CString& text) { m_strDefault = text; }
  const CString& GetUserText() const { return m_strUser; }
  void SetUserText(const CString& text) { m_strUser = text; }
  long GetNumber() const { return m_lNumber; }
  void SetNumber(long lNumber) { m_lNumber = lNumber; }
  bool IsEditable() const { return m_bEditable; }
  void SetEditable(bool bEditable) { m_bEditable = bEditable; }
  const CRect& GetRect() const { return m_rect; }
  // Stored as given, without normalising.
  void SetRect(const RECT& rect) { m_rect = rect; }

 private:
  CString m_strName;
  CString m_strDefault;
  CString m_strUser;
  long m_lNumber = 0;
  bool m_bEditable = false;
  CRect m_rect;
};
