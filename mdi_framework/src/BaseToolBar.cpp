// The framework's toolbar: built from a description record, re-laid out
// when it turns, commands routed through itself to its frame.
#include "framont/BaseToolBar.h"

#include <afxpriv.h>

#include "framework/DockBar.h"

#include <cstdio>

#include "framont/BaseMainFrame.h"
#include "ostrel/DynComboBox.h"
#include "ostrel/DynWnd.h"

// Lays out a toolbar from a description record and keeps its buttons, commands and saved position
// working. The record holds a horizontal and a vertical item list; SetPosition applies one of
// them, and OnSize calls it when the bar changes shape. Commands the bar does not handle go on to
// a frame, and button updates use the same route because the bar is its own update target. The
// free functions at the end store a bar's rectangle and docking state in the application profile
// and read them back.
IMPLEMENT_DYNCREATE(CBaseToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CBaseToolBar, CToolBar)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// The state of a button as its update handler sets it.
class CBarButtonCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    // Tells CCmdUI::DoUpdate that a handler decided the state; otherwise its automatic enabling or
    // disabling would follow and override it.
    m_bEnableChanged = TRUE;
    auto* bar = static_cast<CToolBar*>(m_pOther);
    UINT style = bar->GetButtonStyle(int(m_nIndex)) & ~TBBS_DISABLED;
    bar->SetButtonStyle(int(m_nIndex), bOn ? style : style | TBBS_DISABLED);
  }
  void SetCheck(int nCheck) override {
    auto* bar = static_cast<CToolBar*>(m_pOther);
    // Both check bits are cleared before one is set, so states do not pile up: 0 leaves the button
    // unchecked, 1 checks it and 2 makes it indeterminate.
    UINT style = bar->GetButtonStyle(int(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) style |= TBBS_CHECKED;
    if (nCheck == 2) style |= TBBS_INDETERMINATE;
    bar->SetButtonStyle(int(m_nIndex), style | TBBS_CHECKBOX);
  }
  // Left empty on purpose: the inherited version would set the window text of m_pOther, which here
  // is the whole toolbar.
  void SetText(LPCSTR) override {}
};

}  // namespace

CBaseToolBar::CBaseToolBar() = default;

CBaseToolBar::CBaseToolBar(UINT nID) : m_nID(nID) {}

CBaseToolBar::~CBaseToolBar() {
  while (!m_listControls.IsEmpty()) delete m_listControls.RemoveHead();
  delete m_pRegistre;
  m_pRegistre = nullptr;
}

UINT CBaseToolBar::SetID(UINT nID) {
  const UINT previous = m_nID;
  m_nID = nID;
  return previous;
}

// The bar takes ownership, as its destructor deletes the record, so it must come from new and have
// no other owner. Nothing is laid out until SetPosition runs.
void CBaseToolBar::SetRegistre(CRegToolBar* pRegistre) { m_pRegistre = pRegistre; }

void CBaseToolBar::UpdateData(int) {}

void CBaseToolBar::InitToolBar() {}

// Returns a heap object that the caller takes over, or null with the object already freed. The
// first and last arguments are not used.
CComboBox* CBaseToolBar::CreateComboBox(UINT, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, CFont*) {
  auto* combo = new CDynComboBox;
  if (!combo->Create(dwStyle, rect, pParent, nID)) {
    delete combo;
    return nullptr;
  }
  return combo;
}

CWnd* CBaseToolBar::CreateCustomControl(UINT, CString& strClass, CString& strText, DWORD dwStyle, const RECT& rect,
                                        CWnd* pParent, UINT nID, CFont*) {
  auto* control = new CDynWnd;
  // An empty class name is handed on as a null pointer, not as an empty string.
  const char* cls = strClass.IsEmpty() ? nullptr : static_cast<const char*>(strClass);
  if (!control->Create(cls, strText, dwStyle, rect, pParent, nID)) {
    delete control;
    return nullptr;
  }
  return control;
}

int CBaseToolBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CToolBar::OnCreate(lpcs) == -1) return -1;
  if (auto* frame = dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd())) m_pFont = frame->GetToolBarFont();
  // The application's main window may not be set yet while the main frame is still creating its
  // bars, so the parent frame is asked as well.
  if (!m_pFont) {
    if (auto* frame = dynamic_cast<CBaseMainFrame*>(GetParentFrame())) m_pFont = frame->GetToolBarFont();
  }
  return 0;
}

// ---- Layout ----

BOOL CBaseToolBar::LoadButtonBitmap(UINT nBitmap) { return nBitmap != 0 && LoadBitmap(nBitmap); }

BOOL CBaseToolBar::SetItemButtons(const CDWordArray& items) {
  std::vector<UINT> ids(static_cast<size_t>(items.GetSize()));
  // The high word of an item is its command. An item of 0x00000078 has command 0, which SetButtons
  // takes as a separator; its low word, 120, is applied later by SetPosition.
  for (INT_PTR i = 0; i < items.GetSize(); ++i) ids[size_t(i)] = HIWORD(items[i]);
  return SetButtons(ids.data(), int(ids.size()));
}

void CBaseToolBar::SetPosition(WORD nOrientation) {
  // Orientation 1 is horizontal and other values take the vertical branch. Without a record or a
  // window the call does nothing.
  if (!m_pRegistre || !m_hWnd) return;
  CRegToolBar& reg = *m_pRegistre;
  // Two layouts with bitmaps of their own each bring their bitmap back.
  const bool ownBitmaps = reg.m_nBitmapHorz != reg.m_nBitmapVert;
  const CDWordArray* items;
  if (nOrientation == 1) {
    if (!m_bHorzLoaded || ownBitmaps) LoadButtonBitmap(reg.m_nBitmapHorz);
    m_bHorzLoaded = TRUE;
    // When the list for this orientation is empty the other one is used, so a record may describe
    // a single layout for both.
    items = reg.m_arrHorz.GetSize() ? &reg.m_arrHorz : &reg.m_arrVert;
  } else {
    if (!m_bVertLoaded || ownBitmaps) LoadButtonBitmap(reg.m_nBitmapVert);
    m_bVertLoaded = TRUE;
    items = reg.m_arrVert.GetSize() ? &reg.m_arrVert : &reg.m_arrHorz;
  }
  // With both lists empty, the present buttons and the stored orientation stay as they are.
  if (items->GetSize() == 0) return;
  SetItemButtons(*items);
  POSITION pos = reg.m_listObjects.GetHeadPosition();
  for (INT_PTR i = 0; i < items->GetSize(); ++i) {
    // The object list runs in step with the items, so it must advance before the test that skips
    // buttons; otherwise later separators would be matched with the wrong objects.
    const CRegObjectBar* object = pos ? reg.m_listObjects.GetNext(pos) : nullptr;
    const DWORD word = (*items)[i];
    if (HIWORD(word) != 0 || LOWORD(word) == 0) continue;
    UINT nID = 0;
    // In a horizontal layout the gap for a combo box or custom control carries that control's ID.
    // In a vertical one it stays a plain gap with ID 0.
    if (nOrientation == 1 && object && (object->m_nType == TB32_COMBO || object->m_nType == TB32_CUSTOM))
      nID = object->m_nID;
    SetButtonInfo(int(i), nID, TBBS_SEPARATOR, LOWORD(word));
  }
  // Stored before RecalcLayout, since the resizing it causes reaches OnSize, which compares the
  // new shape with this value.
  m_nOrientation = nOrientation;
  if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
}

CSize CBaseToolBar::CalcSizes(WORD nOrientation) {
  // Measuring really lays the bar out, so it stays in the measured orientation until SetPosition
  // is called again.
  SetPosition(nOrientation);
  const CSize size = CalcFixedLayout(FALSE, FALSE);
  (nOrientation == 2 ? m_sizeVert : m_sizeHorz) = size;
  return size;
}

void CBaseToolBar::OnSize(UINT nType, int cx, int cy) {
  CToolBar::OnSize(nType, cx, cy);
  // A square bar counts as horizontal: 30 by 200 gives 2, while 200 by 30 and 30 by 30 give 1.
  const WORD orientation = cx < cy ? 2 : 1;
  // The frame's layout that a re-layout asks for sizes the bar again; only
  // a change of shape lays the items out anew.
  if (m_bInLayout || orientation == m_nOrientation) return;
  m_bInLayout = TRUE;
  SetPosition(orientation);
  m_bInLayout = FALSE;
}

// ---- Commands ----

BOOL CBaseToolBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The bar's own handlers and base class come first, then the owner if it is a frame, else the
  // parent frame. With no frame found the command is reported as unhandled.
  if (CToolBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWnd* target = GetOwner();
  if (!target) target = GetParent();
  if (!target || !target->IsFrameWnd()) target = GetParentFrame();
  return target ? target->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

LRESULT CBaseToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  ApplyDelayedShow();
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  if (m_pDockBar && !(m_pDockBar->GetStyle() & WS_VISIBLE)) return 0;
  // The bar itself is the target, so update requests take the commands' route.
  CBarButtonCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = UINT(GetCount());
  for (int i = 0; i < GetCount(); ++i) {
    UINT nID, nStyle;
    int image;
    GetButtonInfo(i, nID, nStyle, image);
    // Gaps have no command state. Real child controls placed over them are updated by
    // UpdateDialogControls after the loop.
    if (nStyle & TBBS_SEPARATOR) continue;
    state.m_nIndex = UINT(i);
    state.m_nID = nID;
    // wParam says whether a button without a handler should be disabled.
    state.DoUpdate(this, BOOL(wParam));
  }
  UpdateDialogControls(this, BOOL(wParam));
  return 0;
}

void CBaseToolBar::SendCommandToDocument(UINT nID, void* pData) {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!main) return;
  CMDIChildWnd* child = main->MDIGetActive();
  if (!child) return;
  CView* view = child->GetActiveView();
  if (!view) return;
  // Goes straight to the active view's document, past the view and frame, and drops the result.
  // Without an active child or view the command is silently ignored.
  if (CDocument* document = view->GetDocument()) document->OnCmdMsg(nID, CN_COMMAND, pData, nullptr);
}

BOOL CBaseToolBar::SendCommandToFrame(UINT nID, void* pData) {
  CWnd* main = AfxGetMainWnd();
  return main ? main->OnCmdMsg(nID, CN_COMMAND, pData, nullptr) : FALSE;
}

// ---- Position record ----

BOOL CBaseToolBar::LoadPosition(tagPOSITIONBAR* pPos, CString* pPrefix) {
  return LoadBarPosition(this, m_nID, SectionSuffix(), pPos, pPrefix);
}

void CBaseToolBar::SavePosition(CString* pPrefix) { SaveBarPosition(this, m_nID, SectionSuffix(), pPrefix); }

namespace {

CString BarSection(UINT nID, const char* lpszSuffix, const CString* pPrefix) {
  CString section;
  // Prefix "Main", suffix "Bar" and ID 128 give the section "MainBar128"; a null prefix counts as
  // empty. Loading and saving must use the same three parts to meet.
  section.Format("%s%s%u", pPrefix ? static_cast<const char*>(*pPrefix) : "", lpszSuffix, nID);
  return section;
}

}  // namespace

BOOL LoadBarPosition(CWnd*, UINT nID, const char* lpszSuffix, tagPOSITIONBAR* pPos, CString* pPrefix) {
  CWinApp* app = AfxGetApp();
  if (!app || !pPos) return FALSE;
  const CString section = BarSection(nID, lpszSuffix, pPrefix);
  const CString size = app->GetProfileString(section, "SIZE", "");
  int left = 0, top = 0, right = 0, bottom = 0;
  // A missing entry reads as an empty string and fails here too, before anything is written, so on
  // FALSE the caller's record is unchanged.
  if (std::sscanf(size, "%d,%d,%d,%d", &left, &top, &right, &bottom) < 4) return FALSE;
  const RECT rect{left, top, right, bottom};
  pPos->rcBar = rect;
  pPos->bFloating = BOOL(app->GetProfileInt(section, "FLOATING", 0));
  pPos->nDockBar = int(app->GetProfileInt(section, "DOCKBAR", 10240));
  // The orientation is worked out from the saved shape, not stored: "10,20,210,50" is 200 by 30
  // and gives 1.
  pPos->nOrientation = (rect.right - rect.left) < (rect.bottom - rect.top) ? 2 : 1;
  return TRUE;
}

void SaveBarPosition(CControlBar* pBar, UINT nID, const char* lpszSuffix, CString* pPrefix) {
  CWinApp* app = AfxGetApp();
  if (!app || !pBar || !pBar->m_hWnd) return;
  const CString section = BarSection(nID, lpszSuffix, pPrefix);
  app->WriteProfileInt(section, "FLOATING", pBar->IsFloating() ? 1 : 0);
  CRect rect;
  pBar->GetWindowRect(rect);
  if (CDockBar* dockBar = pBar->m_pDockBar) {
    const int dockId = dockBar->GetDlgCtrlID();
    app->WriteProfileInt(section, "DOCKBAR", dockId);
    // Side bars are stored as if the top dock bar took no room.
    CFrameWnd* frame = pBar->GetDockingFrame();
    CWnd* top = frame ? frame->GetControlBar(AFX_IDW_DOCKBAR_TOP) : nullptr;
    if ((dockId == AFX_IDW_DOCKBAR_LEFT || dockId == AFX_IDW_DOCKBAR_RIGHT) && top) {
      CRect topRect;
      top->GetWindowRect(topRect);
      // With a top dock bar 30 pixels high, a side bar whose top is at 130 is stored at 100. The
      // height is kept, as both edges move together.
      rect.OffsetRect(0, -topRect.Height());
    }
  }
  CString value;
  value.Format("%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
  app->WriteProfileString(section, "SIZE", value);
}
