#pragma once
// CPrintInfo: one print job or print preview, from DoPreparePrinting to
// OnEndPrinting: its print dialog (with the printer context the dialog
// made), the page range, the page being printed and where to draw it.
#include "framework/PrintDialog.h"
#include "framework/Rect.h"
#include "framework/String.h"

class CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo();  // deletes the print dialog and its printer context
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialog* m_pPD;          // the print dialog; m_pd.hDC is the printer
  BOOL m_bDocObject = FALSE;
  DWORD m_dwFlags = 0;
  UINT m_nOffsetPage = 0;
  BOOL m_bDirect = FALSE;       // printed without the print dialog
  BOOL m_bPreview = FALSE;      // a print preview, not a print job
  BOOL m_bContinuePrinting = TRUE;  // OnPrepareDC clears it after the last page
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 0;  // 1 or 2 pages shown side by side; 0: the program's choice
  CString m_strPageDesc;        // "page\npages\n" formats of the preview's status text
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;             // the page's printable area, in logical units

  void SetMinPage(UINT nMinPage);
  void SetMaxPage(UINT nMaxPage);
  UINT GetMinPage() const;
  UINT GetMaxPage() const;
  UINT GetFromPage() const;
  UINT GetToPage() const;
  UINT GetOffsetPage() const { return m_nOffsetPage; }
};
