// The drawing document: its drawing's lifecycle, the modified flag, repaint
// hints, drawing into a view, pasting, the scale and the thin engine calls.
#include "plandor/BriselDoc.h"

#include <afxext.h>

#include <algorithm>
#include <cstring>

#include "EngineColour.h"
#include "export/ExtendedDC.h"
#include "framont/BaseMdiChild.h"
#include "framont/GraphView.h"
#include "grafex/Grafex.h"
#include "plandor/PlandorIds.h"

// Owns one engine drawing through m_hMGU and keeps the document's flags and views in step with it.
// After a paste the engine reports the areas it touched; InvalidateRects sends them to the views
// at once or joins them in m_rcPending, which Redraw sends later. While m_bRefresh is off, these
// repaints and the selection and change hints are held back, and SetRefresh flushes the joined
// area when it is turned on again. Packed drawings carry content in and out for opening, saving
// and pasting.
IMPLEMENT_SERIAL(CBriselDoc, CBaseDoc, 1)

namespace {

constexpr BYTE kHitTolerance = 5;

// Four zeros mean "no area". An emptiness test would not do: with the top above the bottom, an
// ordinary area such as left 0, top 50, right 80, bottom 10 has a negative height and would count
// as empty.
bool IsAllZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// The drawing's rectangles have their top above their bottom: growing by 2
// on every side is (2, -2) in the framework's terms.
void Grow(RECT& r) {
  // Left 10, top 50, right 80, bottom 20 becomes 8, 52, 82, 18.
  r.left -= 2, r.right += 2;
  r.top += 2, r.bottom -= 2;
}

// An empty drawing with the built-in defaults, the five fonts and the hit
// tolerance of the document's drawings.
HMGU NewDrawing() {
  HMGU drawing = SK_CreateBrisel(0);
  if (drawing) {
    CBriselDoc::LoadBriselFonts(drawing);
    BYTE tolerance = kHitTolerance;
    SK_SetControl(drawing, 24, &tolerance);
  }
  return drawing;
}

}  // namespace

CBriselDoc::CBriselDoc() = default;

// A decor snapshot that neither a commit nor a roll-back ended is freed
// here too, so that the drawing it holds does not outlive the document.
CBriselDoc::~CBriselDoc() {
  DestroyOldhGM();
  // A derived class's override is already out of reach during destruction; the qualified name says
  // so openly.
  if (m_hMGU) CBriselDoc::DeleteContents();
}

// ---------------------------------------------------------------- lifecycle

BOOL CBriselDoc::OnNewDocument() {
  // The old drawing has to go before m_hMGU is overwritten below, or its handle would be lost. The
  // steps after NewDrawing run even when it gave null; only the answer reports that.
  DeleteContents();
  m_drawStyle = CDrawStyle();
  m_hMGU = NewDrawing();
  SetDefaults(0xFF);
  ReadSelectionCounts();
  SetModifiedFlag(TRUE);
  SetCurrentTextFontAndStyle(&m_textStyle);
  return m_hMGU != nullptr;
}

void CBriselDoc::DeleteContents() {
  if (m_hMGU) {
    SK_DestroyBrisel(m_hMGU);
    // The null handle keeps a second call, such as the destructor's, from destroying the same
    // drawing again.
    m_hMGU = nullptr;
  }
  CBaseDoc::DeleteContents();
}

// Unlike OnNewDocument, this keeps the document's styles and does not call SetModifiedFlag. The
// old and new contents share no single area, so the whole view is repainted.
BOOL CBriselDoc::ResetDraw() {
  if (m_hMGU) SK_DestroyBrisel(m_hMGU);
  m_hMGU = NewDrawing();
  Invalidate(0);
  return m_hMGU != nullptr;
}

void CBriselDoc::LoadBriselFonts(HMGU hMGU) {
  for (int i = 0; i < IDS_BRISEL_FONT_COUNT; ++i) {
    CString face;
    // A string that cannot be loaded skips its slot only; the later fonts keep their own numbers.
    if (!face.LoadString(IDS_BRISEL_FONT_FIRST + i)) continue;
    char name[CTextStyle::kFaceSize] = {};
    // At most 31 characters are copied into the zeroed array, so the name stays terminated.
    std::strncpy(name, face, sizeof name - 1);
    SK_TableFontNames(hMGU, WORD(i), name, 39);
  }
}

void CBriselDoc::DestroyOldhGM() {
  if (m_hOldMGU) SK_DestroyBrisel(m_hOldMGU);
  m_hOldMGU = nullptr;
}

BOOL CBriselDoc::IsModified() {
  // The engine holds a modified flag of its own, so a change counts when either the drawing or the
  // base document is marked.
  if (m_hMGU && SK_GetControl(m_hMGU, 23, nullptr)) return TRUE;
  return CBaseDoc::IsModified();
}

void CBriselDoc::SetModifiedFlag(BOOL bModified) {
  CBaseDoc::SetModifiedFlag(bModified);
  if (!m_hMGU) return;
  // Both flags are written together: clearing only the base one would leave IsModified answering
  // TRUE after a save.
  BYTE flag = bModified ? 1 : 0;
  SK_SetControl(m_hMGU, 23, &flag);
}

HPACKED CBriselDoc::GetPacked(BOOL bSelectedOnly) {
  return m_hMGU ? SK_CreatePacked(m_hMGU, bSelectedOnly ? BYTE('"') : BYTE('!')) : nullptr;
}

BOOL CBriselDoc::AppendPacked(void* pPacked, CPoint* pAt) {
  if (!m_hMGU || !pPacked) return FALSE;
  const POINT at = pAt ? POINT{pAt->x, pAt->y} : POINT{0, 0};
  const WORD result = SK_AddPacked(m_hMGU, static_cast<HPACKED>(pPacked), ')', nullptr, 0, at, 0);
  InvalidateRects(FALSE);
  // 0xFFFF is the engine's success answer, not an error code.
  if (result != 0xFFFF) return FALSE;
  Redraw();
  return TRUE;
}

BOOL CBriselDoc::OnOpenDocument(void* pPacked) {
  // The qualified call stays with this class's version even if a derived document overrides it.
  if (!CBriselDoc::OnNewDocument()) return FALSE;
  CPoint origin(0, 0);
  if (!AppendPacked(pPacked, &origin)) return FALSE;
  // OnNewDocument marked the document as modified; a drawing just loaded must not count as
  // changed.
  SetModifiedFlag(FALSE);
  SetCurrentTextFontAndStyle(&m_textStyle);
  return TRUE;
}

BOOL CBriselDoc::OnSaveDocument(void** ppPacked) {
  if (!ppPacked) return FALSE;
  *ppPacked = GetPacked(FALSE);
  if (!*ppPacked) return FALSE;
  // Cleared only once the packed copy exists, so a failed save leaves the document marked as
  // modified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CBriselDoc::OnGetCouchesDecorEditables(void*) { return TRUE; }

// ---------------------------------------------------------------- repaint

void CBriselDoc::OnDrawData(CDC* pDC, long lHint, CObject* pHint) { CBaseDoc::OnDrawData(pDC, lHint, pHint); }

void CBriselDoc::Invalidate(WORD wLabel) {
  if (!m_hMGU) return;
  if (wLabel != 0) {
    tagCOMM comm{};
    tagBLOCK points{};
    const int found = SK_DataComm(m_hMGU, wLabel, &comm, &points);
    // Only the object's rectangle is needed here, so the point block that came with it is freed at
    // once, whether or not the object was found.
    if (points.handle) SK_GlobalFree(points.handle);
    if (found) {
      RECT area = comm.rect;
      Grow(area);
      // The hint points to a local rectangle. That works because UpdateAllViews calls the views
      // before it returns; a view must not keep the pointer.
      UpdateAllViews(nullptr, HINT_BRISEL_REPAINT, reinterpret_cast<CObject*>(&area));
      return;
    }
  }
  UpdateAllViews(nullptr, HINT_BRISEL_REPAINT, nullptr);
}

void CBriselDoc::InvalidateRects(BOOL bCollect) {
  if (!m_hMGU) return;
  for (BYTE code : {BYTE(92), BYTE(91)}) {
    RECT area{};
    if (!SK_GetControl(m_hMGU, code, &area) || IsAllZero(area)) continue;
    Grow(area);
    if (!bCollect && m_bRefresh) {
      UpdateAllViews(nullptr, HINT_BRISEL_REPAINT, reinterpret_cast<CObject*>(&area));
    } else if (IsAllZero(m_rcPending)) {
      // The first area replaces the zeros. Joining it with them would stretch the repaint to the
      // origin.
      m_rcPending = area;
    } else {
      // The union takes the larger top and the smaller bottom. Left 10, top 50, right 40, bottom
      // 20 joined with 30, 70, 60, 35 gives 10, 70, 60, 20.
      m_rcPending.left = std::min(m_rcPending.left, area.left);
      m_rcPending.right = std::max(m_rcPending.right, area.right);
      m_rcPending.top = std::max(m_rcPending.top, area.top);
      m_rcPending.bottom = std::min(m_rcPending.bottom, area.bottom);
    }
  }
  SK_SetControl(m_hMGU, 93, nullptr);
}

void CBriselDoc::Redraw() {
  if (!m_bRefresh || IsAllZero(m_rcPending)) return;
  RECT area = m_rcPending;
  Grow(area);
  // Emptied before the views are told, so that an area reported while they handle the hint starts
  // a new collection and is not wiped afterwards.
  m_rcPending.SetRectEmpty();
  UpdateAllViews(nullptr, HINT_BRISEL_REPAINT, reinterpret_cast<CObject*>(&area));
}

// Only the joined area is caught up on. Selection and change hints that fell due while refresh was
// off are not sent later.
void CBriselDoc::SetRefresh(BOOL bOn) {
  m_bRefresh = bOn;
  if (bOn) Redraw();
}

void CBriselDoc::OnSelChangeBrisel() {
  if (m_bRefresh) UpdateAllViews(nullptr, HINT_BRISEL_SELCHANGE, nullptr);
}

void CBriselDoc::DrawingChanged() {
  if (m_bRefresh) UpdateAllViews(nullptr, HINT_BRISEL_CHANGED, nullptr);
}

// The engine draws with its own mapping, so the window and viewport of the device context are
// handed over before each restore. A mode other than the two tested at the end draws nothing.
void CBriselDoc::DrawData(CBriselView*, CDC* pDC, UINT nMode, RECT* pClip) {
  if (!m_hMGU || !pDC) return;
  POINT origin{};
  SIZE extent{};
  C_extended_dc::getWindowOrgEx(pDC, &origin);
  C_extended_dc::getWindowExtEx(pDC, &extent);
  tagORGEXT window{origin.x, origin.y, extent.cx, extent.cy};
  SK_SetMap(m_hMGU, 46, &window);
  C_extended_dc::getViewportOrgEx(pDC, &origin);
  C_extended_dc::getViewportExtEx(pDC, &extent);
  tagORGEXT viewport{origin.x, origin.y, extent.cx, extent.cy};
  SK_SetMap(m_hMGU, 47, &viewport);
  const HDC hdc = C_extended_dc::get_hdc(pDC);
  SetDefaults(4);
  if (nMode == DRAW_BRISEL_ALL) SK_RestoreScreen(m_hMGU, hdc, pClip);
  else if (nMode == DRAW_BRISEL_SELECTION) SK_RestoreSelectScreen(m_hMGU, hdc, pClip, SK_TYPEDRAW_TURNED);
}

// ---------------------------------------------------------------- paste and clipboard

BOOL CBriselDoc::PasteObject(UINT, void* pPacked, CPoint* pAt) {
  if (!m_hMGU || !pPacked || !pAt) return FALSE;
  const WORD result = SK_AddPackedEX(m_hMGU, static_cast<HPACKED>(pPacked), ')', 0xFFFFFFFF, nullptr,
                                     m_bSelectNew, POINT{pAt->x, pAt->y}, 1);
  InvalidateRects(FALSE);
  if (result == 0xFFFF) {
    SetModifiedFlag(TRUE);
    Redraw();
    OnSelChangeBrisel();
    return TRUE;
  }
  // Only the segment limit is explained to the user; any other refusal shows in the answer alone.
  if (result == SK_ERR_SEGMENT_LIMIT) AfxMessageBox(IDS_BRISEL_SEGMENT_LIMIT, MB_OK);
  return FALSE;
}

HPACKED CBriselDoc::GetClipboardData() { return SK_IsClipboardAvailable() ? SK_GetPackedClip(nullptr) : nullptr; }

HPACKED CBriselDoc::GetClipboardDataEx() {
  return SK_IsClipboardAvailableEx() ? SK_GetPackedClipEx(nullptr) : nullptr;
}

void CBriselDoc::UnSelectAll() {
  if (!m_hMGU) return;
  SK_SetObject(m_hMGU, '!', nullptr, nullptr, nullptr, 0, 0);
  OnSelChangeBrisel();
}

// ---------------------------------------------------------------- active view, scale, bars

CView* CBriselDoc::ActiveView() {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
  return child ? child->GetActiveView() : nullptr;
}

void CBriselDoc::ResetVirtualEditZone() {
  // When the active view is no graphic view, the zone keeps its earlier value.
  if (auto* view = dynamic_cast<CGraphView*>(ActiveView())) m_rcVirtualEditZone = view->GetViewContext().rcLPage();
}

void CBriselDoc::SetSuperScale(float fScale) {
  m_fSuperScale = fScale;
  ResetVirtualEditZone();
  // A copy is converted, so m_rcVirtualEditZone keeps the page as the view gave it. With the
  // identity hooks of this class the engine receives that same page as its work rectangle.
  CRect work = m_rcVirtualEditZone;
  VirtualToLogic(&work);
  LogicToVirtualHalf(&work);
  RECT rect = work;
  // Without a graphic view there is no page: an empty work rectangle would
  // refuse every object made or copied from here on.
  if (m_hMGU && !m_rcVirtualEditZone.IsRectNull()) SK_SetControl(m_hMGU, 25, &rect);
}

// The active child, when it is a framework child, refreshes its bars.
void CBriselDoc::UpdateToolBars() {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (auto* child = main ? dynamic_cast<CBaseMdiChild*>(main->MDIGetActive()) : nullptr) child->UpdateToolBars();
}

void CBriselDoc::ShowError(WORD wId) { SK_ShowError(wId); }

void CBriselDoc::GetListFont(char* pNames) {
  if (!pNames) return;
  // Without a drawing 64 * 32 = 2048 bytes are zeroed, so the caller's buffer must hold at least
  // that many.
  if (m_hMGU) SK_GetListFont(m_hMGU, pNames);
  else std::memset(pNames, 0, 64 * 32);
}

// The hooks between the view's logical coordinates and the drawing's: the
// identity here; a derived document may map.
void CBriselDoc::LogicToVirtual(CSize*) {}
void CBriselDoc::LogicToVirtual(CRect*) {}
void CBriselDoc::LogicToVirtual(CPoint*, UINT) {}
void CBriselDoc::VirtualToLogic(CSize*) {}
void CBriselDoc::VirtualToLogic(CRect*) {}
void CBriselDoc::VirtualToLogic(CPoint*, UINT) {}
void CBriselDoc::VirtualToLogicHalf(CSize*) {}
void CBriselDoc::VirtualToLogicHalf(CRect*) {}
void CBriselDoc::VirtualToLogicHalf(CPoint*, UINT) {}
void CBriselDoc::LogicToVirtualHalf(CSize*) {}
void CBriselDoc::LogicToVirtualHalf(CRect*) {}
void CBriselDoc::LogicToVirtualHalf(CPoint*, UINT) {}
void CBriselDoc::DlgScaleToVirtualHalf(CSize*) {}
// The neutral factor that goes with the identity hooks above.
float CBriselDoc::GetSuperScaleHalf() { return 1.0f; }
