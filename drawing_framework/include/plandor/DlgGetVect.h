#pragma once
// CDlgGetVect: the move/copy dialog "Skyv/Kopier" (19220): a distance in
// logical units and, for a copy, the number of copies, counted while they
// are made.
#include <afxwin.h>

class CMoveCursor;

class CDlgGetVect : public CDialog {
  DECLARE_DYNAMIC(CDlgGetVect)

 public:
  CDlgGetVect(CMoveCursor* pCursor, BOOL bCopy, CWnd* pParent = nullptr);

  double m_dHorizontal = 0.0;  // 140
  double m_dVertical = 0.0;    // 141
  UINT m_nCopies = 1;          // 142, enabled for a copy only
  UINT m_nDone = 0;            // 143

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // The fields read, the copies made by the tool, the dialog closed.
  void OnOK() override;
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CMoveCursor* m_pCursor;
  BOOL m_bCopy;
};
