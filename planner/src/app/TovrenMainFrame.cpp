/*
 * Runs the main window around one tablet chooser, whose object is made in OnCreate and whose
 * window is made on the first FilterTablets. Until then, and after CloseTabletChooser, the object
 * exists without a window, so code that talks to the window checks its handle first. Drags from
 * the tablets come in through OnCmdMsg and leave as the drop command, while the slave messages are
 * caught in WindowProc and passed to the chooser.
 */
#include "TovrenMainFrame.h"

#include "../../resources/TovrenIds.h"
#include "TovrenApp.h"
#include "TovrenCatalog.h"
#include "framont/FramontIds.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonCheckListDlg.h"

// The numbers are handed out by Windows at run time, the same for every caller using the same
// text, so they can be compared but not used as case labels.
UINT CTovrenMainFrame::WM_PANELDRAG = ::RegisterWindowMessage("PanelDrag");
UINT CTovrenMainFrame::WM_SLAVEDESTROYED = ::RegisterWindowMessage("SlaveDestroyed");
UINT CTovrenMainFrame::WM_SLAVEMOVED = ::RegisterWindowMessage("SlaveMoved");

namespace {
constexpr const char* kTabletKey = "Software\\Quenor\\TovrenPlan\\Tovren\\Tablet";
constexpr int kCountPaneWidth = 140;
constexpr int kJobPaneWidth = 80;
}  // namespace

IMPLEMENT_DYNAMIC(CTovrenMainFrame, CBriselMainFrame)

BEGIN_MESSAGE_MAP(CTovrenMainFrame, CBriselMainFrame)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_COMMAND(ID_TOVREN_TABLET_CHOOSER, OnTabletChooser)
END_MESSAGE_MAP()

CTovrenMainFrame::CTovrenMainFrame() = default;

// Frees the object only here; OnDestroy has already closed its window.
CTovrenMainFrame::~CTovrenMainFrame() { delete m_pTabletChooser; }

BOOL CTovrenMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CBriselMainFrame::PreCreateWindow(cs)) return FALSE;
  // Set after the base call so that the base cannot replace the class name or drop the added
  // styles.
  cs.lpszClass = CTovrenApp::kWindowClass;
  cs.style |= WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
  return TRUE;
}

// The base comes first because it has to provide the status bar that SetStatusPanes fills.
// Returning -1 makes Windows abandon the frame's creation.
int CTovrenMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CBriselMainFrame::OnCreate(lpcs) == -1) return -1;
  if (!m_pTabletChooser) {
    CTovrenApp* app = TovrenApp();
    m_pTabletChooser = new CTabulonCheckListDlg(app ? app->GetTabletFile() : CString(), kTabletKey, this, TRUE);
  }
  if (!SetStatusPanes()) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  return 0;
}

bool CTovrenMainFrame::SetStatusPanes() {
  static const UINT kIndicators[] = {ID_SEPARATOR,          ID_FRAMONT_PANE_JOBS, ID_TOVREN_PANE_TERMINALS,
                                     ID_TOVREN_PANE_MODULES, ID_FRAMONT_PANE_X,    ID_FRAMONT_PANE_Y};
  // The count must match the array above.
  if (!m_wndStatusBar.SetIndicators(kIndicators, 6)) return false;
  UINT id = 0, style = 0;
  int width = 0;
  // Pane 0 is read back first so that only its style changes; stretching lets it take the width
  // the fixed panes leave.
  m_wndStatusBar.GetPaneInfo(0, id, style, width);
  m_wndStatusBar.SetPaneInfo(0, id, SBPS_STRETCH, width);
  for (UINT pane : {ID_TOVREN_PANE_TERMINALS, ID_TOVREN_PANE_MODULES})
    m_wndStatusBar.SetPaneInfo(m_wndStatusBar.CommandToIndex(pane), pane, SBPS_NORMAL, kCountPaneWidth);
  // Disabled panes draw no text, which leaves this area to the job indicator.
  m_wndStatusBar.SetPaneInfo(m_wndStatusBar.CommandToIndex(ID_FRAMONT_PANE_JOBS), ID_FRAMONT_PANE_JOBS,
                             SBPS_NOBORDERS | SBPS_DISABLED, kJobPaneWidth);
  // The framework put the job indicator on its own narrower set of panes.
  PlaceJobIndicator();
  return true;
}

BOOL CTovrenMainFrame::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) {
  // Calls MFC's version directly, passing over the immediate base. The client window must exist
  // before it can be subclassed, and only then do its erase and size messages reach the tiling
  // code.
  if (!CMDIFrameWnd::CreateClient(lpCreateStruct, pWindowMenu)) return FALSE;
  if (!m_hWndMDIClient || !m_wndTovrenClient.SubclassWindow(m_hWndMDIClient)) return FALSE;
  m_wndTovrenClient.SetBackgroundBitmap(IDB_TOVREN_BACKGROUND);
  return TRUE;
}

BOOL CTovrenMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Code 0 is MFC's plain command; other codes, such as menu updates, pass through unchanged.
  if (nID != WM_PANELDRAG || nCode != 0) return CBriselMainFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  auto* info = static_cast<SPanelDragInfo*>(pExtra);
  if (info && info->pTablet) info->pTablet->ReleasedEffect();
  // The same drag data travels on under the drop command's id, after the tablet has shown its
  // release.
  return CBriselMainFrame::OnCmdMsg(ID_TOVREN_PANEL_DROP, 0, pExtra, pHandlerInfo);
}

LRESULT CTovrenMainFrame::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_SLAVEMOVED || nMsg == WM_SLAVEDESTROYED) return ForwardToChooser(nMsg, wParam, lParam);
  return CBriselMainFrame::WindowProc(nMsg, wParam, lParam);
}

// Answers 1 even when there is no chooser window to receive the message.
LRESULT CTovrenMainFrame::ForwardToChooser(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  if (m_pTabletChooser && m_pTabletChooser->GetSafeHwnd())
    m_pTabletChooser->SendMessage(nMessage, wParam, lParam);
  return 1;
}

void CTovrenMainFrame::OnTabletChooser() {
  if (m_pTabletChooser && m_pTabletChooser->GetSafeHwnd()) m_pTabletChooser->ShowWindow(SW_SHOW);
}

void CTovrenMainFrame::OnDestroy() {
  CBriselMainFrame::OnDestroy();
  CloseTabletChooser();
}

void CTovrenMainFrame::FilterTablets(int nFamilyKey) {
  if (!m_pTabletChooser) return;
  m_pTabletChooser->Create(TRUE);
  // Emptied first so that names of the previous family do not remain; without a catalog the
  // chooser gets an empty filter.
  m_tabletFilter.RemoveAll();
  CTovrenApp* app = TovrenApp();
  if (CTovrenCatalog* catalog = app ? app->GetCatalog() : nullptr) catalog->GetTabletNames(m_tabletFilter, nFamilyKey);
  m_pTabletChooser->FilterTabulon(m_tabletFilter);
}

// Destroys the window but keeps the object, on which FilterTablets can call Create again.
void CTovrenMainFrame::CloseTabletChooser() {
  if (m_pTabletChooser && m_pTabletChooser->GetSafeHwnd()) m_pTabletChooser->DestroyWindow();
}

CString CTovrenMainFrame::ProductTooltip(const CString& reference, const CString& provider) {
  // The cast also yields null when there is no main window or it is of another class.
  auto* frame = dynamic_cast<CTovrenMainFrame*>(AfxGetMainWnd());
  return frame ? frame->GetProductTooltip(reference, provider) : CString();
}

CString CTovrenMainFrame::GetProductTooltip(const CString& reference, const CString& provider) const {
  if (reference.IsEmpty() || !m_pTabletChooser) return CString();
  CString tooltip;
  if (m_pTabletChooser->FindTooltipValidePourSysteme(provider, reference, tooltip)) return tooltip;
  return reference;
}
