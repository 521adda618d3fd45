// The layout's configurators, the service-mode cabinet built from a kit
// list, the symbols a new system does not keep, and the catalogue helpers
// the configurators share.
#include <afxwin.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "../../resources/TovrenIds.h"
#include "TovrenLayout.h"
#include "app/TovrenCatalog.h"
#include "app/TovrenMainFrame.h"
#include "app/XException.h"
#include "configurators/SymbolConfigTessikIP4New.h"
#include "configurators/SymbolConfigTessikIP5.h"
#include "configurators/SymbolConfigZelvor.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolWorksheet.h"
#include "tovreninterface/TovrenInterface.h"
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

namespace {

constexpr int kCabinetGap = 3000;   // between two configurators of a kit-list cabinet
constexpr int kKitGap = 1000;       // between two kits, down and across
constexpr float kKitListScale = 0.75f;

// An unknown system type gives null; CreateConfigurator hands that null on, and the kit-list
// cabinet then gets no configurator.
CSymbolConfigBoard* NewConfigurator(int nSystemType, const CString& name) {
  switch (nSystemType) {
    case 4: return new CSymbolConfigZelvor(name, "", "");
    case 8: return new CSymbolConfigTessikPlus(name, "", "");
    case 260: return new CSymbolConfigTessikIP4New(name, "", "");
    case 772: return new CSymbolConfigTessikIP5(name, "", "");
    default: return nullptr;
  }
}

// The distinct kit sizes in the order the cabinet has always been laid out
// in: a set of 17 buckets by (size >> 4) mod 17, buckets in ascending
// order, the latest entry of a bucket first.
class CKitSizeSet {
 public:
  void Enter(int value) {
    std::vector<int>& bucket = m_buckets[Bucket(value)];
    // A size already held keeps its first place; entering it again does not make it the latest of
    // its bucket.
    for (int held : bucket)
      if (held == value) return;
    bucket.push_back(value);
  }
  std::vector<int> InOrder() const {
    std::vector<int> values;
    for (const std::vector<int>& bucket : m_buckets)
      for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) values.push_back(*it);
    return values;
  }

 private:
  // Sizes 16 and 288 both fall in bucket 1 (1 mod 17 and 18 mod 17), so entered in that order they
  // come out as 288, 16. The unsigned cast keeps the index in range for a negative size.
  static std::size_t Bucket(int value) { return (static_cast<std::uint32_t>(value) >> 4) % 17; }
  std::array<std::vector<int>, 17> m_buckets;
};

// Matches on the catalogue's vignette number of the kit's configurator symbol, whereas the sizes
// come from ReadKitSize. A size without a match gives null and adds no configurator. The result
// points into the list, so use it before the list changes.
const CTovrenKitData* FirstKitOfSize(CTovrenKitList& kits, const CTovrenCatalog& catalog, int size) {
  for (POSITION pos = kits.GetHeadPosition(); pos;) {
    const CTovrenKitData& kit = kits.GetNext(pos);
    if (catalog.GetVignetteNumber(kit.m_strConfigSymbol) == size) return &kit;
  }
  return nullptr;
}

// The category of a panel symbol of the reference, from the library.
unsigned CategoryOfPanel(CReference& reference, const CString& panel) {
  CSymbol symbol(panel, reference.GetName(), reference.GetProviderName(), nullptr);
  symbol.LoadFromLibrary();
  return symbol.GetCategory();
}

CRect ExtentOf(CSymbol* pSymbol) {
  CRect extent;
  pSymbol->GetRect(&extent);
  // Swapped edges would give a negative width or height and move the next symbol backwards.
  extent.NormalizeRect();
  return extent;
}

}  // namespace

// With bAttach 1 and a root present the root takes the board and the returned pointer is only a
// view of it. In the other cases the caller owns the board and has to place it, rescale and
// recompute the totals.
CSymbolConfigBoard* CTovrenLayout::CreateConfigurator(int nSystemType, const CString& name, int bAttach) {
  // The smart pointer frees the board when the missing library symbol makes the function throw
  // below.
  std::unique_ptr<CSymbolConfigBoard> board(NewConfigurator(nSystemType, name));
  if (!board) return nullptr;
  board->LoadFromLibrary();
  // Without its library symbol a board would be an empty frame: the
  // caller reports the name instead.
  if (!board->GetLibrarySymbol()) ThrowSymbolNotFound(name);
  if (bAttach == 1 && m_pRoot) {
    m_pRoot->AddChild(board.get(), 0, 0);
    CSymbolConfigBoard* pBoard = board.release();
    FitScale();
    m_pRoot->CentreContent();
    RecomputeTotals();
    return pBoard;
  }
  return board.release();
}

short CTovrenLayout::ReadKitSize(const CString& reference) {
  CExtendedReference kit("quenor", "quenor", reference, 1, GetConnection());
  return kit.GetShortCharact("-NbTravL");
}

int CTovrenLayout::BuildCabinetFromKits(const CTovrenCatalog& catalog, CTovrenKitList& kits) {
  // The root is renewed before the test for an empty list, so an empty list still replaces the old
  // layout and returns -1.
  NewRoot();
  if (kits.IsEmpty()) return -1;
  const CString firstSymbol = kits.GetHead().m_strConfigSymbol;
  // The first kit alone decides the system type, and every configurator of the cabinet is made for
  // it.
  const int nSystemType = SystemTypeOf(firstSymbol);

  CKitSizeSet sizes;
  for (POSITION pos = kits.GetHeadPosition(); pos;) sizes.Enter(ReadKitSize(kits.GetNext(pos).m_strReference));

  int x = 0;
  CSymbolConfigBoard* pLast = nullptr;
  auto append = [&](const CString& name) {
    // Left unattached so that it can be placed at x instead of 0, and so that scale, centring and
    // totals are worked out once at the end.
    CSymbolConfigBoard* pBoard = CreateConfigurator(nSystemType, name, 0);
    if (!pBoard) return;
    m_pRoot->AddChild(pBoard, x, 0);
    // Configurators 6000 and 8000 wide start at 0 and 9000 and leave x at 20000, which is where
    // the first kit column begins.
    x += ExtentOf(pBoard).Width() + kCabinetGap;
    pLast = pBoard;
  };
  for (int size : sizes.InOrder())
    if (const CTovrenKitData* pKit = FirstKitOfSize(kits, catalog, size)) append(pKit->m_strConfigSymbol);
  // When no size led to a configurator, the first kit's symbol is tried. With an unknown system
  // type pLast stays null even then, and PlaceKits has to cope with it.
  if (!pLast) append(firstSymbol);
  PlaceKits(kits, pLast, x);

  m_pRoot->SetScale(m_pRoot->ComputeFitScale() * kKitListScale);
  m_pRoot->CentreContent();
  m_bBillMounting = FALSE;
  RecomputeTotals();
  return nSystemType;
}

// The kits in columns right of the configurators, each column as high as
// the last configurator.
void CTovrenLayout::PlaceKits(CTovrenKitList& kits, CSymbolConfigBoard* pLast, int x) {
  // Without a configurator the bounds are empty at 0, so y passes the bottom after each kit and
  // the kits stand side by side in one row.
  const CRect bounds = pLast ? ExtentOf(pLast) : CRect();
  int y = bounds.top, widest = 0;
  for (POSITION pos = kits.GetHeadPosition(); pos;) {
    const CTovrenKitData& kit = kits.GetNext(pos);
    auto* pKit = new CSymbolParent(kit.m_strSymbolName, kit.m_strReference, "Quenor", nullptr);
    m_pRoot->AddChild(pKit, x, y);
    pKit->LoadFromLibrary();
    pKit->SetLocked(kit.m_bLocked != 0);
    pKit->SetId(kit.m_nId);
    pKit->SetLabel(kit.m_strLabel);
    const CRect extent = ExtentOf(pKit);
    y += extent.Height() + kKitGap;
    if (extent.Width() > widest) widest = extent.Width();
    // The test looks at where the next kit would start. With bounds from 0 to 5000 and kits 1500
    // high, the starts are 0, 2500 and 5000; the third kit ends at 6500 and only then does a new
    // column begin. The step across uses the widest kit placed so far in any column.
    if (y > bounds.bottom) {
      y = bounds.top;
      x += widest + kKitGap;
    }
  }
}

// ---- Symbols the new system does not keep ----

int CTovrenLayout::CollectIncompatibleSymbols(CObList& symbols) {
  // The result is 1 even without a root, so the caller learns what was found from the list alone.
  if (m_pRoot) CollectIncompatibleIn(m_pRoot, symbols);
  return 1;
}

void CTovrenLayout::CollectIncompatibleIn(CSymbolParent* pParent, CObList& symbols) {
  CSymbolList& children = pParent->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pChild = dynamic_cast<CSymbolParent*>(children.GetNext(pos));
    if (!pChild) continue;
    // Worksheets and configurators are only containers here: they are searched, never collected.
    // Any other symbol is judged as a whole and its children are not visited.
    if (pChild->IsKindOfName("CSymbolWorksheet") || pChild->IsKindOfName("CSymbolConfigBoard")) {
      CollectIncompatibleIn(pChild, symbols);
      continue;
    }
    const CString reference = pChild->GetReferenceName();
    // A tooltip that is just the reference itself marks the symbol as incompatible; any other text
    // keeps it out of the list.
    if (CTovrenMainFrame::ProductTooltip(reference, pChild->GetProvider()) != reference) continue;
    // A symbol with children would take them along, so the user is asked first; any answer but Yes
    // leaves it out.
    if (!pChild->GetChildren().IsEmpty()) {
      CString question;
      question.Format(IDS_TOVREN_INCOMPATIBLE_SET, static_cast<const char*>(reference));
      if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION, IDS_TOVREN_INCOMPATIBLE_SET) != IDYES) continue;
    }
    // The list holds bare pointers to symbols that are still in the tree.
    symbols.AddTail(pChild);
  }
}

// ---- Catalogue helpers ----

CReference* CTovrenLayout::MakeReference(unsigned short nId) {
  // 0xFFFF stands for no reference. Other ids above 32767 pass through the cast as negative
  // shorts. The caller owns the new object.
  if (nId == 0xFFFF) return nullptr;
  return new CExtendedReference(GetConnection(), static_cast<short>(nId));
}

CReference* CTovrenLayout::FindAccessWithBehaviour(CReference* pReference, const CString& behaviour) {
  if (!pReference) return nullptr;
  CWordArray ids;
  pReference->GetAccessIds(ids);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    // Rejected references are freed at the end of each round; the first match is released to the
    // caller, who must delete it.
    auto access = std::make_unique<CExtendedReference>(GetConnection(), static_cast<short>(ids[i]));
    if (access->IsBehavProPresent(behaviour)) return access.release();
  }
  return nullptr;
}

CString CTovrenLayout::GetPanelName(CReference* pReference, int nIndex) {
  CStringArray names;
  if (pReference) pReference->GetPanelNames(names);
  // A null reference leaves the array empty, so it gives an empty name just like an index out of
  // range.
  return nIndex >= 0 && nIndex < names.GetSize() ? names[nIndex] : CString();
}

int CTovrenLayout::GetPanelCount(CReference* pReference) {
  CStringArray names;
  if (pReference) pReference->GetPanelNames(names);
  return static_cast<int>(names.GetSize());
}

CString CTovrenLayout::GetPanelNameOfCategory(CReference* pReference, unsigned nCategory) {
  CStringArray names;
  if (pReference) pReference->GetPanelNames(names);
  // With a null reference there are no names, so the dereference in the loop is never reached. The
  // first panel of the category wins.
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    if (CategoryOfPanel(*pReference, names[i]) == nCategory) return names[i];
  return CString();
}

// Matches are appended; names already in the caller's array stay.
void CTovrenLayout::GetPanelsOfBarCategories(CReference* pReference, CStringArray& names) {
  CStringArray panels;
  if (pReference) pReference->GetPanelNames(panels);
  for (INT_PTR i = 0; i < panels.GetSize(); ++i) {
    const unsigned category = CategoryOfPanel(*pReference, panels[i]);
    if (category >= 21 && category <= 24) names.Add(panels[i]);
  }
}

int CTovrenLayout::GetBarLength(CReference* pReference) {
  // Only the first panel counts. Without one the name is empty and the length is 0.
  return GetBarLengthOfSymbol(GetPanelName(pReference, 0));
}

int CTovrenLayout::GetBarLengthOfSymbol(const CString& symbolName) {
  CSym* pSym = symbolName.IsEmpty() ? nullptr : CBibInterface::GetSymbol(symbolName);
  const CListCnct* pList = pSym ? pSym->GetListCnct(nullptr) : nullptr;
  if (!pList) return 0;
  // The second type is looked at only when the symbol has no connection of the first.
  for (const char* type : {"SMNH25", "SMNV25"}) {
    bool found = false;
    RECT last{};
    CCnct* pCnct = nullptr;
    for (POSITION pos = pList->GetHead(); pos && pList->GetNextCnct(pos, &pCnct, nullptr, nullptr);) {
      if (std::strcmp(pCnct->GetTypeName(), type) != 0) continue;
      // Each match overwrites the rectangle, so the last connection of the type sets the length.
      pCnct->GetRect(&last, 0, nullptr);
      found = true;
    }
    if (!found) continue;
    const long width = std::labs(last.right - last.left), height = std::labs(last.bottom - last.top);
    // The longer side counts, whichever way the bar lies. Multiplying before the integer division
    // keeps precision: 1507 gives 3014 / 10 = 301, not 300.
    return static_cast<int>((width > height ? width : height) * 2 / 10);
  }
  return 0;
}
