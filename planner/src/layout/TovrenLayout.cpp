// The layout: its tree, page, scale, selection, clipboard and file part.
#include "TovrenLayout.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "app/XException.h"
#include "configurators/SymbolConfigBoard.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "symbols/TreeTally.h"

namespace {

constexpr const char* kRootReference = "Root";

// Both names have to pass, because SetPageModel stores the name just as it is given, while
// AdoptRoot turns the old one into kLandscape.
bool IsLandscapeName(const CString& name) { return name == CTovrenLayout::kLandscape || name == CTovrenLayout::kOldLandscape; }

struct STotals {
  long lModules = 0;
  long lTerminals = 0;
};

void AddToTotals(CSymbol* pSymbol, void* pArg) {
  auto* pTotals = static_cast<STotals*>(pArg);
  pTotals->lModules += pSymbol->GetHalfModules();
  pTotals->lTerminals += pSymbol->GetSecondHalfModules();
}

// A deleted text must not stay in a board's text list.
void ForgetText(CSymbol* pSymbol, void* pArg) {
  // The void* is cast straight back to CSymbolText*, so the caller has to pass a pointer of
  // exactly that type, as DeleteSymbol does with pText.
  if (auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(pSymbol)) pBoard->RemoveText(static_cast<CSymbolText*>(pArg));
}

// Two decimals the way the scale has always been rounded: printed with
// "%4.2f" and read back, in the C locale whatever the user's is.
float RoundToHundredths(double value) {
  char text[32];
  // to_chars writes no terminating null; printed.ptr marks the end of the digits for the read
  // back.
  const auto printed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  double back = 0.0;
  std::from_chars(text, printed.ptr, back);
  return static_cast<float>(back);
}

}  // namespace

CTovrenLayout::CTovrenLayout() = default;

CTovrenLayout::~CTovrenLayout() {
  DeleteRoot();
  DeleteClipboard();
}

// The selection goes first because it points into the tree being deleted. Totals and mounting
// flags keep their values here, so callers have to bring them up to date.
void CTovrenLayout::DeleteRoot() {
  m_selection.RemoveAll();
  delete m_pRoot;
  m_pRoot = nullptr;
}

void CTovrenLayout::DeleteClipboard() {
  for (POSITION pos = m_clipboard.GetHeadPosition(); pos;) delete m_clipboard.GetNext(pos);
  m_clipboard.RemoveAll();
}

// ---- Tree and page ----

// The system type a configurator symbol of the library declares ("TypSys").
// A symbol the library lacks has none: XBibSymbolNotFound, or the project
// would get a sheet without any board.
int CTovrenLayout::SystemTypeOf(const CString& strSystemSymbol) {
  CSymbolConfigBoard probe(strSystemSymbol, "", "");
  probe.LoadFromLibrary();
  if (!probe.GetLibrarySymbol()) ThrowSymbolNotFound(strSystemSymbol);
  return static_cast<int>(probe.GetSystemType());
}

void CTovrenLayout::ThrowSymbolNotFound(const CString& name) {
  CString text;
  text.Format("Symbol %s not found", static_cast<const char*>(name));
  throw XBibSymbolNotFound(name, text, __FILE__, __LINE__, __DATE__ " " __TIME__);
}

void CTovrenLayout::NewRoot() {
  // The layout owns the new root before the library is read, so an exception from the load does
  // not leak it.
  SetRoot(new CSymbolWorksheet(m_strPageModel, kRootReference, ""));
  m_pRoot->LoadFromLibrary();
}

int CTovrenLayout::CreateWorksheet(const CString& strSystemSymbol) {
  // The worksheet is replaced before the system symbol is looked up: when SystemTypeOf throws, the
  // old tree is already gone and the new root stays.
  NewRoot();
  m_bBillMounting = m_bTreeMounting = FALSE;
  return SystemTypeOf(strSystemSymbol);
}

void CTovrenLayout::SetRoot(CSymbolWorksheet* pRoot) {
  if (pRoot == m_pRoot) return;
  AdoptRoot(pRoot);
  RecomputeTotals();
}

void CTovrenLayout::AdoptRoot(CSymbolWorksheet* pRoot) {
  // Without this test DeleteRoot would free the very object that is about to be stored.
  if (pRoot == m_pRoot) return;
  DeleteRoot();
  m_pRoot = pRoot;
  // A root named "PgTovreH" gives "PgTovTaH". With a null root the page model stays, so NewRoot
  // can still build from it.
  if (m_pRoot) m_strPageModel = IsLandscapeName(m_pRoot->GetSymbolName()) ? kLandscape : kPortrait;
}

bool CTovrenLayout::IsLandscape() const { return IsLandscapeName(m_strPageModel); }

void CTovrenLayout::SetPageModel(const CString& name) {
  // Kept even without a root, so that the next NewRoot uses it.
  m_strPageModel = name;
  if (!m_pRoot) return;
  if (m_pRoot->GetSymbolName() != name) {
    m_pRoot->SetSymbolName(name);
    m_pRoot->BuildAttributes(name);
  }
  m_pRoot->LoadFromLibrary();
  FitScale();
  m_pRoot->CentreContent();
}

void CTovrenLayout::SetProjectName(const CString& name) {
  if (m_pRoot) m_pRoot->SetProjectName(name);
}

CString CTovrenLayout::GetProjectName() const { return m_pRoot ? m_pRoot->GetProjectName() : CString(); }

CAttributList* CTovrenLayout::GetAttributes() { return m_pRoot ? &m_pRoot->GetAttributes() : nullptr; }

int CTovrenLayout::GetBoardDepth() { return m_pRoot ? m_pRoot->GetBoardDepth() : -1; }

void CTovrenLayout::CentreContent() {
  if (m_pRoot) m_pRoot->CentreContent();
}

// Without a root there is no board that could be absent from the list, hence TRUE.
BOOL CTovrenLayout::AllBoardsListed(const CStringList& names) { return m_pRoot ? m_pRoot->AllBoardsListed(names) : TRUE; }

float CTovrenLayout::GetScale() const { return m_pRoot ? m_pRoot->GetScale() : CSymbolWorksheet::kDefaultScale; }

void CTovrenLayout::SetScale(float fScale) {
  if (m_pRoot) m_pRoot->SetScale(fScale);
}

void CTovrenLayout::FitScale() {
  if (m_pRoot) m_pRoot->SetScale(GetLargestScale());
}

// The fit is cut to whole hundredths, divided by 1.1 for the margin and rounded to the nearest
// hundredth. A fit of 0.5 becomes 50, then 50 / 110 = 0.4545, so 0.45; a fit of 0.8 gives 0.727,
// so 0.73. A fit under 0.01 is cut to 0 and comes back as kMinimumScale.
float CTovrenLayout::GetLargestScale() {
  if (!m_pRoot) return GetScale();
  const double fit = m_pRoot->ComputeFitScale();
  const double hundredths = std::trunc(fit * 100.0);
  const float scale = RoundToHundredths(hundredths / 110.0);
  // Below a hundredth the rounding gives 0, which is no scale at all.
  return scale < kMinimumScale ? kMinimumScale : scale;
}

BOOL CTovrenLayout::FindPlace(CSymbol* pSymbol, int x, int y, CSymbolParent** ppParent, POINT* pPosition,
                              int nDistance) {
  if (!m_pRoot) return FALSE;
  return m_pRoot->FindPlace(pSymbol, x, y, ppParent, pPosition, nDistance);
}

CSymbol* CTovrenLayout::HitTest(int x, int y, int nLevel, CSymbolParent* pParent) {
  CSymbol* pFrom = pParent ? static_cast<CSymbol*>(pParent) : m_pRoot;
  return pFrom ? pFrom->HitTest(x, y, nLevel, nullptr, true) : nullptr;
}

void CTovrenLayout::AddSymbol(CSymbolParent* pParent, CSymbol* pSymbol, int x, int y) {
  // Without a parent the symbol is not taken over and stays the caller's.
  if (!pParent) return;
  pParent->AddChild(pSymbol, x, y);
  RecomputeTotals();
}

// Counts the whole tree afresh instead of adjusting the old sums; without a root both totals
// become 0.
void CTovrenLayout::RecomputeTotals() {
  STotals totals;
  if (m_pRoot) m_pRoot->ForEach(AddToTotals, &totals);
  m_lModuleTotal = totals.lModules;
  m_lTerminalTotal = totals.lTerminals;
}

void CTovrenLayout::TreeChanged(bool bTextOnly) {
  m_bTreeMounting = FALSE;
  if (!bTextOnly) m_bBillMounting = FALSE;
}

// ---- Selection ----

bool CTovrenLayout::IsAncestorSelected(CSymbol* pSymbol) const {
  // The walk starts at the parent, so a symbol that is itself selected does not count as its own
  // ancestor.
  for (CSymbol* pUp = pSymbol ? pSymbol->GetParent() : nullptr; pUp; pUp = pUp->GetParent())
    if (m_selection.Find(pUp)) return true;
  return false;
}

void CTovrenLayout::DeselectDescendants(CSymbol* pSymbol) {
  auto* pParent = dynamic_cast<CSymbolParent*>(pSymbol);
  if (!pParent) return;
  CSymbolList& children = pParent->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (POSITION at = m_selection.Find(pChild)) m_selection.RemoveAt(at);
    // Descends even when the child was not selected, since a symbol deeper down may be.
    DeselectDescendants(pChild);
  }
}

// Keeps the rule that no symbol is selected together with one of its ancestors, from both sides:
// under a selected ancestor nothing is added, otherwise selected descendants drop out. It does not
// look for the symbol itself, so SelectSymbol removes an existing entry first.
void CTovrenLayout::AddToSelection(CSymbol* pSymbol) {
  if (IsAncestorSelected(pSymbol)) return;
  m_selection.AddTail(pSymbol);
  DeselectDescendants(pSymbol);
}

void CTovrenLayout::SelectSymbol(CSymbol* pSymbol, int nMode) {
  if (!pSymbol) return;
  const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // After this a plain click finds nothing selected, so clicking a selected symbol leaves it as
  // the only one. Only with Ctrl held can a click in mode 0 take a symbol out.
  if (!bCtrl && nMode == 0) m_selection.RemoveAll();
  POSITION at = m_selection.Find(pSymbol);
  // From here on `at` serves only as a flag for "was selected"; the position itself is no longer
  // valid.
  if (at) m_selection.RemoveAt(at);
  // A frame adds, it never takes a symbol out (one already in goes to the
  // end); a click takes a selected one out.
  if (nMode == 1 || !at) AddToSelection(pSymbol);
}

// The symbols stay in the selection, which does not own them. Until they are put back under a
// parent, deleting the tree no longer reaches them.
CSymbol* CTovrenLayout::TakeSelection() {
  for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
    auto* pSymbol = static_cast<CSymbol*>(m_selection.GetNext(pos));
    // Out of the list only: the parent link tells where it came from.
    if (auto* pParent = dynamic_cast<CSymbolParent*>(pSymbol->GetParent())) pParent->RemoveChild(pSymbol);
  }
  RecomputeTotals();
  return m_selection.IsEmpty() ? nullptr : static_cast<CSymbol*>(m_selection.GetHead());
}

// ---- Clipboard and deletion ----

void CTovrenLayout::CopySelection() {
  // An empty selection leaves the previous clipboard content in place.
  if (m_selection.IsEmpty()) return;
  DeleteClipboard();
  for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
    const auto* pSymbol = static_cast<CSymbol*>(m_selection.GetNext(pos));
    // Creating through the runtime class gives the copy the symbol's actual class. The unique_ptr
    // deletes it if CopyFrom or Detach throws.
    std::unique_ptr<CSymbol> copy(static_cast<CSymbol*>(pSymbol->GetRuntimeClass()->CreateObject()));
    copy->CopyFrom(*pSymbol);
    copy->Detach();
    m_clipboard.AddTail(copy.release());
  }
}

BOOL CTovrenLayout::DeleteSymbol(CSymbol* pSymbol) {
  if (!pSymbol) return TRUE;
  // Refused before anything is touched, so a locked symbol also keeps its place in the selection.
  if (pSymbol->IsLocked()) return FALSE;
  if (POSITION at = m_selection.Find(pSymbol)) m_selection.RemoveAt(at);
  // Neither may a selected descendant outlive it in the selection.
  DeselectDescendants(pSymbol);
  if (auto* pText = dynamic_cast<CSymbolText*>(pSymbol)) {
    // Has to run while the text still exists, as the boards look it up by its pointer.
    if (m_pRoot) m_pRoot->ForEach(ForgetText, pText);
    m_bTreeMounting = FALSE;
  }
  pSymbol->Detach();
  // Deleting the root itself has to clear the pointer, or RecomputeTotals below would walk freed
  // memory and the destructor would delete it again.
  if (pSymbol == m_pRoot) m_pRoot = nullptr;
  delete pSymbol;
  RecomputeTotals();
  return TRUE;
}

// ---- File ----

void CTovrenLayout::Serialize(CArchive& ar) {
  CStringList labels;
  Serialize(ar, labels);
}

void CTovrenLayout::Serialize(CArchive& ar, CStringList& labels) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pRoot);
    return;
  }
  // The totals and the labels are gathered while the tree is read.
  CTreeTally tally(labels);
  try {
    CTreeTally::SMark mark;
    CObject* pObject = nullptr;
    {
      // The inner block ends the CReading right after the object is read, before the library load
      // below.
      const CTreeTally::CReading reading(tally);
      // The old tree is still in place here, so a failed read leaves it untouched; AdoptRoot
      // deletes it only once a worksheet has arrived.
      pObject = ar.ReadObject(RUNTIME_CLASS(CSymbolWorksheet));
    }
    // The root is the tree's one object without parent; null is damage.
    if (!pObject) AfxThrowArchiveException(CArchiveException::badIndex);
    auto* pRoot = static_cast<CSymbolWorksheet*>(pObject);
    // AdoptRoot rather than SetRoot, which would walk the tree for totals the tally already
    // supplies. Adopting before the library load also means the layout owns the root if that load
    // throws.
    AdoptRoot(pRoot);
    pRoot->LoadFromLibrary();
    tally.Take(mark, *pRoot);
  } catch (...) {
    labels.RemoveAll();
    throw;
  }
  m_lModuleTotal = tally.GetModules();
  m_lTerminalTotal = tally.GetTerminals();
}
