// The framework's child frame: its bar entries and modeless dialog bars.
#include "framont/BaseMdiChild.h"

#include "framont/BaseDialogBar.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseToolBar.h"

IMPLEMENT_DYNCREATE(CBaseMdiChild, CMDIChildWnd)

namespace {

constexpr DWORD Entry(UINT nID, BOOL bVisible) { return DWORD(nID) << 16 | LOWORD(bVisible); }
constexpr UINT EntryID(DWORD entry) { return HIWORD(entry); }

}  // namespace

CBaseMdiChild::CBaseMdiChild() : m_listToolBars(10), m_listDialogBars(10) {}

CBaseMdiChild::~CBaseMdiChild() {
  while (!m_listDialogBars.IsEmpty()) delete m_listDialogBars.RemoveHead();
}

CBaseMainFrame* CBaseMdiChild::MainFrame() const { return dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd()); }

// A second registration of an identifier by the same child keeps one
// entry, so the menus and the toolbar list show the bar once.
void CBaseMdiChild::AddEntry(UINT nID, BOOL bVisible) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    DWORD& entry = m_listToolBars.GetNext(pos);
    if (EntryID(entry) == nID) {
      entry = Entry(nID, bVisible);
      return;
    }
  }
  m_listToolBars.AddTail(Entry(nID, bVisible));
}

BOOL CBaseMdiChild::RegisterToolBar(UINT nID, BOOL bEnable, BOOL bVisible, CRuntimeClass* pClass) {
  CBaseMainFrame* frame = MainFrame();
  if (!frame || !frame->CreateToolBar(this, nID, bEnable, bVisible, pClass)) return FALSE;
  AddEntry(nID, bVisible);
  return TRUE;
}

BOOL CBaseMdiChild::RegisterDialogBar(UINT nID, UINT nStyle, BOOL bShow, BOOL bDisableIfNoHndler,
                                      CRuntimeClass* pClass) {
  CBaseMainFrame* frame = MainFrame();
  if (!frame || !frame->CreateDialogBar(this, nID, nStyle, bShow, bDisableIfNoHndler, pClass)) return FALSE;
  AddEntry(nID, bShow);
  return TRUE;
}

BOOL CBaseMdiChild::CreateModelessDialogBar(UINT nID, UINT nStyle, BOOL bDisableIfNoHndler, CRuntimeClass* pClass) {
  CBaseMainFrame* frame = MainFrame();
  if (!frame || !frame->CreateDialogBar(this, nID, nStyle, TRUE, 2, bDisableIfNoHndler, pClass)) return FALSE;
  AddEntry(nID, TRUE);
  return TRUE;
}

POSITION CBaseMdiChild::GetModelessDialogBar(UINT nID) {
  for (POSITION pos = m_listDialogBars.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    if (m_listDialogBars.GetNext(pos)->GetID() == nID) return at;
  }
  return nullptr;
}

CBaseDialogBar* CBaseMdiChild::FindModelessDialogBar(UINT nID) {
  const POSITION pos = GetModelessDialogBar(nID);
  return pos ? m_listDialogBars.GetAt(pos) : nullptr;
}

void CBaseMdiChild::DestroyModelessDialogBar(UINT nID) {
  const POSITION pos = GetModelessDialogBar(nID);
  if (!pos) return;
  CBaseDialogBar* bar = m_listDialogBars.GetAt(pos);
  m_listDialogBars.RemoveAt(pos);
  if (CBaseMainFrame* frame = MainFrame()) {
    if (bar->m_hWnd) frame->ShowControlBar(bar, FALSE, FALSE);
    frame->RemoveControlBar(bar);
  }
  delete bar;
}

void CBaseMdiChild::ShowModelessDialogBar(CWnd* pChild) { ShowModelessDialogBars(pChild, TRUE); }

void CBaseMdiChild::HideModelessDialogBar(CWnd* pChild) { ShowModelessDialogBars(pChild, FALSE); }

void CBaseMdiChild::ShowModelessDialogBars(CWnd* pChild, BOOL bShow) {
  auto* child = dynamic_cast<CBaseMdiChild*>(pChild);
  CBaseMainFrame* frame = MainFrame();
  if (!child || !frame) return;
  for (POSITION pos = child->m_listDialogBars.GetHeadPosition(); pos;)
    frame->ShowControlBar(child->m_listDialogBars.GetNext(pos), bShow, TRUE);
}

void CBaseMdiChild::DestroyToolBar(UINT nID, BOOL bDelay) {
  CBaseMainFrame* frame = MainFrame();
  CControlBar* bar = frame ? frame->GetRegisteredBar(nID) : nullptr;
  if (!bar) return;
  frame->RemoveFromRegistry(bar);
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    if (EntryID(m_listToolBars.GetNext(pos)) == nID) m_listToolBars.RemoveAt(at);
  }
  if (bar->m_hWnd) frame->ShowControlBar(bar, FALSE, bDelay);
  frame->RemoveControlBar(bar);
  delete bar;
}

BOOL CBaseMdiChild::IsToolBarOwner(UINT nID, int* pVisible) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    const DWORD entry = m_listToolBars.GetNext(pos);
    if (EntryID(entry) != nID) continue;
    if (pVisible) *pVisible = LOWORD(entry);
    return TRUE;
  }
  return FALSE;
}

BOOL CBaseMdiChild::LoadPosition(CControlBar* pBar, tagPOSITIONBAR* pPos, CString* pPrefix) {
  if (auto* bar = dynamic_cast<CBaseToolBar*>(pBar)) return bar->LoadPosition(pPos, pPrefix);
  if (auto* bar = dynamic_cast<CBaseDialogBar*>(pBar)) return bar->LoadPosition(pPos, pPrefix);
  return FALSE;
}

void CBaseMdiChild::SavePosition(CControlBar* pBar, CString* pPrefix) {
  if (auto* bar = dynamic_cast<CBaseToolBar*>(pBar)) bar->SavePosition(pPrefix);
  if (auto* bar = dynamic_cast<CBaseDialogBar*>(pBar)) bar->SavePosition(pPrefix);
}
