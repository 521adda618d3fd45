// The worksheet view: its transform to the model, painting the layout
// through the document, the zoom commands' full-sheet flags, the status
// bar's reserve panes, printing on one page and the symbol tips.
#include "TovrenView.h"

#include <commdlg.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "../../resources/TovrenIds.h"
#include "document/TovrenDoc.h"
#include "framont/BaseMainFrame.h"
#include "framont/FramontIds.h"
#include "framework/ModuleThreadState.h"
#include "framework/PrintInfo.h"
#include "framework/ToolTipCtrl.h"
#include "layout/TovrenLayout.h"
#include "symbols/Symbol.h"
#include "view/SelectionUpdateInfo.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenCursorSelect.h"
#include "view/TovrenToolState.h"

IMPLEMENT_DYNCREATE(CTovrenView, CBriselView)

namespace {

constexpr int kTipWidth = 250;        // pixels
constexpr int kTipTextLength = 127;   // characters of a reference name shown
// A drag tool of new symbols sends no command when it ends.
constexpr UINT kNoCommand = static_cast<UINT>(-1);

}  // namespace

BEGIN_MESSAGE_MAP(CTovrenView, CBriselView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_COMMAND(ID_TOVREN_ZOOM_ALL, OnCmdZoomAll)
  ON_COMMAND(ID_TOVREN_PREVIOUS_VIEW, OnCmdPreviousView)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_PREVIOUS_VIEW, OnCmdUIEspacePreced)
  ON_COMMAND(ID_TOVREN_ZOOM_WINDOW, OnCmdZoomTool)
  ON_COMMAND(ID_TOVREN_REDRAW, OnCmdRedessiner)
  ON_COMMAND(ID_FRAMONT_ZOOM, OnZoomRect)
  // Payload commands.
  ON_COMMAND(ID_TOVREN_CLICK_SELECT, OnClickSelect)
  ON_COMMAND(ID_TOVREN_FRAME_SELECT, OnFrameSelect)
  ON_COMMAND(ID_TOVREN_START_DRAG, OnStartDrag)
  ON_COMMAND(ID_TOVREN_DROP, OnDrop)
  ON_COMMAND(ID_TOVREN_CANCEL_DRAG, OnCancelDrag)
  ON_COMMAND(ID_TOVREN_CONTEXT_MENU, OnEditMenu)
  ON_COMMAND(ID_TOVREN_PANEL_DROP, OnPanelDrop)
  ON_COMMAND(ID_TOVREN_INSERT_CONFIGURATOR, OnInsertConfigurator)
  // Edit commands, text and properties.
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_COMMAND(ID_EDIT_CUT, OnEditCut)
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_COMMAND(ID_TOVREN_PASTE_STEPWISE, OnEditPasteStepwise)
  ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedsSelection)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedsSelection)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedsSelection)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateNeedsClipboard)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_PASTE_STEPWISE, OnUpdateNeedsClipboard)
  ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
  ON_COMMAND(ID_TOVREN_INSERT_TEXT, OnInsertText)
  ON_COMMAND(ID_TOVREN_PROPERTIES, OnProperties)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_PROPERTIES, OnUpdateProperties)
  // Busbar sets.
  ON_COMMAND(ID_TOVREN_BUSBAR_SET, OnBusbarSet)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_BUSBAR_SET, OnUpdateBusbarSet)
  ON_COMMAND(ID_TOVREN_BUSBAR_LABEL, OnBusbarLabel)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_BUSBAR_LABEL, OnUpdateBusbarLabel)
  // Attribute tool.
  ON_COMMAND(ID_TOVREN_ATTRIBUTE_TOOL, OnCmdAttributeTool)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_ATTRIBUTE_TOOL, OnUpdateAttributeTool)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CTovrenView::CTovrenView() : m_pToolTip(new CToolTipCtrl) {}

CTovrenView::~CTovrenView() { delete m_pToolTip; }

CTovrenDoc* CTovrenView::GetDocument() const { return dynamic_cast<CTovrenDoc*>(m_pDocument); }

// ---- Worksheet and view ----

CPoint CTovrenView::LogicalToWorksheet(CPoint logical, float fScale) {
  // The layout never holds a scale of 0; a view without one maps nothing.
  if (fScale == 0.0f) return CPoint(0, 0);
  return CPoint(static_cast<int>(logical.x / fScale), static_cast<int>(logical.y / fScale));
}

CPoint CTovrenView::WorksheetToLogical(CPoint worksheet, float fScale) {
  return CPoint(static_cast<int>(worksheet.x * fScale), static_cast<int>(worksheet.y * fScale));
}

float CTovrenView::GetScale() const {
  CTovrenDoc* doc = GetDocument();
  return doc && doc->GetLayout()->GetRoot() ? doc->GetLayout()->GetScale() : 0.0f;
}

CPoint CTovrenView::WorksheetToClient(CPoint worksheet) const {
  CPoint point = WorksheetToLogical(worksheet, GetScale());
  m_viewContext.L2D(&point);
  return point;
}

CPoint CTovrenView::ClientToWorksheet(CPoint client) const {
  m_viewContext.D2L(&client);
  return LogicalToWorksheet(client);
}

// ---- Tool tips ----

int CTovrenView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CBriselView::OnCreate(lpcs) == -1) return -1;
  if (m_pToolTip->Create(this, TTS_ALWAYSTIP)) m_pToolTip->SetMaxTipWidth(kTipWidth);
  EnableToolTips(TRUE);
  return 0;
}

// The module's filtering must not keep a control that goes with this view.
void CTovrenView::OnDestroy() {
  AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
  if (state->m_pToolTip == m_pToolTip) state->m_pToolTip = nullptr;
  if (state->m_pLastHit == this) {
    state->m_pLastHit = nullptr;
    state->m_nLastHit = -1;
  }
  if (::IsWindow(m_pToolTip->m_hWnd)) m_pToolTip->DestroyWindow();
  CBriselView::OnDestroy();
}

BOOL CTovrenView::PreTranslateMessage(MSG* pMsg) {
  if (::IsWindow(m_pToolTip->m_hWnd)) AfxGetModuleThreadState()->m_pToolTip = m_pToolTip;
  return CWnd::PreTranslateMessage(pMsg);
}

// The tool is the symbol itself, so the tip changes with the symbol; it
// covers the whole view. Boards, the sheet and busbar supports get none.
INT_PTR CTovrenView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  CTovrenDoc* doc = GetDocument();
  if (!doc || !doc->GetLayout()->GetRoot()) return -1;
  m_viewContext.D2L(&point);
  const CPoint at = LogicalToWorksheet(point);
  if (::IsWindow(m_pToolTip->m_hWnd)) {
    m_pToolTip->SetTipTextColor(::GetSysColor(COLOR_INFOTEXT));
    m_pToolTip->SetTipBkColor(::GetSysColor(COLOR_INFOBK));
  }
  CSymbol* symbol = doc->GetLayout()->HitTest(at.x, at.y, doc->GetHitLevel(), nullptr);
  if (!symbol || symbol->IsKindOfName("CSymbolConfigBoard") || symbol->IsKindOfName("CSymbolWorksheet") ||
      symbol->IsKindOfName("CSymbolBusbarSupport"))
    return -1;
  if (pTI && pTI->cbSize >= TTTOOLINFOA_V1_SIZE) {
    pTI->hwnd = m_hWnd;
    pTI->uId = reinterpret_cast<UINT_PTR>(symbol);
    GetClientRect(&pTI->rect);
    // The filtering frees the text (malloc).
    const CString name = symbol->GetReferenceName().Left(kTipTextLength);
    pTI->lpszText = static_cast<LPSTR>(std::malloc(name.GetLength() + 1));
    if (pTI->lpszText) std::memcpy(pTI->lpszText, static_cast<LPCSTR>(name), name.GetLength() + 1);
  }
  return reinterpret_cast<INT_PTR>(symbol);
}

// ---- Painting ----

void CTovrenView::OnDraw(CDC* pDC) {
  CTovrenDoc* doc = GetDocument();
  if (!doc) return;
  CRect clip, visible(0, 0, 0, 0);
  BOOL bZoomedPrint = FALSE;
  if (pDC->IsPrinting()) {
    clip = m_viewContext.rcLPage();
    visible = m_viewContext.rcLViewport();
    visible.NormalizeRect();
    if (visible.IsRectEmpty()) return;
    bZoomedPrint = !m_bFullSheet;
  } else {
    GetClipRect(pDC, &clip);
    m_viewContext.SetDC(pDC);
    pDC->DPtoLP(&clip);
  }
  clip.NormalizeRect();
  if (clip.IsRectEmpty()) return;
  doc->SetEditZones(clip, bZoomedPrint, visible, FALSE);
  CBriselView::OnDraw(pDC);
  UpdateReservePanes();
}

void CTovrenView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  auto* info = dynamic_cast<CSelectionUpdateInfo*>(pHint);
  if (!info) {
    CBriselView::OnUpdate(pSender, lHint, pHint);
    RefreshAttributeTool();
    return;
  }
  // The selection marks reach 3 pixels left and above the symbols' extent
  // and 4 right and below (the frame's pen included).
  for (CRect rect : {info->m_rcOld, info->m_rcNew}) {
    m_viewContext.L2D(&rect);
    rect.NormalizeRect();
    rect.InflateRect(3, 3, 4, 4);
    InvalidateRect(&rect, TRUE);
  }
}

// ---- Mouse tools ----

void CTovrenView::SetBaseCursor() { InsertCursor(new CTovrenCursorSelect(static_cast<UINT>(-1)), 0); }

CString CTovrenView::SymbolStatusText(const CSymbol& symbol) {
  CString text;
  text.LoadString(IDS_TOVREN_SELECTION_STATUS);
  text += ": " + symbol.GetReferenceName();
  const CString label = symbol.GetCatalogueLabel();
  if (!label.IsEmpty()) text += " - " + label;
  return text;
}

// ---- Status bar ----

CString CTovrenView::ReserveText(const CString& name, long lTotal, long lUsed) {
  const long lReserve = (lTotal - lUsed) / 2;
  const long lHalf = lTotal / 2;
  const long lPercent = lReserve < 1 || lHalf == 0 ? 0 : lReserve * 100 / lHalf;
  CString reserve;
  reserve.LoadString(IDS_TOVREN_RESERVE);
  CString text;
  text.Format(" = %ld (%ld%% %s)", lReserve, lPercent, static_cast<LPCSTR>(reserve));
  return name + text;
}

void CTovrenView::UpdateReservePanes() {
  CTovrenDoc* doc = GetDocument();
  auto* frame = dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd());
  if (!doc || !frame || !::IsWindow(frame->GetStatusBar().m_hWnd)) return;
  const CTovrenLayout* layout = doc->GetLayout();
  const struct {
    UINT nPane;
    long lTotal, lUsed;
  } panes[] = {{ID_TOVREN_PANE_TERMINALS, layout->GetTerminalTotal(), doc->GetTerminal()},
               {ID_TOVREN_PANE_MODULES, layout->GetModuleTotal(), doc->GetModular()}};
  CStatusBar& bar = frame->GetStatusBar();
  for (const auto& pane : panes) {
    const int index = bar.CommandToIndex(pane.nPane);
    if (index < 0) continue;
    CString name;
    name.LoadString(pane.nPane);
    bar.SetPaneText(index, ReserveText(name, pane.lTotal, pane.lUsed));
  }
}

void CTovrenView::OnUpdateStatusCoord(CPoint* logical) {
  if (!logical) return;
  CPoint worksheet = LogicalToWorksheet(*logical);
  CBriselView::OnUpdateStatusCoord(&worksheet);
}

// ---- Zoom ----

void CTovrenView::OnCmdZoomAll() {
  CBriselView::OnCmdPleinePage();
  m_bPreviousFullSheet = m_bFullSheet;
  m_bFullSheet = 1;
}

void CTovrenView::OnCmdPreviousView() {
  CBriselView::OnCmdEspacePreced();
  std::swap(m_bFullSheet, m_bPreviousFullSheet);
}

BOOL CTovrenView::OnZoomRect(void* pRect) {
  const BOOL bResult = CBriselView::OnZoom(pRect);
  m_bPreviousFullSheet = m_bFullSheet;
  m_bFullSheet = 0;
  return bResult;
}

// ---- The document's page ----

// The page map is the document's own object, changed in place: the view's
// update would compare it with itself and see no new page, so the page
// is taken and shown whole here, and the scroll range follows its size.
void CTovrenView::RefreshPage() {
  UpdatePageDef();
  OnCmdZoomAll();
  updtScrollRange();
}

// ---- Printing ----

BOOL CTovrenView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->m_pPD->m_pd.Flags &= ~DWORD(PD_SHOWHELP);
  return DoPreparePrinting(pInfo);
}

// The paper follows the sheet: landscape for the landscape page models.
void CTovrenView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_printNotice.Begin();
  CTovrenDoc* doc = GetDocument();
  LPDEVMODE mode = pInfo->m_pPD->GetDevMode();
  if (!doc || !mode) return;
  const CString model = doc->GetLayout()->GetPageModel();
  const bool bLandscape = model == CTovrenLayout::kLandscape || model == CTovrenLayout::kOldLandscape;
  mode->dmOrientation = bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  mode->dmFields |= DM_ORIENTATION;
  pDC->ResetDC(mode);
  ::GlobalUnlock(pInfo->m_pPD->m_pd.hDevMode);
}

void CTovrenView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CBriselView::OnEndPrinting(pDC, pInfo);
  if (!pInfo || !pInfo->m_bPreview) m_printNotice.Tell();
}

// On the printer the page rectangle fills the paper (isotropic, so the
// sheet keeps its proportions); the worksheet is one page, so a second
// one ends the job.
void CTovrenView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (!pInfo || !pDC->IsPrinting()) {
    CBriselView::OnPrepareDC(pDC, pInfo);
    return;
  }
  if (pInfo->m_nCurPage != 1) {
    pInfo->m_bContinuePrinting = FALSE;
    return;
  }
  const CRect page = m_viewContext.rcLPage();
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowOrg(page.left, page.top);
  pDC->SetWindowExt(page.Width(), page.Height());
  pDC->SetViewportOrg(0, 0);
  pDC->SetViewportExt(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
}

// ---- Shared by the payload, edit and busbar-set commands ----

void CTovrenView::PushNewSymbols(CSymbol* pLeader, const CPtrList& symbols, CPoint grab, bool bAboveBase) {
  m_bMovingExisting = 0;
  auto* tool = new CTovrenCursorDrag(kNoCommand, pLeader, symbols, grab.x, grab.y, CTovrenToolState::kNowhere,
                                     CTovrenToolState::kNowhere);
  if (bAboveBase) AddHeadCursor(tool);
  else AddCursor(tool);
}

void CTovrenView::PushNewSymbol(CSymbol* pSymbol, bool bAboveBase) {
  CRect extent;
  pSymbol->GetRect(&extent);
  CPtrList one;
  one.AddTail(pSymbol);
  PushNewSymbols(pSymbol, one, extent.CenterPoint(), bAboveBase);
}

void CTovrenView::NudgePointer() {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = 1;
  input.mi.dy = 1;
  input.mi.dwFlags = MOUSEEVENTF_MOVE;
  ::SendInput(1, &input, sizeof input);
}

void CTovrenView::RunIdleUpdate() {
  if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
}
