#pragma once
// CDlgTemplate: a dialog template resource (standard or extended form) read
// into its header and one description per control. Every count, string and
// alignment is checked against the resource's size: a template that runs
// past its end reads as an empty template (no controls).
#include <afxwin.h>

#include <cstdint>
#include <span>
#include <vector>

struct SDlgItemTemplate {
  DWORD style = 0;
  DWORD dwExtendedStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  CString strClass;   // "Button" ... for the predefined ordinals, else the name given
  CString strText;
  DWORD dwTextID = 0;  // a title given as an ordinal; 0 when given as a string
  // The creation data as the control gets it (its 16-bit size first); empty when none.
  std::vector<BYTE> creationData;
};

class CDlgTemplate {
 public:
  // From the dialog resource of that id in the module that holds it; a
  // missing resource gives an empty template.
  explicit CDlgTemplate(UINT nID);
  // From a template in memory.
  CDlgTemplate(const void* pTemplate, size_t nSize);
  ~CDlgTemplate() = default;

  WORD GetControlCount() const { return m_wCount; }
  // Null beyond the count.
  SDlgItemTemplate* GetControlOnPos(WORD wPosition);
  // The first description with that id, or null.
  SDlgItemTemplate* GetControlOnID(UINT nID);
  BOOL IsEmpty() const { return m_bEmpty; }

  DWORD m_dwStyle = 0;
  DWORD m_dwExtendedStyle = 0;
  short m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
  CString m_strTitle;

 protected:
  BOOL ReadTemplate(std::span<const std::uint8_t> bytes);
  void Clear();

  WORD m_wCount = 0;
  std::vector<SDlgItemTemplate> m_items;
  BOOL m_bEmpty = TRUE;
};
