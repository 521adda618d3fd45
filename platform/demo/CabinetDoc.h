#pragma once
// The demonstration's document: a cabinet with a name, rows of breakers,
// the colour of its door and the font of its texts, and how it is supplied.
#include <afxwin.h>

class CCabinetDoc : public CDocument {
  DECLARE_DYNCREATE(CCabinetDoc)

 public:
  CString m_name;
  CString m_note;
  int m_nRows = 4;
  BOOL m_bEarthed = TRUE;
  int m_nNetwork = 0;  // 0 TN-S, 1 TT
  int m_nVoltage = 0;  // index into the supply page's list
  int m_nPhases = 3;
  COLORREF m_door = RGB(214, 222, 232);
  LOGFONT m_font{};

  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;
};
