// The MDI test application's classes.
#include "MdiApp.h"

#include <algorithm>

namespace mdiapp {

// ---- The document ----

IMPLEMENT_DYNCREATE(CCabinetDoc, CDocument)

BOOL CCabinetDoc::OnNewDocument() {
  // The base class empties the document first; the values set after it are what a new cabinet
  // shows: 4 rows at 63 A, from which the circuits dialog makes four circuits of 63 / 4 = 15 A.
  if (!CDocument::OnNewDocument()) return FALSE;
  m_name = "Nytt skap";
  m_nRows = 4;
  m_nAmps = 63;
  return TRUE;
}

void CCabinetDoc::Serialize(CArchive& ar) {
  // Name, rows, amps: loading must read in the order of storing.
  // CCabinetSource::OnRenderGlobalData writes the same sequence for the clipboard, so a change to
  // the fields belongs in both.
  if (ar.IsStoring())
    ar << m_name << m_nRows << m_nAmps;
  else
    ar >> m_name >> m_nRows >> m_nAmps;
}

// ---- The view ----

CBlockTracker::CBlockTracker() {
  m_rect.SetRect(240, 30, 320, 90);
  m_nStyle = solidLine | resizeOutside;
  m_sizeMin = CSize(24, 16);
}

void CBlockTracker::OnChangedRect(const CRect&) { ++m_nChanges; }

IMPLEMENT_DYNCREATE(CCabinetView, CView)
int CCabinetView::s_nPrintedPages = 0;

// CView has the print handlers but leaves mapping them to the derived class, so the print and
// preview commands are entered here.
BEGIN_MESSAGE_MAP(CCabinetView, CView)
  ON_WM_LBUTTONDOWN()
  ON_WM_SETCURSOR()
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
  ON_COMMAND(ID_CABINET_COPY, OnCabinetCopy)
  ON_COMMAND(ID_CABINET_CIRCUITS, OnCabinetCircuits)
END_MESSAGE_MAP()

CCabinetView::~CCabinetView() { delete m_pCircuits; }

void CCabinetView::OnDraw(CDC* pDC) {
  CCabinetDoc* pDoc = GetDocument();
  CString text;
  text.Format("%s: %d rader, %d A", pDoc->m_name.GetString(), pDoc->m_nRows, pDoc->m_nAmps);
  // Printing multiplies each coordinate by 10: row 1 spans y 50 to 66 on the screen and 500 to 660
  // on paper.
  const int nScale = pDC->IsPrinting() ? 10 : 1;
  pDC->TextOut(8 * nScale, 8 * nScale, text);
  for (int i = 0; i < pDoc->m_nRows; ++i)
    pDC->Rectangle(8 * nScale, (30 + 20 * i) * nScale, 200 * nScale, (46 + 20 * i) * nScale);
  if (pDC->IsPrinting()) return;
  // The breaker block, grey, in its tracker's frame and handles.
  CRect block = m_tracker.m_rect;
  block.NormalizeRect();
  pDC->FillSolidRect(block, RGB(160, 160, 160));
  m_tracker.Draw(pDC);
}

BOOL CCabinetView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

void CCabinetView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  ++s_nPrintedPages;
  CView::OnPrint(pDC, pInfo);
}

void CCabinetView::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_tracker.HitTest(point) == CRectTracker::hitNothing) {
    CView::OnLButtonDown(nFlags, point);
    return;
  }
  // Track runs its own mouse loop until the button is released and returns TRUE only when the
  // rectangle changed. The whole view is then repainted, since the block must vanish from its old
  // place too.
  if (m_tracker.Track(this, point)) Invalidate();
}

BOOL CCabinetView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd == this && m_tracker.SetCursor(this, nHitTest)) return TRUE;
  return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CCabinetView::OnCabinetCopy() {
  // The source copies the cabinet's fields now, but only the format is offered: OnRenderGlobalData
  // writes the bytes when they are asked for. Edits made to the document in between do not reach
  // the paste.
  auto* pSource = new CCabinetSource(*GetDocument());
  pSource->DelayRenderData(static_cast<CLIPFORMAT>(::RegisterClipboardFormat(kCabinetFormat)));
  pSource->SetClipboard();  // the clipboard owns it from here
}

void CCabinetView::OnCabinetCircuits() {
  // An open dialog is left as it is. A closed one leaves its object behind, which is deleted and
  // built anew, so the list is filled from the document as it is now.
  if (m_pCircuits && ::IsWindow(m_pCircuits->m_hWnd)) return;
  delete m_pCircuits;
  m_pCircuits = new CCircuitsDialog(GetDocument());
  if (!m_pCircuits->Create(IDD_CIRCUITS, this)) {
    // Cleared as well as deleted, or the destructor and the next call would delete the same object
    // again.
    delete m_pCircuits;
    m_pCircuits = nullptr;
    return;
  }
  m_pCircuits->ShowWindow(SW_SHOW);
}

// ---- The clipboard's cabinet ----

int CCabinetSource::s_nRenders = 0;
int CCabinetSource::s_nReleased = 0;

CCabinetSource::CCabinetSource(const CCabinetDoc& doc)
    : m_name(doc.m_name), m_nRows(doc.m_nRows), m_nAmps(doc.m_nAmps) {}

CCabinetSource::~CCabinetSource() { ++s_nReleased; }

BOOL CCabinetSource::OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) {
  if (lpFormatEtc->cfFormat != ::RegisterClipboardFormat(kCabinetFormat)) return FALSE;
  CSharedFile file(GMEM_MOVEABLE, 256);
  CArchive ar(&file, CArchive::store);
  ar << m_name << m_nRows << m_nAmps;
  // Close flushes the archive's buffer into the file; Detach before that would hand over memory
  // without the last bytes.
  ar.Close();
  *phGlobal = file.Detach();
  ++s_nRenders;
  return TRUE;
}

// ---- The circuit-list control ----

namespace {

// The argument of call-order index i.
VARIANT& Arg(DISPPARAMS* p, UINT i) { return p->rgvarg[p->cArgs - 1 - i]; }

LONG LongArg(DISPPARAMS* p, UINT i) {
  VARIANT v;
  VariantInit(&v);
  VariantChangeType(&v, &Arg(p, i), 0, VT_I4);
  return v.lVal;
}

}  // namespace

// The ids 1 to 4 are the ones CCircuitSheet passes to GetProperty and InvokeHelper, so the two
// classes must change together.
HRESULT CCircuitList::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* result, EXCEPINFO*,
                             UINT*) {
  switch (id) {
    case 1:  // Count
      if (flags != DISPATCH_PROPERTYGET || !result) return DISP_E_MEMBERNOTFOUND;
      result->vt = VT_I4, result->lVal = LONG(m_circuits.size());
      return S_OK;
    case 2: {  // AddCircuit(name, amps)
      // IDispatch passes arguments last first and Arg turns them round: with two arguments Arg(p,
      // 0) reads rgvarg[1], the name, and index 1 reads rgvarg[0], the amps.
      if (flags != DISPATCH_METHOD || p->cArgs != 2 || Arg(p, 0).vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
      const LONG index = LONG(m_circuits.size()) + 1;
      m_circuits[index] = {tv::BstrToAnsi(Arg(p, 0).bstrVal), LongArg(p, 1)};
      if (result) result->vt = VT_I4, result->lVal = index;
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      return S_OK;
    }
    case 3:    // CircuitName(index)
    case 4: {  // CircuitAmps(index)
      if (flags != DISPATCH_PROPERTYGET || p->cArgs != 1 || !result) return DISP_E_BADPARAMCOUNT;
      auto it = m_circuits.find(LongArg(p, 0));
      if (it == m_circuits.end()) return DISP_E_BADINDEX;
      if (id == 3) result->vt = VT_BSTR, result->bstrVal = tv::AnsiToBstr(it->second.first);
      else result->vt = VT_I4, result->lVal = it->second.second;
      return S_OK;
    }
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

LRESULT CCircuitList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint();
    return 0;
  }
  return ActiveXControl::WindowProc(message, wParam, lParam);
}

// A white list, one line per circuit: its number, name and current.
void CCircuitList::Paint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT r;
  ::GetClientRect(m_hWnd, &r);
  ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  int y = 2;
  for (const auto& [index, circuit] : m_circuits) {
    const std::string line =
        std::to_string(index) + "  " + circuit.first + "  " + std::to_string(circuit.second) + " A";
    ::TextOut(dc, 4, y, line.c_str(), int(line.size()));
    y += 16;
  }
  ::EndPaint(m_hWnd, &ps);
}

LONG CCircuitSheet::GetCount() {
  LONG result = 0;
  GetProperty(1, VT_I4, &result);
  return result;
}

LONG CCircuitSheet::AddCircuit(LPCSTR lpszName, LONG nAmps) {
  LONG result = 0;
  // One type code per argument in call order; InvokeHelper reads its variable arguments by it, so
  // the list must match what follows parms.
  static const BYTE parms[] = VTS_BSTR VTS_I4;
  InvokeHelper(2, DISPATCH_METHOD, VT_I4, &result, parms, lpszName, nAmps);
  return result;
}

CString CCircuitSheet::GetCircuitName(LONG nIndex) {
  CString result;
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(3, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms, nIndex);
  return result;
}

LONG CCircuitSheet::GetCircuitAmps(LONG nIndex) {
  LONG result = 0;
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(4, DISPATCH_PROPERTYGET, VT_I4, &result, parms, nIndex);
  return result;
}

BOOL CCircuitsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Attaches m_list to the control the dialog template created; AddCircuit below calls through
  // that control and needs it first.
  if (!m_list.SubclassDlgItem(IDC_CIRCUIT_LIST, this)) return FALSE;
  const int nRows = std::max(m_pDoc->m_nRows, 1);
  for (int i = 1; i <= m_pDoc->m_nRows; ++i) {
    CString name;
    name.Format("Kurs %d", i);
    m_list.AddCircuit(name, m_pDoc->m_nAmps / nRows);
  }
  return TRUE;
}

// ---- The main frame and the application ----

namespace {
// The separator is the first pane, where prompts appear. SetIndicators gets the count 3 as a
// literal, so it changes with this list.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;
  m_wndToolBar.SetWindowText("Standard");
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 3)) return -1;
  // Both sides must allow docking, the bar and the frame, before DockControlBar attaches the bar.
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  return 0;
}

BEGIN_MESSAGE_MAP(CPlannerApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

bool CPlannerApp::Start() {
  if (!AfxOleInit()) return false;
  AfxEnableControlContainer();
  tv::RegisterActiveXControl(kCircuitListClass, [] { return new CCircuitList; });
  // LoadStdProfileSettings reads the recent files, at most four here, from the place
  // SetRegistryKey selects, so the key comes first.
  SetRegistryKey("Tovren");
  LoadStdProfileSettings(4);
  m_pTemplate = new CMultiDocTemplate(IDR_CABINET, RUNTIME_CLASS(CCabinetDoc), RUNTIME_CLASS(CMDIChildWnd),
                                      RUNTIME_CLASS(CCabinetView));
  AddDocTemplate(m_pTemplate);
  auto* pFrame = new CMainFrame;
  if (!pFrame->LoadFrame(IDR_MAINFRAME)) return false;
  m_pMainWnd = pFrame;
  // The bars exist only once LoadFrame has run OnCreate; their saved layout is applied before the
  // window is shown, so they do not jump.
  pFrame->LoadBarState("Bars");
  pFrame->ShowWindow(SW_SHOW);
  pFrame->UpdateWindow();
  return true;
}

}  // namespace mdiapp
