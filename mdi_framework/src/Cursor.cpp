// The base mouse tool: points, feedback levels, activation and action.
#include "framont/Cursor.h"

#include <algorithm>

#include "MdiIndicators.h"
#include "framont/BaseMdiChild.h"
#include "export/ExtendedDC.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "framont/GraphView.h"
#include "win32/WinModule.h"

namespace {

// A named cursor among the loaded modules' resources, else the system's.
HCURSOR LoadNamedCursor(LPCSTR name) {
  // AfxFindResourceHandle can return a module that lacks the cursor, so the load is checked before
  // falling back to the system's cursors.
  if (HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_CURSOR))
    if (HCURSOR cursor = ::LoadCursor(module, name)) return cursor;
  return ::LoadCursor(nullptr, name);
}

HCURSOR LoadFramontCursor(UINT id) { return ::LoadCursor(tv::ThisModule(), MAKEINTRESOURCE(id)); }

}  // namespace

// An index of -1 means no point, and a drawn level of -1 means nothing on screen. Level 0 adds the
// background, 1 the marks of fixed points, and 2 the moving part and pointer. The message falls
// back to the command ID, then to the idle text.
CCursor::CCursor(UINT nCommand, LPCSTR lpszCursor, UINT nMessage)
    : m_pView(nullptr), m_nLastPoint(-1), m_ptCur(0, 0), m_nDrawnPoint(-1), m_nDrawnLevel(-1), m_nPointerMode(2),
      m_nCommand(nCommand), m_nMessage(nMessage ? nMessage : nCommand ? nCommand : AFX_IDS_IDLEMESSAGE),
      m_nErrorMessage(IDS_FRAMONT_INVALID_POINT), m_bValid(TRUE), m_nType(2) {
  // Reserves four slots and grows by two. The number of points is m_nLastPoint + 1, not the
  // array's size.
  m_points.SetSize(4, 2);
  m_hCursor = lpszCursor ? LoadNamedCursor(lpszCursor) : LoadFramontCursor(IDC_FRAMONT_NONE);
  m_hInvalidCursor = LoadFramontCursor(IDC_FRAMONT_INVALID);
}

CCursor::~CCursor() {
  if (m_pView) Detach();
  if (m_nLastPoint >= 0) EmptyPoints();
  // A cursor must not be destroyed while it is the one shown, so the arrow replaces it first.
  const HCURSOR shown = ::GetCursor();
  if (shown && (shown == m_hCursor || shown == m_hInvalidCursor)) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  if (m_hCursor) ::DestroyCursor(m_hCursor);
  if (m_hInvalidCursor) ::DestroyCursor(m_hInvalidCursor);
}

// ---- Attachment ----

BOOL CCursor::Attach(CGraphView* pView) {
  if (!pView || !pView->IsKindOf(RUNTIME_CLASS(CGraphView))) return FALSE;
  // The old view's feedback has to be erased while m_pView still points to it.
  if (m_pView) Detach();
  m_pView = pView;
  Activate(17);
  return TRUE;
}

void CCursor::Detach() {
  // Must come before the pointer is cleared, because erasing needs the view's device context.
  Activate(16);
  m_pView = nullptr;
}

CBaseMdiChild* CCursor::GetCursorMDI() const {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  return frame ? dynamic_cast<CBaseMdiChild*>(frame->MDIGetActive()) : nullptr;
}

void CCursor::Activate(WORD code) {
  // Code 16 removes all feedback and 17 puts it back, with the moving part if the mouse is active
  // in the view. Codes 33 and 129 raise it to level 2, while 128 lowers it to the fixed marks.
  // Codes 64 and 65 stop and start the ruler indicators, and other codes are ignored.
  switch (code) {
    case 16:
      EraseCursor(-1, -1, nullptr);
      framont::EraseIndicator(GetCursorMDI());
      break;
    case 17:
      if (!m_pView) break;
      m_nPointerMode = m_pView->GetReticule() ? 1 : 2;
      if (m_pView->IsMouseActive()) {
        DrawCursor(kAllLevels, m_nLastPoint, nullptr);
        framont::TraceIndicator(GetCursorMDI());
      } else {
        DrawCursor(1, m_nLastPoint, nullptr);
      }
      m_pView->CursorChanged();
      break;
    case 33:
      DrawCursor(2, m_nLastPoint, nullptr);
      UpdateUI();
      framont::TraceIndicator(GetCursorMDI());
      break;
    case 64: framont::StopIndicator(GetCursorMDI()); break;
    case 65: framont::StartIndicator(GetCursorMDI()); break;
    case 128: EraseCursor(1, m_nLastPoint, nullptr); break;
    case 129:
      if (m_pView) m_pView->CursorChanged();
      DrawCursor(2, m_nLastPoint, nullptr);
      framont::TraceIndicator(GetCursorMDI());
      break;
    default: break;
  }
}

// ---- Device contexts ----

CDC* CCursor::GetDC(BOOL prepare) {
  // Null means that nothing can be drawn; callers then return without touching the drawn level, so
  // the record still matches the screen.
  if (!m_pView || !m_pView->m_hWnd || !::IsWindow(m_pView->m_hWnd)) return nullptr;
  CDC* dc = m_pView->GetDC();
  if (!dc) return nullptr;
  if (prepare) {
    if (m_pView->GetViewContext().IsActive()) m_pView->GetViewContext().SetDC(dc);
    // In this mode, drawing the same lines a second time restores the pixels beneath, and all
    // erasing here relies on that.
    C_extended_dc::setROP2(dc, R2_NOTXORPEN);
  }
  return dc;
}

void CCursor::ReleaseDC(CDC* pDC) {
  if (pDC && m_pView) m_pView->ReleaseDC(pDC);
}

// ---- Feedback bookkeeping ----

int CCursor::KeptIndex(int level, int upTo) const {
  // Gives the last point whose mark belongs on screen at a level. With last index 4, level 2 gives
  // 4, level 1 up to 2 gives 2, level 1 up to 9 gives 4, and level 0 gives -1.
  if (level >= 2) return m_nLastPoint;
  if (level < 1) return -1;
  return std::min(upTo, m_nLastPoint);
}

// Raises the feedback to the given level by tracing just the missing parts, since tracing a part
// again would erase it. Returns the level before the call, so a caller can restore it later.
int CCursor::DrawCursor(int level, int upTo, CPoint* pt) {
  const int drawn = m_nDrawnLevel;
  const int k = KeptIndex(level, upTo);
  // An equal level 2 goes on, so that marks for newly added points can still be drawn.
  if (drawn > level || (level == 1 && drawn == 1 && k <= m_nDrawnPoint)) return drawn;
  CDC* dc = GetDC(TRUE);
  if (!dc) return drawn;
  CPoint* at = pt ? pt : &m_ptCur;
  if (drawn < 2 && level >= 2) {
    TraceDynCursor(dc, at, TRUE);
    TracePointer(dc, at);
  }
  // With marks up to 1 drawn and 3 wanted, this traces 2 to 3.
  if (m_nDrawnPoint < k) TraceFixCursor(dc, m_nDrawnPoint + 1, k);
  if (drawn < 0 && level >= 0) TraceBkCursor(dc);
  ReleaseDC(dc);
  m_nDrawnPoint = k;
  m_nDrawnLevel = level;
  return drawn;
}

// The counterpart of DrawCursor: lowers the feedback by tracing the surplus parts a second time,
// and also returns the previous level. Level -1 removes everything.
int CCursor::EraseCursor(int level, int upTo, CPoint* pt) {
  const int drawn = m_nDrawnLevel;
  const int k = KeptIndex(level, upTo);
  if (drawn < level || (level == 1 && drawn == 1 && k >= m_nDrawnPoint)) return drawn;
  CDC* dc = GetDC(TRUE);
  if (!dc) return drawn;
  CPoint* at = pt ? pt : &m_ptCur;
  if (level < 2 && drawn >= 2) {
    TraceDynCursor(dc, at, FALSE);
    TracePointer(dc, at);
  }
  // With marks up to 3 drawn and 1 kept, marks 2 to 3 are traced again and so vanish.
  if (k < m_nDrawnPoint) TraceFixCursor(dc, k + 1, m_nDrawnPoint);
  if (level < 0 && drawn >= 0) TraceBkCursor(dc);
  ReleaseDC(dc);
  m_nDrawnPoint = k;
  m_nDrawnLevel = level;
  return drawn;
}

void CCursor::PaintCursor(CDC* pDC) {
  // Repeats what the record says is visible and leaves the record unchanged. The drawing mode is
  // the caller's matter: it must match the one GetDC sets, or later erasing will not cancel these
  // lines.
  if (m_nDrawnLevel >= 0) TraceBkCursor(pDC);
  if (m_nDrawnLevel >= 1) TraceFixCursor(pDC, 0, std::min(m_nDrawnPoint, m_nLastPoint));
  if (m_nDrawnLevel >= 2) {
    TraceDynCursor(pDC, &m_ptCur, TRUE);
    TracePointer(pDC, &m_ptCur);
  }
}

void CCursor::NotifyPoint(int) {}
// The last argument is TRUE to draw and FALSE to erase. For the same point both calls must trace
// the same shape, or remains stay on screen.
void CCursor::TraceDynCursor(CDC*, CPoint*, int) {}
// The two indices are the first and last point to trace, both included.
void CCursor::TraceFixCursor(CDC*, int, int) {}
void CCursor::TraceBkCursor(CDC*) {}

void CCursor::TracePointer(CDC* pDC, CPoint* pt) {
  // Bit 2 of the type turns the pointer on. The same call draws and erases it.
  if (!(m_nType & 2) || !m_pView) return;
  const CViewContext& vc = m_pView->GetViewContext();
  // Width 0 gives a line one pixel wide at any zoom.
  CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
  // By handle: the pen replaced need not have been made as a CPen.
  const HGDIOBJ old = C_extended_dc::selectObject(pDC, HGDIOBJ(pen.m_hObject));
  // Mode 1 draws lines across the whole client area; other modes draw a small cross with arms of
  // 12 pixels, converted so that its size on screen does not depend on the zoom.
  if (m_nPointerMode == 1) {
    CRect client;
    m_pView->GetClientRect(&client);
    vc.D2L(&client);
    C_extended_dc::moveTo(pDC, client.left, pt->y);
    C_extended_dc::lineTo(pDC, client.right, pt->y);
    C_extended_dc::moveTo(pDC, pt->x, client.top);
    C_extended_dc::lineTo(pDC, pt->x, client.bottom);
  } else {
    CSize arm(12, 12);
    vc.D2L(&arm);
    C_extended_dc::moveTo(pDC, pt->x - arm.cx, pt->y);
    C_extended_dc::lineTo(pDC, pt->x + arm.cx, pt->y);
    C_extended_dc::moveTo(pDC, pt->x, pt->y - arm.cy);
    C_extended_dc::lineTo(pDC, pt->x, pt->y + arm.cy);
  }
  C_extended_dc::selectObject(pDC, old);
}

void CCursor::MoveCursor(CPoint* pt) {
  if (m_nDrawnLevel < 2) return;
  CDC* dc = GetDC(TRUE);
  if (!dc) return;
  // Draws at the new point and erases at m_ptCur, so the caller may store the new point only after
  // this call.
  TraceDynCursor(dc, pt, TRUE);
  TraceDynCursor(dc, &m_ptCur, FALSE);
  TracePointer(dc, pt);
  TracePointer(dc, &m_ptCur);
  ReleaseDC(dc);
}

// ---- Points ----

BOOL CCursor::AddPoint(CPoint* pt, BOOL redraw) {
  if (!ValidatePoint(pt)) {
    ShowErrorBox();
    return FALSE;
  }
  // The moving part is erased while m_ptCur and the points still have the values it was drawn
  // with. The returned level is restored once the point is added.
  const int level = redraw ? EraseCursor(1, m_nLastPoint, nullptr) : m_nDrawnLevel;
  // The copy belongs to the array until PopPoint deletes it.
  m_points.SetAtGrow(m_nLastPoint + 1, new CPoint(*pt));
  ++m_nLastPoint;
  m_ptCur = *pt;
  NotifyPoint(1);
  if (redraw) DrawCursor(level, m_nLastPoint, nullptr);
  return TRUE;
}

int CCursor::PopPoint(BOOL redraw) {
  if (m_nLastPoint < 0) return m_nLastPoint;
  // The last mark is erased while its point still exists, as tracing may need the coordinates.
  const int level = redraw ? EraseCursor(1, m_nLastPoint - 1, nullptr) : m_nDrawnLevel;
  // Called before the deletion, so the point being removed can still be read.
  NotifyPoint(0);
  delete static_cast<CPoint*>(m_points[m_nLastPoint]);
  m_points[m_nLastPoint] = nullptr;
  --m_nLastPoint;
  // A mark beyond the last point cannot stay counted as drawn.
  m_nDrawnPoint = std::min(m_nDrawnPoint, m_nLastPoint);
  if (redraw) DrawCursor(level, m_nLastPoint, nullptr);
  return m_nLastPoint;
}

void CCursor::EmptyPoints() {
  // Erases all marks at once and then pops without redrawing, which avoids a redraw for every
  // point.
  const int level = EraseCursor(0, -1, nullptr);
  // PopPoint returns -1 for an empty list as well, so the loop also ends when there was nothing to
  // remove.
  while (PopPoint(FALSE) != -1) {
  }
  DrawCursor(level, m_nLastPoint, nullptr);
}

void CCursor::DeleteCursor() {
  // Removes the points and all feedback, but the tool object itself stays alive.
  while (PopPoint(TRUE) >= 0) {
  }
  EraseCursor(-1, -1, nullptr);
}

BOOL CCursor::GetLastPoint(CPoint* pt) const { return GetPoint(pt, m_nLastPoint); }

BOOL CCursor::GetPoint(CPoint* pt, int i) const {
  if (i < 0 || i > m_nLastPoint) return FALSE;
  *pt = *static_cast<const CPoint*>(m_points[i]);
  return TRUE;
}

long CCursor::GetPointsCursor(CPoint* array) const {
  // The caller's array must have room for m_nLastPoint + 1 points. The result is the last index,
  // not the count: three points give 2, none gives -1.
  for (int i = 0; i <= m_nLastPoint; ++i) array[i] = *static_cast<const CPoint*>(m_points[i]);
  return m_nLastPoint;
}

BOOL CCursor::GetCurPoint(CPoint* pt) {
  *pt = m_ptCur;
  // The point is filled in even when it is invalid; the result tells which case applies.
  return m_bValid;
}

// ---- Messages, cursor shape, type ----

UINT CCursor::GetCommand() { return m_nCommand; }
void CCursor::SetCommand(UINT nCommand) { m_nCommand = nCommand; }

void CCursor::SetMessage(UINT nMessage) {
  m_nMessage = nMessage;
  UpdateUI();
}

void CCursor::SetErrorMessage(UINT nMessage) {
  m_nErrorMessage = nMessage;
  UpdateUI();
}

UINT CCursor::GetMessage() { return m_bValid ? m_nMessage : m_nErrorMessage; }

void CCursor::UpdateUI() {
  if (m_pView) m_pView->ShowMessage(GetMessage(), nullptr);
  OnSetCursor();
}

BOOL CCursor::OnSetCursor() {
  ::SetCursor(m_bValid ? m_hCursor : m_hInvalidCursor);
  return TRUE;
}

void CCursor::SetCursorBmp(char* lpszCursor) {
  const bool showing = m_hCursor && ::GetCursor() == m_hCursor;
  if (showing) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  if (m_hCursor) ::DestroyCursor(m_hCursor);
  m_hCursor = LoadNamedCursor(lpszCursor);
  if (showing) ::SetCursor(m_hCursor);
}

// Nothing is redrawn, so change bit 2 only while the pointer is off screen: erasing it tests the
// same bit.
int CCursor::SetTypeCursor(int type) { return std::exchange(m_nType, type); }

int CCursor::SetTypeCursorVector(int mode) {
  const int previous = m_nPointerMode;
  CDC* dc = m_nDrawnLevel >= 2 ? GetDC(TRUE) : nullptr;
  // Erases the pointer in the old mode before the mode changes; afterwards its old shape could no
  // longer be traced.
  if (dc) TracePointer(dc, &m_ptCur);
  m_nPointerMode = mode;
  if (dc) {
    TracePointer(dc, &m_ptCur);
    ReleaseDC(dc);
  }
  return previous;
}

// ---- Input and action ----

BOOL CCursor::ValidatePoint(CPoint*) { return TRUE; }
BOOL CCursor::DoAction() { return TRUE; }

void CCursor::ShowErrorBox() {
  CString text;
  text.LoadString(m_nErrorMessage);
  AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OK);
}

BOOL CCursor::ActionCursor(BOOL validate) {
  if (validate && !ValidatePoint(&m_ptCur)) {
    ShowErrorBox();
    return FALSE;
  }
  // All feedback is taken off before the action, which may repaint or change the view, and its
  // level is kept for restoring.
  const int level = EraseCursor(-1, -1, nullptr);
  BOOL keep = TRUE;
  if (m_pView) {
    // Makes the view leave modes such as mouse capture before the action starts.
    m_pView->SendMessage(WM_CANCELMODE);
    // A FALSE result ends the tool. Without a view no action runs and the tool is kept.
    keep = DoAction();
  }
  DrawCursor(level, m_nLastPoint, nullptr);
  // The tool is popped and deleted here: nothing of it may be used after.
  if (!keep) EndCursor();
  return TRUE;
}

void CCursor::EndCursor() {
  // Without a view the tool deletes itself, so it must have been created with new, and callers
  // must not touch it after this call.
  if (m_pView) m_pView->PopCursor();
  else delete this;
}

BOOL CCursor::SendCommand(UINT id, void* data) {
  CWnd* main = AfxGetMainWnd();
  return main ? main->OnCmdMsg(id, CN_COMMAND, data, nullptr) : FALSE;
}

void CCursor::FilterPoint(CFilter* pFilter, UINT flags, CPoint* in, CPoint* out) {
  if (pFilter) pFilter->ApplicFilter(flags, in, out);
  else *out = *in;
}

void CCursor::MouseMoveCursor(UINT, CPoint* pt) {
  m_bValid = ValidatePoint(pt);
  // Runs on every move, even to the same point, so the message and cursor shape follow the
  // validity just computed.
  UpdateUI();
  if (*pt != m_ptCur) {
    MoveCursor(pt);
    // Stored last, because MoveCursor erases at the old position.
    m_ptCur = *pt;
  }
}

// The base tool ignores buttons and keys; of the mouse input it handles just the movement above.
void CCursor::LButtonDownCursor(UINT, CPoint*) {}
void CCursor::LButtonUpCursor(UINT, CPoint*) {}
void CCursor::RButtonDownCursor(UINT, CPoint*) {}
void CCursor::LButtonDblClkCursor(UINT, CPoint*) {}
void CCursor::RButtonDblClkCursor(UINT, CPoint*) {}
void CCursor::RButtonUpCursor(UINT, CPoint*) {}
void CCursor::KeyDownCursor(UINT, UINT, UINT) {}
void CCursor::KeyUpCursor(UINT, UINT, UINT) {}
void CCursor::OnCancelMode() {}
