// The framework's child frame: its bar entries and modeless dialog bars.
#include "framont/BaseMdiChild.h"

#include "framont/BaseDialogBar.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseRulerBar.h"
#include "framont/BaseToolBar.h"
#include "framont/DlgToolBars.h"
#include "framont/FramontIds.h"
#include "framont/GraphView.h"
#include "pelmic/Registry.h"

// Gives each child window its own view of the bars held by the main frame. A child lists the bars
// it uses as packed entries of ID and visibility, while the registered bars themselves are shared
// through the frame; modeless dialog bars and the two rulers belong to the child. On a change of
// activation the outgoing child saves the bar positions and hides its bars, and the incoming one
// shows its own and may reload the positions. Menu commands change an entry and its record, then
// have the frame bring the windows into line.
IMPLEMENT_DYNCREATE(CBaseMdiChild, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CBaseMdiChild, CMDIChildWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MDIACTIVATE()
  ON_COMMAND(ID_FRAMONT_DRAWRULERS, OnDrawRulers)
  ON_UPDATE_COMMAND_UI(ID_FRAMONT_DRAWRULERS, OnUpdateDrawRulers)
  ON_COMMAND(ID_FRAMONT_RULERSIZE, UpdateSizeRulers)
  ON_COMMAND(ID_FRAMONT_RULERSCROLL, ScrollRulers)
  ON_COMMAND_RANGE(ID_FRAMONT_BARMENU_FIRST, ID_FRAMONT_BARMENU_LAST, ToolBarCmd)
  ON_COMMAND(ID_FRAMONT_TOOLBARS, OnToolBars)
END_MESSAGE_MAP()

namespace {

// Packs the ID into the high word and the visibility into the low one: ID 0x1234 shown becomes
// 0x12340001. Only 16 bits of the ID fit, so registered IDs must stay within 0xFFFF.
constexpr DWORD Entry(UINT nID, BOOL bVisible) { return DWORD(nID) << 16 | LOWORD(bVisible); }
constexpr UINT EntryID(DWORD entry) { return HIWORD(entry); }

// The per-user key of the rulers' switch.
CRegistry RulerKey() { return CRegistry(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan", "UniW"); }
constexpr char kDrawRulers[] = "DrawRulers";
// The profile section for bar positions when no name is given, shared by all children.
constexpr char kGeneral[] = "General";
// The layout tree viewer's child announces nothing when it goes.
constexpr char kViewerChild[] = "CArbolinViewerChildWnd";

// "RefreshDisplay" is a notice: the sender's own windows get it at once,
// windows of other threads and processes queued, so none can hold the
// planner up.
void BroadcastRefreshDisplay(WPARAM wParam, CBaseMdiChild* pChild) {
  ::SendNotifyMessage(HWND_BROADCAST, CBaseMdiChild::ZN_REFRESHDISPLAY, wParam, reinterpret_cast<LPARAM>(pChild));
}

}  // namespace

// The 10 is the lists' allocation block, not a limit on their length.
CBaseMdiChild::CBaseMdiChild() : m_listToolBars(10), m_listDialogBars(10) {
  DWORD value = 0;
  // The rulers are on unless a zero is stored; a missing or unreadable value counts as on.
  m_bDrawRulers = RulerKey().GetDWord(kDrawRulers, value) != ERROR_SUCCESS || value != 0;
}

CBaseMdiChild::~CBaseMdiChild() {
  while (!m_listDialogBars.IsEmpty()) delete m_listDialogBars.RemoveHead();
  delete m_pRulerHorz;
  delete m_pRulerVert;
}

// Children open maximised, and their title is their own.
BOOL CBaseMdiChild::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~FWS_ADDTOTITLE;
  cs.style |= WS_MAXIMIZE;
  return CMDIChildWnd::PreCreateWindow(cs);
}

// A child is first activated before its view exists and while it is
// still hidden; its rulers are bound and drawn once it shows.
void CBaseMdiChild::ActivateFrame(int nCmdShow) {
  CMDIChildWnd::ActivateFrame(nCmdShow);
  BindRulers();
  UpdateSizeRulers(nullptr);
}

int CBaseMdiChild::OnCreate(LPCREATESTRUCT lpcs) { return CMDIChildWnd::OnCreate(lpcs) == -1 ? -1 : 0; }

void CBaseMdiChild::OnDestroy() {
  CMDIChildWnd::OnDestroy();
  // The notice carries 1 when a child goes and 0 when one is activated. Its LPARAM is a pointer,
  // which has a meaning only inside this process.
  if (_stricmp(GetRuntimeClass()->m_lpszClassName, kViewerChild) != 0) BroadcastRefreshDisplay(1, this);
}

void CBaseMdiChild::OnSize(UINT nType, int cx, int cy) {
  CMDIChildWnd::OnSize(nType, cx, cy);
  UpdateSizeRulers(nullptr);
}

// ---- Activation ----

void CBaseMdiChild::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  // Windows sends this message to the child losing activation and to the one gaining it; bActivate
  // tells which role this child has.
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  CBaseMainFrame* frame = MainFrame();
  if (!frame) return;
  if (!bActivate) {
    // Positions are saved before any bar is hidden. HideToolBar is given the next child so that
    // bars both use stay up.
    SavePositionBar(nullptr);
    frame->HideToolBar(pActivateWnd);
    HideModelessDialogBar(pDeactivateWnd);
    return;
  }
  frame->ShowToolBar(this);
  ShowModelessDialogBar(this);
  if (pActivateWnd) {
    BindRulers();
    UpdateSizeRulers(nullptr);
    // There is no previous child when this is the first one activated. After a switch between two
    // children of the same class the notice and the reloading of positions are skipped.
    if (pDeactivateWnd) {
      UpdateToolBars();
      if (strcmp(pDeactivateWnd->GetRuntimeClass()->m_lpszClassName, GetRuntimeClass()->m_lpszClassName) == 0)
        return;
    }
  }
  BroadcastRefreshDisplay(0, this);
  LoadPositionBar(static_cast<const char*>(nullptr));
}

// Only a ruler without a view is bound, so this can be repeated at each activation and does
// nothing until the view exists.
void CBaseMdiChild::BindRulers() {
  auto* view = dynamic_cast<CGraphView*>(GetActiveView());
  if (!view) return;
  ForEachRuler([&](CBaseRulerBar* ruler) {
    if (!ruler->GetView()) ruler->SetView(view);
  });
}

// ---- Entries ----

void CBaseMdiChild::SetEntryVisible(UINT nID, BOOL bVisible) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    // GetNext returns a reference here, so the assignment changes the list itself.
    DWORD& entry = m_listToolBars.GetNext(pos);
    if (EntryID(entry) == nID) entry = Entry(nID, bVisible);
  }
}

void CBaseMdiChild::UpdateToolBars() {
  CBaseMainFrame* frame = MainFrame();
  if (!frame) return;
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;)
    if (CBaseToolBar* bar = frame->GetToolBar(EntryID(m_listToolBars.GetNext(pos)))) bar->UpdateData(0);
}

// A bar whose show or hide is still pending counts as shown or hidden.
void CBaseMdiChild::UpdateRegistryVisibilityFromWin() {
  CBaseMainFrame* frame = MainFrame();
  if (!frame) return;
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    DWORD& entry = m_listToolBars.GetNext(pos);
    CControlBar* bar = frame->GetRegisteredBar(EntryID(entry));
    if (bar) entry = Entry(EntryID(entry), bar->m_hWnd && bar->IsVisible());
  }
}

// ---- Bar positions ----

void CBaseMdiChild::SavePositionBar(const char* pszName) {
  // With no name every child writes the same section, so the last one saved wins.
  if (CBaseMainFrame* frame = MainFrame()) frame->SaveBarState(pszName ? pszName : kGeneral);
}

// The state gives the bars their places. Which bars show stays as the
// registry and this child's entries say: the state was saved by whichever
// child was active last, and its visibility is that child's.
void CBaseMdiChild::LoadPositionBar(const char* pszName) {
  CBaseMainFrame* frame = MainFrame();
  if (!frame) return;
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;)
    if (CControlBar* bar = frame->GetRegisteredBar(EntryID(m_listToolBars.GetNext(pos)))) LoadPositionBar(bar);
  // LoadBarState also applies the saved visibility, so the loop after it must put back what the
  // records say. ResetToolBar comes last because this child's entries have the final word on its
  // own bars.
  frame->LoadBarState(pszName ? pszName : kGeneral);
  for (POSITION pos = frame->GetToolBars().GetHeadPosition(); pos;) {
    CControlBar* bar = frame->GetToolBars().GetNext(pos);
    const CRegToolBar* reg = frame->GetRegistre(bar);
    // The delayed form lets the frame gather these changes into one layout.
    if (reg && bar->m_hWnd) frame->ShowControlBar(bar, reg->m_bEnabled && reg->m_bVisible, TRUE);
  }
  frame->ResetToolBar(this);
}

void CBaseMdiChild::LoadPositionBar(CControlBar* pBar) {
  CBaseMainFrame* frame = MainFrame();
  // A bar has a dock context only after EnableDocking, and DockControlBar needs one.
  if (frame && pBar && pBar->m_hWnd && pBar->m_pDockContext) frame->DockControlBar(pBar);
}

// ---- Bar commands ----

void CBaseMdiChild::ToolBarCmd(UINT nID) {
  CBaseMainFrame* frame = MainFrame();
  if (!frame) return;
  // Recounts the enabled entries exactly as TrackBarMenu numbered them. With the second of three
  // disabled, ID_FRAMONT_BARMENU_FIRST + 1 reaches the third. Entries of modeless bars have no
  // registered bar of their own and are not counted.
  UINT n = 0;
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    DWORD& entry = m_listToolBars.GetNext(pos);
    CRegToolBar* reg = frame->GetRegistre(frame->GetRegisteredBar(EntryID(entry)));
    if (!reg || !reg->m_bEnabled) continue;
    if (n++ != nID - ID_FRAMONT_BARMENU_FIRST) continue;
    const BOOL visible = !LOWORD(entry);
    // The entry and the record are changed together; ResetToolBar then moves the window according
    // to the entry.
    entry = Entry(EntryID(entry), visible);
    reg->m_bVisible = visible;
    frame->ResetToolBar(this);
    return;
  }
}

void CBaseMdiChild::OnToolBars() {
  CDlgToolBars dialog(this);
  if (dialog.DoModal() == IDOK)
    if (CBaseMainFrame* frame = MainFrame()) frame->ResetToolBar(this);
}

// ---- Rulers ----

template <class Work>
void CBaseMdiChild::ForEachRuler(Work work) {
  // Either ruler may be missing, so callers need no null test of their own.
  for (CBaseRulerBar* ruler : {m_pRulerHorz, m_pRulerVert})
    if (ruler) work(ruler);
}

// Type 1 is the horizontal ruler along the top and type 2 the vertical one on the left. The old
// ruler is deleted only after the new one has been created, so a failure leaves the child with the
// one it had.
BOOL CBaseMdiChild::CreateRulerBar(UINT nType) {
  auto* ruler = new CBaseRulerBar(nType == 1 ? IDB_FRAMONT_RULER_HORZ : IDB_FRAMONT_RULER_VERT);
  ruler->SetType(nType);
  if (!ruler->Create(this, 0, nType)) {
    delete ruler;
    return FALSE;
  }
  if (nType == 1) {
    delete m_pRulerHorz;
    m_pRulerHorz = ruler;
    ruler->SetBarStyle(CBRS_ALIGN_TOP);
  } else if (nType == 2) {
    delete m_pRulerVert;
    m_pRulerVert = ruler;
    ruler->SetBarStyle(CBRS_ALIGN_LEFT);
  } else {
    // Made as asked, but kept by nobody: gone at once rather than leaked.
    delete ruler;
    return TRUE;
  }
  ruler->ShowWindow(m_bDrawRulers ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void CBaseMdiChild::TraceIndicator() {
  ForEachRuler([](CBaseRulerBar* r) { r->TraceIndicator(); });
}
void CBaseMdiChild::EraseIndicator() {
  ForEachRuler([](CBaseRulerBar* r) { r->EraseIndicator(); });
}
void CBaseMdiChild::StartIndicator() {
  ForEachRuler([](CBaseRulerBar* r) { r->StartIndicator(); });
}
void CBaseMdiChild::StopIndicator() {
  ForEachRuler([](CBaseRulerBar* r) { r->StopIndicator(); });
}
void CBaseMdiChild::UpdateIndicator(CPoint* ptScreen) {
  ForEachRuler([&](CBaseRulerBar* r) { r->UpdateIndicator(ptScreen); });
}

// A null pointer updates both rulers. Otherwise the first int chooses: 1 is the horizontal ruler
// and any other value the vertical one.
BOOL CBaseMdiChild::UpdateSizeRulers(void* pData) {
  const auto update = [](CBaseRulerBar* r) {
    if (!r) return;
    // The indicator is taken off before the size changes and drawn again afterwards, so no mark is
    // left at the old place.
    r->EraseIndicator();
    r->UpdateSize(TRUE);
    r->TraceIndicator();
  };
  if (!pData) {
    update(m_pRulerHorz);
    update(m_pRulerVert);
  } else {
    update(*static_cast<const int*>(pData) == 1 ? m_pRulerHorz : m_pRulerVert);
  }
  return TRUE;
}

// Expects two ints, the ruler and the amount: {2, -16} scrolls the vertical ruler by -16. An
// unknown ruler number is ignored.
BOOL CBaseMdiChild::ScrollRulers(void* pData) {
  if (!pData) return TRUE;
  const int* change = static_cast<const int*>(pData);
  if (CBaseRulerBar* ruler = change[0] == 1 ? m_pRulerHorz : change[0] == 2 ? m_pRulerVert : nullptr)
    ruler->Scroll(change[1]);
  return TRUE;
}

void CBaseMdiChild::OnDrawRulers() {
  // The switch still holds the old state inside this loop and is flipped only after it, so true
  // here means the rulers are about to be hidden.
  ForEachRuler([&](CBaseRulerBar* r) {
    if (m_bDrawRulers) {
      r->ShowWindow(SW_HIDE);
    } else {
      r->EraseIndicator();
      r->ShowWindow(SW_SHOW);
      r->TraceIndicator();
    }
    // Showing or hiding a ruler changes the room left for the view, so the layout is redone each
    // time.
    RecalcLayout();
  });
  UpdateSizeRulers(nullptr);
  m_bDrawRulers = !m_bDrawRulers;
  // A failed write leaves the switch as it is for this run.
  RulerKey().SetDWord(kDrawRulers, m_bDrawRulers ? 1 : 0);
}

void CBaseMdiChild::OnUpdateDrawRulers(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bDrawRulers); }

// Null when the main window is missing or of another class, which is why callers test the result.
CBaseMainFrame* CBaseMdiChild::MainFrame() const { return dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd()); }

// A second registration of an identifier by the same child keeps one
// entry, so the menus and the toolbar list show the bar once.
void CBaseMdiChild::AddEntry(UINT nID, BOOL bVisible) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    DWORD& entry = m_listToolBars.GetNext(pos);
    if (EntryID(entry) == nID) {
      // The later registration decides the visibility: registering a shown bar again as hidden
      // leaves one hidden entry.
      entry = Entry(nID, bVisible);
      return;
    }
  }
  m_listToolBars.AddTail(Entry(nID, bVisible));
}

// The frame comes first, so a failed creation leaves no entry behind. If another child has already
// registered the ID, no bar is made and this child just gains its entry.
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

// Mode 2 makes the frame pass the new bar to this child instead of its registry. The bar therefore
// comes and goes with the child and is deleted with it.
BOOL CBaseMdiChild::CreateModelessDialogBar(UINT nID, UINT nStyle, BOOL bDisableIfNoHndler, CRuntimeClass* pClass) {
  CBaseMainFrame* frame = MainFrame();
  if (!frame || !frame->CreateDialogBar(this, nID, nStyle, TRUE, 2, bDisableIfNoHndler, pClass)) return FALSE;
  AddEntry(nID, TRUE);
  return TRUE;
}

POSITION CBaseMdiChild::GetModelessDialogBar(UINT nID) {
  for (POSITION pos = m_listDialogBars.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the position of the examined element has to be kept beforehand.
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
    // The bar is hidden without delay because it is deleted a few lines further on.
    if (bar->m_hWnd) frame->ShowControlBar(bar, FALSE, FALSE);
    frame->RemoveControlBar(bar);
  }
  delete bar;
}

void CBaseMdiChild::ShowModelessDialogBar(CWnd* pChild) { ShowModelessDialogBars(pChild, TRUE); }

void CBaseMdiChild::HideModelessDialogBar(CWnd* pChild) { ShowModelessDialogBars(pChild, FALSE); }

// Works on the list of the child passed in, which need not be this one. Null or a window of
// another class does nothing.
void CBaseMdiChild::ShowModelessDialogBars(CWnd* pChild, BOOL bShow) {
  auto* child = dynamic_cast<CBaseMdiChild*>(pChild);
  CBaseMainFrame* frame = MainFrame();
  if (!child || !frame) return;
  for (POSITION pos = child->m_listDialogBars.GetHeadPosition(); pos;)
    frame->ShowControlBar(child->m_listDialogBars.GetNext(pos), bShow, TRUE);
}

// The bar is shared, so it disappears for every child, though only this child's entry is removed.
// Entries left in other children find no bar, and the lookups skip them.
void CBaseMdiChild::DestroyToolBar(UINT nID, BOOL bDelay) {
  CBaseMainFrame* frame = MainFrame();
  CControlBar* bar = frame ? frame->GetRegisteredBar(nID) : nullptr;
  if (!bar) return;
  frame->RemoveFromRegistry(bar);
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    // pos has already moved past the element, so removing it does not upset the loop.
    if (EntryID(m_listToolBars.GetNext(pos)) == nID) m_listToolBars.RemoveAt(at);
  }
  if (bar->m_hWnd) frame->ShowControlBar(bar, FALSE, bDelay);
  frame->RemoveControlBar(bar);
  delete bar;
}

// A child owns a bar in the sense of having an entry for it. *pVisible is written only when one is
// found, so callers set it to 0 first.
BOOL CBaseMdiChild::IsToolBarOwner(UINT nID, int* pVisible) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    const DWORD entry = m_listToolBars.GetNext(pos);
    if (EntryID(entry) != nID) continue;
    if (pVisible) *pVisible = LOWORD(entry);
    return TRUE;
  }
  return FALSE;
}

// A bar that is neither a toolbar nor a dialog bar of the framework has no position to load and
// gives FALSE.
BOOL CBaseMdiChild::LoadPosition(CControlBar* pBar, tagPOSITIONBAR* pPos, CString* pPrefix) {
  if (auto* bar = dynamic_cast<CBaseToolBar*>(pBar)) return bar->LoadPosition(pPos, pPrefix);
  if (auto* bar = dynamic_cast<CBaseDialogBar*>(pBar)) return bar->LoadPosition(pPos, pPrefix);
  return FALSE;
}

void CBaseMdiChild::SavePosition(CControlBar* pBar, CString* pPrefix) {
  if (auto* bar = dynamic_cast<CBaseToolBar*>(pBar)) bar->SavePosition(pPrefix);
  if (auto* bar = dynamic_cast<CBaseDialogBar*>(pBar)) bar->SavePosition(pPrefix);
}
