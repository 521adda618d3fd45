// The main frame and its bar registry.
#include "framont/BaseMainFrame.h"

#include "framont/BaseDialogBar.h"
#include "framont/BaseMdiChild.h"
#include "framont/BasePaletteBar.h"
#include "framont/BaseToolBar.h"
#include "framont/FramontIds.h"
#include "ostrel/OsFunctions.h"

IMPLEMENT_DYNAMIC(CBaseMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CBaseMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CBaseMainFrame::CBaseMainFrame()
    : m_strSection("Settings"), m_strEntry("WindowPos"), m_strFormat("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d") {
  m_pToolBarFont = new CFont;
  m_pToolBarFont->CreateFont(-6, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
}

// Each bar deletes its record and its embedded controls.
CBaseMainFrame::~CBaseMainFrame() {
  while (!m_listToolBars.IsEmpty()) delete m_listToolBars.RemoveHead();
  delete m_pToolBarFont;
  m_pToolBarFont = nullptr;
}

int CBaseMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  return 0;
}

// ---- Lookups ----

CRegToolBar* CBaseMainFrame::GetRegistre(CControlBar* pBar) {
  if (auto* bar = dynamic_cast<CBaseToolBar*>(pBar)) return bar->GetRegistre();
  if (auto* bar = dynamic_cast<CBaseDialogBar*>(pBar)) return bar->GetRegistre();
  return nullptr;
}

UINT CBaseMainFrame::GetID(CControlBar* pBar) {
  if (auto* bar = dynamic_cast<CBaseToolBar*>(pBar)) return bar->GetID();
  if (auto* bar = dynamic_cast<CBaseDialogBar*>(pBar)) return bar->GetID();
  return 0;
}

void CBaseMainFrame::SetID(CControlBar* pBar, UINT nID) {
  if (auto* bar = dynamic_cast<CBaseToolBar*>(pBar)) bar->SetID(nID);
  if (auto* bar = dynamic_cast<CBaseDialogBar*>(pBar)) bar->SetID(nID);
}

CControlBar* CBaseMainFrame::GetRegisteredBar(UINT nID) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_listToolBars.GetNext(pos);
    if (GetID(bar) == nID) return bar;
  }
  return nullptr;
}

CBaseToolBar* CBaseMainFrame::GetToolBar(UINT nID) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    auto* bar = dynamic_cast<CBaseToolBar*>(m_listToolBars.GetNext(pos));
    if (bar && bar->GetID() == nID) return bar;
  }
  return nullptr;
}

BOOL CBaseMainFrame::IsRegToolBarExist(UINT nID) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    const CRegToolBar* reg = GetRegistre(m_listToolBars.GetNext(pos));
    if (reg && reg->m_nID == nID) return TRUE;
  }
  return FALSE;
}

BOOL CBaseMainFrame::RemoveFromRegistry(CControlBar* pBar) {
  POSITION pos = m_listToolBars.Find(pBar);
  if (!pos) return FALSE;
  m_listToolBars.RemoveAt(pos);
  return TRUE;
}

// ---- Toolbars ----

BOOL CBaseMainFrame::CreateToolBar(CWnd*, UINT nID, BOOL bEnable, BOOL bVisible, CRuntimeClass* pClass) {
  const char* name = MAKEINTRESOURCE(LOWORD(nID));
  HLOCAL block = OS_ReadResource("TOOLBAR32", name);
  if (!block) return FALSE;
  if (IsRegToolBarExist(nID)) {
    LocalFree(block);
    return TRUE;
  }
  auto* reg = new CRegToolBar(nID);
  reg->m_bVisible = reg->m_bSavedVisible = bVisible;
  reg->m_bEnabled = reg->m_bSavedEnabled = bEnable;
  const BOOL decoded = DecodeResourceHor(block, reg);
  CString title;
  if (title.LoadString(nID)) reg->m_strTitle = title;
  LocalFree(block);
  if (!decoded) {
    delete reg;
    return FALSE;
  }
  if (HLOCAL vertical = OS_ReadResource("TOOLBAR32_VERTICAL", name)) {
    if (!DecodeResourceVer(vertical, reg)) reg->m_arrVert.RemoveAll();
    LocalFree(vertical);
  }
  return CreateToolBar(reg, bVisible, pClass);
}

BOOL CBaseMainFrame::CreateToolBar(CRegToolBar* pReg, BOOL bVisible, CRuntimeClass* pClass) {
  if (!pReg) return FALSE;
  // A bar needs an item, and an item for each object; a record without is
  // refused here rather than failing inside the framework.
  if (pReg->m_arrHorz.GetSize() == 0 || pReg->m_listObjects.GetCount() > pReg->m_arrHorz.GetSize()) {
    delete pReg;
    return FALSE;
  }
  CBaseToolBar* bar = nullptr;
  if (pClass) {
    bar = dynamic_cast<CBaseToolBar*>(pClass->CreateObject());
    if (bar) bar->SetID(pReg->m_nID);
  } else {
    bar = new CBaseToolBar(pReg->m_nID);
  }
  if (!bar) {
    delete pReg;
    return FALSE;
  }
  bar->SetRegistre(pReg);  // the bar deletes the record from here on
  const DWORD style = bVisible ? (pReg->m_dwStyle | WS_VISIBLE) : (pReg->m_dwStyle & ~WS_VISIBLE);
  pReg->m_dwStyle = style;
  if (!bar->Create(this, style, pReg->m_nID)) {
    delete bar;
    return FALSE;
  }
  if (!bar->LoadBitmap(pReg->m_nBitmapHorz)) {
    pReg->m_nBitmapHorz = IDB_FRAMONT_TOOLBAR;
    bar->LoadBitmap(IDB_FRAMONT_TOOLBAR);
  }
  if (!bar->SetItemButtons(pReg->m_arrHorz)) {
    delete bar;
    return FALSE;
  }
  bar->SetWindowText(pReg->m_strTitle);
  if (auto* palette = dynamic_cast<CBasePaletteBar*>(bar); palette && pClass) palette->SetColumns(pReg->m_nColumns);
  const CSize button(pReg->m_sizeButton.cx ? pReg->m_sizeButton.cx : 24, pReg->m_sizeButton.cy ? pReg->m_sizeButton.cy : 22);
  const CSize image(pReg->m_sizeImage.cx ? pReg->m_sizeImage.cx : 16, pReg->m_sizeImage.cy ? pReg->m_sizeImage.cy : 15);
  bar->SetSizes(button, image);
  m_listToolBars.AddTail(bar);
  EmbedControls(bar, pReg);
  bar->InitToolBar();
  ShowControlBar(bar, bVisible, FALSE);
  return TRUE;
}

void CBaseMainFrame::EmbedControls(CBaseToolBar* pBar, CRegToolBar* pReg) {
  DWORD sides = CBRS_ALIGN_ANY;
  int i = 0;
  for (POSITION pos = pReg->m_listObjects.GetHeadPosition(); pos; ++i) {
    CRegObjectBar* object = pReg->m_listObjects.GetNext(pos);
    const DWORD word = pReg->m_arrHorz[i];
    const UINT width = LOWORD(word);
    CWnd* control = nullptr;
    switch (object->m_nType) {
      case TB32_SEPARATOR:
        if (width != 0) pBar->SetButtonInfo(i, 0, TBBS_SEPARATOR, int(width));
        continue;
      case TB32_COMBO: {
        CRect rect;
        pBar->GetItemRect(i, rect);
        const int top = rect.top;
        rect.right = rect.left + int(width);
        rect.top += 1;
        rect.bottom = top + int(object->m_nHeight);
        pBar->SetButtonInfo(i, object->m_nID, TBBS_SEPARATOR, int(width));
        control = pBar->CreateComboBox(UINT(i), object->m_dwStyle, rect, pBar, object->m_nID, pBar->GetToolBarFont());
        break;
      }
      case TB32_CUSTOM: {
        CRect rect;
        pBar->GetItemRect(i, rect);
        rect.top += 1;
        if (object->m_nHeight != 0) rect.bottom = rect.top + int(object->m_nHeight);
        rect.right = rect.left + int(width);
        pBar->SetButtonInfo(i, object->m_nID, TBBS_SEPARATOR, int(width));
        control = pBar->CreateCustomControl(UINT(i), object->m_strClass, object->m_strText, object->m_dwStyle, rect,
                                            pBar, object->m_nID, pBar->GetToolBarFont());
        break;
      }
      default:
        continue;
    }
    // A control across the bar cannot stand in a column.
    if (pReg->m_arrVert.GetSize() == 0) sides &= ~(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    pBar->SetBarStyle(pBar->GetBarStyle());
    if (control) pBar->AddWndControl(control);
  }
  pBar->EnableDocking(sides);
}

// ---- Dialog bars ----

BOOL CBaseMainFrame::CreateDialogBar(CBaseMdiChild* pChild, UINT nID, UINT nStyle, BOOL bShow, BOOL bDisableIfNoHndler,
                                     CRuntimeClass* pClass) {
  if (IsRegToolBarExist(nID)) return TRUE;
  return CreateDialogBar(pChild, nID, nStyle, bShow, 1, bDisableIfNoHndler, pClass);
}

BOOL CBaseMainFrame::CreateDialogBar(CBaseMdiChild* pChild, UINT nID, UINT nStyle, BOOL bShow, UINT nMode,
                                     BOOL bDisableIfNoHndler, CRuntimeClass* pClass) {
  return CreateDialogBar(pChild, new CRegToolBar(nID), nStyle, bShow, nMode, bDisableIfNoHndler, pClass);
}

BOOL CBaseMainFrame::CreateDialogBar(CBaseMdiChild* pChild, CRegToolBar* pReg, UINT nStyle, BOOL bShow, UINT nMode,
                                     BOOL bDisableIfNoHndler, CRuntimeClass* pClass) {
  CBaseDialogBar* bar = pClass ? dynamic_cast<CBaseDialogBar*>(pClass->CreateObject()) : new CBaseDialogBar(nullptr);
  if (!bar) {
    delete pReg;
    return FALSE;
  }
  bar->SetID(pReg->m_nID);
  bar->SetRegistre(pReg);
  pReg->m_dwStyle = nStyle;
  CString title;
  if (!title.LoadString(pReg->m_nID)) title.Empty();
  pReg->m_strTitle = title;
  bar->SetDisableIfNoHndler(bDisableIfNoHndler);
  if (!bar->Create(this, pReg->m_nID, nStyle, pReg->m_nID)) {
    delete bar;
    return FALSE;
  }
  bar->SetWindowText(pReg->m_strTitle);
  if (nMode == 1)
    m_listToolBars.AddTail(bar);
  else if (pChild)
    pChild->AddModelessDialogBar(bar);
  else {
    delete bar;  // a modeless bar needs a child to own it
    return FALSE;
  }
  bar->InitDialogBar();
  bar->EnableDocking(CBRS_ALIGN_ANY);
  ShowControlBar(bar, bShow, FALSE);
  return TRUE;
}
