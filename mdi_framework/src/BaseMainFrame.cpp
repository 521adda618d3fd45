// The main frame and its bar registry.
#include "framont/BaseMainFrame.h"

#include "framont/BaseDialogBar.h"
#include "framont/BaseMdiChild.h"
#include "framont/BasePaletteBar.h"
#include "framont/BaseToolBar.h"
#include "framont/FramontIds.h"
#include "ostrel/OsFunctions.h"

#include <afxpriv.h>

#include <cstdio>

// Builds the application's main window and keeps the registry of bars that its child windows
// share. Creation adds the status bar with a job indicator laid over one pane and subclasses the
// MDI client, and closing stores the window placement in the profile. Toolbars and dialog bars are
// made from a record, which the bar owns once it is attached, and are then listed in
// m_listToolBars. The lookups search that list by ID, and the right-click menu offers the active
// child's share of it.
IMPLEMENT_DYNAMIC(CBaseMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNAMIC(CBaseMDIClientWnd, CWnd)

BEGIN_MESSAGE_MAP(CBaseMDIClientWnd, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CBaseMDIClientWnd::CBaseMDIClientWnd() = default;

CBaseMDIClientWnd::~CBaseMDIClientWnd() = default;

// Minimised children keep their row along the bottom whatever the size.
void CBaseMDIClientWnd::OnSize(UINT nType, int cx, int cy) {
  // The base call comes first so that the client has its new size before the icons are arranged in
  // it.
  CWnd::OnSize(nType, cx, cy);
  ::SendMessage(m_hWnd, WM_MDIICONARRANGE, 0, 0);
}

BEGIN_MESSAGE_MAP(CBaseMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_COMMAND(ID_HELP_INDEX, CWnd::OnHelpIndex)
  ON_COMMAND(ID_DEFAULT_HELP, CWnd::OnHelpIndex)
  ON_COMMAND(ID_HELP_USING, CWnd::OnHelpUsing)
  ON_COMMAND(ID_HELP, CWnd::OnHelp)
  ON_COMMAND(ID_CONTEXT_HELP, CFrameWnd::OnContextHelp)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kStatusBarStyle = 0x50008200;  // visible child docked at the bottom
constexpr int kJobPaneWidth = 100;

}  // namespace

// The one format string serves both Format and sscanf. Its ten fields must keep the order of the
// argument lists in ReadWindowPlacement and WriteWindowPlacement, and the count of 10 tested when
// reading.
CBaseMainFrame::CBaseMainFrame()
    : m_strSection("Settings"), m_strEntry("WindowPos"), m_strFormat("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d") {
  m_pToolBarFont = new CFont;
  // A negative height asks for a character height of 6 units rather than a cell height.
  m_pToolBarFont->CreateFont(-6, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
}

// Each bar deletes its record and its embedded controls.
CBaseMainFrame::~CBaseMainFrame() {
  while (!m_listToolBars.IsEmpty()) delete m_listToolBars.RemoveHead();
  delete m_pToolBarFont;
  m_pToolBarFont = nullptr;
  // The indicator is a child of the status bar, so it is destroyed before its parent. The handle
  // tests cover a frame whose creation stopped early and windows that are already gone.
  if (m_wndJobIndicator.m_hWnd) m_wndJobIndicator.DestroyWindow();
  // Unsubclassing gives the client its former window procedure back and detaches the object, so
  // the member's destructor does not destroy the client window.
  if (m_wndMDIClient.m_hWnd) m_wndMDIClient.UnsubclassWindow();
  if (m_wndStatusBar.m_hWnd) m_wndStatusBar.DestroyWindow();
}

// Any failure returns -1, which makes Windows abandon the frame. The base call already runs
// CreateClient, so the MDI client exists before the status bar is made.
int CBaseMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  static const UINT kIndicators[] = {ID_SEPARATOR, ID_FRAMONT_PANE_JOBS, ID_FRAMONT_PANE_X, ID_FRAMONT_PANE_Y};
  if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndicators, 4))
    return -1;
  UINT id = 0, style = 0;
  int width = 0;
  // The pane's ID and width are read first because SetPaneInfo replaces all three values. Only the
  // style is meant to change: a stretching pane 0 takes the spare width and pushes the other panes
  // to the right.
  m_wndStatusBar.GetPaneInfo(0, id, style, width);
  m_wndStatusBar.SetPaneInfo(0, id, SBPS_STRETCH, width);
  // The frame has to accept docking before a bar can dock to it. A toolbar may still narrow its
  // own sides in EmbedControls.
  EnableDocking(CBRS_ALIGN_ANY);
  const int jobs = m_wndStatusBar.CommandToIndex(ID_FRAMONT_PANE_JOBS);
  // The pane only reserves room, 100 pixels without border or text, for the indicator window
  // placed over it.
  m_wndStatusBar.SetPaneInfo(jobs, ID_FRAMONT_PANE_JOBS, SBPS_NOBORDERS | SBPS_DISABLED, kJobPaneWidth);
  CRect pane;
  m_wndStatusBar.GetItemRect(jobs, &pane);
  // With the status bar as parent, the pane's rectangle from GetItemRect is already in the right
  // coordinates.
  m_wndJobIndicator.Create(pane, &m_wndStatusBar, ID_FRAMONT_PANE_JOBS);
  return 0;
}

void CBaseMainFrame::OnSize(UINT nType, int cx, int cy) {
  CMDIFrameWnd::OnSize(nType, cx, cy);
  PlaceJobIndicator();
}

// The status bar can also move when bars are shown, hidden or docked without the frame changing
// size, so the indicator is placed here as well as in OnSize.
void CBaseMainFrame::RecalcLayout(BOOL bNotify) {
  CMDIFrameWnd::RecalcLayout(bNotify);
  PlaceJobIndicator();
}

// Moves the indicator onto its pane. Layout can run before OnCreate has made both windows, hence
// the handle test.
void CBaseMainFrame::PlaceJobIndicator() {
  if (!m_wndJobIndicator.m_hWnd || !m_wndStatusBar.m_hWnd) return;
  CRect pane;
  m_wndStatusBar.GetItemRect(m_wndStatusBar.CommandToIndex(ID_FRAMONT_PANE_JOBS), &pane);
  CRect now;
  m_wndJobIndicator.GetWindowRect(&now);
  m_wndStatusBar.ScreenToClient(&now);
  // Layout runs often, and stopping here when nothing moved avoids needless repainting. If the
  // frame grows by 50, pane 0 takes the 50 and the job pane shifts right by as much, so the two
  // rectangles differ.
  if (now == pane) return;
  // Where it stood, the status bar paints its own panes again.
  m_wndStatusBar.InvalidateRect(&now, TRUE);
  m_wndJobIndicator.MoveWindow(&pane);
  m_wndJobIndicator.Invalidate();
}

// The placement is stored before the base call, which may destroy the window.
void CBaseMainFrame::OnClose() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(WINDOWPLACEMENT);
  if (GetWindowPlacement(&wp)) {
    wp.flags = IsZoomed() ? WPF_RESTORETOMAXIMIZED : 0;
    WriteWindowPlacement(&wp);
  }
  CMDIFrameWnd::OnClose();
}

// The base class creates the client window and the member then subclasses it, which is how
// CBaseMDIClientWnd::OnSize gets its messages. A failed subclassing counts as a failed creation.
BOOL CBaseMainFrame::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) {
  if (!CMDIFrameWnd::CreateClient(lpCreateStruct, pWindowMenu)) return FALSE;
  return m_hWndMDIClient && m_wndMDIClient.SubclassWindow(m_hWndMDIClient);
}

// ---- Placement ----

BOOL CBaseMainFrame::ReadWindowPlacement(WINDOWPLACEMENT* pwp) {
  // A missing entry reads as an empty string and returns FALSE, as does a null pointer.
  const CString text = AfxGetApp()->GetProfileString(m_strSection, m_strEntry, nullptr);
  if (text.IsEmpty() || !pwp) return FALSE;
  WINDOWPLACEMENT wp{};
  // Parsing goes into a local structure, so the caller's is untouched unless all ten numbers
  // convert. The text "0,1,-1,-1" yields 4 and is refused.
  if (sscanf(text, m_strFormat, &wp.flags, &wp.showCmd, &wp.ptMinPosition.x, &wp.ptMinPosition.y,
             &wp.ptMaxPosition.x, &wp.ptMaxPosition.y, &wp.rcNormalPosition.left, &wp.rcNormalPosition.top,
             &wp.rcNormalPosition.right, &wp.rcNormalPosition.bottom) != 10)
    return FALSE;
  // The length is not part of the stored text, and the Windows placement calls need it set.
  wp.length = sizeof(WINDOWPLACEMENT);
  *pwp = wp;
  return TRUE;
}

void CBaseMainFrame::WriteWindowPlacement(WINDOWPLACEMENT* pwp) {
  if (!pwp) return;
  CString text;
  // A maximised window with the normal rectangle 100,100 to 900,700 and unset minimum and maximum
  // points is stored as "2,3,-1,-1,-1,-1,100,100,900,700".
  text.Format(m_strFormat, pwp->flags, pwp->showCmd, pwp->ptMinPosition.x, pwp->ptMinPosition.y,
              pwp->ptMaxPosition.x, pwp->ptMaxPosition.y, pwp->rcNormalPosition.left, pwp->rcNormalPosition.top,
              pwp->rcNormalPosition.right, pwp->rcNormalPosition.bottom);
  AfxGetApp()->WriteProfileString(m_strSection, m_strEntry, text);
}

// ---- The bar menu ----

BOOL CBaseMainFrame::PreTranslateMessage(MSG* pMsg) {
  // Catching the click before dispatch also covers controls embedded in a bar, which would
  // otherwise receive it themselves. The message still goes on to the base class afterwards.
  if (pMsg->message == WM_RBUTTONDOWN) TrackBarMenu(pMsg);
  return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

// Tries the window, its parent and its grandparent. For the edit field of a combo box on a toolbar
// these are edit, combo and toolbar, so the third step finds the bar. A window without a permanent
// MFC object gives null and the walk goes on.
CControlBar* CBaseMainFrame::BarUnder(HWND hwnd) {
  for (int up = 0; hwnd && up < 3; ++up, hwnd = ::GetParent(hwnd))
    if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(hwnd))) return bar;
  return nullptr;
}

void CBaseMainFrame::TrackBarMenu(const MSG* pMsg) {
  if (!BarUnder(pMsg->hwnd)) return;
  CPoint at(LOWORD(pMsg->lParam), HIWORD(pMsg->lParam));
  ::ClientToScreen(pMsg->hwnd, &at);
  CMenu menu;
  if (!menu.LoadMenu(IDR_FRAMONT_BARMENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  auto* child = dynamic_cast<CBaseMdiChild*>(MDIGetActive());
  if (!popup || !child) return;
  // The command number counts only the entries listed, and CBaseMdiChild::ToolBarCmd counts again
  // to find the bar, so both loops must skip the same entries. With entries A, B and C and B
  // disabled, C gets ID_FRAMONT_BARMENU_FIRST + 1.
  UINT n = 0;
  for (POSITION pos = child->GetBarEntries().GetHeadPosition(); pos;) {
    const DWORD entry = child->GetBarEntries().GetNext(pos);
    CControlBar* bar = GetRegisteredBar(HIWORD(entry));
    CRegToolBar* reg = bar ? GetRegistre(bar) : nullptr;
    if (!reg || !reg->m_bEnabled) continue;
    const bool checked = LOWORD(entry) && bar->m_hWnd && bar->IsWindowVisible();
    popup->InsertMenu(n, MF_BYPOSITION | MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), ID_FRAMONT_BARMENU_FIRST + n,
                      reg->m_strTitle);
    ++n;
  }
  // The choice is a command of the frame, which the active child handles.
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
  menu.DestroyMenu();
}

// ---- Lookups ----

CRegToolBar* CBaseMainFrame::GetRegistre(CControlBar* pBar) {
  // A null bar or one of neither kind gives null, so a lookup's result can be passed in untested.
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

// Unlike GetRegisteredBar, this passes over a dialog bar that has the ID.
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

// Only unlinks the bar. The caller must delete it, since the destructor frees just what is still
// listed.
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
  // An ID already registered counts as success without a second bar, which lets several children
  // register the same one. The resource must exist even then.
  if (IsRegToolBarExist(nID)) {
    LocalFree(block);
    return TRUE;
  }
  auto* reg = new CRegToolBar(nID);
  // Live and saved states start out equal, so a restore before any save changes nothing.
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
    // The vertical layout is optional. One that fails to decode is emptied, so that EmbedControls
    // does not take a partial layout for a usable one.
    if (!DecodeResourceVer(vertical, reg)) reg->m_arrVert.RemoveAll();
    LocalFree(vertical);
  }
  return CreateToolBar(reg, bVisible, pClass);
}

// Takes over pReg whatever the outcome: it is deleted on failure, either directly or along with
// the bar.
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
  // Each zero dimension gets its own default, so a button size of 0 by 30 becomes 24 by 30.
  const CSize button(pReg->m_sizeButton.cx ? pReg->m_sizeButton.cx : 24, pReg->m_sizeButton.cy ? pReg->m_sizeButton.cy : 22);
  const CSize image(pReg->m_sizeImage.cx ? pReg->m_sizeImage.cx : 16, pReg->m_sizeImage.cy ? pReg->m_sizeImage.cy : 15);
  bar->SetSizes(button, image);
  m_listToolBars.AddTail(bar);
  // The controls are placed from the item rectangles, so the sizes must be set before this.
  // InitToolBar follows so that it finds the controls in place.
  EmbedControls(bar, pReg);
  bar->InitToolBar();
  ShowControlBar(bar, bVisible, FALSE);
  return TRUE;
}

// Pairs objects and items by position: object i uses word i of m_arrHorz, whose low word is the
// width. The count test in CreateToolBar keeps the index in range, and continue still advances i.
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
        // The height runs from the item's original top and, for a combo box, includes the dropped
        // list. With top 2 and height 100 the control spans 3 to 102.
        rect.bottom = top + int(object->m_nHeight);
        // Turning the item into a separator of the control's width reserves the gap. Later items
        // shift along, and their rectangles are read only after that.
        pBar->SetButtonInfo(i, object->m_nID, TBBS_SEPARATOR, int(width));
        control = pBar->CreateComboBox(UINT(i), object->m_dwStyle, rect, pBar, object->m_nID, pBar->GetToolBarFont());
        break;
      }
      case TB32_CUSTOM: {
        CRect rect;
        pBar->GetItemRect(i, rect);
        rect.top += 1;
        // Here the height counts from the lowered top: top 2 and height 20 give 3 to 23. A zero
        // height keeps the item's own bottom.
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

// Makes a new record without looking for a duplicate ID, so different children can each have a
// modeless bar with the same ID.
BOOL CBaseMainFrame::CreateDialogBar(CBaseMdiChild* pChild, UINT nID, UINT nStyle, BOOL bShow, UINT nMode,
                                     BOOL bDisableIfNoHndler, CRuntimeClass* pClass) {
  return CreateDialogBar(pChild, new CRegToolBar(nID), nStyle, bShow, nMode, bDisableIfNoHndler, pClass);
}

// Mode 1 puts the bar in the frame's registry; any other mode gives it to the child. Once
// SetRegistre has run, deleting the bar disposes of the record too.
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
