// The base document: its page, its page map and the two payload commands.
#include "framont/BaseDoc.h"

#include "framont/FramontIds.h"

IMPLEMENT_DYNCREATE(CBaseDoc, CDocument)

BEGIN_MESSAGE_MAP(CBaseDoc, CDocument)
  ON_COMMAND(ID_FRAMONT_GETPAGEDEF, OnGetPageDef)
  ON_COMMAND(ID_FRAMONT_INITRECT, OnInitRect)
END_MESSAGE_MAP()

CBaseDoc::CBaseDoc() : m_page(29700, 21000, "A4 Landscape"), m_mapPage(nullptr) {
  m_mapPage.SetRefPage(&m_page);
  m_mapPage.SetMapPage(CPoint(14850, 10500), 1.0, 1, -1);
}

CBaseDoc::~CBaseDoc() = default;

void CBaseDoc::Serialize(CArchive&) {}
BOOL CBaseDoc::IsModified() { return CDocument::IsModified(); }
void CBaseDoc::SetModifiedFlag(BOOL bModified) { CDocument::SetModifiedFlag(bModified); }
BOOL CBaseDoc::OnNewDocument() { return CDocument::OnNewDocument() ? TRUE : FALSE; }
void CBaseDoc::OnDrawData(CDC*, long, CObject*) {}

BOOL CBaseDoc::OnGetPageDef(void* pMap) {
  if (pMap) *static_cast<CMapPage**>(pMap) = &m_mapPage;
  return TRUE;
}

// The sheet grown by 20 logical units on every side (with y upward).
BOOL CBaseDoc::OnInitRect(void* pRect) {
  if (!pRect) return TRUE;
  const CRect page = m_mapPage.PageRect();
  auto* rect = static_cast<RECT*>(pRect);
  rect->left = page.left - 20;
  rect->top = page.top + 20;
  rect->right = page.right + 20;
  rect->bottom = page.bottom - 20;
  return TRUE;
}
