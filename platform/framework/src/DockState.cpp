// CDockState and CControlBarInfo: the bar state in the application's
// profile and in archives.
#include "framework/DockState.h"

#include "framework/Archive.h"
#include "framework/AfxPrivateMessages.h"
#include "framework/ArchiveException.h"
#include "framework/String.h"
#include "framework/WinApp.h"

#include <algorithm>

// Carries the state of control bars between memory and two stores, the application's profile and a
// CArchive. CDockState owns a list of CControlBarInfo records and hands the work to them one by
// one; in the profile a summary section holds the count and screen size, and numbered sections
// hold the records. Both ways of loading check counts and ids first and then pass through
// Sanitize, so a record that joins the list has bounded values. Loading only notes the screen the
// state was saved on. Places keep their saved coordinates until a caller converts them with
// ScalePoint or ScaleRectPos.
IMPLEMENT_SERIAL(CDockState, CObject, 1)

namespace {

// Bounds of what a sane state holds; a record beyond them is refused
// rather than believed (a profile edited by hand or from another program).
constexpr UINT kMaxBars = 256;
// Limits the id list within one record, not the number of bars. Entries of 0 are kept in that list
// and count towards the limit.
constexpr UINT kMaxRowEntries = 1024;
constexpr UINT kLastBarID = 0xFFFF;
constexpr int kPlaceLimit = 32767;

CString SummarySection(LPCSTR lpszProfileName) {
  CString s;
  s.Format("%s-Summary", lpszProfileName);
  return s;
}

// With the name "Main" and index 0 this gives "Main-Bar0". SaveState and LoadState both build the
// name here, so they agree on it.
CString BarSection(LPCSTR lpszProfileName, int nIndex) {
  CString s;
  s.Format("%s-Bar%d", lpszProfileName, nIndex);
  return s;
}

// The cast brings negative values back: a stored -1 comes out of GetProfileInt as 4294967295 and
// is -1 again here.
int ReadInt(CWinApp* pApp, const CString& section, LPCSTR entry, int nDefault) {
  return (int)pApp->GetProfileInt(section, entry, nDefault);
}

int Clamp(int v) { return std::clamp(v, -kPlaceLimit, kPlaceLimit); }

CSize ScreenSize() { return CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)); }

// The screen a state says it was saved on; this screen when it names none
// that could be.
CSize SavedScreenSize(LONG cx, LONG cy) {
  // A missing entry reads as 0 and ends here too. The saved size then equals the current one, and
  // SetScreenSize leaves scaling off.
  if (cx <= 0 || cy <= 0 || cx > kPlaceLimit || cy > kPlaceLimit) return ScreenSize();
  return CSize((int)cx, (int)cy);
}

}  // namespace

// ---- CControlBarInfo ----

CControlBarInfo::CControlBarInfo() {
  // LoadState falls back to the same (-1, -1) when the profile has no position.
  m_pointPos = CPoint(-1, -1);
  m_rectMRUDockPos.SetRectEmpty();
  m_ptMRUFloatPos = CPoint(0, 0);
}

BOOL CControlBarInfo::SaveState(LPCSTR lpszProfileName, int nIndex) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return FALSE;
  const CString section = BarSection(lpszProfileName, nIndex);
  // A null entry name deletes the whole section, so this must stay ahead of the writes below.
  pApp->WriteProfileString(section, nullptr, nullptr);  // nothing of an older record stays
  pApp->WriteProfileInt(section, "BarID", (int)m_nBarID);
  pApp->WriteProfileInt(section, "Visible", m_bVisible ? 1 : 0);
  pApp->WriteProfileInt(section, "Horz", m_bHorz ? 1 : 0);
  pApp->WriteProfileInt(section, "Floating", m_bFloating ? 1 : 0);
  pApp->WriteProfileInt(section, "XPos", m_pointPos.x);
  pApp->WriteProfileInt(section, "YPos", m_pointPos.y);
  pApp->WriteProfileInt(section, "MRUWidth", (int)m_nMRUWidth);
  pApp->WriteProfileInt(section, "Docking", m_bDocking ? 1 : 0);
  // LoadState reads these entries under the same flag. The archive form differs: it stores the
  // fields whatever the flag says.
  if (m_bDocking) {
    pApp->WriteProfileInt(section, "MRUDockID", (int)m_uMRUDockID);
    pApp->WriteProfileInt(section, "MRUDockLeftPos", m_rectMRUDockPos.left);
    pApp->WriteProfileInt(section, "MRUDockTopPos", m_rectMRUDockPos.top);
    pApp->WriteProfileInt(section, "MRUDockRightPos", m_rectMRUDockPos.right);
    pApp->WriteProfileInt(section, "MRUDockBottomPos", m_rectMRUDockPos.bottom);
    pApp->WriteProfileInt(section, "MRUFloatStyle", (int)m_dwMRUFloatStyle);
    pApp->WriteProfileInt(section, "MRUFloatXPos", m_ptMRUFloatPos.x);
    pApp->WriteProfileInt(section, "MRUFloatYPos", m_ptMRUFloatPos.y);
  }
  if (m_bDockBar) {
    pApp->WriteProfileInt(section, "Bars", (int)m_arrBarID.GetSize());
    for (INT_PTR i = 0; i < m_arrBarID.GetSize(); ++i) {
      CString entry;
      entry.Format("Bar#%d", (int)i);
      // The array's pointer slots hold plain bar ids, not addresses. They must not be dereferenced
      // or deleted.
      pApp->WriteProfileInt(section, entry, (int)reinterpret_cast<UINT_PTR>(m_arrBarID[i]));
    }
  }
  return TRUE;
}

BOOL CControlBarInfo::LoadState(LPCSTR lpszProfileName, int nIndex, CDockState*) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return FALSE;
  const CString section = BarSection(lpszProfileName, nIndex);
  m_nBarID = pApp->GetProfileInt(section, "BarID", 0);
  // A section that does not exist gives id 0 and is refused here. After a FALSE the object may be
  // partly filled, so the caller discards it.
  if (m_nBarID == 0 || m_nBarID > kLastBarID) return FALSE;
  m_bVisible = ReadInt(pApp, section, "Visible", TRUE) != 0;
  m_bHorz = ReadInt(pApp, section, "Horz", TRUE) != 0;
  m_bFloating = ReadInt(pApp, section, "Floating", FALSE) != 0;
  m_pointPos = CPoint(ReadInt(pApp, section, "XPos", -1), ReadInt(pApp, section, "YPos", -1));
  m_nMRUWidth = pApp->GetProfileInt(section, "MRUWidth", 32767);
  m_bDocking = ReadInt(pApp, section, "Docking", FALSE) != 0;
  if (m_bDocking) {
    m_uMRUDockID = pApp->GetProfileInt(section, "MRUDockID", 0);
    m_rectMRUDockPos = CRect(ReadInt(pApp, section, "MRUDockLeftPos", 0), ReadInt(pApp, section, "MRUDockTopPos", 0),
                             ReadInt(pApp, section, "MRUDockRightPos", 0), ReadInt(pApp, section, "MRUDockBottomPos", 0));
    m_dwMRUFloatStyle = pApp->GetProfileInt(section, "MRUFloatStyle", 0);
    m_ptMRUFloatPos = CPoint(ReadInt(pApp, section, "MRUFloatXPos", 0), ReadInt(pApp, section, "MRUFloatYPos", 0));
  }
  // The profile has no entry for this flag, so it follows from the id, which relies on the dock
  // bar ids forming one unbroken range. The archive stores the flag itself.
  m_bDockBar = m_nBarID >= AFX_IDW_DOCKBAR_TOP && m_nBarID <= AFX_IDW_DOCKBAR_FLOAT;
  const UINT nBars = pApp->GetProfileInt(section, "Bars", 0);
  // The count is unsigned, so a stored -1 reads as 4294967295 and is refused as well.
  if (nBars > kMaxRowEntries) return FALSE;
  m_arrBarID.RemoveAll();
  for (UINT i = 0; i < nBars; ++i) {
    CString entry;
    entry.Format("Bar#%d", (int)i);
    // A missing entry becomes 0 rather than being skipped, so the later ids keep their positions
    // in the list.
    m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(pApp->GetProfileInt(section, entry, 0))));
  }
  Sanitize();
  return TRUE;
}

// Archive fields have no names, only an order. A field added, removed or moved in the storing half
// needs the same change in the loading half.
void CControlBarInfo::Serialize(CArchive& ar, CDockState*) {
  if (ar.IsStoring()) {
    ar << (DWORD)m_nBarID << (DWORD)m_bVisible << (DWORD)m_bFloating << (DWORD)m_bHorz << (DWORD)m_bDockBar;
    ar << (LONG)m_pointPos.x << (LONG)m_pointPos.y << (DWORD)m_nMRUWidth << (DWORD)m_bDocking;
    ar << (DWORD)m_uMRUDockID << (LONG)m_rectMRUDockPos.left << (LONG)m_rectMRUDockPos.top
       << (LONG)m_rectMRUDockPos.right << (LONG)m_rectMRUDockPos.bottom << (DWORD)m_dwMRUFloatStyle
       << (LONG)m_ptMRUFloatPos.x << (LONG)m_ptMRUFloatPos.y;
    ar << (DWORD)m_arrBarID.GetSize();
    for (INT_PTR i = 0; i < m_arrBarID.GetSize(); ++i) ar << (DWORD)reinterpret_cast<UINT_PTR>(m_arrBarID[i]);
    return;
  }
  DWORD id = 0, visible = 0, floating = 0, horz = 0, dockBar = 0, mruWidth = 0, docking = 0, mruDock = 0,
        floatStyle = 0, count = 0;
  LONG x = 0, y = 0, l = 0, t = 0, r = 0, b = 0, fx = 0, fy = 0;
  ar >> id >> visible >> floating >> horz >> dockBar >> x >> y >> mruWidth >> docking;
  ar >> mruDock >> l >> t >> r >> b >> floatStyle >> fx >> fy >> count;
  // The fixed fields are read into locals and checked before a member changes, so a record refused
  // here leaves the object as it was. A read that fails in the id loop further down does not.
  if (id == 0 || id > kLastBarID || count > kMaxRowEntries) AfxThrowArchiveException(CArchiveException::badIndex);
  m_nBarID = id;
  m_bVisible = visible != 0;
  m_bFloating = floating != 0;
  m_bHorz = horz != 0;
  m_bDockBar = dockBar != 0;
  m_pointPos = CPoint((int)x, (int)y);
  m_nMRUWidth = mruWidth;
  m_bDocking = docking != 0;
  m_uMRUDockID = mruDock;
  m_rectMRUDockPos = CRect((int)l, (int)t, (int)r, (int)b);
  m_dwMRUFloatStyle = floatStyle;
  m_ptMRUFloatPos = CPoint((int)fx, (int)fy);
  m_arrBarID.RemoveAll();
  for (DWORD i = 0; i < count; ++i) {
    DWORD nID = 0;
    ar >> nID;
    m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(nID)));
  }
  Sanitize();
}

void CControlBarInfo::Sanitize() {
  m_pointPos = CPoint(Clamp(m_pointPos.x), Clamp(m_pointPos.y));
  // A width of 0 becomes 1, and anything above 32767 becomes 32767, which is also LoadState's
  // default.
  m_nMRUWidth = std::clamp(m_nMRUWidth, 1u, 32767u);
  // Only a dock bar of a frame's side can be a bar's last docked place.
  if (m_uMRUDockID < AFX_IDW_DOCKBAR_TOP || m_uMRUDockID > AFX_IDW_DOCKBAR_BOTTOM) m_uMRUDockID = 0;
  m_rectMRUDockPos = CRect(Clamp(m_rectMRUDockPos.left), Clamp(m_rectMRUDockPos.top), Clamp(m_rectMRUDockPos.right),
                           Clamp(m_rectMRUDockPos.bottom));
  // Swaps sides stored the wrong way round: left 200 and right 50 become 50 and 200.
  m_rectMRUDockPos.NormalizeRect();
  // Keeps the alignment bits only: 0x2004 becomes 0x2000.
  m_dwMRUFloatStyle &= 0xF000;  // CBRS_ALIGN_ANY
  m_ptMRUFloatPos = CPoint(Clamp(m_ptMRUFloatPos.x), Clamp(m_ptMRUFloatPos.y));
  // No bar has an id past the last: such entries are dropped.
  for (INT_PTR i = m_arrBarID.GetSize() - 1; i >= 0; --i)
    if (reinterpret_cast<UINT_PTR>(m_arrBarID[i]) > kLastBarID) m_arrBarID.RemoveAt(i);
}

// ---- CDockState ----

CDockState::CDockState() {
  // Equal sizes make ScalePoint return its point unchanged until a load names another screen.
  const CSize size = ScreenSize();
  m_sizeDevice = size;
  m_sizeLogical = size;
}

CDockState::~CDockState() { Clear(); }

// The state owns its records. RemoveAll alone would drop the pointers and leak the objects, and
// pointers taken from the list earlier dangle after this call.
void CDockState::Clear() {
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); ++i) delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
  m_arrBarInfo.RemoveAll();
}

void CDockState::SaveState(LPCSTR lpszProfileName) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  const CString summary = SummarySection(lpszProfileName);
  // Records of an earlier, longer state go, so the profile holds one state.
  const UINT nOld = std::min(pApp->GetProfileInt(summary, "Bars", 0), kMaxBars);
  const int nBars = (int)m_arrBarInfo.GetSize();
  // If the earlier state had 7 bars and this one has 5, the sections for indexes 5 and 6 are
  // deleted. The old count has to be read before the summary is rewritten below.
  for (int i = nBars; i < (int)nOld; ++i) pApp->WriteProfileString(BarSection(lpszProfileName, i), nullptr, nullptr);
  for (int i = 0; i < nBars; ++i) static_cast<CControlBarInfo*>(m_arrBarInfo[i])->SaveState(lpszProfileName, i);
  // The current screen is stored, not m_sizeLogical, so the records are expected to hold places
  // that fit this screen.
  const CSize size = ScreenSize();
  pApp->WriteProfileInt(summary, "Bars", nBars);
  pApp->WriteProfileInt(summary, "ScreenCX", size.cx);
  pApp->WriteProfileInt(summary, "ScreenCY", size.cy);
}

void CDockState::LoadState(LPCSTR lpszProfileName) {
  // Clearing comes before the checks, so a load that stops early leaves an empty state rather than
  // the previous one.
  Clear();
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  const CString summary = SummarySection(lpszProfileName);
  const UINT nBars = pApp->GetProfileInt(summary, "Bars", 0);
  if (nBars > kMaxBars) return;  // no frame has that many bars: the state is refused whole
  CSize sizeSaved = SavedScreenSize((int)pApp->GetProfileInt(summary, "ScreenCX", 0),
                                    (int)pApp->GetProfileInt(summary, "ScreenCY", 0));
  SetScreenSize(sizeSaved);
  for (UINT i = 0; i < nBars; ++i) {
    auto* pInfo = new CControlBarInfo;
    // One bad record is dropped and the rest still load, so an index in m_arrBarInfo may differ
    // from the number in the profile section.
    if (pInfo->LoadState(lpszProfileName, (int)i, this))
      m_arrBarInfo.Add(pInfo);
    else
      delete pInfo;
  }
}

void CDockState::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const CSize size = ScreenSize();
    ar << m_dwVersion << (LONG)size.cx << (LONG)size.cy << (DWORD)m_arrBarInfo.GetSize();
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); ++i)
      static_cast<CControlBarInfo*>(m_arrBarInfo[i])->Serialize(ar, this);
    return;
  }
  Clear();
  DWORD version = 0, count = 0;
  LONG cx = 0, cy = 0;
  ar >> version >> cx >> cy >> count;
  // Unlike LoadState, which returns quietly, an archive load throws, because the reader could not
  // find its place again after a bad count.
  if (count > kMaxBars) AfxThrowArchiveException(CArchiveException::badIndex);
  m_dwVersion = version;
  CSize sizeSaved = SavedScreenSize(cx, cy);
  SetScreenSize(sizeSaved);
  for (DWORD i = 0; i < count; ++i) {
    auto* pInfo = new CControlBarInfo;
    // Until Add the record belongs to nobody, so it is freed here before the exception goes on.
    // Records already added stay in the list, and Clear frees them.
    try {
      pInfo->Serialize(ar, this);
    } catch (...) {
      delete pInfo;
      throw;
    }
    m_arrBarInfo.Add(pInfo);
  }
}

// ---- Screens ----

CSize CDockState::GetScreenSize() const { return m_sizeLogical; }

// The logical size is the screen the places were saved on, the device size is the present one.
// Scaling goes from the first to the second.
void CDockState::SetScreenSize(CSize& size) {
  m_sizeLogical = size;
  m_sizeDevice = ScreenSize();
  m_bScaling = m_sizeLogical != m_sizeDevice;
}

CPoint CDockState::ScalePoint(CPoint pt) const {
  if (!m_bScaling || m_sizeLogical.cx <= 0 || m_sizeLogical.cy <= 0) return pt;
  // For a state saved at 1280 x 1024 and shown at 1920 x 1080, (640, 512) becomes (960, 540).
  // MulDiv keeps a 64-bit product and rounds to the nearest integer; the test above keeps a zero
  // divisor away.
  return CPoint(MulDiv(pt.x, m_sizeDevice.cx, m_sizeLogical.cx), MulDiv(pt.y, m_sizeDevice.cy, m_sizeLogical.cy));
}

CRect CDockState::ScaleRectPos(const CRect& rect) const {
  // Docked places are within their dock bar: only their offset scales.
  const CPoint topLeft = ScalePoint(rect.TopLeft());
  // With the same two screens, a bar at (640, 20) sized 200 x 26 moves to (960, 21) and still
  // measures 200 x 26.
  CRect result(topLeft, rect.Size());
  result.left = std::clamp((int)result.left, 0, kPlaceLimit);
  result.top = std::clamp((int)result.top, 0, kPlaceLimit);
  // Left and top must be clamped first, since they are the lower bounds here. A left of -10 with a
  // right of 190 gives 0 and 190, so the rectangle loses the part outside.
  result.right = std::clamp((int)result.right, (int)result.left, kPlaceLimit);
  result.bottom = std::clamp((int)result.bottom, (int)result.top, kPlaceLimit);
  return result;
}
