#pragma once
// CBaseDoc: the document base of every graphic document. It holds one page
// and its page map (A4 landscape about its centre, logical y upward) and
// hands the map and the first rectangle to show to its views by payload
// command (49000, 49002).
#include <afxwin.h>

#include "framont/MapPage.h"
#include "framont/Page.h"

class CBaseDoc : public CDocument {
  DECLARE_DYNCREATE(CBaseDoc)

 public:
  CBaseDoc();
  ~CBaseDoc() override;

  // Nothing of the page is stored: a derived document keeps it itself.
  void Serialize(CArchive& ar) override;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  BOOL OnNewDocument() override;
  // Draws the document's data for the graphic view; nothing here.
  virtual void OnDrawData(CDC* pDC, long lHint, CObject* pHint);

  CPage& GetPage() { return m_page; }
  CMapPage& GetMapPage() { return m_mapPage; }

 protected:
  CPage m_page;
  CMapPage m_mapPage;

  afx_msg BOOL OnGetPageDef(void* pMap);
  afx_msg BOOL OnInitRect(void* pRect);
  DECLARE_MESSAGE_MAP()
};
