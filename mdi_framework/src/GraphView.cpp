// The graphic view: creation, the tool stack, input routing, the mouse
// focus and the grid, reticule and coordinate commands.
#include "framont/GraphView.h"

#include <afxext.h>
#include <afxpriv.h>

#include "MdiIndicators.h"
#include "framont/BaseMdiChild.h"
#include "framont/BaseApp.h"
#include "framont/ChangeFilter.h"
#include "framont/Cursor.h"
#include "framont/DlgCoord.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "pelmic/LogFile.h"

// Turns window messages into calls on a stack of tools in m_cursors, where m_nCurCursor is the top
// index and -1 means empty. Mouse points go from device to logical units, through the top tool's
// FilterPoint with the view's CFilter, and on to that tool. The filter is made before the window,
// because OnCreate restores its saved state and OnDestroy writes it back. Activate tells the top
// tool what changes: 129, 65 and 33 when it is uncovered, gains the keyboard focus or gains the
// mouse focus, and 128, 64 and 32 for the reverse.
IMPLEMENT_DYNCREATE(CGraphView, CView)

namespace {

constexpr DWORD kNoDuration = 0xFFFFFFFF;
constexpr char kGraphViewClass[] = "GraphViewClass";

std::string ClassOf(HWND hwnd) {
  // The buffer starts empty, so a null or dead window yields an empty name that matches no class.
  char name[64] = "";
  ::GetClassName(hwnd, name, sizeof name);
  return name;
}

bool IsDroppedCombo(HWND hwnd) {
  return hwnd && ClassOf(hwnd) == "ComboBox" && ::SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// The keyboard focus in an open combo box (its list, the box itself or its
// edit).
bool IsInOpenComboBox(HWND focus) {
  // The parent is tested for the edit field, which is a child of the combo box.
  return ClassOf(focus) == "ComboLBox" || IsDroppedCombo(focus) || IsDroppedCombo(::GetParent(focus));
}

}  // namespace

BEGIN_MESSAGE_MAP(CGraphView, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CANCELMODE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_REGISTERED_MESSAGE(CGraphView::WM_SETMOUSEFOCUS, OnSetMouseFocus)
  ON_REGISTERED_MESSAGE(CGraphView::WM_KILLMOUSEFOCUS, OnKillMouseFocus)
  ON_REGISTERED_MESSAGE(CGraphView::WM_MOUSEFOCUS, OnMouseFocus)
  ON_COMMAND(ID_FRAMONT_ZOOM, OnZoom)
  ON_COMMAND(ID_FRAMONT_FULLPAGE, OnCmdPleinePage)
  ON_COMMAND(ID_FRAMONT_PREVVIEW, OnCmdEspacePreced)
  ON_UPDATE_COMMAND_UI(ID_FRAMONT_FULLPAGE, OnCmdUIPleinePage)
  ON_UPDATE_COMMAND_UI(ID_FRAMONT_PREVVIEW, OnCmdUIEspacePreced)
  ON_COMMAND(ID_FRAMONT_SHOWGRID, OnCmdShowFilter)
  ON_COMMAND(ID_FRAMONT_SNAPGRID, OnCmdActivateFilter)
  ON_COMMAND(ID_FRAMONT_RETICULE, OnCmdReticule)
  ON_UPDATE_COMMAND_UI(ID_FRAMONT_SHOWGRID, OnCmdUIShowFilter)
  ON_UPDATE_COMMAND_UI(ID_FRAMONT_SNAPGRID, OnCmdUIActivateFilter)
  ON_UPDATE_COMMAND_UI(ID_FRAMONT_RETICULE, OnCmdUIReticule)
  ON_COMMAND(ID_FRAMONT_CHANGEGRID, OnCmdChangeGrid)
  ON_COMMAND(ID_FRAMONT_REDRAW, OnCmdRedessiner)
  ON_COMMAND(ID_FRAMONT_CHANGECOORD, OnCmdChangeCoord)
  ON_UPDATE_COMMAND_UI(ID_FRAMONT_PANE_X, OnCmdUICoord_X)
  ON_UPDATE_COMMAND_UI(ID_FRAMONT_PANE_Y, OnCmdUICoord_X)
END_MESSAGE_MAP()

// ---- Creation and destruction ----

CGraphView::CGraphView()
    : m_viewContext(), m_nLineStepX(10), m_nLineStepY(10), m_bDoScroll(FALSE), m_rcPrevView(0, 0, 0, 0),
      m_nUpdateLevel(0), m_bInUpdate(FALSE), m_pOldContext(nullptr), m_nScrollMargin(10), m_nCurCursor(-1),
      m_bReticule(FALSE), m_bScrollTime(FALSE), m_bGridWasVisible(FALSE), m_pFilter(nullptr), m_coordType(0),
      m_ptRefPoint(0, 0) {
  m_cursors.SetSize(10, 10);
  SetDefaultColors();
  // The 8 is the least spacing in pixels at which PaintFilter draws a grid; a denser one is left
  // out.
  m_pFilter = new CFilter(this, 8);
  LoadFilters();
}

CGraphView::~CGraphView() {
  m_brBackground.DeleteObject();
  m_brPage.DeleteObject();
  delete m_pFilter;
  m_pFilter = nullptr;
  // Each tool detaches itself; the stack shrinks first so that a tool's
  // detaching finds no dead neighbour on top.
  const int top = m_nCurCursor;
  // Goes from the bottom up and clears the slot before deleting its tool. GetCurentCursor thus
  // returns a live top tool during the earlier deletions and null during the last one.
  for (int i = 0; i <= top; ++i) {
    auto* tool = static_cast<CCursor*>(m_cursors[i]);
    m_cursors[i] = nullptr;
    delete tool;
  }
  m_nCurCursor = -1;
  delete m_pOldContext;
  m_pOldContext = nullptr;
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CGraphView::PreCreateWindow(CREATESTRUCT& cs) {
  const BOOL result = CView::PreCreateWindow(cs);
  WNDCLASS wc{};
  if (::GetClassInfo(AfxGetInstanceHandle(), cs.lpszClass, &wc) || ::GetClassInfo(nullptr, cs.lpszClass, &wc)) {
    wc.lpszClassName = kGraphViewClass;
    // Without these two styles a resize invalidates just the newly uncovered area instead of the
    // whole window. A private class is registered so that the change does not touch other windows
    // of the original class.
    wc.style &= ~(CS_HREDRAW | CS_VREDRAW);
    wc.hInstance = AfxGetInstanceHandle();
    AfxRegisterClass(&wc);  // registered already by an earlier view: fine
    cs.lpszClass = kGraphViewClass;
  }
  return result;
}

void CGraphView::PostNcDestroy() { delete this; }

int CGraphView::OnCreate(LPCREATESTRUCT lpcs) {
  CView::OnCreate(lpcs);
  const DWORD style = ::GetClassLong(m_hWnd, GCL_STYLE);
  ::SetClassLong(m_hWnd, GCL_STYLE, LONG(style & ~(CS_HREDRAW | CS_VREDRAW)));
  // Runs once m_hWnd is set and before the first painting, so the grid appears in its saved state.
  LoadProfileData(lpcs);
  return 0;
}

void CGraphView::OnDestroy() {
  SaveProfileData();
  CView::OnDestroy();
}

void CGraphView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  m_ptRefPoint = CPoint(0, 0);
}

// "Grid" of section "EDIT": "visible" or "invisible", ", ", "active" or
// "inactive". Blanks after the comma are skipped, so a hand-edited value
// without one reads as meant.
void CGraphView::LoadProfileData(CREATESTRUCT*) {
  CString value = AfxGetApp()->GetProfileString("EDIT", "Grid", "");
  if (value.IsEmpty()) return;
  value.MakeLower();
  const int comma = value.Find(',');
  // A value without a comma is ignored as a whole, and the filter keeps the state it has.
  if (comma < 0) return;
  CString first = value.Left(comma);
  CString second = value.Mid(comma + 1);
  second.TrimLeft(" \t");
  const BOOL visible = first == "visible";
  const BOOL active = second == "active";
  // The commands are toggles, so they run only where the saved state differs from the present one.
  if (visible != m_pFilter->GetVisibilityFilter()) OnCmdShowFilter();
  if (active != m_pFilter->GetActivateFilter()) OnCmdActivateFilter();
}

void CGraphView::SaveProfileData() {
  // Has to match what LoadProfileData parses, for example "visible, inactive".
  CString value = m_pFilter->GetVisibilityFilter() ? "visible" : "invisible";
  value += ", ";
  value += m_pFilter->GetActivateFilter() ? "active" : "inactive";
  AfxGetApp()->WriteProfileString("EDIT", "Grid", value);
}

// ---- Tool stack ----

CCursor* CGraphView::GetCurentCursor() const { return GetCursorAt(m_nCurCursor); }

CCursor* CGraphView::GetCursorAt(int index) const {
  // Index -1 of an empty stack ends here too, so GetCurentCursor gives null without a tool.
  if (index < 0 || index > m_nCurCursor) return nullptr;
  return static_cast<CCursor*>(m_cursors[index]);
}

UINT CGraphView::GetActiveCommand() const {
  CCursor* top = GetCurentCursor();
  return top ? top->GetCommand() : 0;
}

int CGraphView::AddCursor(CCursor* p) {
  // The old top is told before the count changes, while it is still the current tool. The new one
  // is stored before Attach, so GetCurentCursor already returns it there.
  if (CCursor* top = GetCurentCursor()) top->Activate(128);
  ++m_nCurCursor;
  m_cursors.SetAtGrow(m_nCurCursor, p);
  p->Attach(this);
  return m_nCurCursor;
}

int CGraphView::AddHeadCursor(CCursor* p) {
  if (CCursor* top = GetCurentCursor()) top->Activate(128);
  // The tool goes right above the bottom one and those over it move up: with three tools, the old
  // top goes from index 2 to 3.
  m_cursors.InsertAt(1, p);
  ++m_nCurCursor;
  p->Attach(this);
  return m_nCurCursor;
}

void CGraphView::InsertCursor(CCursor* p, UINT level) {
  // With the top at 4 and level 1, tools 4, 3 and 2 are popped and the new one lands at index 2.
  ResetCursor(level);
  AddCursor(p);
}

void CGraphView::ResetCursor(UINT level) {
  // The tools from 0 to level stay; a stack already at or below that level is left alone.
  while (m_nCurCursor > static_cast<int>(level)) {
    const int before = m_nCurCursor;
    PopCursor();
    if (m_nCurCursor == before) break;  // a derived PopCursor that keeps its tool
  }
}

void CGraphView::PopCursor() {
  CCursor* top = GetCurentCursor();
  // The tool at index 0 is not popped, so a stack once filled keeps its bottom tool until the view
  // is destroyed.
  if (m_nCurCursor < 1 || !top) return;
  // Detach and DeleteCursor run while the tool is still on the stack. It leaves the stack before
  // it is deleted, and the next tool is activated last, when it is already the top. A tool that
  // pops itself must not touch its members afterwards.
  top->Detach();
  top->DeleteCursor();
  m_cursors.RemoveAt(m_nCurCursor);
  --m_nCurCursor;
  delete top;
  if (m_hWnd) InvalidateRect(nullptr, TRUE);
  if (CCursor* now = GetCurentCursor()) now->Activate(129);
}

void CGraphView::CursorChanged() {
  if (CCursor* top = GetCurentCursor()) top->UpdateUI();
  YieldAction();
}

void CGraphView::YieldAction() {
  // An idle pass with count 0 is the one in which MFC refreshes the command UI, so buttons and
  // menus follow at once.
  if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
}

BOOL CGraphView::IsMouseActive() const {
  auto* app = dynamic_cast<CBaseApp*>(AfxGetApp());
  // In an application not derived from CBaseApp there is no mouse focus to ask for, so the view
  // counts as active.
  if (!app) return TRUE;
  return m_hWnd && app->GetMouseFocus() == m_hWnd;
}

void CGraphView::ShowMessage(UINT id, LPCSTR text) {
  if (!m_hWnd) return;
  CWnd* target = GetOwner();
  if (!target) target = GetParent();
  // MFC frames show the text if there is one and otherwise load the string of the ID.
  if (target) target->SendMessage(WM_SETMESSAGESTRING, id, reinterpret_cast<LPARAM>(text));
}

// ---- Commands ----

void CGraphView::SendCommand(UINT id, void* data) {
  // With a document the command is routed from there, and the view's own handlers are not tried
  // first.
  if (CDocument* doc = GetDocument()) doc->OnCmdMsg(id, CN_COMMAND, data, nullptr);
  else OnCmdMsg(id, CN_COMMAND, data, nullptr);
}

CBaseMdiChild* CGraphView::GetMDI() const { return dynamic_cast<CBaseMdiChild*>(GetParentFrame()); }

BOOL CGraphView::GetCurrentFilter(tagFilterDef* def, int index) const {
  return m_pFilter->GetCurrentFilter(def, index);
}

CVCPoint CGraphView::GetVCPoint(CPoint pt, CoordType type) const {
  return CVCPoint(&m_viewContext, int(pt.x), int(pt.y), type);
}

// ApplicFilter stops on TRUE, so an override that returns it must have written the output point
// itself; FALSE goes on to the keys and the grid.
BOOL CGraphView::SetCustomFilter(UINT, const CPoint*, CPoint*) { return FALSE; }

// ---- Mouse input ----

void CGraphView::OnMouseMove(UINT nFlags, CPoint point) {
  CPoint raw = point;
  m_viewContext.D2L(&raw);
  // Starts as a copy, so a filter that writes nothing, as SnapToAngle does without a last point,
  // leaves the point where it was.
  CPoint filtered = raw;
  CCursor* top = GetCurentCursor();
  if (!top) return;
  top->FilterPoint(m_pFilter, nFlags, &raw, &filtered);
  raw = filtered;
  top->MouseMoveCursor(nFlags, &raw);
  CRect page = m_viewContext.rcDPage();
  // PtInRect needs ordered edges, and the page rectangle may come with top and bottom swapped.
  page.NormalizeRect();
  CPoint shown = raw;
  // The test uses the unfiltered device point. Off the page the status bar and the indicator get
  // (0, 0), while the tool has already received the real position.
  if (!page.PtInRect(point)) shown = CPoint(0, 0);
  OnUpdateStatusCoord(&shown);
  if (CBaseMdiChild* child = GetMDI()) {
    CPoint device = shown;
    m_viewContext.L2D(&device);
    ClientToScreen(&device);
    framont::UpdateIndicator(child, device);
  }
}

void CGraphView::OnLButtonDown(UINT nFlags, CPoint point) {
  // The move comes first so that the tool knows the filtered position before the press;
  // CDrawCursor, for one, ignores the point passed here and adds m_ptCur. The top tool is fetched
  // afterwards, as the move may have changed the stack.
  OnMouseMove(nFlags, point);
  CLogFile::LogLine("CGraphView::OnLButtonDown", kNoDuration);
  CLogFile::LogLine(IsMouseActive() ? "CGraphView::OnLButtonDown MouseActive = TRUE"
                                    : "CGraphView::OnLButtonDown MouseActive = FALSE",
                    kNoDuration);
  // The left press goes to the tool whatever IsMouseActive answers; that state is just logged
  // here.
  if (CCursor* top = GetCurentCursor()) top->LButtonDownCursor(nFlags, &point);
  else CView::OnLButtonDown(nFlags, point);
}

void CGraphView::OnLButtonUp(UINT nFlags, CPoint point) {
  OnMouseMove(nFlags, point);
  CLogFile::LogLine("CGraphView::OnLButtonUp", kNoDuration);
  CLogFile::LogLine(IsMouseActive() ? "CGraphView::OnLButtonUp MouseActive = TRUE"
                                    : "CGraphView::OnLButtonUp MouseActive = FALSE",
                    kNoDuration);
  if (CCursor* top = GetCurentCursor()) top->LButtonUpCursor(nFlags, &point);
  else CView::OnLButtonUp(nFlags, point);
}

void CGraphView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  OnMouseMove(nFlags, point);
  CCursor* top = GetCurentCursor();
  // Without the mouse focus a double-click goes to the default handling, as do the right button
  // and the keys below.
  if (top && IsMouseActive()) top->LButtonDblClkCursor(nFlags, &point);
  else CView::OnLButtonDblClk(nFlags, point);
}

void CGraphView::OnRButtonDown(UINT nFlags, CPoint point) {
  OnMouseMove(nFlags, point);
  CCursor* top = GetCurentCursor();
  if (top && IsMouseActive()) top->RButtonDownCursor(nFlags, &point);
  else CView::OnRButtonDown(nFlags, point);
}

void CGraphView::OnRButtonUp(UINT nFlags, CPoint point) {
  OnMouseMove(nFlags, point);
  CCursor* top = GetCurentCursor();
  if (top && IsMouseActive()) top->RButtonUpCursor(nFlags, &point);
  else CView::OnRButtonUp(nFlags, point);
}

void CGraphView::OnRButtonDblClk(UINT nFlags, CPoint point) {
  OnMouseMove(nFlags, point);
  CCursor* top = GetCurentCursor();
  if (top && IsMouseActive()) top->RButtonDblClkCursor(nFlags, &point);
  else CView::OnRButtonDblClk(nFlags, point);
}

// ---- Keys, cursor shape, focus ----

void CGraphView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CCursor* top = GetCurentCursor();
  if (top && IsMouseActive()) top->KeyDownCursor(nChar, nRepCnt, nFlags);
  else CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGraphView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CCursor* top = GetCurentCursor();
  if (top && IsMouseActive()) top->KeyUpCursor(nChar, nRepCnt, nFlags);
  else CView::OnKeyUp(nChar, nRepCnt, nFlags);
}

BOOL CGraphView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CCursor* top = GetCurentCursor();
  // Outside the client area, over scroll bars for example, the default cursor shapes apply.
  if (pWnd == this && nHitTest == HTCLIENT && top && IsMouseActive()) return top->OnSetCursor();
  return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CGraphView::OnCancelMode() {
  if (CCursor* top = GetCurentCursor()) top->OnCancelMode();
  else CView::OnCancelMode();
}

void CGraphView::OnSetFocus(CWnd* pOldWnd) {
  if (CCursor* top = GetCurentCursor()) top->Activate(65);
  CView::OnSetFocus(pOldWnd);
}

void CGraphView::OnKillFocus(CWnd* pNewWnd) {
  if (CCursor* top = GetCurentCursor()) top->Activate(64);
  CView::OnKillFocus(pNewWnd);
}

// ---- Mouse focus ----

LRESULT CGraphView::OnMouseFocus(WPARAM wParam, LPARAM) {
  // The answer is 0 or -1. For 1 it is -1 if no window of this thread has the keyboard focus or if
  // the focus is in an open combo box, whose list would close if OnSetMouseFocus moved the focus
  // away.
  if (wParam == 2) return -1;
  if (wParam != 1) return 0;
  const HWND focus = ::GetFocus();
  if (!focus || !::IsWindow(focus)) return -1;
  if (::GetWindowThreadProcessId(focus, nullptr) != ::GetWindowThreadProcessId(m_hWnd, nullptr)) return -1;
  if (IsInOpenComboBox(focus)) return -1;
  return 0;
}

LRESULT CGraphView::OnSetMouseFocus(WPARAM, LPARAM) {
  // The window losing the focus first gives up a capture or an open menu. SetFocus then reaches
  // OnSetFocus, so the tool gets 65 before the 33 below.
  if (const HWND focus = ::GetFocus()) ::SendMessage(focus, WM_CANCELMODE, 0, 0);
  SetFocus();
  UpdateWindow();
  if (CCursor* top = GetCurentCursor()) top->Activate(33);
  YieldAction();
  POINT pointer{};
  ::GetCursorPos(&pointer);
  ScreenToClient(&pointer);
  // A move made up from the pointer's place brings the tool and the coordinates up to date without
  // waiting for the mouse. The 16-bit halves keep the sign: -5 goes as 0xFFFB and MFC reads it
  // back as -5.
  SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pointer.x & 0xFFFF, pointer.y & 0xFFFF));
  return 0;
}

LRESULT CGraphView::OnKillMouseFocus(WPARAM, LPARAM) {
  if (CCursor* top = GetCurentCursor()) top->Activate(32);
  // Puts the idle text back in place of what the tool last showed in the status bar.
  ShowMessage(AFX_IDS_IDLEMESSAGE, nullptr);
  return 0;
}

// ---- Grid, reticule and coordinate commands ----

void CGraphView::OnCmdShowFilter() { m_pFilter->SetVisibilityFilter(!m_pFilter->GetVisibilityFilter()); }
void CGraphView::OnCmdActivateFilter() { m_pFilter->ActivateFilter(!m_pFilter->GetActivateFilter()); }
void CGraphView::OnCmdUIShowFilter(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pFilter->GetVisibilityFilter()); }
void CGraphView::OnCmdUIActivateFilter(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pFilter->GetActivateFilter()); }

void CGraphView::OnCmdReticule() {
  CCursor* top = GetCurentCursor();
  // Without a tool just the view's flag flips; with one, m_bReticule follows the tool's mode.
  if (!top) {
    m_bReticule = !m_bReticule;
    return;
  }
  const int mode = top->GetTypeCursorVector();
  if (mode != 1 && mode != 2) {
    m_bReticule = FALSE;
    return;
  }
  // Modes 1 and 2 swap, and 1 is the one that counts as the reticule.
  const int next = mode == 1 ? 2 : 1;
  top->SetTypeCursorVector(next);
  m_bReticule = next == 1;
}

void CGraphView::OnCmdUIReticule(CCmdUI* pCmdUI) {
  CCursor* top = GetCurentCursor();
  const bool pointer = top && (top->GetTypeCursor() & 2);
  // Enabled only for a tool whose type has the bit of value 2, so it is grey when the stack is
  // empty.
  pCmdUI->Enable(pointer);
  pCmdUI->SetCheck(pointer && top->GetTypeCursorVector() == 1);
}

void CGraphView::OnCmdChangeGrid() {
  CChangeFilter dialog(m_pFilter, nullptr, IDD_FRAMONT_CHANGEFILTER);
  if (dialog.DoModal() != IDOK) return;
  // PaintFilter and ApplicFilter both use the current index, so the whole view is redrawn to
  // replace the old dots.
  m_pFilter->SetCurrent(dialog.m_nGrid);
  InvalidateRect(nullptr, TRUE);
}

void CGraphView::OnCmdRedessiner() { InvalidateRect(nullptr, TRUE); }

void CGraphView::OnCmdChangeCoord() {
  CDlgCoord dialog(AfxGetMainWnd(), m_coordType);
  // The dialog works on its own copy, so Cancel leaves the view's type as it was.
  if (dialog.DoModal() == IDOK) m_coordType = dialog.m_coordType;
}

// Serves both coordinate panes; an MFC status bar draws a pane's text only while the pane is
// enabled.
void CGraphView::OnCmdUICoord_X(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
