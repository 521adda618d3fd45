// The layer window: its messages, state changes and layout.
#include "framont/LayerWnd.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framont/FramontIds.h"

// Shows a strip of tabs, one per layer, which its owner drives by LWM_ messages and the user by
// mouse. The window owns copies of the layers in m_pLayers and keeps the selected index in m_nSel.
// Changes are collected in a CLayerUpdate; when the outermost batch closes, its DoUpdate repairs
// the selection, computes widths, places the tabs, notifies the parent and invalidates. The array
// exists from OnCreate to OnDestroy, and the owner's messages answer kNone outside that time.
IMPLEMENT_DYNCREATE(CLayerWnd, CWnd)

BEGIN_MESSAGE_MAP(CLayerWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_WINDOWPOSCHANGED()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_GETFONT, OnGetFont)
  ON_WM_PAINT()
  ON_WM_NCHITTEST()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(LWM_ADDLAYER, OnAddLayer)
  ON_MESSAGE(LWM_INSERTLAYER, OnInsertLayer)
  ON_MESSAGE(LWM_REMOVELAYER, OnRemoveLayer)
  ON_MESSAGE(LWM_CHANGESTATE, OnChangeState)
  ON_MESSAGE(LWM_FINDLAYER, OnFindLayer)
  ON_MESSAGE(LWM_FINDLAYERCODE, OnFindLayerCode)
  ON_MESSAGE(LWM_GETSEL, OnGetSel)
  ON_MESSAGE(LWM_GETLAYER, OnGetLayer)
  ON_MESSAGE(LWM_GETCOUNT, OnGetCount)
  ON_MESSAGE(LWM_RESETCONTENTS, OnResetContents)
  ON_MESSAGE(LWM_SETSEL, OnSetSel)
END_MESSAGE_MAP()

namespace {

constexpr WORD kNone = 65535;
constexpr int kStripHeight = 26;

// Opens a batch unless one is open, and runs it when this one opened it.
class Batch {
 public:
  // m_outer is true only for the batch that BeginUpdt really opened; inner ones just add their
  // flags to it and their destructors do nothing.
  explicit Batch(CLayerWnd* wnd, BOOL (CLayerWnd::*begin)(), void (CLayerWnd::*end)(BOOL))
      : m_wnd(wnd), m_end(end), m_outer((wnd->*begin)()) {}
  ~Batch() { (m_wnd->*m_end)(m_outer); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  CLayerWnd* m_wnd;
  void (CLayerWnd::*m_end)(BOOL);
  BOOL m_outer;
};

// The method pointers are formed inside the member function that uses the macro, so Batch needs no
// access of its own to them.
#define LAYER_BATCH Batch batch(this, &CLayerWnd::BeginUpdt, &CLayerWnd::EndUpdt)

void FreeLayer(SOneLayer* layer) {
  if (!layer) return;
  delete layer->m_pName;
  delete layer;
}

}  // namespace

CLayerWnd::CLayerWnd() = default;

// After OnDestroy both calls find null pointers and do nothing; they matter for an object whose
// window never got that far.
CLayerWnd::~CLayerWnd() {
  FreeLayers();
  ReplaceFont(nullptr, FALSE);
}

// ---- Creation and destruction ----

BOOL CLayerWnd::Create(CWnd* pParent, WORD nID, int nDataWidth, DWORD dwStyle, BOOL bRecalcParent) {
  if (!pParent) return FALSE;
  CRect rect;
  pParent->GetClientRect(rect);
  rect.top = rect.bottom - kStripHeight;
  m_nDataWidth = nDataWidth;
  m_nCreateState = 1;
  const BOOL created = CWnd::Create(nullptr, nullptr, dwStyle, rect, pParent, nID);
  m_nCreateState = 0;
  if (created && bRecalcParent) {
    // The strip takes room at the bottom of the parent, so the frame has to arrange its other bars
    // and its view again.
    if (CFrameWnd* frame = pParent->IsFrameWnd() ? static_cast<CFrameWnd*>(pParent) : pParent->GetParentFrame())
      frame->RecalcLayout(TRUE);
  }
  return created && m_hWnd != nullptr;
}

BOOL CLayerWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // The low 16 style bits stay as the caller gave them; the child and clipping styles are set
  // whatever was passed.
  cs.style = (cs.style & 0x1890FFFF) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // Room for the border: a strip of 26 pixels becomes a window of 30.
  if (cs.style & WS_BORDER) cs.cy += 4;
  cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return CWnd::PreCreateWindow(cs);
}

// The object deletes itself once its window is gone, so it must come from new and must not be used
// after that.
void CLayerWnd::PostNcDestroy() { delete this; }

int CLayerWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  m_pLayers = new CPtrArray;
  LoadResObjects();
  CreateLayerFont();
  const BOOL outer = BeginUpdt();
  // The window is only being created, so the first batch computes sizes without invalidating
  // anything. The font has to exist before RecalcTextSizes measures it.
  if (m_pUpdate) m_pUpdate->m_bRedraw = FALSE;
  RecalcTextSizes();
  EndUpdt(outer);
  return 0;
}

void CLayerWnd::OnDestroy() {
  FreeResObjects();
  ReplaceFont(nullptr, FALSE);
  FreeLayers();
  CWnd::OnDestroy();
}

void CLayerWnd::LoadResObjects() {
  if (m_hCursor) ::DestroyCursor(m_hCursor);
  m_hCursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(IDC_FRAMONT_LAYER), RT_GROUP_CURSOR),
                           MAKEINTRESOURCE(IDC_FRAMONT_LAYER));
}

void CLayerWnd::FreeResObjects() {
  if (m_hCursor) ::DestroyCursor(m_hCursor);
  m_hCursor = nullptr;
}

void CLayerWnd::CreateLayerFont() {
  HFONT font = ::CreateFont(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "Arial");
  ReplaceFont(font, TRUE);
}

// Deleting a CFont also deletes the GDI font attached to it. One received through WM_SETFONT
// belongs to its sender and is therefore detached first; one made in CreateLayerFont goes with the
// wrapper. A null font leaves the window without one, and text is then measured with the DC's
// default.
void CLayerWnd::ReplaceFont(HFONT hFont, BOOL bOwn) {
  if (m_pFont) {
    if (!m_bOwnFont) m_pFont->Detach();
    delete m_pFont;  // deletes only a font made here
    m_pFont = nullptr;
  }
  m_bOwnFont = FALSE;
  if (!hFont) return;
  m_pFont = new CFont;
  m_pFont->Attach(hFont);
  m_bOwnFont = bOwn;
}

void CLayerWnd::FreeLayers() {
  if (!m_pLayers) return;
  for (INT_PTR i = 0; i < m_pLayers->GetSize(); ++i) FreeLayer(static_cast<SOneLayer*>(m_pLayers->GetAt(i)));
  delete m_pLayers;
  m_pLayers = nullptr;
  m_nSel = kNone;
}

// Any index out of range gives null. Callers rely on this for kNone, which lies beyond the end as
// long as there are fewer than 65536 layers.
SOneLayer* CLayerWnd::GetLayer(int nIndex) const {
  if (!m_pLayers || nIndex < 0 || nIndex >= m_pLayers->GetSize()) return nullptr;
  return static_cast<SOneLayer*>(m_pLayers->GetAt(nIndex));
}

// ---- Batches ----

BOOL CLayerWnd::BeginUpdt() {
  if (m_pUpdate) return FALSE;
  m_pUpdate = new CLayerUpdate(this);
  return TRUE;
}

void CLayerWnd::EndUpdt(BOOL bOuter) {
  if (!bOuter || !m_pUpdate) return;
  // m_pUpdate stays set while DoUpdate runs, so SelectLayer and ChangeState called from there join
  // this batch instead of opening another one inside it.
  m_pUpdate->DoUpdate();
  delete m_pUpdate;  // clears m_pUpdate
}

// ---- State ----

WORD CLayerWnd::GetState(WORD nItem) const {
  const SOneLayer* layer = GetLayer(nItem);
  return layer ? layer->m_wState : 0;
}

// Bits are cleared first and set afterwards, so a bit in both masks ends up set: state 3 with
// clear 1 and set 4 becomes 6. The result is the former state, and also 0 when there is no such
// layer.
WORD CLayerWnd::ChangeState(WORD nItem, WORD wClear, WORD wSet, BOOL bNotify) {
  SOneLayer* layer = GetLayer(nItem);
  if (!layer) return 0;
  LAYER_BATCH;
  const WORD former = layer->m_wState;
  layer->m_wState = WORD((former & ~wClear) | wSet);
  if (bNotify) NotifyLayerChange(nItem);
  m_pUpdate->m_dwFlags |= CLayerUpdate::stateChanged;
  m_pUpdate->AddDraw(CLayerUpdate::drawRange, nItem, nItem);
  return former;
}

// kNone removes the selection. A disabled or missing layer is refused with FALSE, while the layer
// already selected gives TRUE without any update or notice.
BOOL CLayerWnd::SelectLayer(WORD nItem, BOOL bNotify) {
  if (!m_pLayers) return FALSE;
  if (nItem == m_nSel) return TRUE;
  if (nItem != kNone && (!IsValid(nItem) || !(GetState(nItem) & LAYER_ENABLED))) return FALSE;
  LAYER_BATCH;
  m_pUpdate->m_dwFlags |= CLayerUpdate::selChanged;
  if (m_nSel == kNone || nItem == kNone) {
    // Going to or from no selection changes how many tabs are wide, so selNone makes DoUpdate
    // compute the widths again.
    m_pUpdate->m_dwFlags |= CLayerUpdate::selNone;
    m_pUpdate->AddDraw(CLayerUpdate::drawAll);
  } else {
    m_pUpdate->AddDraw(CLayerUpdate::drawRange, m_nSel, nItem);
  }
  if (SOneLayer* former = GetLayer(m_nSel)) former->m_wState &= WORD(~LAYER_SELECTED);
  m_nSel = nItem;
  if (SOneLayer* layer = GetLayer(nItem)) layer->m_wState |= LAYER_SELECTED;
  if (bNotify) NotifySelChange(nItem);
  return TRUE;
}

// Ensures that a strip with layers has an enabled one selected. The present selection is kept if
// it is enabled; otherwise the first enabled layer takes over.
void CLayerWnd::ValidSelect() {
  const int count = GetCount();
  if (count == 0) {
    if (m_nSel != kNone) SelectLayer(kNone, TRUE);
    return;
  }
  if (IsValid(m_nSel) && (GetState(m_nSel) & LAYER_ENABLED)) return;
  for (int i = 0; i < count; ++i) {
    if (GetState(WORD(i)) & LAYER_ENABLED) {
      SelectLayer(WORD(i), TRUE);
      return;
    }
  }
  // All layers are disabled, so the first is switched on; it must be enabled before SelectLayer
  // will accept it.
  ChangeState(0, 0, LAYER_ENABLED, TRUE);
  SelectLayer(0, TRUE);
}

void CLayerWnd::ResetContents() {
  LAYER_BATCH;
  for (INT_PTR i = 0; i < m_pLayers->GetSize(); ++i) FreeLayer(static_cast<SOneLayer*>(m_pLayers->GetAt(i)));
  // m_nSel still holds its old index here. At the end of the batch ValidSelect finds no layers and
  // removes the selection, which also notifies the parent.
  m_pLayers->RemoveAll();
  m_pUpdate->m_dwFlags |= CLayerUpdate::removed;
  m_pUpdate->AddDraw(CLayerUpdate::drawAll);
}

void CLayerWnd::NotifySelChange(WORD) {}
void CLayerWnd::NotifyLayerChange(WORD) {}

void CLayerWnd::Notify() {
  // Sent as a control does it, with the window's id and notification code 0. SendMessage returns
  // only after the parent has handled it.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- Messages of the owner ----

LRESULT CLayerWnd::OnAddLayer(WPARAM, LPARAM lParam) {
  if (!m_pLayers) return kNone;
  OnInsertLayer(kNone, lParam);
  return kNone;  // the position passed on, as callers have always had it
}

// Name and code are copied, so the caller keeps its own structure. The hot layer's focus is
// dropped first because the indexes are about to shift.
LRESULT CLayerWnd::OnInsertLayer(WPARAM wParam, LPARAM lParam) {
  const auto* source = reinterpret_cast<const SOneLayer*>(lParam);
  if (!m_pLayers || !source) return kNone;
  SetLayerFocus(kNone);
  LAYER_BATCH;
  auto* layer = new (std::nothrow) SOneLayer;
  if (!layer) return kNone;
  layer->m_pName = new (std::nothrow) CString(source->m_pName ? static_cast<const char*>(*source->m_pName) : "");
  if (!layer->m_pName) {
    delete layer;
    return kNone;
  }
  // Three characters at most are kept: "ABCD" is stored as "ABC".
  std::strncpy(layer->m_szCode, source->m_szCode, 3);
  layer->m_szCode[3] = '\0';
  // The selected bit is the window's to give: it is set by the selection.
  layer->m_wState = WORD(source->m_wState & ~LAYER_SELECTED);
  const WORD position = WORD(wParam);
  // Positions past the end append: kNone with three layers gives 3.
  const int at = std::min<int>(position, GetCount());
  m_pLayers->InsertAt(at, layer);
  if (m_nSel != kNone && at <= m_nSel) ++m_nSel;  // the selected layer stays selected
  m_pUpdate->m_dwFlags |= CLayerUpdate::inserted;
  m_pUpdate->AddDraw(CLayerUpdate::drawAll);
  // Needs the layer in the array already. SelectLayer refuses it if it is disabled.
  if (source->m_wState & LAYER_SELECTED) SelectLayer(WORD(at), TRUE);
  // This is the position asked for, which can differ from the place actually used.
  return wParam;
}

LRESULT CLayerWnd::OnRemoveLayer(WPARAM wParam, LPARAM) {
  const WORD index = WORD(wParam);
  if (!m_pLayers || !IsValid(index)) return kNone;
  SetLayerFocus(kNone);
  LAYER_BATCH;
  // The record is freed while its index still finds it; RemoveAt drops only the pointer.
  FreeLayer(GetLayer(index));
  m_pLayers->RemoveAt(index);
  // The same layer stays selected; when it is the one removed, the batch
  // selects the first enabled one.
  if (m_nSel != kNone && index < m_nSel)
    --m_nSel;
  else if (index == m_nSel)
    m_nSel = kNone;
  m_pUpdate->m_dwFlags |= CLayerUpdate::removed;
  m_pUpdate->AddDraw(CLayerUpdate::drawAll);
  return wParam;
}

LRESULT CLayerWnd::OnChangeState(WPARAM wParam, LPARAM lParam) {
  if (!m_pLayers) return kNone;
  // The low word holds the bits to clear, the high word those to set.
  return ChangeState(WORD(wParam), LOWORD(lParam), HIWORD(lParam), TRUE);
}

LRESULT CLayerWnd::OnFindLayer(WPARAM, LPARAM lParam) {
  const char* name = reinterpret_cast<const char*>(lParam);
  if (!m_pLayers) return kNone;
  if (!name) return kNone;
  // The comparison respects case, and of several layers with the same name the first is found.
  for (int i = 0; i < GetCount(); ++i)
    if (GetLayer(i)->m_pName && *GetLayer(i)->m_pName == name) return i;
  return kNone;
}

LRESULT CLayerWnd::OnFindLayerCode(WPARAM, LPARAM lParam) {
  const char* code = reinterpret_cast<const char*>(lParam);
  if (!m_pLayers) return kNone;
  if (!code) return kNone;
  // The terminator is compared too, so a search for "ABCD" does not find the layer stored as
  // "ABC".
  for (int i = 0; i < GetCount(); ++i)
    if (std::strncmp(GetLayer(i)->m_szCode, code, sizeof GetLayer(i)->m_szCode) == 0) return i;
  return kNone;
}

LRESULT CLayerWnd::OnGetSel(WPARAM, LPARAM) { return m_pLayers ? m_nSel : kNone; }

// The target's former name string is freed, as callers expect; a target
// without one gets a new string.
LRESULT CLayerWnd::OnGetLayer(WPARAM wParam, LPARAM lParam) {
  const SOneLayer* layer = m_pLayers ? GetLayer(WORD(wParam)) : nullptr;
  if (!layer) return kNone;
  // A null target is allowed and merely asks for the state.
  if (auto* target = reinterpret_cast<SOneLayer*>(lParam)) {
    // The target's name pointer must therefore be null or come from new; an uninitialised one may
    // not be passed. The new string belongs to the caller.
    delete target->m_pName;
    target->m_pName = new CString(layer->m_pName ? static_cast<const char*>(*layer->m_pName) : "");
    std::memcpy(target->m_szCode, layer->m_szCode, sizeof target->m_szCode);
    target->m_wState = layer->m_wState;
  }
  return layer->m_wState;
}

LRESULT CLayerWnd::OnGetCount(WPARAM, LPARAM) { return m_pLayers ? GetCount() : kNone; }

LRESULT CLayerWnd::OnResetContents(WPARAM, LPARAM) {
  if (!m_pLayers) return kNone;
  SetLayerFocus(kNone);
  ResetContents();
  return 0;
}

LRESULT CLayerWnd::OnSetSel(WPARAM wParam, LPARAM) {
  if (!m_pLayers) return kNone;
  const WORD former = m_nSel;
  SelectLayer(WORD(wParam), TRUE);
  // The former index comes back even when the new layer was refused, so success shows only in a
  // later LWM_GETSEL.
  return former;
}

// ---- Window messages ----

void CLayerWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  CWnd::OnWindowPosChanged(lpwndpos);
  // Moves without a change of size need no layout.
  if (!m_pLayers || (lpwndpos->flags & SWP_NOSIZE)) return;
  LAYER_BATCH;
  m_pUpdate->m_dwFlags |= CLayerUpdate::sizeChanged;
  m_pUpdate->AddDraw(CLayerUpdate::drawAll);
}

LRESULT CLayerWnd::OnSetFont(WPARAM wParam, LPARAM lParam) {
  ReplaceFont(reinterpret_cast<HFONT>(wParam), FALSE);
  if (!m_pLayers) return 0;
  LAYER_BATCH;
  // The flag only governs repainting; the widths and tab places are computed either way.
  m_pUpdate->m_bRedraw = BOOL(LOWORD(lParam));
  RecalcTextSizes();
  return 0;
}

LRESULT CLayerWnd::OnGetFont(WPARAM, LPARAM) {
  return reinterpret_cast<LRESULT>(m_pFont ? m_pFont->GetSafeHandle() : nullptr);
}

LRESULT CLayerWnd::OnNcHitTest(CPoint point) {
  const LRESULT hit = CWnd::OnNcHitTest(point);
  // Windows sends this message ahead of WM_SETCURSOR and WM_MOUSEMOVE, whose handlers use the tab
  // found here. The reset makes a gap between tabs count as no layer.
  m_nHotItem = kNone;
  if (hit == HTCLIENT) {
    CPoint client = point;
    ScreenToClient(&client);
    for (int i = 0; i < GetCount(); ++i) {
      if (GetLayer(i)->m_rcItem.PtInRect(client)) {
        m_nHotItem = WORD(i);
        break;
      }
    }
  }
  return hit;
}

BOOL CLayerWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd == this && nHitTest == HTCLIENT && m_nHotItem != kNone && m_hCursor) {
    ::SetCursor(m_hCursor);
    // TRUE stops further handling, which would otherwise put the class arrow back.
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CLayerWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd::OnMouseMove(nFlags, point);
  // Called only on a change of tab, not for each movement within one.
  if (m_nHotItem != m_nFocus) SetLayerFocus(m_nHotItem);
}

void CLayerWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // The hot layer of the press itself, not of the last hit test.
  WORD hot = kNone;
  for (int i = 0; i < GetCount(); ++i) {
    if (GetLayer(i)->m_rcItem.PtInRect(point)) {
      hot = WORD(i);
      break;
    }
  }
  m_nHotItem = hot;
  if (hot == kNone) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (nFlags & (MK_SHIFT | MK_CONTROL)) {
    const BOOL enabled = (GetState(hot) & LAYER_ENABLED) != 0;
    // Shift or Ctrl toggles the layer instead of selecting it. If layer 2 is selected and the only
    // enabled one, this switches it off, and the end of the batch enables and selects layer 0.
    ChangeState(hot, enabled ? LAYER_ENABLED : 0, enabled ? 0 : LAYER_ENABLED, TRUE);
    return;
  }
  SelectLayer(hot, TRUE);
}

// The class has CS_DBLCLKS, so the second press of a double click arrives here and not in
// OnLButtonDown. Ignoring it means a fast double click with Ctrl toggles a layer only once.
void CLayerWnd::OnLButtonDblClk(UINT, CPoint) {}

// ---- Layout ----

CRect CLayerWnd::GetDrawRect() const {
  CRect rect;
  GetClientRect(rect);
  // Of a client area 26 pixels high, 21 are left for the tabs.
  rect.DeflateRect(3, 2, 3, 3);
  return rect;
}

void CLayerWnd::RecalcTextSizes() {
  CClientDC dc(const_cast<CLayerWnd*>(this));
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  if (old) dc.SelectObject(old);
  // Wide enough for the three characters of a code in any letters. With a widest character of 15
  // and a data width of 100, a plain tab takes 45 and the selected one 145.
  m_nCodeWidth = 3 * metrics.tmMaxCharWidth;
  m_nSelWidth = m_nDataWidth + m_nCodeWidth;
  if (!m_pUpdate) return;
  m_pUpdate->m_dwFlags |= CLayerUpdate::metricsChanged;
  m_pUpdate->AddDraw(CLayerUpdate::drawAll);
}

// Chooses among three layouts by the width available and records in the open batch what changed,
// so it needs m_pUpdate to be set.
void CLayerWnd::RecalcGraphSizes() {
  const int n = GetCount();
  if (n == 0) return;
  const int width = GetDrawRect().Width();
  const bool selected = m_nSel != kNone;
  // Counts the spacing RecalcItemsRect adds: 2 pixels after each tab, and 8 more ahead of a
  // selected tab that is not the first.
  const int base = (selected && m_nSel != 0) ? 2 * n + 16 : 2 * n + 8;
  const int minimum = m_nCodeWidth * (n - 1) + base + (selected ? m_nSelWidth : m_nCodeWidth);
  const int full = m_nSelWidth * n + base;
  int gap = m_nGap, extra = m_nExtra, overflow = 0, offset = 0;
  // Take four layers, code width 40, selected width 140 and layer 0 selected: base is 16, minimum
  // 276 and full 576. A width of 600 gives every tab 140 and a gap of 24 / 5 = 4.
  if (full <= width) {
    extra = m_nSelWidth - m_nCodeWidth;
    gap = (width - full) / (n + 1);
  } else if (minimum <= width) {
    // At 336 in the same example the 60 spare pixels go to the three unselected tabs, 20 each.
    gap = 0;
    if (!selected)
      extra = (width - minimum) / n;
    else if (n >= 2)
      extra = (width - minimum) / (n - 1);
  } else {
    // At 250 the tabs lack 26 pixels; the scroll offset is cut down to that.
    overflow = minimum - width;
    offset = std::min(m_nOffset, overflow);
    gap = extra = 0;
  }
  if (overflow != m_nOverflow) {
    m_pUpdate->m_dwFlags |= CLayerUpdate::offsetChanged | CLayerUpdate::overflowChanged;
    m_pUpdate->AddDraw(CLayerUpdate::drawAll);
  } else if (offset != m_nOffset) {
    if (offset == 0 || m_nOffset == 0 || offset == overflow || m_nOffset == overflow) {
      m_pUpdate->AddDraw(CLayerUpdate::drawAll);
    } else {
      m_pUpdate->m_dwFlags |= CLayerUpdate::offsetChanged;
      m_pUpdate->AddDraw(CLayerUpdate::drawShift, offset - m_nOffset);
    }
  }
  if (gap != m_nGap || extra != m_nExtra) {
    m_pUpdate->m_dwFlags |= CLayerUpdate::gapChanged;
    m_pUpdate->AddDraw(CLayerUpdate::drawAll);
  }
  // Stored last, because the comparisons above need the former values.
  m_nOverflow = overflow;
  m_nOffset = offset;
  m_nGap = gap;
  m_nExtra = extra;
}

void CLayerWnd::RecalcItemsRect() {
  const CRect area = GetDrawRect();
  int x = area.left + m_nGap;
  for (int i = 0; i < GetCount(); ++i) {
    SOneLayer* layer = GetLayer(i);
    int width = m_nCodeWidth + m_nExtra;
    if (i == m_nSel) {
      // Example with left edge 3, no gap, plain tabs 60 wide, selected ones 140 and layer 1
      // selected: tab 0 spans 3 to 63, x moves to 65, and the selected tab starts at 73 and ends
      // at 213.
      if (i != 0 && m_nGap == 0) x += 8;
      width = m_nSelWidth;
    }
    layer->m_rcItem.SetRect(x, area.top, x + width, area.bottom);
    x = layer->m_rcItem.right + m_nGap + 2;
    m_pUpdate->AddDraw(CLayerUpdate::drawRange, i, WORD(i));
  }
}

void CLayerWnd::InvalidateLayer(WORD a, WORD b) {
  const SOneLayer* low = GetLayer(std::min(a, b));
  const SOneLayer* high = GetLayer(std::max(a, b));
  if (!low || !high) return;
  // Reaches left from the tab's right edge by the selected width, the widest a tab gets, so a tab
  // that was wide before is covered as well. The order of a and b does not matter.
  CRect rect(low->m_rcItem.right - m_nSelWidth - 10, low->m_rcItem.top, high->m_rcItem.right + 10,
             high->m_rcItem.bottom);
  InvalidateRect(rect, TRUE);
}

// ---- The batch ----

CLayerUpdate::CLayerUpdate(CLayerWnd* pWnd) : m_pWnd(pWnd) {}

CLayerUpdate::~CLayerUpdate() {
  // Frees the window for the next BeginUpdt.
  if (m_pWnd && m_pWnd->m_pUpdate == this) m_pWnd->m_pUpdate = nullptr;
}

// Merges repaint requests into one kind. Ranges join: 2 to 2 followed by 5 to 3 gives 2 to 5. A
// shift is kept only if it comes first and stays alone; any other mixture becomes drawAll, which
// nothing later narrows.
void CLayerUpdate::AddDraw(DWORD dwKind, int a, WORD b) {
  if (dwKind == 0 || (m_dwFlags & drawAll)) return;
  switch (dwKind) {
    case drawAll:
      break;
    case drawShift:
      if (!(m_dwFlags & drawKinds)) {
        m_dwFlags |= drawShift;
        m_nItem = a;
        return;
      }
      break;
    case drawRange: {
      if (m_dwFlags & drawShift) break;
      const WORD low = WORD(std::min<int>(a, b)), high = WORD(std::max<int>(a, b));
      if (m_dwFlags & drawRange) {
        m_nFirst = std::min(m_nFirst, low);
        m_nLast = std::max(m_nLast, high);
      } else {
        m_dwFlags |= drawRange;
        m_nFirst = low;
        m_nLast = high;
      }
      return;
    }
    default:
      break;
  }
  m_dwFlags = (m_dwFlags & ~(drawShift | drawRange)) | drawAll;
}

// The order matters because each step can add flags that the next one tests: ValidSelect may set
// selChanged or selNone, and RecalcGraphSizes may set gapChanged.
void CLayerUpdate::DoUpdate() {
  CLayerWnd* wnd = m_pWnd;
  wnd->SetLayerFocus(65535);
  if (m_dwFlags & (removed | inserted | stateChanged)) wnd->ValidSelect();
  if (m_dwFlags & (sizeChanged | removed | inserted | metricsChanged | selNone)) wnd->RecalcGraphSizes();
  // New, removed and resized strips need their tabs placed even when the
  // widths came out as before.
  if (m_dwFlags & (selChanged | metricsChanged | gapChanged | sizeChanged | removed | inserted)) wnd->RecalcItemsRect();
  // One notice per batch, however many layers changed, and it goes out even if repainting is off.
  if (m_dwFlags & (stateChanged | selChanged)) wnd->Notify();
  if (!m_bRedraw || (m_dwFlags & drawShift) || !wnd->m_hWnd) return;
  if ((m_dwFlags & drawRange) && wnd->IsValid(m_nFirst) && wnd->IsValid(m_nLast))
    wnd->InvalidateLayer(m_nFirst, m_nLast);
  else if (m_dwFlags & drawAll)
    wnd->Invalidate(TRUE);
}
