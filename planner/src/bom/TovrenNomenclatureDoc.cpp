/*
 * Keeps the bill of materials as a list with one line per reference. Articles, functional groups
 * with their accessories, and records read from an archive all pass through MergeItem, which adds
 * to an existing line or appends a new one and then recomputes its packages. Editing an existing
 * line instead replaces its count before its accessories are merged. The dialog works on a copy of
 * the lines for display and names a line by its reference when it removes or edits one.
 */
#include "TovrenNomenclatureDoc.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "symbols/CatalogueArticles.h"

namespace {

// A line's counts may come from a damaged ".dat": they add up without
// overflowing.
int AddCounts(int a, int b) {
  // Added in 64 bits, where two ints cannot overflow, then held to the int range: INT_MAX + 1
  // gives INT_MAX.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

// Pieces of a group member: its count in the group times the group's
// count (an unsigned 32-bit product) times its pieces per package,
// truncated; an unknown per-package quantity (below 1) counts as 1.
int MemberQuantity(CFunctGrp& group, CReference& member) {
  // A member counted 3 times in a group counted once, with 2.5 pieces per package, gives 7.5 and
  // so 7 pieces.
  const std::uint32_t pieces = static_cast<std::uint32_t>(member.GetCount()) * static_cast<std::uint32_t>(group.GetCount());
  const float perPackage = member.GetQtyInRef();
  const double quantity = static_cast<double>(pieces) * (perPackage >= 1.0f ? perPackage : 1.0);
  // The negated comparison also sends a value that is not a number to INT_MAX, ahead of a cast
  // that could not represent it.
  if (!(quantity < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(std::trunc(quantity));
}

constexpr const char* kFictitiousGroup = "-GrpFict";

bool IsFictitiousGroup(CReference& article) { return article.IsBehavProPresent(kFictitiousGroup) != 0; }

}  // namespace

void CTovrenNomenclatureDoc::MergeItem(const CTovrenNomenclatureItem& item) {
  // References beginning with an underscore never enter the bill, whichever way they arrive.
  if (item.m_strReference.Left(1) == "_") return;
  if (CTovrenNomenclatureItem* pLine = FindItem(item.m_strReference)) {
    pLine->m_nCount = AddCounts(pLine->m_nCount, item.m_nCount);
    // The packages derive from the count, so both branches recompute them after changing or adding
    // a line.
    pLine->RecomputePackages();
  } else {
    m_items.AddTail(item);
    m_items.GetTail().RecomputePackages();
  }
  m_bModified = TRUE;
}

void CTovrenNomenclatureDoc::AddArticle(const CString& provider, const CString& reference, int count) {
  const auto article = CCatalogueArticles::Find(provider, reference);
  if (article->IsBehavProPresent(kFictitiousGroup)) return;
  MergeItem(CTovrenNomenclatureItem(article->GetReference(), count));
}

void CTovrenNomenclatureDoc::AddFunctGrp(CFunctGrp* pGroup) {
  if (!pGroup) return;
  CString name;
  CReference* pMain = nullptr;
  // A fictitious main article is left out, but the group's accessories are still merged below.
  if (pGroup->GetMainRef(name, pMain) && pMain && !IsFictitiousGroup(*pMain))
    MergeItem(CTovrenNomenclatureItem(*pMain, MemberQuantity(*pGroup, *pMain)));
  MergeAccessories(*pGroup);
}

void CTovrenNomenclatureDoc::SetItemFromFunctGrp(CFunctGrp* pGroup, CTovrenNomenclatureItem& item) {
  if (!pGroup) return;
  CString name;
  CReference* pMain = nullptr;
  if (pGroup->GetMainRef(name, pMain) && pMain) {
    // Replaces the count instead of adding to it, because the group was opened from this line and
    // carries its quantity. Merging accessories may append lines while item is still referenced,
    // which is fine since list nodes do not move.
    item.m_nCount = MemberQuantity(*pGroup, *pMain);
    item.RecomputePackages();
  }
  MergeAccessories(*pGroup);
  m_bModified = TRUE;
}

// Accessories are taken as they are, fictitious or not.
void CTovrenNomenclatureDoc::MergeAccessories(CFunctGrp& group) {
  for (POSITION pos = group.GetAccessStartPosition(); pos;) {
    CString name;
    CReference* pAccess = nullptr;
    group.GetNextAccess(pos, name, pAccess);
    if (pAccess) MergeItem(CTovrenNomenclatureItem(*pAccess, MemberQuantity(group, *pAccess)));
  }
}

void CTovrenNomenclatureDoc::RemoveItem(const CString& reference) {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the line's own position is kept for RemoveAt. The first match is
    // enough, as merging keeps references unique.
    const POSITION at = pos;
    if (m_items.GetNext(pos).m_strReference == reference) {
      m_items.RemoveAt(at);
      m_bModified = TRUE;
      return;
    }
  }
}

// Compares exactly, upper and lower case included. The pointer leads into the list and holds until
// that line is removed.
CTovrenNomenclatureItem* CTovrenNomenclatureDoc::FindItem(const CString& reference) {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CTovrenNomenclatureItem& line = m_items.GetNext(pos);
    if (line.m_strReference == reference) return &line;
  }
  return nullptr;
}

void CTovrenNomenclatureDoc::CopyItemsTo(CTovrenNomenclatureList& list) const {
  list.RemoveAll();
  for (POSITION pos = m_items.GetHeadPosition(); pos;) list.AddTail(m_items.GetNext(pos));
}

void CTovrenNomenclatureDoc::RemoveAllItems() {
  m_items.RemoveAll();
  m_bModified = TRUE;
}

void CTovrenNomenclatureDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_items.GetCount());
    for (POSITION pos = m_items.GetHeadPosition(); pos;) m_items.GetNext(pos).Serialize(ar);
    return;
  }
  std::int32_t count = 0;
  ar >> count;
  // Every record takes bytes of its own, so a count beyond the file ends at
  // the archive's end of file; nothing is reserved for it.
  if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  // Records are merged rather than appended, so a reference stored twice becomes one line with
  // both counts. A fresh scratch item per record keeps values from carrying over.
  for (std::int32_t i = 0; i < count; ++i) {
    CTovrenNomenclatureItem scratch;
    scratch.Serialize(ar);
    MergeItem(scratch);
  }
  m_bFilled = TRUE;
}

void CTovrenNomenclatureDoc::WriteText(CStdioFile& file) const {
  file.WriteString("Version5.0\n");
  for (POSITION pos = m_items.GetHeadPosition(); pos;) m_items.GetNext(pos).WriteLine(file);
}
